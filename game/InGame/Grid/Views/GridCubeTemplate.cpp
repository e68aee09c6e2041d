/*
 * Builds the looks shared by all grid cubes once, then returns a function that assembles one cube
 * in a scene each time it is called. Every call creates a root, three visible faces and three
 * geometry colliders, and gives pointers to them to the root's GridCube. Faces and geometry
 * colliders are separate objects because they sit on different layers and must be able to switch
 * independently.
 */
#include "game/InGame/Grid/Views/GridCubeTemplate.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridCubeSide.h"

namespace game {

namespace {

// Thin enough to read as the face, thick enough for a ray at a grazing angle.
constexpr float kColliderThickness = 0.02f;

// Mesh and touch collider size travel together so that both lie in the same plane.
struct FaceLook {
    std::shared_ptr<const engine::Mesh> mesh;
    engine::Vector3 colliderSize;
};

engine::Renderer& AddFace(engine::Scene& scene, engine::Transform& root, const std::string& name,
                          const FaceLook& look, const std::shared_ptr<engine::Material>& material,
                          GridSide side, int gridLayer) {
    engine::GameObject& face = scene.CreateGameObject(name, &root);
    face.SetLayer(gridLayer);
    auto& renderer = face.AddComponent<engine::Renderer>();
    renderer.SetMesh(look.mesh);
    renderer.SetSharedMaterial(material);
    // The touch collider sits on the quad's own object, so it is active exactly while the face
    // is shown.
    face.AddComponent<engine::BoxCollider>().SetSize(look.colliderSize);
    face.AddComponent<GridCubeSide>(side);
    return renderer;
}

// Carries no renderer and no GridCubeSide, so it has a shape for physics but nothing to draw and
// no side to report.
engine::GameObject& AddGeometryCollider(engine::Scene& scene, engine::Transform& root,
                                        const std::string& name, engine::Vector3 size,
                                        int geometryLayer) {
    engine::GameObject& collider = scene.CreateGameObject(name, &root);
    collider.SetLayer(geometryLayer);
    collider.AddComponent<engine::BoxCollider>().SetSize(size);
    return collider;
}

// Bakes the rotation into the mesh, so the face objects themselves need no rotation and their
// collider sizes can be given in the cube's own axes.
std::shared_ptr<const engine::Mesh> QuadMesh(engine::MeshShape::Kind kind,
                                             engine::Vector3 rotation) {
    engine::MeshShape shape;
    shape.kind = kind;
    shape.rotation = rotation;
    shape.size = {1.0f, 1.0f, 1.0f};
    return engine::MeshBuilder().Add(shape).Build();
}

}  // namespace

engine::Template GridCubeTemplate(int gridLayer, int geometryLayer) {
    // The thin axis of each collider is the normal of its face: y for the floor, x for the left
    // wall, z for the right wall.
    const FaceLook floorLook{QuadMesh(engine::MeshShape::Kind::Plane, {0.0f, 0.0f, 0.0f}),
                             {1.0f, kColliderThickness, 1.0f}};
    // A quad faces -z; turned a quarter about y it lies in the plane of the left wall.
    const FaceLook leftWallLook{QuadMesh(engine::MeshShape::Kind::Quad, {0.0f, 90.0f, 0.0f}),
                                {kColliderThickness, 1.0f, 1.0f}};
    const FaceLook rightWallLook{QuadMesh(engine::MeshShape::Kind::Quad, {0.0f, 0.0f, 0.0f}),
                                 {1.0f, 1.0f, kColliderThickness}};
    // The shader lookup is dereferenced at once, so "GridFace" must be available before this
    // function is called.
    auto material =
        std::make_shared<engine::Material>(*engine::Shader::Find("GridFace"), "GridFace");

    // Captures by copy, because the function outlives these locals; the copied shared pointers
    // keep the meshes and the material alive.
    return [=](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("GridCube");
        engine::Transform& t = root.transform();
        GridCube::Faces faces;
        faces.floorRenderer =
            &AddFace(scene, t, "Floor", floorLook, material, GridSide::Floor, gridLayer);
        faces.leftWallRenderer =
            &AddFace(scene, t, "LeftWall", leftWallLook, material, GridSide::LeftWall, gridLayer);
        faces.rightWallRenderer = &AddFace(scene, t, "RightWall", rightWallLook, material,
                                           GridSide::RightWall, gridLayer);
        faces.floorGeometryCollider =
            &AddGeometryCollider(scene, t, "FloorGeometry", floorLook.colliderSize, geometryLayer);
        faces.leftWallGeometryCollider = &AddGeometryCollider(
            scene, t, "LeftWallGeometry", leftWallLook.colliderSize, geometryLayer);
        faces.rightWallGeometryCollider = &AddGeometryCollider(
            scene, t, "RightWallGeometry", rightWallLook.colliderSize, geometryLayer);
        // Comes last, since SetFaces takes all six pointers together.
        root.AddComponent<GridCube>().SetFaces(faces);
        return root;
    };
}

}  // namespace game
