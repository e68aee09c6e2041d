#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/vibration/VibrationService.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/Views/GridCubeTemplate.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"

namespace game::items_test {

inline constexpr int kItemsLayer = 8;
inline constexpr int kSelectedItemsLayer = 9;
inline constexpr int kGridLayer = 10;
inline constexpr int kFloorTouchLayer = 11;
inline constexpr int kGeometryLayer = 12;

// Frames of 0.05 s: every duration of the item animations is a whole number of them.
inline constexpr float kFrame = 0.05f;

// An item with one set per name; set i uses template "<name>_<set i>" (lowercase as given).
inline std::shared_ptr<const ItemData> MakeItem(
    const std::string& name, engine::Vector3Int size, CanPlaceOptions options,
    const std::vector<std::string>& setNames = {"Plain"}, bool rotateDirectionForward = true) {
    std::vector<ItemsSet> sets;
    for (const std::string& setName : setNames) {
        sets.push_back({setName, name + "_" + setName, name + "_" + setName + "_icon"});
    }
    return std::make_shared<const ItemData>(name, size, options, true, rotateDirectionForward,
                                            std::vector<engine::Vector3Int>{},
                                            std::vector<engine::Vector3Int>{}, std::move(sets));
}

// A 4 x 3 x 4 room of half-unit cells, the size the worked examples of the grid use.
inline std::shared_ptr<const RoomData> MakeRoom() {
    return std::make_shared<const RoomData>(false, engine::Color{}, "room_test", 0.5f,
                                            engine::Vector3Int{4, 3, 4},
                                            std::vector<InitialObject>{});
}

// A level of these items on `room`, item i waiting at slot i of `slots`.
inline std::shared_ptr<const LevelData> MakeLevel(
    std::vector<ItemWithSetName> items, std::vector<engine::Vector3> slots,
    std::shared_ptr<const RoomData> room = MakeRoom()) {
    auto level = std::make_shared<LevelData>();
    level->SetLevelName("Test level");
    level->SetRoomData(std::move(room));
    level->SetDataSetOne(std::make_shared<const LevelsSetData>(
        std::move(items), std::move(slots), engine::SpriteId{}, engine::TemplateId{}));
    return level;
}

// A headless application with the scene's layers, a silent sound-effect player and a vibration
// service handed to the game, a bare room (its root component where the loading phase puts a
// 4 x 3 x 4 room of half cells) and the grid manager set up with the real cube template.
struct ItemsScene {
    engine::Application app;
    engine::Scene& scene{app.GetScene()};
    engine::AudioDevice audio{engine::AudioDevice::Options{.silent = true}};
    engine::SoundEffectPlayer sounds{audio, engine::SoundBank::Synthesised()};
    engine::VibrationService vibration;
    std::shared_ptr<const RoomData> room{MakeRoom()};
    engine::Vector3 roomCorner{room->GetCenterOffset({0.0f, 0.2f, 0.0f})};
    engine::GameObject& roomObject{scene.CreateGameObject("Room")};

    ItemsScene() {
        roomObject.SetTag("Room");
        roomObject.transform().SetPosition(roomCorner);
        roomObject.AddComponent<RoomDesignHandler>(nullptr, nullptr, nullptr);
        LayersManager::instance()->Configure({
            .itemsLayer = engine::LayerMask::FromLayers({kItemsLayer}),
            .selectedItemsLayer = engine::LayerMask::FromLayers({kSelectedItemsLayer}),
            .gridLayer = engine::LayerMask::FromLayers({kGridLayer}),
            .wallTouchLayer = {},
            .floorTouchLayer = engine::LayerMask::FromLayers({kFloorTouchLayer}),
            .obstaclesCheckLayers = engine::LayerMask::FromLayers({kItemsLayer}),
            .roomBoundsCheckLayer = {},
        });
        GridManager::instance()->Configure(GridCubeTemplate(kGridLayer, kGeometryLayer), room);
        SoundManager::SetPlayer(&sounds);
        VibrationManager::SetService(&vibration);
    }
    ~ItemsScene() {
        SoundManager::SetPlayer(nullptr);
        VibrationManager::SetService(nullptr);
    }
    ItemsScene(const ItemsScene&) = delete;
    ItemsScene& operator=(const ItemsScene&) = delete;

    // Builds the grid of `level`'s room at the room corner, as the level manager has it built.
    void BuildGrid(const LevelData& level) {
        GridManager::instance()->Initialize(level, *roomObject.GetComponent<RoomDesignHandler>());
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) app.Step(kFrame);
    }

    // Names of the sounds played so far, oldest first.
    [[nodiscard]] std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        for (const auto& request : sounds.History()) names.push_back(request.name);
        return names;
    }
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance,
                       const std::string& label) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << label << ", axis " << axis;
    }
}

}  // namespace game::items_test
