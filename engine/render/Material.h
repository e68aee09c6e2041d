#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"

namespace engine {

// A shader and the values of its properties (floats, colours, vectors,
// textures), set by property id (Shader::PropertyToID) or by name. A value
// never set reads as the shader's default. Copyable: a renderer's own
// instance starts as a copy of the shared material.
class Material {
public:
    explicit Material(const Shader& shader, std::string name = {});

    [[nodiscard]] const Shader& GetShader() const noexcept { return *_shader; }
    // Keeps the values already set; properties the new shader lacks are ignored by it.
    void SetShader(const Shader& shader);
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The shader's queue unless set; materials above kGeometryQueue + 500 draw
    // in the transparent pass (blended, back to front, no depth writes), and from
    // kOverlayQueue on with no depth test, over whatever stands in front of them.
    [[nodiscard]] int RenderQueue() const noexcept;
    void SetRenderQueue(int queue) noexcept { _renderQueue = queue; }
    [[nodiscard]] bool Transparent() const noexcept {
        return RenderQueue() > Shader::kGeometryQueue + 500;
    }
    // The shader's keywords that this material's values turn on: "MAIN_TEXTURE"
    // while _MainTex is set, "DISSOLVE" while _Dissolve is between 0 and 1.
    [[nodiscard]] unsigned Keywords() const;

    [[nodiscard]] float GetFloat(int id) const { return Value(id).x; }
    void SetFloat(int id, float value) { Set(id, {value, 0.0f, 0.0f, 0.0f}); }
    [[nodiscard]] Color GetColor(int id) const;
    void SetColor(int id, Color color) { Set(id, {color.r, color.g, color.b, color.a}); }
    [[nodiscard]] Vector4 GetVector(int id) const { return Value(id); }
    void SetVector(int id, Vector4 value) { Set(id, value); }
    // Null when never set: the shader samples white.
    [[nodiscard]] std::shared_ptr<const Image> GetTexture(int id) const;
    void SetTexture(int id, std::shared_ptr<const Image> texture);

    [[nodiscard]] float GetFloat(std::string_view name) const {
        return GetFloat(Shader::PropertyToID(name));
    }
    void SetFloat(std::string_view name, float value) {
        SetFloat(Shader::PropertyToID(name), value);
    }
    [[nodiscard]] Color GetColor(std::string_view name) const {
        return GetColor(Shader::PropertyToID(name));
    }
    void SetColor(std::string_view name, Color color) {
        SetColor(Shader::PropertyToID(name), color);
    }
    // The main colour, "_Color".
    [[nodiscard]] Color GetColor() const;
    void SetColor(Color color);
    // True when the shader declares the property.
    [[nodiscard]] bool HasProperty(int id) const noexcept {
        return _shader->FindProperty(id) != nullptr;
    }

    // For batching: materials whose shader-wide (not per-instance) values are
    // equal can be drawn in one call. The hash is cached until such a value changes.
    [[nodiscard]] std::uint64_t UniformHash() const;
    [[nodiscard]] bool SameUniforms(const Material& other) const;
    // The shader's per-instance values: colour in 0-3 (white if none), parameters in 4-7.
    void WriteInstanceValues(float (&out)[Shader::kInstanceFloats]) const;

private:
    struct Entry {
        int id{0};
        Vector4 value{0.0f};
        std::shared_ptr<const Image> texture;
    };

    [[nodiscard]] const Entry* FindEntry(int id) const noexcept;
    Entry& EntryFor(int id);
    [[nodiscard]] Vector4 Value(int id) const;
    void Set(int id, Vector4 value);
    void Touch(int id) noexcept;

    const Shader* _shader;
    std::string _name;
    int _renderQueue{-1};
    std::vector<Entry> _entries;
    mutable std::uint64_t _uniformHash{0};
    mutable bool _uniformHashValid{false};
};

}  // namespace engine
