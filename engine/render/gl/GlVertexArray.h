#pragma once

namespace engine {

// A GL vertex array object: the attribute layout of one mesh or vertex stream.
// Move-only; deletes its name on destruction.
class GlVertexArray {
public:
    GlVertexArray();
    ~GlVertexArray();
    GlVertexArray(GlVertexArray&& other) noexcept;
    GlVertexArray& operator=(GlVertexArray&& other) noexcept;
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    void Bind() const;

private:
    unsigned _id{0};
};

}  // namespace engine
