#include "game/Content/ContentLoader.h"

#include <algorithm>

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
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const JsonReader& element = elements[i];
        // A level that failed or is unknown leaves its entry empty, keeping the others' places.
        levels.push_back(Resolve(element, "level", kLevelsFolder, _result.database.levels));
        // A level listed twice is played twice per round: a copy-and-paste slip, not a plan.
        const auto earlier =
            std::find_if(elements.begin(), elements.begin() + i,
                         [&](const JsonReader& e) { return e.Value() == element.Value(); });
        if (element.Value().is_string() && earlier != elements.begin() + i) {
            element.Error("level " +
                          ContentText::Quoted(element.Value().get_ref<const std::string&>()) +
                          " is already listed at " + earlier->Path());
        }
    }
    return std::make_shared<const LevelList>(std::move(levels));
}

}  // namespace game
