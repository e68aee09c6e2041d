#pragma once

namespace engine {

// Bilinear sampling state bound per texture unit, clamped or repeating.
// Move-only.
class GlSampler {
public:
    explicit GlSampler(bool repeat);
    ~GlSampler();
    GlSampler(GlSampler&& other) noexcept;
    GlSampler& operator=(GlSampler&& other) noexcept;
    GlSampler(const GlSampler&) = delete;
    GlSampler& operator=(const GlSampler&) = delete;

    void Bind(int unit) const;

private:
    unsigned _id{0};
};

}  // namespace engine
