/*
 * Turns levels of the content into drafts and drafts back into levels or JSON. Of replaces a
 * level's pointers to its room and items by their ids. Build looks the ids up again and works in
 * two rounds: ids, counts and ranges first, then, only if those hold, the fit in the room and the
 * storage platform, which need real objects to work on. LevelJson and SetJson write the draft as
 * it stands, without checking it.
 */
#include "game/Content/LevelDraft.h"

#include <cmath>

#include "game/Content/ContentLimits.h"
#include "game/Content/ContentText.h"
#include "game/Content/LevelLayoutCheck.h"
#include "game/Content/LevelRoomFit.h"

namespace game {
namespace {

// Compares pointers, not contents, and walks the table until one matches. An asset that is not
// held by this table gives an empty id.
template <class T>
std::string IdOf(const ContentDatabase::Table<T>& table, const T* asset) {
    for (const auto& [id, entry] : table) {
        if (entry.get() == asset) return id;
    }
    return "";
}

// A number kept to 1/`perUnit`, which JSON prints as the shortest decimal that reads back the same.
double Stepped(float value, int perUnit) {
    // Rounds to whole steps and divides as a double: 0.45f at 1000 steps is 450, which prints as
    // 0.45, where the float itself would widen to 0.44999998807.
    return static_cast<double>(std::lround(value * static_cast<float>(perUnit))) / perUnit;
}

nlohmann::ordered_json Array(engine::Vector3 v, int perUnit) {
    return nlohmann::ordered_json::array(
        {Stepped(v.x, perUnit), Stepped(v.y, perUnit), Stepped(v.z, perUnit)});
}

}  // namespace

std::optional<LevelDraft> LevelDraft::Of(const ContentDatabase& content, std::string_view levelId) {
    const auto found = content.levels.find(levelId);
    if (found == content.levels.end()) return std::nullopt;
    const LevelData& level = *found->second;
    if (!level.RoomData() || !level.DataSetOne()) return std::nullopt;
    LevelDraft draft;
    draft.name = level.LevelName();
    draft.roomId = IdOf(content.rooms, level.RoomData().get());
    draft.reward = level.Reward();
    draft.lightRotation = level.LightRotation();
    draft.breather = level.Breather();
    const LevelsSetData& set = *level.DataSetOne();
    for (const ItemWithSetName& item : set.Items())
        draft.items.push_back({IdOf(content.items, item.ItemData.get()), item.SetName});
    // Takes one position for each item and drops what the set holds beyond that, so the draft's
    // two lists match by index. The set must have at least as many positions as items.
    draft.storage.assign(
        set.LocalPositionsOnStorage().begin(),
        set.LocalPositionsOnStorage().begin() + static_cast<std::ptrdiff_t>(set.Items().size()));
    return draft;
}

LevelDraft::Built LevelDraft::Build(const ContentDatabase& content) const {
    Built built;
    // Refers into the result, so whatever is added here is already in what every return hands
    // back.
    std::vector<std::string>& problems = built.problems;
    if (name.empty()) problems.push_back("the level has no name");
    if (LevelRoomFit::Characters(name) > ContentLimits::kMaxLevelNameLength) {
        problems.push_back("the name is longer than " +
                           std::to_string(ContentLimits::kMaxLevelNameLength) + " characters");
    }
    if (reward < 0 || reward > ContentLimits::kMaxAmount)
        problems.push_back("the reward " + std::to_string(reward) + " is out of range");
    const auto room = content.rooms.find(roomId);
    if (room == content.rooms.end())
        problems.push_back("there is no room " + ContentText::Quoted(roomId));
    if (items.empty()) problems.push_back("the level has no items");
    if (storage.size() != items.size()) {
        problems.push_back("the level has " + std::to_string(items.size()) + " items but " +
                           std::to_string(storage.size()) + " storage positions");
    }
    std::vector<ItemWithSetName> setItems;
    for (std::size_t id = 0; id < items.size(); ++id) {
        const auto item = content.items.find(items[id].itemId);
        if (item == content.items.end()) {
            problems.push_back("item " + std::to_string(id) + ": there is no item " +
                               ContentText::Quoted(items[id].itemId));
            continue;
        }
        // An empty set name is allowed and is not looked up.
        if (!items[id].setName.empty() &&
            item->second->FindMatchingSet(items[id].setName) == nullptr) {
            problems.push_back("item " + std::to_string(id) + ": " +
                               ContentText::Quoted(item->second->ItemName()) + " has no set " +
                               ContentText::Quoted(items[id].setName));
        }
        setItems.push_back({item->second, items[id].setName, {}});
    }
    // Problems so far are reported together. Past this point the room and every item were found
    // and there is one position per item, so `room` is dereferenced without another test.
    if (!problems.empty()) return built;

    auto set = std::make_shared<const LevelsSetData>(std::move(setItems), storage,
                                                     engine::SpriteId{}, engine::TemplateId{});
    // Replaces the list, which is empty by now, so nothing found earlier is lost.
    problems = LevelRoomFit::Problems(*set, *room->second, roomId);
    auto level = std::make_shared<LevelData>();
    level->SetLevelName(name);
    level->SetReward(reward);
    level->SetLightRotation(lightRotation);
    level->SetBreather(breather);
    level->SetRoomData(room->second);
    level->SetDataSetOne(set);
    // The storage rule is the checker's own, run on a content of just this level.
    ContentDatabase alone;
    // Both go in under the id "draft", which is therefore the level and the file that storage
    // problems name.
    alone.levels.emplace("draft", level);
    alone.levelSets.emplace("draft", set);
    for (std::string& problem : LevelLayoutCheck::CheckStorage(alone))
        problems.push_back(std::move(problem));
    // The level is handed out only without problems, so callers can test either the pointer or the
    // list.
    if (problems.empty()) built.level = std::move(level);
    return built;
}

nlohmann::ordered_json LevelDraft::LevelJson(std::string_view setId) const {
    nlohmann::ordered_json level;
    level["levelName"] = name;
    level["reward"] = reward;
    level["lightRotation"] = Array(lightRotation, kLightPerDegree);
    level["roomData"] = roomId;
    level["dataSetOne"] = setId;
    // Left out of the file when false, not written as false.
    if (breather) level["breather"] = true;
    return level;
}

nlohmann::ordered_json LevelDraft::SetJson() const {
    nlohmann::ordered_json set;
    nlohmann::ordered_json& list = set["items"] = nlohmann::ordered_json::array();
    for (const Item& item : items) {
        nlohmann::ordered_json entry{{"itemData", item.itemId}};
        if (!item.setName.empty()) entry["setName"] = item.setName;
        list.push_back(std::move(entry));
    }
    // An ordered_json object keeps its members in a vector, so adding this key may move the items
    // array; `list` must not be used from here on.
    nlohmann::ordered_json& positions = set["localPositionsOnStorage"] =
        nlohmann::ordered_json::array();
    for (const engine::Vector3& position : storage)
        positions.push_back(Array(position, kStoragePerUnit));
    return set;
}

}  // namespace game
