#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine {

Tween TweenManager::Play(std::shared_ptr<TweenCore> core) {
    Tween handle(core);
    _tweens.push_back(std::move(core));
    return handle;
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    Sequence handle(core);
    _tweens.push_back(std::move(core));
    return handle;
}

void TweenManager::KillAllOn(const Object* target) {
    for (const std::shared_ptr<TweenCore>& tween : _tweens) {
        if (tween->Target() == target) {
            tween->Kill(false);
        } else {
            tween->KillNestedOn(target);
        }
    }
}

void TweenManager::KillAll() {
    for (const std::shared_ptr<TweenCore>& tween : _tweens) tween->Kill(false);
    // WARNING: inside Update the list is still being walked; Update drops them.
    if (!_updating) _tweens.clear();
}

bool TweenManager::Playing() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenCore>& tween) {
        return !tween->IsKilled() && !tween->IsComplete();
    });
}

void TweenManager::Update() {
    const double scaled = _time->DeltaTime();
    const double unscaled = _time->UnscaledDeltaTime();
    _updating = true;
    // Tweens started by callbacks land after `count` and wait for the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: callbacks may grow the list and move its elements.
        const std::shared_ptr<TweenCore> tween = _tweens[i];
        if (tween->IsKilled() || tween->IsNested()) continue;
        if (tween->TargetGone()) {
            tween->Kill(false);
            continue;
        }
        tween->Advance(tween->IsUnscaled() ? unscaled : scaled);
    }
    _updating = false;
    // Nested tweens belong to their sequence from now on.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) {
        return tween->IsKilled() || tween->IsNested();
    });
}

}  // namespace engine
