/*
 * Reads looks, the shapes and colours that furniture and rooms are drawn with. ReadLook builds one
 * from its own shapes: it reads the named colours and surface materials first, because ReadShape
 * needs the colours to look names up and the presence of materials to tell a room's look from a
 * furniture look. ReadDerivedLook takes the shapes of another look and changes just its named
 * colours. ReadLookId serves content that refers to a look, and checks that the look is of the
 * kind wanted there. Errors are reported as they are found, and reading goes on where it can.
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

using ShapeKind = engine::MeshShape::Kind;
constexpr std::array<std::pair<std::string_view, ShapeKind>, 6> kShapeKinds{{
    {"Box", ShapeKind::Box},
    {"RoundedBox", ShapeKind::RoundedBox},
    {"Cylinder", ShapeKind::Cylinder},
    {"Sphere", ShapeKind::Sphere},
    {"Quad", ShapeKind::Quad},
    {"Plane", ShapeKind::Plane},
}};

// Fewer than three sides make no curve; more than 64 only cost triangles at the size furniture
// is seen.
constexpr int kMinSegments = 3;
// Both limits are themselves allowed: 3 and 64 pass, 2 and 65 are reported.
constexpr int kMaxSegments = 64;

// Named colours are ids, so that no name can be taken for a "#RRGGBB" colour.
Look::Colors ReadColors(const JsonReader& look) {
    Look::Colors colors;
    const std::optional<JsonReader> field = look.OptionalField("colors");
    if (!field) return colors;
    for (const auto& [name, value] : field->Members()) {
        if (!engine::IsContentId(name)) {
            value.Error("colour name " + ContentText::Quoted(name) +
                        " is not a lowercase_snake id");
            continue;
        }
        if (const std::optional<engine::Color> color = value.As<engine::Color>()) {
            // A colour with a bad name or value is left out of the map, so a shape that uses it
            // gets a "no colour named" error too.
            colors.emplace(name, *color);
        }
    }
    return colors;
}

// Ends an error message with the names that would have worked, and is worded to follow a
// semicolon.
std::string ColorNamesText(const Look::Colors& colors) {
    if (colors.empty()) return "it has none";
    std::string text = "its colours are ";
    for (auto color = colors.begin(); color != colors.end(); ++color) {
        if (color != colors.begin()) text += ", ";
        text += ContentText::Quoted(color->first);
    }
    return text;
}

// Which sides a kind spreads along: a Quad is flat in z and a Plane in y.
engine::Vector3 NeededExtent(ShapeKind kind) {
    // A 1 marks an axis whose size must be above 0, and a 0 one that may also be 0. ReadShape also
    // uses the zero component to choose its message.
    if (kind == ShapeKind::Quad) return {1, 1, 0};
    if (kind == ShapeKind::Plane) return {1, 0, 1};
    return {1, 1, 1};
}

bool IsCurved(ShapeKind kind) {
    return kind == ShapeKind::RoundedBox || kind == ShapeKind::Cylinder ||
           kind == ShapeKind::Sphere;
}

// Two lists kept in step: colorNames[i] belongs to shapes[i]. An empty name means that the shape's
// colour did not come from the look's named colours. Add to both or to neither.
struct ShapeList {
    std::vector<engine::MeshShape> shapes;
    std::vector<std::string> colorNames;
};

// One shape of a look; with `roomLook` its sub-mesh may name any part of a room.
void ReadShape(const JsonReader& element, const Look::Colors& colors, bool roomLook,
               ShapeList& list) {
    if (!element.ExpectObject()) return;
    element.ReportUnknownFields(
        {"kind", "position", "rotation", "size", "color", "radius", "segments", "subMesh"});
    engine::MeshShape shape;
    std::string colorName;
    // Tracks the kind alone, not the whole shape. It mutes the checks that depend on the kind when
    // the kind is missing or unknown, since the Box used in its place would lead to misleading
    // errors.
    bool valid = true;
    if (const std::optional<JsonReader> kind = element.Field("kind")) {
        const std::optional<ShapeKind> read =
            ContentFields::ReadChoice(*kind, kShapeKinds, "shape kind");
        valid = read.has_value();
        shape.kind = read.value_or(ShapeKind::Box);
    } else {
        valid = false;
    }
    shape.position = element.Get<engine::Vector3>("position", shape.position);
    shape.rotation = element.Get<engine::Vector3>("rotation", shape.rotation);
    if (const std::optional<engine::Vector3> size = element.Get<engine::Vector3>("size")) {
        const engine::Vector3 needed = NeededExtent(shape.kind);
        bool fits = true;
        for (int axis = 0; axis < 3; ++axis) {
            // No side may be negative, and the needed ones must be above 0. A Quad of (2, 1, 0)
            // passes because it needs no z, while a Box of the same size fails on z.
            fits = fits && (*size)[axis] >= 0.0f && (needed[axis] == 0.0f || (*size)[axis] > 0.0f);
        }
        if (valid && !fits) {
            element.OptionalField("size")->Error(
                needed.z == 0.0f   ? "a Quad needs a size above 0 along x and y"
                : needed.y == 0.0f ? "a Plane needs a size above 0 along x and z"
                                   : "every side must be above 0");
        }
        shape.size = *size;
    }
    if (const std::optional<JsonReader> color = element.OptionalField("color")) {
        if (const std::optional<std::string> text = color->As<std::string>()) {
            // The first character decides how the text is read. An unreadable "#" colour leaves
            // the shape's default in place.
            if (text->starts_with('#')) {
                shape.color = color->As<engine::Color>().value_or(shape.color);
            } else if (const auto named = colors.find(*text); named != colors.end()) {
                shape.color = named->second;
                // The name is kept beside the resolved colour, so the link to the named colour is
                // not lost. A "#" colour leaves it empty.
                colorName = *text;
            } else {
                color->Error("no colour named " + ContentText::Quoted(*text) + "; " +
                             ColorNamesText(colors));
            }
        }
    }
    if (const std::optional<JsonReader> radius = element.OptionalField("radius")) {
        if (valid && shape.kind != ShapeKind::RoundedBox) {
            radius->Error("only a RoundedBox has a radius");
        }
        shape.radius = ContentFields::ReadPositive(element, "radius", shape.radius);
    }
    if (const std::optional<JsonReader> segments = element.OptionalField("segments")) {
        // An unreadable count becomes the minimum, which passes the range test, so the element
        // does not get a second error.
        const int count = segments->As<int>().value_or(kMinSegments);
        if (valid && !IsCurved(shape.kind)) {
            // A kind without segments gets this error alone; the range is not checked for it.
            segments->Error("only a RoundedBox, a Cylinder or a Sphere has segments");
        } else if (count < kMinSegments || count > kMaxSegments) {
            segments->Error("must be from " + std::to_string(kMinSegments) + " to " +
                            std::to_string(kMaxSegments));
        }
        shape.segments = count;
    }
    if (const std::optional<JsonReader> subMesh = element.OptionalField("subMesh")) {
        shape.subMesh = subMesh->As<int>().value_or(0);
        // Furniture allows 0 alone, so any other number stops here. In a room's look the second
        // test applies, which allows 0 up to kLookPartCount - 1. An unreadable value has become 0
        // and passes both.
        if (!roomLook && shape.subMesh != 0) {
            subMesh->Error("a furniture look is drawn with one material, so every subMesh is 0");
        } else if (shape.subMesh < 0 || shape.subMesh >= kLookPartCount) {
            subMesh->Error("a room's part is from 0 to " + std::to_string(kLookPartCount - 1));
        }
    }
    // A shape is added even after errors, and its name with it, so the two lists stay the same
    // length. An element that is not an object returned earlier and added to neither.
    list.shapes.push_back(shape);
    list.colorNames.push_back(std::move(colorName));
}

}  // namespace

// Returns null just for a root that is not an object. A missing shape list or a broken shape still
// gives a look, with the errors reported.
std::shared_ptr<const Look> ContentLoader::ReadLook(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"colors", "shapes", "floorMaterial", "leftWallMaterial",
                              "rightWallMaterial", "skirtingMaterial", "windowMaterial"});
    Look::Colors colors = ReadColors(root);
    std::optional<RoomSurfaceMaterials> surfaces = ReadSurfaceMaterials(root);
    ShapeList list;
    if (const std::optional<JsonReader> field = root.Field("shapes")) {
        const std::vector<JsonReader> elements = field->Elements();
        // A room has its floor and walls anyway; a piece of furniture is nothing but its shapes.
        if (field->Value().is_array() && elements.empty() && !surfaces) {
            field->Error("a furniture look needs at least one shape");
        }
        for (const JsonReader& element : elements) {
            ReadShape(element, colors, surfaces.has_value(), list);
        }
    }
    return std::make_shared<const Look>(std::move(list.shapes), std::move(list.colorNames),
                                        std::move(colors), std::move(surfaces));
}

// The caller must pass an object that has an "extends" field: it is dereferenced without a test.
// _derivedLooks must already hold the ids of looks made from others, or a chain of two steps would
// not be noticed here.
std::shared_ptr<const Look> ContentLoader::ReadDerivedLook(const JsonReader& root) {
    root.ReportUnknownFields({"extends", "colors"});
    const JsonReader reference = *root.OptionalField("extends");
    std::shared_ptr<const Look> base;
    const std::optional<std::string> baseId = ContentFields::CheckAssetId(reference);
    // One step only, so that a look's shapes are always found in the file it names.
    if (baseId && _derivedLooks.contains(*baseId)) {
        reference.Error("look " + ContentText::Quoted(*baseId) +
                        " is made from another look itself; name the look it is made from");
    } else if (baseId) {
        base = Resolve(reference, "look", kLooksFolder, _result.database.looks);
    }
    // Read before the test for a missing base, so that bad colours are reported even when the base
    // can't be used.
    const Look::Colors colors = ReadColors(root);
    if (!base) return nullptr;
    for (const auto& [name, color] : colors) {
        // A derived look may recolour names its base has but not add new ones. If the base names
        // "wood" and "metal", a "wod" here is an error that lists those two.
        if (!base->NamedColors().contains(name)) {
            // A name in the map came from this field, so both lookups find a value, and the error
            // points at that one colour.
            root.OptionalField("colors")->OptionalField(name)->Error(
                "look " + ContentText::Quoted(*baseId) + " has no colour " +
                ContentText::Quoted(name) + "; " + ColorNamesText(base->NamedColors()));
        }
    }
    // The base is shared and const, so the new colours go into a separate Look and the base stays
    // as it was.
    return std::make_shared<const Look>(base->Recoloured(colors));
}

// Returns the id, not the look; the look is resolved just to check it. The id is returned even if
// the look did not resolve or is of the wrong kind, so a caller can't take an id as proof of a
// usable look.
std::optional<std::string> ContentLoader::ReadLookId(const JsonReader& object, std::string_view key,
                                                     bool forRoom) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    std::optional<std::string> id = ContentFields::CheckAssetId(*field);
    if (!id) return std::nullopt;
    const std::shared_ptr<const Look> look =
        Resolve(*field, "look", kLooksFolder, _result.database.looks);
    // A look that did not resolve is skipped, since its kind is unknown.
    if (look && look->IsRoomLook() != forRoom) {
        field->Error(forRoom ? "look " + ContentText::Quoted(*id) +
                                   " is a furniture look; a room needs a room's look, which "
                                   "names the materials its template starts with"
                             : "look " + ContentText::Quoted(*id) +
                                   " is a room's look; an item needs a "
                                   "furniture look");
    }
    return id;
}

}  // namespace game
