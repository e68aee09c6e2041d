#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
class Renderer;
}  // namespace engine

namespace game {

class MaterialLibrary;
class MetaRoomObjects;
struct RoomDesign;

// A room of the meta house: its place in the row, its look and its decorations.
class MetaRoom final : public engine::Component {
public:
    void SetChoosingRoomCollider(engine::BoxCollider* collider);
    void SetFloorRenderer(engine::Renderer* floor);
    // Slot 1 (the second) is the back wall, painted in the design's right-wall material.
    void SetWallRenderer(engine::Renderer* walls);
    // Turns a design's material ids into materials; the house hands it over.
    void SetMaterialLibrary(std::shared_ptr<MaterialLibrary> materials);

    void Initialize(int id, engine::Vector3 position, MetaRoomObjects* items);
    void SetDesign(const RoomDesign& roomDesign);
    void UpgradeLevel(int newLevel);
    [[nodiscard]] int Id() const noexcept { return _id; }

    [[nodiscard]] MetaRoomObjects* CurrentItems() const { return _currentItems.Get(); }

private:
    // The slot of the wall renderer that shows the design's right wall.
    static constexpr std::size_t kBackWallSlot = 1;

    engine::Ref<engine::BoxCollider> _choosingRoomCollider;
    engine::Ref<engine::Renderer> _floorRenderer;
    engine::Ref<engine::Renderer> _wallRenderer;
    std::shared_ptr<MaterialLibrary> _materials;
    engine::Ref<MetaRoomObjects> _currentItems;
    int _id{0};
};

}  // namespace game
