#pragma once

#include <span>
#include <string_view>
#include <vector>

// What a kind of room is furnished with, for the level generator: the pieces it may hold (item
// ids of content/items, each with how many copies at most), the names its levels take, and two
// palettes, each the variant names (setName) preferred in that order, so that one level keeps to
// one wood and one set of colours.
struct LevelTheme {
    struct Piece {
        std::string_view item;
        int copies{1};
    };
    std::string_view name;
    std::vector<Piece> pieces;
    std::vector<std::string_view> levelNames;
    std::vector<std::vector<std::string_view>> palettes;

    [[nodiscard]] static std::span<const LevelTheme> All();
    // Null when there is none of that name.
    [[nodiscard]] static const LevelTheme* Find(std::string_view name);
};
