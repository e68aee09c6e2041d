/*
 * Stores the values set on a material as entries keyed by property id, and falls back to the
 * shader's defaults for numeric ones without an entry. Properties with an instance slot go out
 * through WriteInstanceValues; the others feed a cached hash that lets SameUniforms reject most
 * differing materials early. Set and SetTexture report to Touch, which drops the hash when it may
 * be stale. Materials that differ only in instanced values therefore count as having the same
 * uniforms.
 */
#include "engine/render/Material.h"

#include <cstring>

namespace engine {
namespace {

int MainColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    // The 64-bit FNV-1a step over a whole word is enough to spread a handful of values.
    return (hash ^ value) * 0x100000001b3ull;
}

}  // namespace

Material::Material(const Shader& shader, std::string name)
    : _shader(&shader), _name(std::move(name)) {}

void Material::SetShader(const Shader& shader) {
    _shader = &shader;
    // The hash covers the shader's address and its property list. Entries are kept, so values set
    // earlier still apply wherever the new shader uses the same ids.
    _uniformHashValid = false;
}

// A negative queue stands for no override and defers to the shader.
int Material::RenderQueue() const noexcept {
    return _renderQueue >= 0 ? _renderQueue : _shader->RenderQueue();
}

Color Material::GetColor(int id) const {
    const Vector4 v = Value(id);
    return {v.x, v.y, v.z, v.w};
}

Color Material::GetColor() const {
    return GetColor(MainColorId());
}

void Material::SetColor(Color color) {
    SetColor(MainColorId(), color);
}

unsigned Material::Keywords() const {
    static const int mainTextureId = Shader::PropertyToID("_MainTex");
    static const int dissolveId = Shader::PropertyToID("_Dissolve");
    unsigned keywords = GetTexture(mainTextureId) != nullptr ? Shader::kMainTextureKeyword : 0u;
    const float dissolve = GetFloat(dissolveId);
    // Both ends are excluded: 0.5 asks for the dissolve keyword, while exactly 0 or 1 does not.
    if (dissolve > 0.0f && dissolve < 1.0f) keywords |= Shader::kDissolveKeyword;
    // Drops keywords the shader does not list, so a material never asks for one its shader lacks.
    return keywords & _shader->Keywords();
}

std::shared_ptr<const Image> Material::GetTexture(int id) const {
    const Entry* entry = FindEntry(id);
    return entry != nullptr ? entry->texture : nullptr;
}

void Material::SetTexture(int id, std::shared_ptr<const Image> texture) {
    EntryFor(id).texture = std::move(texture);
    Touch(id);
}

const Material::Entry* Material::FindEntry(int id) const noexcept {
    for (const Entry& entry : _entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// Adds an entry only when the id has none, which is why FindEntry may stop at the first match.
Material::Entry& Material::EntryFor(int id) {
    for (Entry& entry : _entries) {
        if (entry.id == id) return entry;
    }
    return _entries.emplace_back(Entry{id, {}, nullptr});
}

// An entry wins over the shader's default, and an id the shader does not know reads as zero.
Vector4 Material::Value(int id) const {
    if (const Entry* entry = FindEntry(id)) return entry->value;
    const Shader::Property* property = _shader->FindProperty(id);
    return property != nullptr ? property->defaultValue : Vector4{0.0f};
}

void Material::Set(int id, Vector4 value) {
    EntryFor(id).value = value;
    Touch(id);
}

void Material::Touch(int id) noexcept {
    const Shader::Property* property = _shader->FindProperty(id);
    // Changing an instanced value keeps the hash, since UniformHash skips those. An unknown id
    // drops it, which costs no more than a recomputation.
    if (property == nullptr || property->instanceSlot < 0) _uniformHashValid = false;
}

std::uint64_t Material::UniformHash() const {
    if (_uniformHashValid) return _uniformHash;
    std::uint64_t hash = Mix(0xcbf29ce484222325ull, reinterpret_cast<std::uintptr_t>(_shader));
    // Walks the shader's order rather than the entries', so two materials given the same values in
    // a different order hash alike.
    for (const Shader::Property& property : _shader->Properties()) {
        if (property.instanceSlot >= 0) continue;
        if (property.type == Shader::PropertyType::Texture) {
            // Textures count by address: two images with equal pixels are still different here.
            hash = Mix(hash, reinterpret_cast<std::uintptr_t>(GetTexture(property.id).get()));
            continue;
        }
        const Vector4 v = Value(property.id);
        for (int c = 0; c < 4; ++c) {
            // memcpy, not bit_cast: the browser toolchain's library lacks it.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v[c], sizeof bits);
            hash = Mix(hash, bits);
        }
    }
    _uniformHash = hash;
    _uniformHashValid = true;
    return hash;
}

bool Material::SameUniforms(const Material& other) const {
    if (this == &other) return true;
    // Different hashes settle the matter, but equal ones may be a collision, so the values are
    // still compared below.
    if (_shader != other._shader || UniformHash() != other.UniformHash()) return false;
    for (const Shader::Property& property : _shader->Properties()) {
        if (property.instanceSlot >= 0) continue;
        if (property.type == Shader::PropertyType::Texture) {
            if (GetTexture(property.id) != other.GetTexture(property.id)) return false;
        } else if (Value(property.id) != other.Value(property.id)) {
            return false;
        }
    }
    return true;
}

void Material::WriteInstanceValues(float (&out)[Shader::kInstanceFloats]) const {
    // Slots no property fills keep these defaults: 1 in the first four floats, 0 in the rest.
    for (int i = 0; i < Shader::kInstanceFloats; ++i) out[i] = i < 4 ? 1.0f : 0.0f;
    for (const Shader::Property& property : _shader->Properties()) {
        if (property.instanceSlot < 0) continue;
        const Vector4 v = Value(property.id);
        const int components = property.type == Shader::PropertyType::Float ? 1 : 4;
        // The second condition cuts off a value that would run past the array: one starting two
        // floats before the end writes only two components.
        for (int c = 0; c < components && property.instanceSlot + c < Shader::kInstanceFloats;
             ++c) {
            out[property.instanceSlot + c] = v[c];
        }
    }
}

}  // namespace engine
