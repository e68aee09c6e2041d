/*
 * Keeps tweens and callbacks in a list sorted by start time and plays them from one playhead. The
 * adding methods pass their checks, then Add inserts the item and stretches the length. Render
 * turns the eased share into a time and sweeps the items over the stretch just travelled; Rewind
 * puts the tweens and the playhead back for another pass.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {

bool SequenceCore::CanEdit(const char* operation) const {
    if (IsKilled()) return false;
    if (!HasStarted()) return true;
    Log::Error(std::string("[Tween] Sequence.") + operation + " after the sequence has started");
    return false;
}

bool SequenceCore::CanHold(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || tween->IsKilled()) {
        Log::Error("[Tween] a sequence cannot hold a dead tween");
        return false;
    }
    if (tween->IsNested()) {
        Log::Error("[Tween] a tween can be in one sequence only");
        return false;
    }
    if (tween->HasStarted()) {
        Log::Error("[Tween] a sequence cannot take over a tween that has already started");
        return false;
    }
    if (dynamic_cast<const SequenceCore*>(tween.get()) != nullptr) {
        Log::Error("[Tween] a sequence cannot hold another sequence");
        return false;
    }
    if (tween->IsEndless()) {
        Log::Error("[Tween] a sequence cannot hold an endless loop");
        return false;
    }
    return true;
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    Place("Append", Duration(), tween);
}

void SequenceCore::Insert(double atSeconds, const std::shared_ptr<TweenCore>& tween) {
    Place("Insert", std::max(0.0, atSeconds), tween);
}

void SequenceCore::Place(const char* operation, double at,
                         const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit(operation) || !CanHold(tween)) return;
    // Marked only after both checks, so a refused tween can still play on its own; CanHold would
    // refuse it once marked.
    tween->MarkNested();
    Add({at, tween, {}});
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval")) return;
    // A pause is no item, only extra length, so the next Append starts later. Negative seconds
    // count as 0.
    SetLength(Duration() + std::max(0.0, seconds));
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    if (!CanEdit("AppendCallback")) return;
    Add({Duration(), nullptr, std::move(callback)});
}

void SequenceCore::Add(Item item) {
    // upper_bound lands behind items with the same time, which keeps them in the order they were
    // added.
    const auto position =
        std::upper_bound(_items.begin(), _items.end(), item.at,
                         [](double at, const Item& other) { return at < other.at; });
    const double end = item.at + (item.tween ? item.tween->Span() : 0.0);
    _items.insert(position, std::move(item));
    // Only an item that ends later lengthens the timeline: a tween of span 1 at 0.5 takes a length
    // of 1.2 to 1.5, while a callback adds no time of its own.
    SetLength(std::max(Duration(), end));
}

void SequenceCore::KillNestedOn(const Object* target) {
    // Killed tweens stay in the list and Sweep and Rewind pass over them, so the other items keep
    // their times.
    for (Item& item : _items) {
        if (item.tween && item.tween->Target() == target) item.tween->Kill(false);
    }
}

void SequenceCore::Render(float eased) {
    // Clamped because an ease that overshoots would otherwise carry the playhead off the timeline.
    const double to = std::clamp(static_cast<double>(eased) * Duration(), 0.0, Duration());
    const double from = _playhead;
    _playhead = to;
    // Forwards the later items win on a shared target, backwards the earlier ones.
    if (to >= from) {
        // Asked again before each item, since a callback may kill this sequence half-way through
        // the sweep.
        for (std::size_t i = 0; i < _items.size() && !IsKilled(); ++i) Sweep(_items[i], from, to);
    } else {
        for (std::size_t i = _items.size(); i-- > 0 && !IsKilled();) Sweep(_items[i], from, to);
    }
}

void SequenceCore::Sweep(Item& item, double from, double to) {
    if (item.callback) {
        // The starting point is left out and the point reached is counted, so a callback fires
        // once per crossing. Moving 0.4 to 1.0 fires one at 1.0; going on to 1.2 or turning back
        // to 0.8 from there does not.
        const bool crossed =
            to >= from ? from < item.at && item.at <= to : to <= item.at && item.at < from;
        if (!crossed) return;
        // Called through a copy, so the running function survives whatever the call does to the
        // item.
        const auto call = item.callback;
        call();
        return;
    }
    TweenCore& tween = *item.tween;
    if (tween.IsKilled()) return;
    if (tween.TargetGone()) {
        tween.Kill(false);
        return;
    }
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    // Tests the whole stretch travelled, not just its end, so a long step cannot skip a short
    // tween. For one at 1.0 with span 0.5, a step from 0.9 to 2.0 still calls Goto(1.0), a time
    // past its span.
    if (item.at > high || item.at + tween.Span() < low) return;
    tween.Goto(to - item.at);
}

void SequenceCore::Rewind() {
    // Back to front, so that the earliest tween of each target leaves its start value on it.
    for (std::size_t i = _items.size(); i-- > 0;) {
        const std::shared_ptr<TweenCore>& tween = _items[i].tween;
        if (!tween || tween->IsKilled()) continue;
        if (tween->TargetGone()) {
            tween->Kill(false);
            continue;
        }
        tween->Restart();
    }
    _playhead = -1.0;
}

void SequenceCore::OnKilled() {
    for (Item& item : _items) {
        if (item.tween) item.tween->Kill(false);
    }
}

}  // namespace engine
