#pragma once

#include <memory>
#include <vector>

namespace engine {
class Button;
class Camera;
class GameObject;
class Scene;
class View;
class VirtualCamera;
}  // namespace engine

namespace game {

class MaterialLibrary;
class CoinsUI;
class MetaHouse;
class MetaHouseKeys;
class MetaRoomData;
class RoomDesignsData;
struct ScreenKit;

// The meta house as the main scene holds it: a row of rooms far from the level's room, with
// its own house and close-up cameras, its own canvas and "MetaGraph", all under one root that
// stays inactive until the player opens the house.
struct MetaHouseScene {
    engine::GameObject* root;
    MetaHouse* house;
    engine::VirtualCamera* houseCamera;
    engine::View* houseView;
    engine::Button* backButton;
    engine::View* upgradeView;
    engine::Button* upgradeButton;
    engine::Button* closeButton;
    CoinsUI* coins;
    // The keys' way to the rooms.
    MetaHouseKeys* keys;

    struct Content {
        std::vector<std::shared_ptr<const MetaRoomData>> rooms;
        std::shared_ptr<const RoomDesignsData> designs;
        std::shared_ptr<MaterialLibrary> materials;
    };
    static MetaHouseScene Build(engine::Scene& scene, const ScreenKit& kit, const Content& content,
                                engine::Camera& mainCamera);
};

}  // namespace game
