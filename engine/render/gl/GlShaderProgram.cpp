/*
 * Ties a linked program to the properties its shader declares and feeds it uniform values.
 * Construction matches each active uniform to a property once and gives samplers their texture
 * units, so drawing only walks the stored bindings. Names starting with "u_" are kept apart as
 * frame values, written by SetFrame. Both setters write to the program in use, so Use must come
 * before them.
 */
#include "engine/render/gl/GlShaderProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"

namespace engine {

std::optional<GlShaderProgram> GlShaderProgram::Compile(const Shader& shader, unsigned keywords) {
    std::optional<GlProgram> program =
        GlProgram::Compile(shader.Name(), shader.VertexSource(), shader.FragmentSource(),
                           Shader::KeywordDefines(keywords));
    if (!program) return std::nullopt;
    return GlShaderProgram(std::move(*program), shader);
}

GlShaderProgram::GlShaderProgram(GlProgram program, const Shader& shader)
    : _program(std::move(program)) {
    // Needed before the glUniform1i calls below, which act on the current program.
    _program.Use();
    int nextUnit = 0;
    for (const GlProgram::Uniform& uniform : _program.ActiveUniforms()) {
        if (uniform.name.starts_with("u_")) continue;
        const Shader::Property* property = shader.FindProperty(Shader::PropertyToID(uniform.name));
        if (property == nullptr) {
            Log::Warning("[Render] shader \"" + shader.Name() + "\" reads undeclared uniform " +
                         uniform.name);
            continue;
        }
        // Units are handed out to samplers alone: a sampler, a float and a second sampler get 0,
        // -1 and 1. The binding keeps the property pointer, so the shader's properties must stay
        // in place as long as this program is used.
        Binding binding{property, uniform.location, uniform.sampler ? nextUnit++ : -1};
        if (binding.unit >= 0) glUniform1i(binding.location, binding.unit);
        _bindings.push_back(binding);
    }
    // A uniform the program lacks gets location -1, which GL silently ignores when SetFrame writes
    // to it.
    _frame = {
        _program.UniformLocation("u_viewProjection"), _program.UniformLocation("u_view"),
        _program.UniformLocation("u_lightDirection"), _program.UniformLocation("u_lightColor"),
        _program.UniformLocation("u_ambient"),        _program.UniformLocation("u_fog"),
        _program.UniformLocation("u_fogColor")};
}

void GlShaderProgram::Use() const {
    _program.Use();
}

void GlShaderProgram::SetFrame(const FrameUniforms& frame) const {
    glUniformMatrix4fv(_frame.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniformMatrix4fv(_frame.view, 1, GL_FALSE, glm::value_ptr(frame.view));
    glUniform3fv(_frame.lightDirection, 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(_frame.lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(_frame.ambient, 1, glm::value_ptr(frame.ambient));
    glUniform2fv(_frame.fog, 1, glm::value_ptr(frame.fog));
    glUniform3fv(_frame.fogColor, 1, glm::value_ptr(frame.fogColor));
}

void GlShaderProgram::SetProperties(const Material* material,
                                    const std::shared_ptr<const Image>& mainTexture,
                                    GlTextureCache& textures, const GlSampler& sampler) const {
    // Looked up on the first call and kept for later ones.
    static const int mainTextureId = Shader::PropertyToID("_MainTex");
    for (const Binding& binding : _bindings) {
        const Shader::Property& property = *binding.property;
        if (binding.unit >= 0) {
            // `mainTexture` counts only without a material, and then only for _MainTex; other
            // samplers pass a null image to the cache.
            const std::shared_ptr<const Image> image =
                material != nullptr ? material->GetTexture(property.id)
                                    : (property.id == mainTextureId ? mainTexture : nullptr);
            textures.Get(image).Bind(binding.unit);
            sampler.Bind(binding.unit);
            continue;
        }
        // Without a material, the shader's declared default is used.
        const Vector4 value =
            material != nullptr ? material->GetVector(property.id) : property.defaultValue;
        // Float properties travel as a Vector4 too, with their value in x; other types send all
        // four components.
        if (property.type == Shader::PropertyType::Float) {
            glUniform1f(binding.location, value.x);
        } else {
            glUniform4fv(binding.location, 1, glm::value_ptr(value));
        }
    }
}

}  // namespace engine
