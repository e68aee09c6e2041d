/*
 * Checks an ordered list of levels against the rules and reports each breach as a message. Check
 * hands the list to a Checker, whose rule methods each append to one shared vector that is moved
 * out at the end. The economy rule rests on Purchases, which plays the list through, repeats
 * included, and notes when each design can be paid for. Indexes into the list start at 0, while
 * positions in messages, rule thresholds and purchases start at 1, so conversions between the two
 * run through the code.
 */
#include "game/InGame/Solver/LevelListRules.h"

#include <algorithm>
#include <cstdio>

#include "game/InGame/Solver/LevelTrend.h"

namespace game {

namespace {

// Rounds to the given number of decimals for messages; snprintf cuts the text at 31 characters
// rather than overrun the buffer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes the 0-based index and prints the 1-based position.
std::string At(const ListedLevel& level, std::size_t position) {
    return level.id + " at position " + std::to_string(position + 1);
}

// The list's index of the level played at a position (1-based): after the last level the game
// plays the list again without its first two.
std::size_t PlayedIndex(std::size_t levels, std::size_t position) {
    // With 5 levels, positions 1 to 5 give indexes 0 to 4, positions 6 to 8 give 2 to 4, and
    // position 9 gives 2 again. The position must be at least 1 and the list not empty.
    const std::size_t index = position - 1;
    // A list of one or two levels repeats whole, because leaving out two would make the modulo
    // below divide by zero.
    if (index < levels || levels <= 2) return index % levels;
    return 2 + (index - levels) % (levels - 2);
}

// Drag and WallItem have no mechanic to look up; Lessons tests them by other measures, and
// NeededAgain passes over them.
std::optional<Mechanic> MechanicOf(Lesson lesson) {
    switch (lesson) {
        case Lesson::Turn:
            return Mechanic::Turn;
        case Lesson::Hole:
            return Mechanic::Hole;
        case Lesson::Surface:
            return Mechanic::Surface;
        case Lesson::Drag:
        case Lesson::WallItem:
            return std::nullopt;
    }
    return std::nullopt;
}

// Gathers the breaches of one list. It refers to the rules and levels without owning them, so both
// must outlive it, and methods such as Finale need at least one level, which Check makes sure of.
class Checker {
public:
    Checker(const LevelListRules& rules, std::span<const ListedLevel> levels)
        : _rules(rules), _levels(levels) {}

    void Lessons() {
        // Lesson and level are paired by index; a list shorter than the lessons is checked as far
        // as it goes.
        for (std::size_t position = 0;
             position < _rules.lessons.size() && position < _levels.size(); ++position) {
            const Lesson lesson = _rules.lessons[position];
            const ListedLevel& level = _levels[position];
            const LevelMeasures& m = level.measures;
            std::string why;
            // The chain gives at most one reason per level. A Drag or WallItem lesson that passes
            // its own test falls through to MechanicOf, gets no mechanic there and leaves the
            // reason empty.
            if (lesson == Lesson::Drag && m.outcome != SolveOutcome::Solved) {
                why = "it is not proven solvable";
            } else if (lesson == Lesson::WallItem && m.wallItems == 0) {
                why = "none of its items only hangs on a wall";
            } else if (const auto mechanic = MechanicOf(lesson); mechanic && !m.Needs(*mechanic)) {
                // An undecided search also fails the lesson, but the message keeps it apart from a
                // level shown to be solvable without the mechanic.
                why = (m.unsure & Bit(*mechanic)) != 0
                          ? "the search could not decide within its budget whether it is needed"
                          : "the level can be solved without it";
            }
            if (!why.empty()) {
                Add(position, "lesson",
                    At(level, position) + " must teach " + std::string(NameOf(lesson)) + ": " +
                        why);
            }
        }
    }

    void Decisions() {
        for (std::size_t position = 0; position < _levels.size(); ++position) {
            const ListedLevel& level = _levels[position];
            if (level.breather) continue;
            const LevelListRules::DecisionFloor* floor = nullptr;
            for (const auto& step : _rules.decisionFloors) {
                // The last step reached wins, so decisionFloors must be sorted by rising from.
                // With steps at 6 and 21, position 25 takes the second, position 10 the first and
                // position 3 none.
                if (position + 1 >= step.from) floor = &step;
            }
            // Positions before the first step have no floor, and a level exactly on its floor
            // passes.
            if (floor == nullptr || level.measures.decisions >= floor->decisions) continue;
            Add(position, "decisions",
                At(level, position) + " has " + Fixed(level.measures.decisions, 2) +
                    " decisions that matter per careful play-out; from position " +
                    std::to_string(floor->from) + " a level that is not a breather needs " +
                    Fixed(floor->decisions, 2));
        }
    }

    void Breathers() {
        std::optional<std::size_t> last;
        for (std::size_t position = 0; position < _levels.size(); ++position) {
            const ListedLevel& level = _levels[position];
            if (!level.breather) continue;
            // With a window of 5, breathers at positions 3 and 8 are 5 apart and pass; at 3 and 7
            // they are 4 apart and breach.
            if (last && position - *last < _rules.breatherWindow) {
                Add(position, "breathers",
                    At(level, position) + " is a breather only " +
                        std::to_string(position - *last) + " levels after " + _levels[*last].id +
                        "; at most one breather in every " + std::to_string(_rules.breatherWindow) +
                        " levels");
            }
            // Moves on even after a breach, so the next breather is measured from this one and not
            // from the last that kept the rule.
            last = position;
            const double difficulty = level.measures.Difficulty();
            for (const std::size_t neighbour : {position - 1, position + 1}) {
                // position - 1 wraps round for the first level, which has no neighbour there.
                if (neighbour >= _levels.size()) continue;
                const double other = _levels[neighbour].measures.Difficulty();
                // A tie is a breach too: the breather must be strictly easier than each neighbour,
                // and it can be reported once for each side.
                if (difficulty < other) continue;
                Add(position, "breather-easier",
                    At(level, position) + " is a breather of difficulty " + Fixed(difficulty, 2) +
                        ", not below its neighbour " + _levels[neighbour].id + " (" +
                        Fixed(other, 2) + ")");
            }
        }
    }

    void NeededAgain() {
        for (std::size_t taught = 0; taught < _rules.lessons.size() && taught < _levels.size();
             ++taught) {
            const auto mechanic = MechanicOf(_rules.lessons[taught]);
            if (!mechanic) continue;
            // The window is cut at the list's end. A lesson at index 2 with neededAgainWithin 5
            // looks at indexes 3 to 7, reported as positions 4 to 8.
            const std::size_t to = std::min(_levels.size() - 1, taught + _rules.neededAgainWithin);
            // A lesson on the last level has nothing after it to look at, so it is no breach.
            if (to == taught) continue;
            bool needed = false;
            for (std::size_t position = taught + 1; position <= to; ++position) {
                needed = needed || _levels[position].measures.Needs(*mechanic);
            }
            if (needed) continue;
            Add(taught, "needed-again",
                std::string(NameOf(*mechanic)) + ", taught by " + At(_levels[taught], taught) +
                    ", is needed by none of the levels at positions " + std::to_string(taught + 2) +
                    " to " + std::to_string(to + 1));
        }
    }

    void Combined() {
        // combinedFrom is a 1-based position and must be at least 1, or the subtraction wraps.
        for (std::size_t position = _rules.combinedFrom - 1; position < _levels.size();
             ++position) {
            const ListedLevel& level = _levels[position];
            if (level.breather || level.measures.NeededCount() >= _rules.combinedMechanics)
                continue;
            Add(position, "combined",
                At(level, position) + " needs " + std::to_string(level.measures.NeededCount()) +
                    " mechanics (" + Needed(level.measures) + "); from position " +
                    std::to_string(_rules.combinedFrom) + " a level that is not a breather needs " +
                    std::to_string(_rules.combinedMechanics));
        }
    }

    void MechanicCounts() {
        for (const auto& [mechanic, atLeast] : _rules.mechanicCounts) {
            // NOTE: clang before 16 cannot capture a structured binding.
            const Mechanic needed = mechanic;
            // Breathers count here as well, unlike in Decisions and Combined.
            const auto count = std::count_if(_levels.begin(), _levels.end(), [&](const auto& l) {
                return l.measures.Needs(needed);
            });
            if (count >= atLeast) continue;
            Add(std::nullopt, "mechanic-count",
                std::string(NameOf(mechanic)) + " is needed in " + std::to_string(count) +
                    " levels, at least " + std::to_string(atLeast) + " wanted");
        }
    }

    void Finale() {
        // Relies on a list that is not empty; size() - 1 would wrap otherwise.
        const std::size_t position = _levels.size() - 1;
        const ListedLevel& finale = _levels[position];
        if (finale.items < _rules.finaleItems) {
            Add(position, "finale",
                At(finale, position) + ", the finale, has " + std::to_string(finale.items) +
                    " items, at least " + std::to_string(_rules.finaleItems) + " wanted");
        }
        if (finale.measures.NeededCount() < _rules.finaleMechanics) {
            Add(position, "finale",
                At(finale, position) + ", the finale, needs " +
                    std::to_string(finale.measures.NeededCount()) + " mechanics (" +
                    Needed(finale.measures) + "), at least " +
                    std::to_string(_rules.finaleMechanics) + " wanted");
        }
        for (std::size_t other = 0; other < position; ++other) {
            // Each earlier level with more decisions adds its own breach; an equal one is allowed.
            if (_levels[other].measures.decisions <= finale.measures.decisions) continue;
            Add(position, "finale",
                At(finale, position) + ", the finale, has " + Fixed(finale.measures.decisions, 2) +
                    " decisions that matter, fewer than " + At(_levels[other], other) + " (" +
                    Fixed(_levels[other].measures.decisions, 2) + ")");
        }
    }

    void Trend() {
        std::vector<double> difficulties;
        std::vector<bool> breathers;
        std::vector<double> rising;
        for (const ListedLevel& level : _levels) {
            // These two vectors keep one entry per level, breathers included, so that the
            // positions from Dips index them and _levels alike. Only rising leaves breathers out,
            // and its indexes no longer match the list.
            difficulties.push_back(level.measures.Difficulty());
            breathers.push_back(level.breather);
            if (!level.breather) rising.push_back(level.measures.Difficulty());
        }
        for (const std::size_t position : LevelTrend::Dips(difficulties, breathers, _rules.dip)) {
            Add(position, "rising",
                At(_levels[position], position) + " has difficulty " +
                    Fixed(difficulties[position], 2) + ", below the " +
                    Fixed(LevelTrend::Floor(difficulties, breathers, position, _rules.dip), 2) +
                    " the levels before it ask for; make it harder or mark it \"breather\": true");
        }
        const double spearman = LevelTrend::Spearman(rising);
        if (spearman < _rules.minimumSpearman) {
            Add(std::nullopt, "trend",
                "difficulty does not rise enough over the list: rank correlation " +
                    Fixed(spearman, 2) + " over the levels that are not breathers, at least " +
                    Fixed(_rules.minimumSpearman, 2) + " needed");
        }
    }

    void Economy(std::span<const DesignPrice> designs) {
        const auto purchases = LevelListRules::Purchases(_levels, designs);
        // The position of the last purchase, 0 before the first, so the first gap is counted from
        // the start of play.
        std::size_t previous = 0;
        for (const auto& [design, position] : purchases) {
            if (!position) {
                Add(std::nullopt, "economy",
                    "design " + design.name + " (" + std::to_string(design.cost) +
                        " coins) never becomes affordable without ads");
                // Purchases go from cheapest to dearest and stop at the first that can't be paid
                // for, so the designs after it have no position either. One breach covers them,
                // and the check on the last design has no position to work with.
                return;
            }
            // With purchaseEvery 5, purchases at positions 3, 8 and 14 leave gaps of 3, 5 and 6,
            // and only the last is a breach. Two purchases at one position have a gap of 0.
            if (*position - previous > _rules.purchaseEvery) {
                Add(std::nullopt, "economy",
                    "nothing new can be bought without ads from position " +
                        std::to_string(previous + 1) + " until design " + design.name +
                        " at position " + std::to_string(*position) + " (" + LevelAt(*position) +
                        "); something every " + std::to_string(_rules.purchaseEvery) +
                        " levels at most");
            }
            previous = *position;
        }
        if (!purchases.empty() && previous <= _rules.lastDesignAfter) {
            // A purchase made while the list repeats lies past its end and belongs to no single
            // entry, so the breach carries no position. The subtraction can't wrap, as purchases
            // that got this far have positions from 1 up.
            Add(previous - 1 < _levels.size() ? std::optional<std::size_t>(previous - 1)
                                              : std::nullopt,
                "economy",
                "the last design, " + purchases.back().first.name +
                    ", becomes affordable without ads at position " + std::to_string(previous) +
                    " (" + LevelAt(previous) + "), not after position " +
                    std::to_string(_rules.lastDesignAfter));
        }
    }

    // Callable only on an rvalue, since it moves the breaches out and leaves the checker spent.
    std::vector<ListBreach> Breaches() && { return std::move(_breaches); }

private:
    static std::string Needed(const LevelMeasures& m) {
        std::string names;
        for (const Mechanic mechanic : kMechanics) {
            if (!m.Needs(mechanic)) continue;
            names += (names.empty() ? "" : ", ") + std::string(NameOf(mechanic));
        }
        return names.empty() ? "none" : names;
    }

    // The level played at a position of the repeating order.
    std::string LevelAt(std::size_t position) const {
        // Takes a 1-based position that may lie beyond the list's end, unlike At and Add, which
        // take an index.
        return _levels[PlayedIndex(_levels.size(), position)].id;
    }

    // The position is a 0-based index, or none when the breach concerns the list as a whole.
    void Add(std::optional<std::size_t> position, const char* rule, std::string message) {
        _breaches.push_back({position, rule, std::move(message)});
    }

    const LevelListRules& _rules;
    std::span<const ListedLevel> _levels;
    std::vector<ListBreach> _breaches;
};

}  // namespace

// Lessons that teach a mechanic borrow its name, so messages about the lesson and about the
// mechanic agree.
std::string_view NameOf(Lesson lesson) noexcept {
    switch (lesson) {
        case Lesson::Drag:
            return "drag";
        case Lesson::WallItem:
            return "wall item";
        case Lesson::Turn:
            return NameOf(Mechanic::Turn);
        case Lesson::Hole:
            return NameOf(Mechanic::Hole);
        case Lesson::Surface:
            return NameOf(Mechanic::Surface);
    }
    return "?";
}

std::vector<ListBreach> LevelListRules::Check(std::span<const ListedLevel> levels,
                                              std::span<const DesignPrice> designs) const {
    // A list too short for the rules yields no breaches, which doesn't mean that it keeps them.
    // The test for empty still matters when minimumLevels is 0, because the checks below subtract
    // 1 from the size.
    if (levels.size() < minimumLevels || levels.empty()) return {};
    Checker checker(*this, levels);
    // No rule reads another's result; the order of these calls only sets the order of the
    // breaches.
    checker.Lessons();
    checker.Decisions();
    checker.Breathers();
    checker.NeededAgain();
    checker.Combined();
    checker.MechanicCounts();
    checker.Finale();
    checker.Trend();
    checker.Economy(designs);
    return std::move(checker).Breaches();
}

// Plays the list in order, adds up rewards and buys the cheapest remaining design as soon as the
// coins allow. With a reward of 10 per level and designs at 15 and 20, the first is bought at
// position 2, leaving 5, and the second at position 4. A design never reached keeps no position.
std::vector<std::pair<DesignPrice, std::optional<std::size_t>>> LevelListRules::Purchases(
    std::span<const ListedLevel> levels, std::span<const DesignPrice> designs) {
    std::vector<std::pair<DesignPrice, std::optional<std::size_t>>> purchases;
    for (const DesignPrice& design : designs) purchases.emplace_back(design, std::nullopt);
    // Designs of equal cost stay in the order given, so the result is the same on each run.
    std::stable_sort(purchases.begin(), purchases.end(),
                     [](const auto& a, const auto& b) { return a.first.cost < b.first.cost; });
    // Must come before the loop, where PlayedIndex would take a modulo by zero.
    if (levels.empty()) return purchases;
    constexpr std::size_t kRounds = 10;
    // Bounds the loop even when rewards are zero. A list of 12 levels gives 132 positions: 12 for
    // the first pass and 120 for repeats, which are 10 levels long each.
    const std::size_t positions = levels.size() * (kRounds + 1);
    long long coins = 0;
    std::size_t next = 0;
    for (std::size_t position = 1; position <= positions && next < purchases.size(); ++position) {
        coins += levels[PlayedIndex(levels.size(), position)].reward;
        // One reward can pay for several designs, which then share a position; what is left over
        // carries on to the next.
        while (next < purchases.size() && coins >= purchases[next].first.cost) {
            coins -= purchases[next].first.cost;
            purchases[next].second = position;
            ++next;
        }
    }
    return purchases;
}

}  // namespace game
