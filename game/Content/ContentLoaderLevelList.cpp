#include "game/Content/ContentLoader.h"

#include <string_view>
#include <unordered_map>

#include "engine/content/JsonReader.h"
#include "game/Content/ContentText.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3Int;

// After its last level the game manager repeats the list without the first two (its default), so
// fewer than three would leave nothing to repeat.
constexpr std::size_t kMinimumLevelCount = 3;

}  // namespace

std::shared_ptr<const LevelList> ContentLoader::ReadLevelList(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"levels"});
    const std::optional<JsonReader> field = root.Field("levels");
    if (!field) return nullptr;
    const std::vector<JsonReader> elements = field->Elements();
    if (field->Value().is_array() && elements.size() < kMinimumLevelCount) {
        field->Error("the level list needs at least " +
                     ContentText::Counted(kMinimumLevelCount, "level") + ", found " +
                     std::to_string(elements.size()) +
                     "; after the last one the game repeats it without its first two");
    }
    std::vector<std::shared_ptr<const LevelData>> levels;
    levels.reserve(elements.size());
    // Each name's first place in the list, so that a long list is checked in one pass.
    std::unordered_map<std::string_view, const JsonReader*> firstListed;
    firstListed.reserve(elements.size());
    for (const JsonReader& element : elements) {
        // A level that failed or is unknown leaves its entry empty, keeping the others' places.
        levels.push_back(Resolve(element, "level", kLevelsFolder, _result.database.levels));
        if (!element.Value().is_string()) continue;
        // A level listed twice is played twice per round: a copy-and-paste slip, not a plan.
        const std::string& name = element.Value().get_ref<const std::string&>();
        const auto [earlier, first] = firstListed.emplace(name, &element);
        if (!first) {
            element.Error("level " + ContentText::Quoted(name) + " is already listed at " +
                          earlier->second->Path());
        }
    }
    return std::make_shared<const LevelList>(std::move(levels));
}

}  // namespace game
