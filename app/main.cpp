#include <iostream>

int main() {
    std::cout << "Nook\n";
    return 0;
}
