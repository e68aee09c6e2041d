#pragma once

#include <memory>

namespace engine {

class Font;
class LocalAdView;
class Scene;

// Lays out the local network's full-screen advertisement: a dark panel that
// swallows every touch, the "Ad" title, the countdown, a close button in the
// top-right corner and a large click area in the middle.
class LocalAdViewBuilder {
public:
    // A new root canvas holding the view, closed. `font` may be null (texts stay blank).
    static LocalAdView& Build(Scene& scene, std::shared_ptr<Font> font);
};

}  // namespace engine
