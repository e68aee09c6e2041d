#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A built-in GPU program and the properties its materials may set. Shaders are
// made once per process and never freed; find them by name:
//   "Lit"          vertex colour x _Color x _MainTex, one directional light, ambient, linear fog;
//   "GridFace"     the translucent grid cell (_Enabled, _Hovered, _CanPlace, _NotEmpty);
//   "RoomSurface"  _BaseColor painted over by _Color x _MainTex as _Dissolve goes 0 -> 1;
//   "Sprite"       unlit _Color x _MainTex with alpha, for sprites and particles in the world;
//   "Unlit/UI"     the same look for canvases.
// A property the shader marks per-instance (colours and the grid face's
// flags) may differ between renderers that are still drawn in one batch.
//
// Keywords are optional parts of a shader's GLSL, each inside an #ifdef of
// its name; a draw's program has only the parts it needs compiled in. On
// the software rasterisers we must also run on, sampling the white stand-in
// texture or fading into fog that is off costs as much as the real thing.
class Shader {
public:
    enum class PropertyType { Float, Color, Vector, Texture };
    struct Property {
        std::string name;
        int id{0};
        PropertyType type{PropertyType::Float};
        Vector4 defaultValue{0.0f};
        // Index into the eight per-instance floats (0-3 colour, 4-7 parameters), or -1.
        int instanceSlot{-1};
    };
    struct Definition {
        std::string name;
        std::string_view vertexSource;
        std::string_view fragmentSource;
        int renderQueue{2000};
        bool cullBackFaces{true};
        std::vector<Property> properties;
        unsigned keywords{0};  // the keywords its sources test
    };

    static constexpr unsigned kMainTextureKeyword = 1u << 0;  // "MAIN_TEXTURE": _MainTex is set
    static constexpr unsigned kFogKeyword = 1u << 1;          // "FOG": RenderSettings' fog is on
    static constexpr unsigned kDissolveKeyword = 1u << 2;     // "DISSOLVE": 0 < _Dissolve < 1

    static constexpr int kInstanceFloats = 8;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    // Drawn last and over everything: markers that must show through what stands in front.
    static constexpr int kOverlayQueue = 4000;

    // A shader of one's own; it must outlive every material that uses it and
    // builds when first drawn (a build error is logged and it draws nothing).
    explicit Shader(Definition definition);

    // A stable id for a property name, the same for the whole process; thread-safe.
    [[nodiscard]] static int PropertyToID(std::string_view name);
    // The built-in shader of that name, or nullptr (with a logged error).
    [[nodiscard]] static const Shader* Find(std::string_view name);
    [[nodiscard]] static const std::vector<const Shader*>& BuiltIns();

    [[nodiscard]] const std::string& Name() const noexcept { return _definition.name; }
    [[nodiscard]] int RenderQueue() const noexcept { return _definition.renderQueue; }
    [[nodiscard]] bool CullBackFaces() const noexcept { return _definition.cullBackFaces; }
    [[nodiscard]] unsigned Keywords() const noexcept { return _definition.keywords; }
    // The #define lines of the keywords in `keywords`, one per line.
    [[nodiscard]] static std::string KeywordDefines(unsigned keywords);
    [[nodiscard]] const std::vector<Property>& Properties() const noexcept {
        return _definition.properties;
    }
    // Whether `other` builds the same program for any keywords, its uniforms
    // matched to the same properties: one compiled program can draw for both.
    [[nodiscard]] bool SameProgram(const Shader& other) const noexcept;
    // The declared property with this id, or nullptr.
    [[nodiscard]] const Property* FindProperty(int id) const noexcept;
    [[nodiscard]] std::string_view VertexSource() const noexcept {
        return _definition.vertexSource;
    }
    [[nodiscard]] std::string_view FragmentSource() const noexcept {
        return _definition.fragmentSource;
    }

private:
    Definition _definition;
};

}  // namespace engine
