/*
 * Turns the JSON list of room designs into one shared, read-only RoomDesignsData. The array is
 * walked once: an object in it becomes a RoomDesign, and its name is compared with those gathered
 * before it. A problem is reported on the reader that holds the bad value and reading goes on, so
 * one pass can report several. A null result means that the root is no object or that Field gave
 * no list; a list with reported errors is still returned.
 */
#include "game/Content/ContentLoader.h"

#include <algorithm>

#include "engine/content/ContentNames.h"
#include "engine/content/JsonReader.h"
#include "game/Content/ContentFields.h"
#include "game/Content/ContentText.h"

namespace game {

using engine::JsonReader;
using engine::Vector3Int;

std::shared_ptr<const RoomDesignsData> ContentLoader::ReadDesigns(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"roomDesigns"});
    const std::optional<JsonReader> field = root.Field("roomDesigns");
    if (!field) return nullptr;
    std::vector<RoomDesign> designs;
    for (const JsonReader& element : field->Elements()) {
        if (!element.ExpectObject()) continue;
        element.ReportUnknownFields({"designName", "cost", "wallRollerColor", "floorRollerColor",
                                     "backgroundColor", "floorMaterial", "leftWallMaterial",
                                     "rightWallMaterial", "skirtingMaterial", "windowMaterial"});
        RoomDesign design;
        design.DesignName = ContentFields::ReadMatchedName(element, "designName").value_or("");
        // The design's own initial value is the fallback here and for the colours, so the defaults
        // stay in RoomDesign alone.
        design.Cost = ContentFields::ReadAmount(element, "cost", design.Cost);
        design.WallRollerColor =
            element.Get<engine::Color>("wallRollerColor", design.WallRollerColor);
        design.FloorRollerColor =
            element.Get<engine::Color>("floorRollerColor", design.FloorRollerColor);
        design.BackgroundColor =
            element.Get<engine::Color>("backgroundColor", design.BackgroundColor);
        design.FloorMaterial = ReadMaterialId(element, "floorMaterial", true);
        design.LeftWallMaterial = ReadMaterialId(element, "leftWallMaterial", true);
        design.RightWallMaterial = ReadMaterialId(element, "rightWallMaterial", true);
        design.SkirtingMaterial = ReadMaterialId(element, "skirtingMaterial", false);
        design.WindowMaterial = ReadMaterialId(element, "windowMaterial", false);
        // The save names designs exactly, while the last chosen one is found again ignoring
        // case, so names must differ in more than case to pick one design each way.
        const bool duplicate =
            std::any_of(designs.begin(), designs.end(), [&](const RoomDesign& d) {
                // An empty name stands for one that could not be read. Leaving it out keeps two
                // broken entries from being reported as duplicates of each other as well.
                return !design.DesignName.empty() &&
                       engine::NamesEqualIgnoringCase(d.DesignName, design.DesignName);
            });
        if (duplicate) {
            element.OptionalField("designName")
                ->Error("duplicate design name " + ContentText::Quoted(design.DesignName) +
                        " (names are matched ignoring case)");
        }
        // A duplicate is kept after its error. The move has to come last, since the check and the
        // message above still use the name.
        designs.push_back(std::move(design));
    }
    auto database = std::make_shared<const RoomDesignsData>(std::move(designs));
    // The array test keeps a value of the wrong type from also being blamed for lacking the
    // default design.
    if (field->Value().is_array() && !database->FindDesign(RoomDesignsData::DefaultDesignName)) {
        field->Error("no design named " + ContentText::Quoted(RoomDesignsData::DefaultDesignName) +
                     ", the unpainted look every room loads in");
    }
    return database;
}

}  // namespace game
