/*
 * Turns one parsed item file into an immutable ItemData, collecting problems instead of stopping
 * at the first. ReadItem drives the work: it reads the plain fields, passes the grid size on to
 * the hole and covering checks, and has ReadItemsSets read the variants that level sets pick by
 * name. The helpers report through the JsonReader at the faulty spot, and those reports end up in
 * the loader's shared error list. A returned item is therefore not proof of a good file; the
 * caller also requires that reading added no error.
 */
#include "game/Content/ContentLoader.h"

#include <algorithm>
#include <array>

#include "engine/content/ContentNames.h"
#include "engine/content/JsonReader.h"
#include "game/Content/ContentFields.h"
#include "game/Content/ContentText.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3Int;

// Names are compared exactly, so "floor" is unknown. A new surface also has to be added to the
// error text in ReadCanPlaceOptions, which spells the names out.
constexpr std::array<std::pair<std::string_view, CanPlaceOptions>, 4> kSurfaceNames{{
    {"Floor", CanPlaceOptions::Floor},
    {"LeftWall", CanPlaceOptions::LeftWall},
    {"RightWall", CanPlaceOptions::RightWall},
    {"All", CanPlaceOptions::All},
}};

// Holes are offsets from the anchor cell, and the footprint grows from the anchor towards lower
// x and z and towards higher y.
bool IsInsideFootprint(Vector3Int offset, Vector3Int size) {
    // For size (2, 1, 3) this accepts x of 0 or -1, y of 0 and z of 0, -1 or -2; an x of -2 fails
    // because -2 > -2 is false.
    return offset.x <= 0 && offset.x > -size.x && offset.y >= 0 && offset.y < size.y &&
           offset.z <= 0 && offset.z > -size.z;
}

// Combines the listed surfaces into one set of flags, so ["Floor", "LeftWall"] gives Floor |
// LeftWall and a repeated name changes nothing. Nullopt means that the field gave no usable value,
// and ReadItem then builds no item.
std::optional<CanPlaceOptions> ReadCanPlaceOptions(const JsonReader& item) {
    const std::optional<JsonReader> field = item.Field("canPlaceOptions");
    if (!field) return std::nullopt;
    const std::vector<JsonReader> elements = field->Elements();
    // Without this return, a value that is not an array could reach the check for an empty set and
    // get a misleading second message.
    if (!field->Value().is_array()) return std::nullopt;
    CanPlaceOptions options = CanPlaceOptions::None;
    bool valid = true;
    for (const JsonReader& element : elements) {
        // An empty optional equals no table entry, so an element that is not a string falls
        // through to valid = false without the unknown-surface message.
        const std::optional<std::string> name = element.As<std::string>();
        const auto surface = std::find_if(kSurfaceNames.begin(), kSurfaceNames.end(),
                                          [&](const auto& entry) { return name == entry.first; });
        if (surface != kSurfaceNames.end()) {
            options |= surface->second;
            continue;
        }
        if (name) {
            element.Error("unknown surface " + ContentText::Quoted(*name) +
                          "; expected Floor, LeftWall, RightWall or All");
        }
        // The loop goes on after a bad element so that each unknown surface is reported in one
        // run.
        valid = false;
    }
    if (!valid) return std::nullopt;
    // Such an item could never be put down, and its level never won.
    if (options == CanPlaceOptions::None) {
        field->Error("an item must be placeable on at least one surface");
        return std::nullopt;
    }
    return options;
}

// `footprint` is the box the holes lie in; nullopt when the size itself was bad.
std::vector<Vector3Int> ReadHoles(const JsonReader& item, std::string_view key,
                                  std::optional<Vector3Int> footprint,
                                  std::string_view footprintName) {
    std::vector<Vector3Int> holes;
    // The field may be left out, which means an item that fills its whole footprint.
    const std::optional<JsonReader> field = item.OptionalField(key);
    if (!field) return holes;
    for (const JsonReader& element : field->Elements()) {
        const std::optional<Vector3Int> hole = element.As<Vector3Int>();
        if (!hole) continue;
        // Without a footprint the range test is skipped, but repeated holes are still reported.
        if (footprint && !IsInsideFootprint(*hole, *footprint)) {
            element.Error("hole " + ContentText::Cell(*hole) + " is outside the " +
                          std::string(footprintName) + ContentText::Size(*footprint) +
                          " footprint (offsets run from 0 down to -(x-1), 0 up to y-1, 0 down "
                          "to -(z-1))");
        } else if (std::find(holes.begin(), holes.end(), *hole) != holes.end()) {
            element.Error("hole " + ContentText::Cell(*hole) + " is listed twice");
        } else {
            // Only distinct holes are kept, so that a long broken list costs no more than the
            // footprint's cells to check.
            holes.push_back(*hole);
        }
    }
    return holes;
}

// Holes the loader has accepted are inside the footprint and distinct, so counting is enough.
void CheckHoleCounts(const JsonReader& item, Vector3Int gridSize,
                     const std::vector<Vector3Int>& holes,
                     const std::vector<Vector3Int>& flippedHoles) {
    // An item without cells would stand in the room while taking none of them.
    if (static_cast<int>(holes.size()) >= ContentFields::Volume(gridSize)) {
        // With a volume of at least 1, reaching it takes at least one hole, so the field exists
        // and can be dereferenced. A (2, 1, 1) item with holes at (0, 0, 0) and (-1, 0, 0) has 2
        // holes for 2 cells and is reported.
        item.OptionalField("holes")->Error("the holes leave no cell of the " +
                                           ContentText::Size(gridSize) + " footprint");
    }
    if (holes.size() != flippedHoles.size()) {
        // The flipped list may be absent while "holes" is not, for example 1 hole against 0; the
        // report then points at the item itself.
        const JsonReader at = item.OptionalField("flippedHoles").value_or(item);
        at.Error(ContentText::Counted(flippedHoles.size(), "flipped hole") + " for " +
                 ContentText::Counted(holes.size(), "hole") +
                 "; a flip turns the item, so both must leave the same number of cells free");
    }
}

// A covering lies flat on the floor under the items standing on it, so it must be a floor item
// one cell high.
bool ReadCovering(const JsonReader& item, std::optional<Vector3Int> gridSize,
                  std::optional<CanPlaceOptions> canPlaceOptions) {
    const bool covering = item.Get<bool>("covering", false);
    if (!covering) return false;
    // The default is false, so a true value can only have come from a field that is present.
    const JsonReader at = *item.OptionalField("covering");
    // Floor must be the only flag; Floor | LeftWall is refused too. A nullopt argument skips its
    // check, as there is no value to judge.
    if (canPlaceOptions && *canPlaceOptions != CanPlaceOptions::Floor) {
        at.Error("a covering lies on the floor; its canPlaceOptions must be [\"Floor\"] alone");
    }
    if (gridSize && gridSize->y != 1) {
        at.Error("a covering lies flat; its gridSize must be 1 high, found " +
                 std::to_string(gridSize->y));
    }
    // True is returned even after a report; it is the recorded error that keeps the item out.
    return true;
}

}  // namespace

std::vector<ItemsSet> ContentLoader::ReadItemsSets(const JsonReader& item) {
    std::vector<ItemsSet> sets;
    const std::optional<JsonReader> field = item.Field("itemsSets");
    if (!field) return sets;
    const std::vector<JsonReader> elements = field->Elements();
    // Only a real array gets this message, so a value of the wrong type isn't also called empty.
    if (field->Value().is_array() && elements.empty()) {
        field->Error("an item needs at least one set");
    }
    for (const JsonReader& element : elements) {
        if (!element.ExpectObject()) continue;
        element.ReportUnknownFields({"setName", "itemPrefab", "itemPreview"});
        ItemsSet set;
        // A bad name becomes "" and reading goes on, so that problems in the look and preview are
        // found as well.
        set.SetName = ContentFields::ReadMatchedName(element, "setName").value_or("");
        set.ItemPrefab = ReadLookId(element, "itemPrefab", false).value_or("");
        set.ItemPreview = ContentFields::ReadOptionalAssetId(element, "itemPreview");
        // Sets are matched ignoring case, so a second set of the same name could never be chosen.
        const bool duplicate = std::any_of(sets.begin(), sets.end(), [&](const ItemsSet& earlier) {
            // Empty names stand for failed reads and are left out, otherwise two broken names
            // would be reported as duplicates of each other. "Red" followed by "red" does count as
            // a duplicate.
            return !set.SetName.empty() &&
                   engine::NamesEqualIgnoringCase(earlier.SetName, set.SetName);
        });
        if (duplicate) {
            element.OptionalField("setName")->Error("duplicate set name " +
                                                    ContentText::Quoted(set.SetName) +
                                                    " (names are matched ignoring case)");
        }
        // A duplicate is still added, which is harmless because its error already rejects the
        // item.
        sets.push_back(std::move(set));
    }
    return sets;
}

// Returns null when the root is no object or when the name, size or surfaces are unusable.
// Problems in holes, sets or covering still yield an item, and only the error list tells that it
// is bad.
std::shared_ptr<const ItemData> ContentLoader::ReadItem(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"itemName", "gridSize", "canPlaceOptions", "positionNearRightWall",
                              "rotateDirectionForward", "holes", "flippedHoles", "itemsSets",
                              "covering"});
    const std::optional<std::string> itemName = ContentFields::ReadName(root, "itemName");
    const std::optional<Vector3Int> gridSize = ContentFields::ReadSize(root, "gridSize");
    const std::optional<CanPlaceOptions> canPlaceOptions = ReadCanPlaceOptions(root);
    const bool positionNearRightWall = root.Get<bool>("positionNearRightWall", true);
    const bool rotateDirectionForward = root.Get<bool>("rotateDirectionForward", true);
    // Taken before both hole lists are read, so that the comparison below covers errors from
    // either.
    const std::size_t errorsBeforeHoles = _result.errors.size();
    std::vector<Vector3Int> holes = ReadHoles(root, "holes", gridSize, "");
    std::vector<Vector3Int> flippedHoles = ReadHoles(
        root, "flippedHoles",
        gridSize ? std::optional(ContentFields::FlippedSize(*gridSize)) : std::nullopt, "flipped ");
    // ReadHoles drops the holes it rejects, so counts taken after an error would mislead: two
    // holes with one out of range, against two good flipped ones, would be reported as 1 against
    // 2.
    if (gridSize && _result.errors.size() == errorsBeforeHoles) {
        CheckHoleCounts(root, *gridSize, holes, flippedHoles);
    }
    std::vector<ItemsSet> itemsSets = ReadItemsSets(root);
    const bool covering = ReadCovering(root, gridSize, canPlaceOptions);
    // Tested only after the sets and the covering have been read, so that their problems are
    // reported in the same run.
    if (!itemName || !gridSize || !canPlaceOptions) return nullptr;
    return std::make_shared<const ItemData>(
        *itemName, *gridSize, *canPlaceOptions, positionNearRightWall, rotateDirectionForward,
        std::move(holes), std::move(flippedHoles), std::move(itemsSets), covering);
}

}  // namespace game
