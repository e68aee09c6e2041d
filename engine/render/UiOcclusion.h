#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextureOpacity.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// What opaque interface rectangles hide of what is drawn before them on the
// screen. An occluder is an unclipped quad laid out as UiDrawList::AddQuad
// lays it, axis-aligned, with every alpha storing as 255, untextured or
// sampling only opaque texels: blended or not, it replaces every pixel it covers.
class UiOcclusion {
public:
    // Rewrites a screen list, in draw order, so that no pixel is filled only to
    // be covered by a later occluder of the same list: triangles wholly
    // beneath one are dropped, and flat-coloured untextured rectangles are cut
    // around large ones into pieces that meet edge to edge. Every pixel the
    // list draws ends the same. Commands left empty go; neighbours of one
    // texture and clip become one.
    static void RemoveHidden(UiDrawList& list, TextureOpacity& opacity);
    // Appends the six vertices of each occluder of the list that spans at
    // least `minArea` square pixels, as the list holds them.
    static void AppendOccluders(const UiDrawList& list, TextureOpacity& opacity, float minArea,
                                std::vector<UiVertex>& quads);
    // Whether one occluder of the list covers every pixel centre of the screen.
    [[nodiscard]] static bool CoversScreen(const UiDrawList& list, Vector2Int screen,
                                           TextureOpacity& opacity);
};

}  // namespace engine
