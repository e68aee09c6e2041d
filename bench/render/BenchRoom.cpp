/*
 * Builds a fixed scene for the render benchmarks: a room open towards the camera, 40 pieces of
 * furniture, a grid of faces over the free surfaces, and a camera, light, backdrop, particles and
 * interface quads. Everything is computed from loop indices, without random numbers, so each build
 * lays out the same scene. The furniture's world bounds decide which grid faces are active, and
 * the materials of those faces are kept in _shownFaces. MoveHover then walks a strip of four
 * highlighted faces along that list, one step per call.
 */
#include "BenchRoom.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using Kind = MeshShape::Kind;

constexpr Vector3Int kRoomSize{12, 8, 12};

// Find's result is dereferenced unchecked, so the name must be that of an existing shader. Each
// call makes a new Material, so colours set on one do not reach another.
std::shared_ptr<Material> MakeMaterial(const char* shader) {
    return std::make_shared<Material>(*Shader::Find(shader));
}

// The position is local to the parent. Materials are listed in sub-mesh order, as the three for
// the walls show.
Renderer& AddRenderer(Application& app, const char* name, std::shared_ptr<const Mesh> mesh,
                      std::vector<std::shared_ptr<Material>> materials, Vector3 position,
                      Transform* parent = nullptr) {
    GameObject& object = app.GetScene().CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    Renderer& renderer = object.AddComponent<Renderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterials(std::move(materials));
    return renderer;
}

// Spreads the index over 11 reds, 7 greens and 5 blues, each step scaled into its channel's range.
// For i = 1 the remainders are 4, 3 and 4, which gives 0.6, 0.6 and 0.9. As 11, 7 and 5 share no
// factor, a colour repeats only after 385 items, so the 40 here all differ.
Color Tint(int i) {
    return {0.4f + 0.5f * static_cast<float>(i * 37 % 11) / 10.0f,
            0.35f + 0.5f * static_cast<float>(i * 17 % 7) / 6.0f,
            0.3f + 0.6f * static_cast<float>(i * 29 % 5) / 4.0f, 1.0f};
}

// Six kinds of furniture in the way content describes them: shapes with offsets and colours.
std::vector<MeshShape> Furniture(int kind, Color main) {
    const Color wood{0.55f, 0.38f, 0.25f, 1};
    std::vector<MeshShape> shapes;
    // Puts a leg at each of four corners, mirrored about the centre; the y of a corner stands for
    // z. The centre is at half the height, so the legs start at the floor. The table's 0.7 legs
    // end right at the underside of its top, 0.74 - 0.08 / 2.
    auto legs = [&](float x, float z, float height) {
        for (const Vector2 corner :
             {Vector2{-x, -z}, Vector2{x, -z}, Vector2{-x, z}, Vector2{x, z}}) {
            shapes.push_back({.kind = Kind::Cylinder,
                              .position = {corner.x, height / 2, corner.y},
                              .size = {0.07f, height, 0.07f},
                              .color = wood,
                              .segments = 8});
        }
    };
    // BuildFurniture relies on this numbering: it treats kinds 0 and 1 as standing on open legs,
    // so a change of order here has to be made there too.
    switch (kind) {
        case 0:  // table
            shapes.push_back({.kind = Kind::RoundedBox,
                              .position = {0, 0.74f, 0},
                              .size = {1.3f, 0.08f, 0.8f},
                              .color = main,
                              .radius = 0.03f});
            legs(0.55f, 0.32f, 0.7f);
            break;
        case 1:  // chair
            shapes.push_back({.kind = Kind::Box,
                              .position = {0, 0.45f, 0},
                              .size = {0.5f, 0.06f, 0.5f},
                              .color = main});
            shapes.push_back({.kind = Kind::Box,
                              .position = {0, 0.8f, 0.22f},
                              .size = {0.5f, 0.6f, 0.05f},
                              .color = main});
            legs(0.2f, 0.2f, 0.45f);
            break;
        case 2:  // sofa
            shapes.push_back({.kind = Kind::RoundedBox,
                              .position = {0, 0.25f, 0},
                              .size = {1.8f, 0.4f, 0.8f},
                              .color = main,
                              .radius = 0.1f});
            shapes.push_back({.kind = Kind::RoundedBox,
                              .position = {0, 0.6f, 0.32f},
                              .size = {1.8f, 0.5f, 0.2f},
                              .color = main,
                              .radius = 0.08f});
            for (const float x : {-0.85f, 0.85f}) {
                shapes.push_back({.kind = Kind::RoundedBox,
                                  .position = {x, 0.45f, 0},
                                  .size = {0.2f, 0.4f, 0.8f},
                                  .color = main,
                                  .radius = 0.08f});
            }
            break;
        case 3:  // lamp
            shapes.push_back({.kind = Kind::Cylinder,
                              .position = {0, 0.03f, 0},
                              .size = {0.35f, 0.06f, 0.35f},
                              .color = wood});
            // The pole runs from 0.05 to 1.35, so it starts inside the 0.06 high base and ends
            // inside the shade, which begins at 1.275.
            shapes.push_back({.kind = Kind::Cylinder,
                              .position = {0, 0.7f, 0},
                              .size = {0.04f, 1.3f, 0.04f},
                              .color = {0.2f, 0.2f, 0.2f, 1},
                              .segments = 6});
            shapes.push_back({.kind = Kind::Sphere,
                              .position = {0, 1.45f, 0},
                              .size = {0.45f, 0.35f, 0.45f},
                              .color = main});
            break;
        case 4:  // shelf
            for (const float x : {-0.6f, 0.6f}) {
                shapes.push_back({.kind = Kind::Box,
                                  .position = {x, 0.9f, 0},
                                  .size = {0.05f, 1.8f, 0.4f},
                                  .color = wood});
            }
            // Boards sit at heights 0.1, 0.65, 1.2 and 1.75. Each carries a box whose underside is
            // 0.01 above the board's top (0.13 over 0.12 on the lowest), and the boxes move 0.2 to
            // the right from board to board.
            for (int board = 0; board < 4; ++board) {
                shapes.push_back({.kind = Kind::Box,
                                  .position = {0, 0.1f + 0.55f * static_cast<float>(board), 0},
                                  .size = {1.2f, 0.04f, 0.4f},
                                  .color = wood});
                shapes.push_back({.kind = Kind::Box,
                                  .position = {-0.3f + 0.2f * static_cast<float>(board),
                                               0.28f + 0.55f * static_cast<float>(board), 0},
                                  .size = {0.15f, 0.3f, 0.25f},
                                  .color = main});
            }
            break;
        default:  // plant
            shapes.push_back({.kind = Kind::Cylinder,
                              .position = {0, 0.2f, 0},
                              .size = {0.4f, 0.4f, 0.4f},
                              .color = main});
            // The leaves climb from left to right: x is -0.12, 0 and 0.12 at heights 0.6, 0.75 and
            // 0.9.
            for (int leaf = 0; leaf < 3; ++leaf) {
                shapes.push_back({.kind = Kind::Sphere,
                                  .position = {0.12f * static_cast<float>(leaf - 1),
                                               0.6f + 0.15f * static_cast<float>(leaf), 0},
                                  .size = {0.35f, 0.35f, 0.35f},
                                  .color = {0.3f, 0.6f, 0.3f, 1}});
            }
            break;
    }
    return shapes;
}

}  // namespace

// BuildGrid needs the pieces' world bounds, so the furniture is built first, as its argument.
BenchRoom::BenchRoom(Application& app) {
    BuildRoom(app);
    BuildGrid(app, BuildFurniture(app));
    BuildExtras(app);
}

void BenchRoom::BuildRoom(Application& app) {
    // The room's corner is the origin: it spans -x, +y and +z from there.
    const Vector3 size(kRoomSize);
    // The boxes lie outside the room, with their inner faces exactly on x = 0 and z = 0; the two
    // thin strips along the floor stand on the room's side. Each wall has a sub-mesh of its own so
    // that it can have its own paint, while both strips share sub-mesh 2.
    const auto walls = MeshBuilder::FromShapes(
        std::vector<MeshShape>{{.kind = Kind::Box,
                                .position = {0.1f, size.y / 2, size.z / 2},
                                .size = {0.2f, size.y, size.z + 0.2f},
                                .subMesh = 0},
                               {.kind = Kind::Box,
                                .position = {-size.x / 2, size.y / 2, -0.1f},
                                .size = {size.x, size.y, 0.2f},
                                .subMesh = 1},
                               {.kind = Kind::Box,
                                .position = {-0.02f, 0.1f, size.z / 2},
                                .size = {0.04f, 0.2f, size.z},
                                .color = {0.95f, 0.95f, 0.9f, 1},
                                .subMesh = 2},
                               {.kind = Kind::Box,
                                .position = {-size.x / 2, 0.1f, 0.02f},
                                .size = {size.x, 0.2f, 0.04f},
                                .color = {0.95f, 0.95f, 0.9f, 1},
                                .subMesh = 2}});
    // Centred at -0.1 and 0.2 thick, so its top is at y = 0, where the furniture stands.
    const auto floor = MeshBuilder::FromShapes(
        std::vector<MeshShape>{{.kind = Kind::Box,
                                .position = {-size.x / 2, -0.1f, size.z / 2},
                                .size = {size.x + 0.2f, 0.2f, size.z + 0.2f}}});
    auto paint = [](Color base, Color color) {
        auto material = MakeMaterial("RoomSurface");
        material->SetColor("_BaseColor", base);
        material->SetColor(color);
        material->SetFloat("_Dissolve", 1.0f);
        return material;
    };
    AddRenderer(app, "Walls", walls,
                {paint({0.85f, 0.85f, 0.8f, 1}, {0.6f, 0.75f, 0.85f, 1}),
                 paint({0.85f, 0.85f, 0.8f, 1}, {0.65f, 0.8f, 0.9f, 1}), MakeMaterial("Lit")},
                {0, 0, 0});
    AddRenderer(app, "Floor", floor, {paint({0.7f, 0.65f, 0.6f, 1}, {0.75f, 0.55f, 0.4f, 1})},
                {0, 0, 0});
}

// Lays the items out in five rows of eight and returns each one's world box with whether it fills
// its cubes. Item 13 is in column 5 of row 1, at x = -8 and z = 3.3; it is a chair (13 % 6 = 1)
// turned by 90 degrees.
std::vector<BenchRoom::Piece> BenchRoom::BuildFurniture(Application& app) {
    std::vector<Piece> pieces;
    for (int item = 0; item < 40; ++item) {
        const Vector3 position{-1.0f - 1.4f * static_cast<float>(item % 8), 0.0f,
                               1.2f + 2.1f * static_cast<float>(item / 8)};
        // Each item gets a mesh and a material of its own, even where the kind repeats, so the 40
        // share neither.
        const auto mesh = MeshBuilder::FromShapes(Furniture(item % 6, Tint(item)));
        Renderer& renderer = AddRenderer(app, "Item", mesh, {MakeMaterial("Lit")}, position);
        // The turn has to come before the bounds are taken, because they are transformed by the
        // matrix that includes it.
        renderer.transform().SetEulerAngles({0, 90.0f * static_cast<float>(item % 4), 0});
        // Tables and chairs stand on legs: the cubes they take stay open.
        pieces.push_back({mesh->GetBounds().Transformed(renderer.transform().LocalToWorldMatrix()),
                          item % 6 > 1});
    }
    return pieces;
}

// Works in two passes: the first marks what fills each of the 12 x 8 x 12 = 1152 cubes, the second
// makes a cube object with three faces for each and activates those that border a surface.
void BenchRoom::BuildGrid(Application& app, const std::vector<Piece>& furniture) {
    // Cube (i, j, k) spans x in [-1 - i, -i], y in [j, j + 1], z in [k, k + 1].
    enum class Fill { Empty, Open, Solid };
    // k runs fastest, then j, then i: cube (1, 2, 3) is at (1 * 8 + 2) * 12 + 3 = 123, and the
    // last one at 1151.
    auto index = [](int i, int j, int k) {
        return static_cast<std::size_t>((i * kRoomSize.y + j) * kRoomSize.z + k);
    };
    std::vector<Fill> fill(static_cast<std::size_t>(kRoomSize.x * kRoomSize.y * kRoomSize.z),
                           Fill::Empty);
    for (int i = 0; i < kRoomSize.x; ++i) {
        for (int j = 0; j < kRoomSize.y; ++j) {
            for (int k = 0; k < kRoomSize.z; ++k) {
                const Vector3 low{-1.0f - static_cast<float>(i), static_cast<float>(j),
                                  static_cast<float>(k)};
                for (const Piece& piece : furniture) {
                    // The overlap is negative on an axis where the two are apart, and a cube
                    // counts as taken only when it exceeds 0.3 on all three axes. Item 0, a table,
                    // reaches 0.65 into cubes i = 0 and 1, but only 0.2 into k = 0 against 0.6
                    // into k = 1, so it takes (0, 0, 1) and (1, 0, 1). Where two pieces claim a
                    // cube, the later one decides.
                    const Vector3 overlap =
                        glm::min(piece.bounds.max, low + 1.0f) - glm::max(piece.bounds.min, low);
                    if (glm::all(glm::greaterThan(overlap, Vector3{0.3f})))
                        fill[index(i, j, k)] = piece.solid ? Fill::Solid : Fill::Open;
                }
            }
        }
    }
    // Checks only the low side of each index, as the calls below step one cube down from a valid
    // one and cannot pass the upper end.
    auto solid = [&](int i, int j, int k) {
        return i >= 0 && j >= 0 && k >= 0 && fill[index(i, j, k)] == Fill::Solid;
    };

    // All faces share this one quad; offsets and turns place it on the cube's low y, high x and
    // low z sides.
    const auto quad = MeshBuilder::FromShapes(std::vector<MeshShape>{{.kind = Kind::Quad}});
    const auto faceMaterial = MakeMaterial("GridFace");
    GameObject& grid = app.GetScene().CreateGameObject("Grid");
    // Floor, left-wall and right-wall faces: where each sits on its cube and how its quad turns.
    const std::array<Vector3, 3> offsets{Vector3{0, -0.5f, 0}, Vector3{0.5f, 0, 0},
                                         Vector3{0, 0, -0.5f}};
    const std::array<Vector3, 3> turns{Vector3{90, 0, 0}, Vector3{0, 90, 0}, Vector3{0, 180, 0}};
    for (int i = 0; i < kRoomSize.x; ++i) {
        for (int j = 0; j < kRoomSize.y; ++j) {
            for (int k = 0; k < kRoomSize.z; ++k) {
                GameObject& cube = app.GetScene().CreateGameObject("GridCube", &grid.transform());
                // The extra 0.001 lifts the faces off the surfaces behind them: a floor face ends
                // up at 0.501 - 0.5 = 0.001 above the floor. Lying in the same plane, the two
                // would flicker in the depth test.
                cube.transform().SetPosition({-0.501f - static_cast<float>(i),
                                              0.501f + static_cast<float>(j),
                                              0.501f + static_cast<float>(k)});
                // An item that fits anywhere shows the floor, both walls and the tops and
                // sides of solid furniture; a solid cube shows nothing of its own.
                const Fill cubeFill = fill[index(i, j, k)];
                // A side shows at the room's edge or against a solid neighbour. An open neighbour
                // does not count, so nothing is shown on top of a table's cubes.
                const std::array<bool, 3> shown{j == 0 || solid(i, j - 1, k),
                                                i == 0 || solid(i - 1, j, k),
                                                k == 0 || solid(i, j, k - 1)};
                for (int side = 0; side < 3; ++side) {
                    Renderer& face =
                        AddRenderer(app, "Face", quad, {faceMaterial},
                                    offsets[static_cast<std::size_t>(side)], &cube.transform());
                    face.transform().SetLocalEulerAngles(turns[static_cast<std::size_t>(side)]);
                    // A hidden face is still created and only made inactive, so the scene holds
                    // all 3456 face objects; it is left out of _shownFaces, so MoveHover does not
                    // touch it.
                    if (cubeFill == Fill::Solid || !shown[static_cast<std::size_t>(side)]) {
                        face.gameObject().SetActive(false);
                        continue;
                    }
                    // Values set here and in MoveHover differ from face to face, so they go to the
                    // material this renderer hands out, not to faceMaterial, which was passed to
                    // all of them.
                    const std::shared_ptr<Material>& own = face.Materials()[0];
                    own->SetFloat("_NotEmpty", cubeFill == Fill::Open ? 1.0f : 0.0f);
                    // The order of this list is the path of the highlight: by cube, with k
                    // fastest, and by side within a cube.
                    _shownFaces.push_back(own);
                }
            }
        }
    }
}

void BenchRoom::BuildExtras(Application& app) {
    Scene& scene = app.GetScene();
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // The eye is high up on the open side, at low x and high z, looking towards the corner where
    // the two walls meet, so both inner faces are in view.
    const Vector3 eye{-26, 22, 26}, target{-6, 3, 6};
    cameraObject.transform().SetPosition(eye);
    cameraObject.transform().SetRotation(
        glm::quatLookAtLH(glm::normalize(target - eye), Vector3{0, 1, 0}));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetProjection(Camera::Projection::Orthographic);
    camera.SetOrthographicSize(9.0f);
    camera.SetBackgroundColor({0.93f, 0.88f, 0.8f, 1});

    GameObject& light = scene.CreateGameObject("Directional Light");
    light.transform().SetEulerAngles({50, 150, 0});
    light.AddComponent<Light>().SetIntensity(0.7f);

    GameObject& backdrop = scene.CreateGameObject("Backdrop");
    // Three times as far along the line of sight as the target, at (34, -35, -34), which is behind
    // the room. It copies the camera's rotation to stay square to the view, so that has to be set
    // first.
    backdrop.transform().SetPosition(eye + (target - eye) * 3.0f);
    backdrop.transform().SetRotation(cameraObject.transform().Rotation());
    SpriteRenderer& sprite = backdrop.AddComponent<SpriteRenderer>();
    auto plain = std::make_shared<Sprite>();
    plain->worldSize = {80, 50};
    sprite.SetSprite(plain);
    sprite.SetColor({0.9f, 0.8f, 0.7f, 1});
    sprite.SetSortingOrder(-100);

    GameObject& sparkle = scene.CreateGameObject("Sparkle");
    sparkle.transform().SetPosition({-6, 1, 6});
    ParticleSystem& particles = sparkle.AddComponent<ParticleSystem>();
    particles.SetStartSize(0.3f);
    particles.SetStartColor({1, 0.9f, 0.4f, 1});
    // Emitted after the start size and colour are set, so that the 60 particles can take them.
    particles.Emit(60);

    auto icon = std::make_shared<Image>(64, 64, Color{1, 0.85f, 0.3f, 1});
    // Ten quads, 100 wide with gaps of 20, from x = 20 to 1200. Only the even ones carry the icon,
    // so no two neighbours use the same texture.
    for (int i = 0; i < 10; ++i) {
        const float x = 20.0f + 120.0f * static_cast<float>(i);
        _hud.AddQuad({Vector3{x, 640, 0}, Vector3{x, 700, 0}, Vector3{x + 100, 700, 0},
                      Vector3{x + 100, 640, 0}},
                     {0, 0}, {1, 1}, {1, 1, 1, 0.9f}, i % 2 == 0 ? icon : nullptr, {});
    }
}

// Needs at least one shown face, since the list's size is the divisor; the constructor provides
// this, as the wall cubes above the furniture stay free.
void BenchRoom::MoveHover() {
    static const int hovered = Shader::PropertyToID("_Hovered");
    static const int canPlace = Shader::PropertyToID("_CanPlace");
    // The old strip is cleared before _hover moves, while its start is still known. Three of its
    // four faces are set again below. Indices wrap: with 100 faces and _hover at 98, the strip is
    // 98, 99, 0 and 1.
    for (std::size_t f = 0; f < 4; ++f)
        _shownFaces[(_hover + f) % _shownFaces.size()]->SetFloat(hovered, 0.0f);
    _hover = (_hover + 1) % _shownFaces.size();
    for (std::size_t f = 0; f < 4; ++f) {
        Material& face = *_shownFaces[(_hover + f) % _shownFaces.size()];
        face.SetFloat(hovered, 1.0f);
        // Tests the strip's start, not the single face, so all four agree; at one start in three
        // they get 0. A face that leaves the strip keeps its last value.
        face.SetFloat(canPlace, _hover % 3 == 0 ? 0.0f : 1.0f);
    }
}

}  // namespace engine
