/*
 * Builds a GL program from two shader sources and lists the uniforms it ended up with. Compile
 * runs both stages through the same helper, links them, and hands out an object only when every
 * step succeeded; a failure is logged with the driver's message and its GL objects are deleted.
 * The resulting object owns the program name, and moving it leaves 0 behind so that the name is
 * deleted once.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Programs and shaders have separate query calls, so `program` must match the kind of `object`.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    // The reported length counts the terminating zero; going through c_str drops it from the
    // returned string.
    return log.c_str();
}

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view source,
                    std::string_view defines) {
    // NOTE: GLSL wants #version first, so the defines go right after its line.
    const std::size_t newline = source.find('\n');
    // For a source starting "#version 300 es\n" the newline is at 15, so the split is at 16 and
    // the first part keeps its line end.
    const std::size_t split = newline == std::string_view::npos ? 0 : newline + 1;
    const std::string_view parts[] = {source.substr(0, split), defines, source.substr(split)};
    const char* texts[3];
    GLint lengths[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // An empty view may hold a null pointer, so GL gets an empty literal instead. The lengths
        // are passed along because the views need not end in a zero.
        texts[i] = parts[i].empty() ? "" : parts[i].data();
        lengths[i] = static_cast<GLint>(parts[i].size());
    }
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, texts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("[Render] shader \"" + std::string(name) + "\" " +
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<GlProgram> GlProgram::Compile(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource,
                                            std::string_view defines) {
    const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    // Both stages have been compiled by now, so one attempt logs the errors of both. Whichever one
    // succeeded must still be deleted.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return std::nullopt;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; GL frees them when the program itself
    // goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("[Render] shader \"" + std::string(name) +
                   "\" does not link: " + InfoLog(id, true));
        glDeleteProgram(id);
        return std::nullopt;
    }
    return GlProgram(id);
}

GlProgram::~GlProgram() {
    if (_id != 0) glDeleteProgram(_id);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : _id(std::exchange(other._id, 0u)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (_id != 0) glDeleteProgram(_id);
        _id = std::exchange(other._id, 0u);
    }
    return *this;
}

void GlProgram::Use() const {
    glUseProgram(_id);
}

int GlProgram::UniformLocation(const char* name) const {
    return glGetUniformLocation(_id, name);
}

std::vector<GlProgram::Uniform> GlProgram::ActiveUniforms() const {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
    // This length includes the terminating zero, while the length returned for each uniform below
    // leaves it out.
    glGetProgramiv(_id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<Uniform> result;
    std::string buffer(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, static_cast<GLuint>(i), longest, &length, &size, &type,
                           buffer.data());
        std::string uniformName(buffer.data(), static_cast<std::size_t>(length));
        const int location = glGetUniformLocation(_id, uniformName.c_str());
        // Only plain 2D samplers are flagged; a uniform of another sampler type is listed with the
        // flag false.
        result.push_back({std::move(uniformName), location, type == GL_SAMPLER_2D});
    }
    return result;
}

}  // namespace engine
