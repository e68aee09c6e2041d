/*
 * Sets up a room, a level and a configured grid manager inside an engine application, so that grid
 * tests can build a room, look at its cubes and let frames pass. A room from MakeRoom goes to
 * GridScene::Build, which wraps it with MakeLevel and hands it to the manager together with the
 * room root. Cube then fetches cubes for the free functions that read the state of a face, and
 * Advance steps the application between checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Grid/Views/GridCubeTemplate.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Rooms/InitialObject.h"
#include "game/InGame/Rooms/RoomData.h"

// Cube indexes read as "(i, j, k)" in failure messages.
namespace glm {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the vector type.
inline void PrintTo(const ivec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace game::grid_test {

inline constexpr int kGridLayer = 10;
inline constexpr int kGeometryLayer = 12;

// Stands in for the room's root component: only its position (the room corner) matters.
struct RoomRoot final : engine::Component {};

inline std::shared_ptr<const RoomData> MakeRoom(engine::Vector3Int size, float cellSize,
                                                std::vector<InitialObject> objects = {}) {
    return std::make_shared<const RoomData>(false, engine::Color{}, "room_test", cellSize, size,
                                            std::move(objects));
}

inline std::shared_ptr<const LevelData> MakeLevel(std::shared_ptr<const RoomData> room) {
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(std::move(room));
    return level;
}

inline float FaceValue(const GridCube& cube, GridSide side, const char* property) {
    // Reads the first material only, so the face's renderer must have at least one.
    return cube.FaceRenderer(side)->Materials().front()->GetFloat(property);
}

inline bool FaceObjectActive(const GridCube& cube, GridSide side) {
    return cube.FaceRenderer(side)->gameObject().ActiveSelf();
}

inline bool GeometryColliderActive(const GridCube& cube, GridSide side) {
    return cube.FaceGeometryCollider(side)->ActiveSelf();
}

inline constexpr GridSide kSides[] = {GridSide::Floor, GridSide::LeftWall, GridSide::RightWall};

inline CanPlaceOptions OptionsOf(GridSide side) {
    switch (side) {
        case GridSide::Floor:
            return CanPlaceOptions::Floor;
        case GridSide::LeftWall:
            return CanPlaceOptions::LeftWall;
        case GridSide::RightWall:
            return CanPlaceOptions::RightWall;
    }
    // Reached only by a value outside the three sides.
    return CanPlaceOptions::None;
}

// A real application with a room root at `corner` and a grid manager built from the real cube
// template; the room is built with Build.
struct GridScene {
    engine::Application app;
    // Each reference is initialized from a member declared above it, so the declaration order must
    // stay: application, scene, room object, then its root.
    engine::Scene& scene{app.GetScene()};
    engine::GameObject& roomObject{scene.CreateGameObject("Room")};
    RoomRoot& roomRoot{roomObject.AddComponent<RoomRoot>()};
    GridManager& grid{scene.CreateGameObject("GridManager").AddComponent<GridManager>()};

    explicit GridScene(std::shared_ptr<const RoomData> defaultRoom = nullptr) {
        grid.Configure(GridCubeTemplate(kGridLayer, kGeometryLayer), std::move(defaultRoom));
    }

    void Build(std::shared_ptr<const RoomData> room,
               engine::Vector3 corner = engine::Vector3{0.0f}) {
        roomObject.transform().SetPosition(corner);
        // The root already stands at the corner when the grid is built. The level is a temporary
        // that this scene does not keep after the call.
        grid.Initialize(*MakeLevel(std::move(room)), roomRoot);
    }

    GridCube& Cube(int i, int j, int k) const {
        // The indexes must name a cube of the built grid.
        GridCube* cube = grid.GetGridCube({i, j, k});
        EXPECT_NE(cube, nullptr) << i << "," << j << "," << k;
        return *cube;
    }

    // Frames of `frame` seconds until `seconds` have passed.
    void Advance(float seconds, float frame = 0.05f) {
        // The small tolerance keeps rounding from adding a frame: 0.1 s at 0.05 s a frame takes
        // two steps. A remainder still costs a whole frame, so 0.12 s takes three.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += frame) app.Step(frame);
    }
};

}  // namespace game::grid_test
