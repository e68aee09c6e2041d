#include "game/Content/ContentLoader.h"

#include <cmath>

#include "engine/content/JsonReader.h"
#include "game/Content/ContentFields.h"
#include "game/Content/ContentLimits.h"
#include "game/Content/ContentText.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3Int;

std::string SetNamesText(const ItemData& item) {
    std::string text;
    for (const ItemsSet& set : item.ItemsSets()) {
        if (!text.empty()) text += ", ";
        text += ContentText::Quoted(set.SetName);
    }
    return text;
}

// An item's slot on the storage platform, in the platform's own space: on its top.
std::optional<engine::Vector3> ReadStoragePosition(const JsonReader& element) {
    const std::optional<engine::Vector3> position = element.As<engine::Vector3>();
    if (!position) return std::nullopt;
    const float half = StoragePlatform::kPlatformSize / 2.0f;
    if (std::abs(position->x) <= half && std::abs(position->z) <= half && position->y >= 0.0f &&
        position->y <= ContentLimits::kMaxStorageHeight) {
        return position;
    }
    element.Error("position " + ContentText::Point(*position) +
                  " is off the storage platform (x and z from " + ContentText::Number(-half) +
                  " to " + ContentText::Number(half) + ", y from 0 to " +
                  ContentText::Number(ContentLimits::kMaxStorageHeight) + ")");
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const LevelsSetData> ContentLoader::ReadLevelSet(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields(
        {"items", "localPositionsOnStorage", "levelSetIcon", "levelPreviewPrefab"});
    std::vector<ItemWithSetName> items = ReadLevelSetItems(root);
    std::vector<engine::Vector3> positions;
    if (const std::optional<JsonReader> field = root.Field("localPositionsOnStorage")) {
        const std::vector<JsonReader> elements = field->Elements();
        for (const JsonReader& element : elements) {
            positions.push_back(ReadStoragePosition(element).value_or(engine::Vector3(0.0f)));
        }
        // The storage platform puts item i at position i.
        if (field->Value().is_array() && elements.size() < items.size()) {
            field->Error(ContentText::Counted(elements.size(), "position") + " for " +
                         ContentText::Counted(items.size(), "item") + "; every item needs one");
        }
    }
    return std::make_shared<const LevelsSetData>(
        std::move(items), std::move(positions),
        ContentFields::ReadOptionalAssetId(root, "levelSetIcon"),
        ContentFields::ReadOptionalAssetId(root, "levelPreviewPrefab"));
}

std::vector<ItemWithSetName> ContentLoader::ReadLevelSetItems(const JsonReader& set) {
    std::vector<ItemWithSetName> items;
    const std::optional<JsonReader> field = set.Field("items");
    if (!field) return items;
    const std::vector<JsonReader> elements = field->Elements();
    // Completion is checked as items are placed, so a level without items could never be won.
    if (field->Value().is_array() && elements.empty()) {
        field->Error("a level set needs at least one item");
    }
    for (const JsonReader& element : elements) {
        // Every element keeps its place even when broken: the index is the item's id.
        ItemWithSetName item;
        if (element.ExpectObject()) {
            element.ReportUnknownFields({"itemData", "setName", "itemPreview"});
            if (const std::optional<JsonReader> reference = element.Field("itemData")) {
                item.ItemData = Resolve(*reference, "item", kItemsFolder, _result.database.items);
            }
            item.ItemPreview = ContentFields::ReadOptionalAssetId(element, "itemPreview");
            // No name means the item's first set. A name that matches none would fall back to it
            // as well at run time, but in content it is a typo.
            if (const std::optional<JsonReader> setName = element.OptionalField("setName")) {
                item.SetName = setName->As<std::string>().value_or("");
                if (item.ItemData && item.ItemData->FindMatchingSet(item.SetName) == nullptr) {
                    setName->Error("item " + ContentText::Quoted(item.ItemData->ItemName()) +
                                   " has no set " + ContentText::Quoted(item.SetName) +
                                   "; its sets are " + SetNamesText(*item.ItemData));
                }
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace game
