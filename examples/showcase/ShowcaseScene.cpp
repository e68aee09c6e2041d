/*
 * Builds a demo scene in code: a corner of a room with furniture, a patch of grid faces, particles
 * and a UI panel. BuildShowcaseScene calls one helper for each part, and every helper adds its
 * objects to the application's scene and keeps nothing itself. Solid objects go through AddShapes
 * and UI rectangles through AddRect. Positions are typed in by hand and depend on each other
 * across helpers, so moving the table, for example, means moving the sparkles too.
 */
#include "examples/showcase/ShowcaseScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "examples/showcase/HoverProbe.h"

namespace showcase {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vector2;
using engine::Vector3;
using Kind = MeshShape::Kind;

// The room's back corner is the origin: the left wall is x = 0, the right
// wall z = 0, and the room reaches towards -x and +z.
constexpr float kRoomWidth = 3.0f;
constexpr float kRoomHeight = 2.2f;
// Spacing of the grid faces. Four of them take 2 of the floor's 3 units, so a larger cell or count
// soon runs over the room's edge.
constexpr float kCell = 0.5f;

// Each call makes a separate material, which lets the floor and the walls use one shader with
// different values. The name must be one that Shader::Find knows, as its result is dereferenced at
// once.
std::shared_ptr<engine::Material> NewMaterial(const char* shader) {
    return std::make_shared<engine::Material>(*engine::Shader::Find(shader), shader);
}

// Merges all the shapes into one mesh on one object with one material. Shape positions are
// relative to the object's position, so a piece of furniture moves as a whole by changing
// `position` alone.
engine::Renderer& AddShapes(engine::Scene& scene, std::string name, Vector3 position,
                            const std::vector<MeshShape>& shapes,
                            std::shared_ptr<engine::Material> material) {
    GameObject& object = scene.CreateGameObject(std::move(name));
    object.transform().SetPosition(position);
    engine::Renderer& renderer = object.AddComponent<engine::Renderer>();
    renderer.SetMesh(engine::MeshBuilder::FromShapes(shapes));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

void AddCameraAndLight(engine::Application& app) {
    engine::Scene& scene = app.GetScene();
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // Looking into the corner from the open side of the room, as the game does.
    cameraObject.transform().SetEulerAngles({32.0f, 135.0f, 0.0f});
    const Vector3 target{-kRoomWidth * 0.5f, 1.0f, kRoomWidth * 0.5f};
    // The rotation has to be set before this, because the position is found by stepping back 12
    // units from the target along the camera's own forward direction. With an orthographic
    // projection that distance does not change how large the room appears.
    cameraObject.transform().SetPosition(target - cameraObject.transform().Forward() * 12.0f);
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetProjection(engine::Camera::Projection::Orthographic);
    camera.SetOrthographicSize(3.8f);
    camera.SetBackgroundColor({0.96f, 0.91f, 0.84f, 1.0f});

    GameObject& light = scene.CreateGameObject("Directional Light");
    light.transform().SetEulerAngles({50.0f, 160.0f, 0.0f});
    light.AddComponent<engine::Light>().SetIntensity(0.9f);
    app.Statics<engine::RenderSettings>().ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
}

// The boxes are placed by their centres so that the inner surfaces fall on the coordinate planes:
// the floor is 0.1 thick and centred at -0.05, which puts its top at y = 0, where the furniture
// stands.
void AddRoom(engine::Scene& scene) {
    auto floor = NewMaterial("RoomSurface");
    floor->SetColor("_BaseColor", {0.82f, 0.78f, 0.72f, 1});
    floor->SetColor({0.62f, 0.45f, 0.32f, 1});
    floor->SetFloat("_Dissolve", 1.0f);
    AddShapes(scene, "Floor", {0, 0, 0},
              {{.kind = Kind::Box,
                .position = {-kRoomWidth / 2, -0.05f, kRoomWidth / 2},
                .size = {kRoomWidth, 0.1f, kRoomWidth}}},
              floor);

    // The walls are half painted, to show the reveal.
    auto walls = NewMaterial("RoomSurface");
    walls->SetColor("_BaseColor", {0.9f, 0.88f, 0.84f, 1});
    walls->SetColor({0.45f, 0.62f, 0.66f, 1});
    walls->SetFloat("_Dissolve", 0.55f);
    // Both walls lie outside the room, one from x = 0 to 0.1 and the other from z = -0.1 to 0. The
    // second is 0.1 longer than the room and reaches x = 0.05, behind the first, so that no gap
    // shows in the corner.
    AddShapes(scene, "Walls", {0, 0, 0},
              {{.kind = Kind::Box,
                .position = {0.05f, kRoomHeight / 2, kRoomWidth / 2},
                .size = {0.1f, kRoomHeight, kRoomWidth}},
               {.kind = Kind::Box,
                .position = {-kRoomWidth / 2, kRoomHeight / 2, -0.05f},
                .size = {kRoomWidth + 0.1f, kRoomHeight, 0.1f}}},
              walls);
}

// All the pieces share one material, as their colours come from the shapes. Each object's origin
// is at floor level, apart from the painting's.
void AddFurniture(engine::Scene& scene) {
    auto lit = NewMaterial("Lit");
    const Color fabric{0.35f, 0.47f, 0.72f, 1};
    // Seat, back and two arms, overlapping so that their rounded edges leave no gaps. The back
    // reaches 0.36 behind the origin, which at z = 0.45 leaves 0.09 to the wall.
    AddShapes(scene, "Sofa", {-1.9f, 0, 0.45f},
              {{.kind = Kind::RoundedBox,
                .position = {0, 0.2f, 0},
                .size = {1.4f, 0.3f, 0.7f},
                .color = fabric,
                .radius = 0.08f},
               {.kind = Kind::RoundedBox,
                .position = {0, 0.5f, -0.28f},
                .size = {1.4f, 0.5f, 0.16f},
                .color = fabric,
                .radius = 0.07f},
               {.kind = Kind::RoundedBox,
                .position = {-0.66f, 0.38f, 0},
                .size = {0.16f, 0.36f, 0.7f},
                .color = fabric,
                .radius = 0.06f},
               {.kind = Kind::RoundedBox,
                .position = {0.66f, 0.38f, 0},
                .size = {0.16f, 0.36f, 0.7f},
                .color = fabric,
                .radius = 0.06f}},
              lit);
    const Color wood{0.6f, 0.42f, 0.27f, 1};
    // The top is centred at 0.45 and 0.05 thick, so its surface is at 0.475; the ball of diameter
    // 0.25 centred at 0.6 rests exactly on it. Changing one height means changing the others.
    AddShapes(scene, "Side table", {-0.45f, 0, 1.9f},
              {{.kind = Kind::Cylinder,
                .position = {0, 0.45f, 0},
                .size = {0.6f, 0.05f, 0.6f},
                .color = wood},
               {.kind = Kind::Cylinder,
                .position = {0, 0.22f, 0},
                .size = {0.08f, 0.44f, 0.08f},
                .color = wood},
               {.kind = Kind::Sphere,
                .position = {0, 0.6f, 0},
                .size = {0.25f, 0.25f, 0.25f},
                .color = {0.95f, 0.8f, 0.35f, 1}}},
              lit);
    // The foliage starts at 0.62 - 0.35 = 0.27, below the pot's rim at 0.36, so the two look
    // joined.
    AddShapes(scene, "Plant", {-2.6f, 0, 2.5f},
              {{.kind = Kind::Cylinder,
                .position = {0, 0.18f, 0},
                .size = {0.35f, 0.36f, 0.35f},
                .color = {0.78f, 0.42f, 0.3f, 1}},
               {.kind = Kind::Sphere,
                .position = {0, 0.62f, 0},
                .size = {0.6f, 0.7f, 0.6f},
                .color = {0.3f, 0.6f, 0.35f, 1}}},
              lit);
    // The frame is 0.04 thick and centred at x = -0.02, so its back touches the wall at x = 0. The
    // picture stands out 0.015 in front of the frame, which keeps the two surfaces from flickering
    // against each other.
    AddShapes(scene, "Painting", {-0.02f, 1.35f, 1.2f},
              {{.kind = Kind::Box, .size = {0.04f, 0.6f, 0.8f}, .color = {0.35f, 0.25f, 0.2f, 1}},
               {.kind = Kind::Box,
                .position = {-0.025f, 0, 0},
                .size = {0.02f, 0.48f, 0.68f},
                .color = {0.95f, 0.7f, 0.45f, 1}}},
              lit);
}

// A 4 x 4 patch of floor faces showing each state; the hovered one follows the finger.
void AddGridPatch(engine::Scene& scene) {
    auto shared = NewMaterial("GridFace");
    // One mesh serves all the faces. It is 0.48 wide in a cell of 0.5, leaving a thin line of
    // floor between neighbours.
    const auto face = engine::MeshBuilder::FromShapes(
        std::vector<MeshShape>{{.kind = Kind::Plane, .size = {kCell * 0.96f, 0, kCell * 0.96f}}});
    GameObject& grid = scene.CreateGameObject("Grid");
    grid.AddComponent<HoverProbe>();
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            GameObject& cell = scene.CreateGameObject("Face", &grid.transform());
            // The half cells put the centres between multiples of kCell: x runs from -1.25 to
            // -2.75 and z from 0.75 to 2.25. The small height lifts the faces off the floor's top,
            // which would otherwise be drawn at the same depth.
            cell.transform().SetPosition({-kCell * (static_cast<float>(i) + 2.5f), 0.003f,
                                          kCell * (static_cast<float>(k) + 1.5f)});
            engine::Renderer& renderer = cell.AddComponent<engine::Renderer>();
            renderer.SetMesh(face);
            renderer.SetSharedMaterial(shared);
            // The values below differ from face to face, so they are set through the renderer's
            // Materials(), as HoverProbe does. Written to `shared` itself they would not stay with
            // one face.
            engine::Material& own = *renderer.Materials()[0];
            own.SetFloat("_Enabled", 1.0f);
            // Turns placing off where i + k is 4, a diagonal of three faces: (1, 3), (2, 2) and
            // (3, 1). The next match would be 9, beyond the largest sum of 6.
            own.SetFloat("_CanPlace", (i + k) % 5 == 4 ? 0.0f : 1.0f);
            own.SetFloat("_NotEmpty", i == 0 && k < 2 ? 1.0f : 0.0f);
            engine::BoxCollider& collider = cell.AddComponent<engine::BoxCollider>();
            // The full cell, not the smaller mesh, so that a finger sliding across the patch meets
            // no gaps between faces. HoverProbe's ray needs this collider on the same object as
            // the renderer.
            collider.SetSize({kCell, 0.01f, kCell});
        }
    }
}

void AddParticles(engine::Scene& scene) {
    GameObject& object = scene.CreateGameObject("Sparkles");
    // Directly over the ball on the side table, whose top is at 0.725.
    object.transform().SetPosition({-0.45f, 0.75f, 1.9f});
    // A positive pitch looks down, as on the camera, so -90 turns forward straight up.
    object.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    engine::ParticleSystem& sparkles = object.AddComponent<engine::ParticleSystem>();
    sparkles.SetShape(engine::ParticleSystem::Shape::Cone);
    sparkles.SetShapeAngle(25.0f);
    sparkles.SetStartColor({1.0f, 0.8f, 0.3f, 1.0f});
    sparkles.SetStartSize(0.08f);
    sparkles.SetStartSpeed(1.2f);
    sparkles.SetStartLifetime(1.2f);
    sparkles.SetGravity({0.0f, -1.5f, 0.0f});
    // With a lifetime of 1.2 seconds, about 40 * 1.2 = 48 particles are alive at once. One sent
    // straight up at 1.2 slows to a stop after 0.8 seconds and is falling again when it ends.
    sparkles.SetRateOverTime(40.0f);
}

// A coin drawn into a small picture, for the inline sprite of the label.
std::shared_ptr<const engine::Sprite> CoinSprite() {
    constexpr int kSize = 32;
    auto image = std::make_shared<engine::Image>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixels run from 0 to 31, so the middle is at 15.5. A corner pixel is about 21.9 away
            // and stays transparent, while those from 12 to 15.5 away form the rim.
            const Vector2 offset{static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f};
            const float distance = glm::length(offset);
            const Color rim{0.85f, 0.6f, 0.1f, 1};
            const Color face{1.0f, 0.82f, 0.25f, 1};
            image->SetPixel(x, y,
                            distance > 15.5f   ? Color{0, 0, 0, 0}
                            : distance > 12.0f ? rim
                                               : face);
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    // The sprite tag in the label's text refers to this name. If the two differ, the coin is left
    // out of the text with a warning.
    sprite->name = "coinIcon";
    sprite->texture = image;
    return sprite;
}

// Creates a child rectangle pivoted at its centre. Where the anchors coincide, `size` is the size
// itself; where they are apart, it is added to the span between them, so a negative value makes a
// margin.
engine::RectTransform& AddRect(engine::Scene& scene, std::string name, GameObject& parent,
                               Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                               Vector2 position) {
    GameObject& object = scene.CreateGameObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Nests the objects as canvas, panel, then label and slider track, with the fill inside the track.
// Each is placed relative to its parent, so moving the panel moves them all.
void AddPanel(engine::Scene& scene, const std::filesystem::path& fontDir) {
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();

    engine::RectTransform& panel =
        AddRect(scene, "Panel", canvasObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {900, 330}, {0, -230});
    panel.gameObject().AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.88f});

    // Anchored across the panel's top edge: the width is 900 - 60 = 840, and the label takes the
    // space from 30 to 150 below the top, clear of the slider.
    engine::RectTransform& label =
        AddRect(scene, "Reward", panel.gameObject(), {0, 1}, {1, 1}, {-60, 120}, {0, -90});
    engine::Text& text = label.gameObject().AddComponent<engine::Text>();
    text.SetFont(engine::Font::Load(fontDir / "Comfortaa-Regular.ttf"));
    text.SetBoldFont(engine::Font::Load(fontDir / "Comfortaa-Bold.ttf"));
    auto sprites = std::make_shared<engine::SpriteSet>();
    sprites->Add(CoinSprite());
    text.SetSpriteSet(sprites);
    text.SetFontSize(72.0f);
    text.SetColor({0.25f, 0.2f, 0.3f, 1.0f});
    text.SetHorizontalAlignment(engine::Text::HorizontalAlignment::Center);
    text.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    text.SetText("Reward <b>25</b> <sprite name=\"coinIcon\">");

    engine::RectTransform& track =
        AddRect(scene, "Slider", panel.gameObject(), {0.5f, 0}, {0.5f, 0}, {760, 48}, {0, 90});
    track.gameObject().AddComponent<engine::UiImage>().SetColor({0.85f, 0.82f, 0.8f, 1});
    // Anchored to the track's corners with no size of its own, so it starts out covering the track
    // exactly.
    engine::RectTransform& fill =
        AddRect(scene, "Fill", track.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.gameObject().AddComponent<engine::UiImage>().SetColor({0.4f, 0.75f, 0.45f, 1});
    engine::Slider& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetValue(0.6f);
}

}  // namespace

// The camera step takes the application and not just the scene, because the ambient light is kept
// in the application's statics.
void BuildShowcaseScene(engine::Application& app, const std::filesystem::path& fontDir) {
    engine::Scene& scene = app.GetScene();
    // First, so that a touch the panel takes never reaches the grid.
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    AddCameraAndLight(app);
    AddRoom(scene);
    AddFurniture(scene);
    AddGridPatch(scene);
    AddParticles(scene);
    AddPanel(scene, fontDir);
}

}  // namespace showcase
