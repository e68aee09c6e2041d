/*
 * Builds the editor's list of variant choices from an item's sets, in the order the item holds
 * them.
 */
#include "game/InGame/Levels/ItemWithSetName.h"

namespace game {

std::vector<ItemWithSetName::Choice> ItemWithSetName::GetSetNames() const {
    std::vector<Choice> choices;
    if (!ItemData) return choices;
    for (const ItemsSet& set : ItemData->ItemsSets()) choices.push_back({set.SetName, set.SetName});
    return choices;
}

}  // namespace game
