/*
 * Turns the materials JSON into a table of shared, read-only MaterialData by id, and resolves the
 * material ids a look names against that table. A bad entry is reported on its JSON element and
 * reading goes on, so one pass can show several mistakes. ReadMaterialId depends on
 * _materialsLoaded and on the table in _result.database, so materials have to be in place before
 * the looks that name them; until then ids are kept unchecked and the file is marked as referring
 * to a broken asset.
 */
#include "game/Content/ContentLoader.h"

#include <array>

#include "engine/content/ContentNames.h"
#include "engine/content/JsonReader.h"
#include "game/Content/ContentFields.h"
#include "game/Content/ContentText.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3Int;

constexpr std::string_view kLitShader = "Lit";
constexpr std::string_view kRoomSurfaceShader = "RoomSurface";

constexpr std::array<std::pair<std::string_view, SurfacePattern>, 5> kPatternNames{{
    {"Planks", SurfacePattern::Planks},
    {"Tiles", SurfacePattern::Tiles},
    {"Stripes", SurfacePattern::Stripes},
    {"Dots", SurfacePattern::Dots},
    {"Checks", SurfacePattern::Checks},
}};

// Gives nullopt only when the element is no object or no known shader can be read from it. Trouble
// with a colour, pattern or scale falls back to a value and still yields a material.
std::optional<MaterialData> ReadMaterial(const JsonReader& element) {
    if (!element.ExpectObject()) return std::nullopt;
    element.ReportUnknownFields({"shader", "color", "baseColor", "pattern", "patternScale"});
    const std::optional<JsonReader> shaderField = element.Field("shader");
    if (!shaderField) return std::nullopt;
    // Each name maps to itself, so the result views one of the two constants above and not the
    // JSON text.
    const std::optional<std::string_view> shader = ContentFields::ReadChoice(
        *shaderField,
        std::array<std::pair<std::string_view, std::string_view>, 2>{
            {{kLitShader, kLitShader}, {kRoomSurfaceShader, kRoomSurfaceShader}}},
        "shader");
    if (!shader) return std::nullopt;
    MaterialData material;
    material.ShaderName = std::string(*shader);
    // With a second argument Get accepts a missing field and gives that default; baseColor below
    // uses the form without one, which makes the field required.
    material.Color = element.Get<engine::Color>("color", engine::Color{});
    if (*shader == kRoomSurfaceShader) {
        // What the room shows before the paint: the point of a painted surface, so no default.
        material.BaseColor = element.Get<engine::Color>("baseColor").value_or(engine::Color{});
        // An absent pattern leaves the value MaterialData starts with, while one that is given but
        // not recognised becomes None.
        if (const std::optional<JsonReader> pattern = element.OptionalField("pattern")) {
            material.Pattern = ContentFields::ReadChoice(*pattern, kPatternNames, "pattern")
                                   .value_or(SurfacePattern::None);
        }
        material.PatternScale =
            ContentFields::ReadPositive(element, "patternScale", material.PatternScale);
        return material;
    }
    // Only the surface shader paints a base over and repeats a pattern.
    for (const char* key : {"baseColor", "pattern", "patternScale"}) {
        // The material is still returned after these reports, and the loop goes on so that all the
        // misplaced fields show up at once.
        if (const std::optional<JsonReader> field = element.OptionalField(key)) {
            field->Error("only a RoomSurface material has a " + std::string(key));
        }
    }
    return material;
}

}  // namespace

// A null result means the file as a whole could not be read. Otherwise the table comes back even
// if entries were dropped from it, possibly empty.
std::shared_ptr<const ContentDatabase::Table<MaterialData>> ContentLoader::ReadMaterials(
    const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"materials"});
    const std::optional<JsonReader> field = root.Field("materials");
    if (!field) return nullptr;
    auto materials = std::make_shared<ContentDatabase::Table<MaterialData>>();
    for (const auto& [id, element] : field->Members()) {
        // An entry with a bad id is skipped before its body is read, so mistakes inside it surface
        // only once the id is right.
        if (!engine::IsContentId(id)) {
            element.Error("material id " + ContentText::Quoted(id) +
                          " is not a lowercase_snake id");
            continue;
        }
        if (std::optional<MaterialData> material = ReadMaterial(element)) {
            materials->emplace(id, std::make_shared<const MaterialData>(std::move(*material)));
        }
    }
    return materials;
}

// The five fields go together: a look with none of them gives nullopt, but naming one makes all
// five required. A look with only floorMaterial gets the other four reported as missing.
std::optional<RoomSurfaceMaterials> ContentLoader::ReadSurfaceMaterials(const JsonReader& look) {
    constexpr std::array<std::string_view, 5> keys{"floorMaterial", "leftWallMaterial",
                                                   "rightWallMaterial", "skirtingMaterial",
                                                   "windowMaterial"};
    // OptionalField probes without a report, so a look that uses no surface materials stays
    // silent.
    const bool any = std::any_of(keys.begin(), keys.end(), [&](std::string_view key) {
        return look.OptionalField(key).has_value();
    });
    if (!any) return std::nullopt;
    RoomSurfaceMaterials materials;
    materials.FloorMaterial = ReadMaterialId(look, "floorMaterial", true);
    materials.LeftWallMaterial = ReadMaterialId(look, "leftWallMaterial", true);
    materials.RightWallMaterial = ReadMaterialId(look, "rightWallMaterial", true);
    materials.SkirtingMaterial = ReadMaterialId(look, "skirtingMaterial", false);
    materials.WindowMaterial = ReadMaterialId(look, "windowMaterial", false);
    return materials;
}

// Gives an empty id when the field is missing or malformed. An unknown id or a wrong shader is
// reported but the id is still returned, so a filled result does not prove that the material
// exists.
engine::MaterialId ContentLoader::ReadMaterialId(const JsonReader& object, std::string_view key,
                                                 bool painted) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return {};
    std::optional<std::string> id = ContentFields::CheckAssetId(*field);
    if (!id) return {};
    // Without a loaded table each lookup would fail and blame the look for a fault in the
    // materials file, so the reference is only flagged.
    if (!_materialsLoaded) {
        _fileRefersToBrokenAsset = true;
        return *id;
    }
    const auto material = _result.database.materials.find(*id);
    if (material == _result.database.materials.end()) {
        field->Error("unknown material " + ContentText::Quoted(*id) + " (not in " +
                     std::string(kMaterialsFile) + ")");
    } else if (painted && material->second->ShaderName != kRoomSurfaceShader) {
        field->Error("material " + ContentText::Quoted(*id) + " is drawn with " +
                     ContentText::Quoted(material->second->ShaderName) +
                     "; floors and walls need a " + std::string(kRoomSurfaceShader) +
                     " material, whose paint shows through \"_Dissolve\"");
    }
    return *id;
}

}  // namespace game
