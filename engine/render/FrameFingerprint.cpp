/*
 * Hashes what a frame is drawn from into one 64-bit value and compares it with the value of the
 * previous call. Take walks the settings, live components and UI lists in a fixed order, while a
 * Collector feeds a single Digest and gathers shared pointers to objects that are hashed by
 * address. Value and pointers are stored together at the end.
 */
#include "engine/render/FrameFingerprint.h"

#include <cstring>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// 64-bit FNV-1a over the bytes of plain values.
class Digest {
public:
    // The result depends on order, so the same values must be fed in the same sequence each frame.
    // Zero bytes leave the hash as it was.
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Add(const T& value) {
        // The bytes must be the value itself: a vector, say, would hash its internal pointers
        // instead of its elements. Raw pointers are accepted and count by address.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    [[nodiscard]] std::uint64_t Value() const noexcept { return _hash; }

private:
    std::uint64_t _hash{0xcbf29ce484222325ull};
};

// Hashes shared objects and, in the same step, adds them to the caller's list of owners, because
// an address identifies an object only while that object lives.
class Collector {
public:
    explicit Collector(std::vector<std::shared_ptr<const void>>& held) : _held(held) {}

    void AddImage(const std::shared_ptr<const Image>& image) {
        digest.Add(image.get());
        // A null pointer has been hashed by now, so gaining or losing an image still changes the
        // digest.
        if (!image) return;
        digest.Add(image->Version());
        _held.push_back(image);
    }

    void AddMaterial(const std::shared_ptr<Material>& material) {
        digest.Add(material.get());
        if (!material) return;
        _held.push_back(material);
        const Shader& shader = material->GetShader();
        digest.Add(&shader);
        digest.Add(material->RenderQueue());
        digest.Add(material->Keywords());
        digest.Add(material->UniformHash());
        float values[Shader::kInstanceFloats];
        material->WriteInstanceValues(values);
        // The array is taken by reference, so all its floats are hashed, not a pointer to them.
        digest.Add(values);
        for (const Shader::Property& property : shader.Properties()) {
            // AddImage also brings in the texture's version, which the material's own values need
            // not reflect.
            if (property.type == Shader::PropertyType::Texture)
                AddImage(material->GetTexture(property.id));
        }
    }

    void AddList(const UiDrawList& list) {
        digest.Add(list.space);
        digest.Add(list.sortOrder);
        digest.Add(list.layer);
        digest.Bytes(list.vertices.data(), list.vertices.size() * sizeof(UiVertex));
        for (const UiDrawCommand& command : list.commands) {
            AddImage(command.texture);
            digest.Add(command.firstVertex);
            digest.Add(command.vertexCount);
            digest.Add(command.clip);
        }
        // The count marks where this list's commands end; an empty list would otherwise add
        // nothing for them.
        digest.Add(list.commands.size());
    }

    Digest digest;

private:
    std::vector<std::shared_ptr<const void>>& _held;
};

}  // namespace

// Each call replaces the stored digest, so a second call on an unchanged scene returns false. Ask
// once per frame and keep the answer.
bool FrameFingerprint::Take(Scene& scene, const std::vector<const UiDrawList*>& uiLists) {
    Application& app = scene.App();
    // Filled while _held still owns the previous objects, so nothing created before the swap below
    // can reuse one of their addresses.
    std::vector<std::shared_ptr<const void>> held;
    held.reserve(_held.size());
    Collector collect(held);
    Digest& digest = collect.digest;

    digest.Add(app.ScreenSize());
    const RenderSettings& settings = app.Statics<RenderSettings>();
    digest.Add(settings.ambientLight);
    digest.Add(settings.fog);
    digest.Add(settings.fogColor);
    digest.Add(settings.fogStartDistance);
    digest.Add(settings.fogEndDistance);

    for (const Camera* camera : LiveComponents<Camera>::Of(app).All()) {
        digest.Add(camera->Depth());
        digest.Add(camera->ClearFlags());
        digest.Add(camera->BackgroundColor());
        digest.Add(camera->CullingMask());
        digest.Add(camera->ViewMatrix());
        digest.Add(camera->ProjectionMatrix());
    }
    const std::vector<Light*>& lights = LiveComponents<Light>::Of(app).All();
    // Only the first live light is hashed; changes to the others leave the digest alone.
    if (!lights.empty()) {
        digest.Add(lights.front()->Direction());
        digest.Add(lights.front()->GetColor());
        digest.Add(lights.front()->Intensity());
    }
    for (const Renderer* renderer : LiveComponents<Renderer>::Of(app).All()) {
        const std::shared_ptr<const Mesh>& mesh = renderer->GetMesh();
        digest.Add(mesh.get());
        // Without a mesh only the null pointer counts, so moving such a renderer is no change.
        if (!mesh) continue;
        held.push_back(mesh);
        digest.Add(renderer->gameObject().Layer());
        digest.Add(renderer->transform().LocalToWorldMatrix());
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials())
            collect.AddMaterial(material);
        digest.Add(renderer->SharedMaterials().size());
    }
    for (const SpriteRenderer* sprite : LiveComponents<SpriteRenderer>::Of(app).All()) {
        const std::shared_ptr<const Sprite>& shape = sprite->GetSprite();
        digest.Add(shape.get());
        if (!shape) continue;
        held.push_back(shape);
        collect.AddImage(shape->texture);
        // These go in by value, so a change to them counts even when the sprite's address stays
        // the same.
        digest.Add(shape->uvMin);
        digest.Add(shape->uvMax);
        digest.Add(shape->worldSize);
        digest.Add(sprite->GetColor());
        digest.Add(sprite->SortingOrder());
        digest.Add(sprite->gameObject().Layer());
        digest.Add(sprite->transform().LocalToWorldMatrix());
    }
    for (const ParticleSystem* system : LiveComponents<ParticleSystem>::Of(app).All()) {
        digest.Add(system->gameObject().Layer());
        // Particles have no address to compare, so their values are hashed one by one; a single
        // moving particle is enough to change the digest.
        for (const Particle& particle : system->Particles()) {
            digest.Add(particle.position);
            digest.Add(particle.size);
            digest.Add(particle.color);
        }
        digest.Add(system->Particles().size());
    }
    for (const UiDrawList* list : uiLists) collect.AddList(*list);
    digest.Add(uiLists.size());

    // Any 64-bit value can be a real digest, zero included, so a separate flag says whether there
    // is one to compare with.
    const bool changed = !_valid || digest.Value() != _last;
    _last = digest.Value();
    _valid = true;
    // Objects held only for the previous digest are released here, after the comparison.
    _held = std::move(held);
    return changed;
}

void FrameFingerprint::Forget() {
    // _last needs no reset, since the flag skips the comparison. That also makes it possible to
    // let the held objects go: their addresses are no longer compared with anything.
    _valid = false;
    _held.clear();
}

}  // namespace engine
