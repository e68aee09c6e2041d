#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A linked GLSL ES 3.00 program. Move-only.
class GlProgram {
public:
    struct Uniform {
        std::string name;
        int location{-1};
        bool sampler{false};
    };

    // Compiles and links, with `defines` (whole lines) put in both stages
    // after their #version line; nothing (with the compiler's log) when that fails.
    [[nodiscard]] static std::optional<GlProgram> Compile(std::string_view name,
                                                          std::string_view vertexSource,
                                                          std::string_view fragmentSource,
                                                          std::string_view defines = {});
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such active uniform.
    [[nodiscard]] int UniformLocation(const char* name) const;
    [[nodiscard]] std::vector<Uniform> ActiveUniforms() const;

private:
    explicit GlProgram(unsigned id) : _id(id) {}

    unsigned _id{0};
};

}  // namespace engine
