#include "game/InGame/Solver/LevelBand.h"

#include <array>

namespace game {

LevelBand LevelBand::Of(const LevelMeasures& measures, int items, const LevelListRules& rules) {
    static constexpr std::array<const char*, 4> kNames{"lesson or breather", "early", "middle",
                                                       "late"};
    const auto& floors = rules.decisionFloors;
    std::size_t reached = 0;  // floors met, in order
    while (reached < floors.size() && measures.decisions >= floors[reached].decisions) ++reached;
    LevelBand band;
    band.name = kNames[reached];
    band.from = reached == 0 ? 1 : floors[reached - 1].from;
    if (reached < floors.size()) band.to = floors[reached].from - 1;
    // Too few mechanics for the stretch where every level combines them.
    if (measures.NeededCount() < rules.combinedMechanics &&
        (!band.to || *band.to >= rules.combinedFrom)) {
        band.to = rules.combinedFrom - 1;
        if (band.from > *band.to) {
            // Only the stretch before it is left, where the same decisions also do.
            band.name = kNames[reached - 1];
            band.from = reached >= 2 ? floors[reached - 2].from : 1;
        }
    }
    band.finale =
        !band.to && items >= rules.finaleItems && measures.NeededCount() >= rules.finaleMechanics;
    return band;
}

std::string LevelBand::Text() const {
    std::string text = name + ", positions " + std::to_string(from);
    text += to ? "-" + std::to_string(*to) : " on";
    if (finale) text += " (could close a list)";
    return text;
}

}  // namespace game
