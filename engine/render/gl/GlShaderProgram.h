#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlSampler.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

// What every program reads once per camera.
struct FrameUniforms {
    Matrix4 viewProjection{1.0f};
    Matrix4 view{1.0f};
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 lightColor{0.0f};
    Vector3 ambient{1.0f};
    Vector2 fog{0.0f};  // start, end
    Vector3 fogColor{0.0f};
};

// A shader's program for one set of its keywords, with its uniforms matched
// to the shader's declared properties by name.
class GlShaderProgram {
public:
    // Nothing (with the compiler's log) when the program does not build.
    [[nodiscard]] static std::optional<GlShaderProgram> Compile(const Shader& shader,
                                                                unsigned keywords);

    void Use() const;
    void SetFrame(const FrameUniforms& frame) const;
    // Sets the shader-wide values of `material` (the shader's defaults when
    // null, then `mainTexture` is "_MainTex") and binds its textures.
    void SetProperties(const Material* material, const std::shared_ptr<const Image>& mainTexture,
                       GlTextureCache& textures, const GlSampler& sampler) const;

private:
    struct Binding {
        const Shader::Property* property{nullptr};
        int location{-1};
        int unit{-1};  // texture unit of a sampler, else -1
    };
    struct FrameLocations {
        int viewProjection{-1};
        int view{-1};
        int lightDirection{-1};
        int lightColor{-1};
        int ambient{-1};
        int fog{-1};
        int fogColor{-1};
    };

    GlShaderProgram(GlProgram program, const Shader& shader);

    GlProgram _program;
    std::vector<Binding> _bindings;
    FrameLocations _frame;
};

}  // namespace engine
