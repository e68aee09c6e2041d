#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "game/Content/ContentDatabase.h"

namespace game {

// A level as its author describes it, naming the room and the items of the content it uses by
// their ids: what a level link carries, what the editor changes and what it saves. Built
// against a content database it becomes a level the game plays.
struct LevelDraft {
    struct Item {
        std::string itemId;
        // Empty: the item's first set, and no "setName" in the file.
        std::string setName;

        friend bool operator==(const Item&, const Item&) = default;
    };

    // Storage positions are kept to thousandths of a unit and light angles to hundredths of a
    // degree when written or linked.
    static constexpr int kStoragePerUnit = 1000;
    static constexpr int kLightPerDegree = 100;

    std::string name;
    std::string roomId;
    int reward{0};
    engine::Vector3 lightRotation{90.0f, 0.0f, -90.0f};
    bool breather{false};
    std::vector<Item> items;
    // One per item, by index, on the storage platform.
    std::vector<engine::Vector3> storage;

    friend bool operator==(const LevelDraft&, const LevelDraft&) = default;

    // The level `levelId` of `content`; nullopt when it has none (or it lacks a room or a set).
    [[nodiscard]] static std::optional<LevelDraft> Of(const ContentDatabase& content,
                                                      std::string_view levelId);

    struct Built {
        // Null when there are problems.
        std::shared_ptr<const LevelData> level;
        std::vector<std::string> problems;
    };
    // The level the game plays, checked as the loader and `nook check` check a level's own files:
    // known room, items and sets, a name that fits its label, items that fit the room, and
    // storage positions that neither overlap nor leave the platform. Solvability is not checked.
    [[nodiscard]] Built Build(const ContentDatabase& content) const;

    // The files `nook check` reads: levels/<id>.json naming `setId`, and levelsets/<setId>.json.
    [[nodiscard]] nlohmann::ordered_json LevelJson(std::string_view setId) const;
    [[nodiscard]] nlohmann::ordered_json SetJson() const;
};

}  // namespace game
