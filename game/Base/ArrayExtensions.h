#pragma once

#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace game {

// Random picks use the application's seeded random source, so runs replay.
struct ArrayExtensions {
    // The element at a uniformly random index; logs an error and returns T{} when empty.
    template <class T>
    [[nodiscard]] static T GetRandomElement(std::span<const T> items) {
        if (items.empty()) return Empty<T>("GetRandomElement");
        return items[RandomIndex(items.size())];
    }
    template <class T>
    [[nodiscard]] static T GetRandomElement(const std::vector<T>& items) {
        return GetRandomElement(std::span<const T>(items));
    }
    // Removes and returns the element at a uniformly random index.
    template <class T>
    static T PopRandomElement(std::vector<T>& items) {
        if (items.empty()) return Empty<T>("PopRandomElement");
        return PopElementAtIndex(items, static_cast<int>(RandomIndex(items.size())));
    }
    // Removes and returns the element at index.
    template <class T>
    static T PopElementAtIndex(std::vector<T>& items, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            return Empty<T>("PopElementAtIndex");
        }
        T element = std::move(items[static_cast<std::size_t>(index)]);
        items.erase(items.begin() + index);
        return element;
    }

private:
    static std::size_t RandomIndex(std::size_t count) {
        return static_cast<std::size_t>(
            engine::Application::Current().GetRandom().Range(0, static_cast<int>(count)));
    }
    template <class T>
    static T Empty(const char* operation) {
        engine::Log::Error(std::string("[ArrayExtensions] ") + operation + " on an empty list");
        return T{};
    }
};

}  // namespace game
