#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The readable, fully qualified name of a type ("engine::Camera").
[[nodiscard]] std::string TypeName(std::type_index type);

template <class T>
[[nodiscard]] std::string TypeName() {
    return TypeName(std::type_index(typeid(T)));
}

}  // namespace engine
