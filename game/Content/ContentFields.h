#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/JsonReader.h"
#include "engine/math/Math.h"
#include "game/Content/ContentText.h"

namespace game {

// Field readers more than one kind of asset shares; each reports what it refuses at the field.
struct ContentFields {
    // A flip turns an item a quarter round, which swaps its footprint's x and z.
    [[nodiscard]] static engine::Vector3Int FlippedSize(engine::Vector3Int size);
    [[nodiscard]] static int Volume(engine::Vector3Int size);

    // A required string that must say something: display names.
    [[nodiscard]] static std::optional<std::string> ReadName(const engine::JsonReader& object,
                                                             std::string_view key);
    // A name matched ignoring case (item sets, designs), which only works for plain ASCII.
    [[nodiscard]] static std::optional<std::string> ReadMatchedName(
        const engine::JsonReader& object, std::string_view key);
    [[nodiscard]] static std::optional<std::string> CheckAssetId(const engine::JsonReader& field);
    // The id of a sprite or template the renderer provides, where "none" is allowed: an absent
    // field.
    [[nodiscard]] static std::string ReadOptionalAssetId(const engine::JsonReader& object,
                                                         std::string_view key);
    // A required count of cells along each axis, each from 1 to the largest room side.
    [[nodiscard]] static std::optional<engine::Vector3Int> ReadSize(
        const engine::JsonReader& object, std::string_view key);
    // A number of coins with a default (rewards, prices). The cap leaves room to double a reward
    // and to add many up without overflow.
    [[nodiscard]] static int ReadAmount(const engine::JsonReader& object, std::string_view key,
                                        int fallback);
    // A number with a default that must be above 0 (sizes, scales).
    [[nodiscard]] static float ReadPositive(const engine::JsonReader& object, std::string_view key,
                                            float fallback);

    // "A", "B or C", "A, B or C": the names a field accepts.
    template <class Entry, std::size_t N>
    [[nodiscard]] static std::string Choices(const std::array<Entry, N>& names) {
        std::string text;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) text += i + 1 == N ? " or " : ", ";
            text += names[i].first;
        }
        return text;
    }

    // The entry of `names` that the string at `field` names; nullopt after a report otherwise.
    template <class Value, std::size_t N>
    [[nodiscard]] static std::optional<Value> ReadChoice(
        const engine::JsonReader& field,
        const std::array<std::pair<std::string_view, Value>, N>& names, std::string_view what) {
        const std::optional<std::string> name = field.As<std::string>();
        if (!name) return std::nullopt;
        for (const auto& [text, value] : names) {
            if (*name == text) return value;
        }
        field.Error("unknown " + std::string(what) + " " + ContentText::Quoted(*name) +
                    "; expected " + Choices(names));
        return std::nullopt;
    }
};

}  // namespace game
