#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks, itself played like a tween (delay,
// loops, ease on its own time, which is linear by default). Each tween in it
// reads its start value when the playhead first reaches it, so steps that
// follow one another on the same target chain naturally.
//
// Callbacks fire each time the playhead passes over their time, in either
// direction. A restart loop rewinds every tween to its captured start (the
// earliest tween of a target wins); a yoyo loop plays the timeline backwards.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { SetEase(Ease::Linear, kDefaultOvershoot); }

    // All four refuse (logged) anything once this sequence has started, and a
    // dead, nested or started tween, a sequence or an endless loop.
    // Append and AppendCallback place at the current end, AppendInterval adds to it.
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Insert(double atSeconds, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);

    void KillNestedOn(const Object* target) override;

protected:
    void Begin() override {}
    void Render(float eased) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Item {
        double at{0.0};
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    [[nodiscard]] bool CanEdit(const char* operation) const;
    [[nodiscard]] bool CanHold(const std::shared_ptr<TweenCore>& tween) const;
    void Place(const char* operation, double at, const std::shared_ptr<TweenCore>& tween);
    void Add(Item item);
    // Plays one item for a playhead moving from `from` to `to`.
    void Sweep(Item& item, double from, double to);

    // Sorted by start time; items starting together keep the order they were added in.
    std::vector<Item> _items;
    // Before the timeline's start, so that callbacks at time 0 fire when it first
    // plays and again after each rewind.
    double _playhead{-1.0};
};

}  // namespace engine
