/*
 * Builds the short strings that content messages are put together from: quoted names, counts,
 * numbers, grid sizes and lists. The functions share no state and each returns a new string; Point
 * writes its parts through Number.
 */
#include "game/Content/ContentText.h"

#include <cstdio>

namespace game {

std::string ContentText::Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string ContentText::Counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string ContentText::Number(float value) {
    // Enough for any float, since %g keeps six significant digits and falls back to an exponent
    // for very large or small values.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string ContentText::Size(engine::Vector3Int size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
}

std::string ContentText::Cell(engine::Vector3Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ", " +
           std::to_string(cell.z) + ")";
}

std::string ContentText::Point(engine::Vector3 point) {
    return "(" + Number(point.x) + ", " + Number(point.y) + ", " + Number(point.z) + ")";
}

std::string ContentText::Joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before a name, never after it, so one name stands alone and an empty
        // list gives an empty string.
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace game
