/*
 * Keeps the sprite on its application's live list while enabled; disabling and destroying both
 * take it off.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/LiveComponents.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    LiveComponents<SpriteRenderer>::Of(App()).Add(*this);
}

void SpriteRenderer::OnDisable() {
    LiveComponents<SpriteRenderer>::Of(App()).Remove(*this);
}

void SpriteRenderer::OnDestroy() {
    LiveComponents<SpriteRenderer>::Of(App()).Remove(*this);
}

}  // namespace engine
