#include "game/Content/ContentLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/content/ContentNames.h"
#include "game/Content/ContentLimits.h"
#include "game/Content/ContentText.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3Int;

constexpr std::string_view kLooksFolder = "looks";
constexpr std::string_view kItemsFolder = "items";
constexpr std::string_view kLevelSetsFolder = "levelsets";
constexpr std::string_view kRoomsFolder = "rooms";
constexpr std::string_view kLevelsFolder = "levels";
constexpr std::string_view kLevelListFile = "level_list.json";
constexpr std::string_view kDesignsFile = "designs.json";
constexpr std::string_view kMaterialsFile = "materials.json";

constexpr std::string_view kLitShader = "Lit";
constexpr std::string_view kRoomSurfaceShader = "RoomSurface";

constexpr std::array<std::pair<std::string_view, SurfacePattern>, 5> kPatternNames{{
    {"Planks", SurfacePattern::Planks},
    {"Tiles", SurfacePattern::Tiles},
    {"Stripes", SurfacePattern::Stripes},
    {"Dots", SurfacePattern::Dots},
    {"Checks", SurfacePattern::Checks},
}};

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
constexpr int kMaxSegments = 64;

// After its last level the game manager repeats the list without the first two (its default), so
// fewer than three would leave nothing to repeat.
constexpr std::size_t kMinimumLevelCount = 3;

constexpr std::array<std::pair<std::string_view, CanPlaceOptions>, 4> kSurfaceNames{{
    {"Floor", CanPlaceOptions::Floor},
    {"LeftWall", CanPlaceOptions::LeftWall},
    {"RightWall", CanPlaceOptions::RightWall},
    {"All", CanPlaceOptions::All},
}};

std::string SetNamesText(const ItemData& item) {
    std::string text;
    for (const ItemsSet& set : item.ItemsSets()) {
        if (!text.empty()) text += ", ";
        text += ContentText::Quoted(set.SetName);
    }
    return text;
}

// A flip turns an item a quarter round, which swaps its footprint's x and z.
Vector3Int FlippedSize(Vector3Int size) {
    return {size.z, size.y, size.x};
}

int Volume(Vector3Int size) {
    return size.x * size.y * size.z;
}

// Holes are offsets from the anchor cell, and the footprint grows from the anchor towards lower
// x and z and towards higher y.
bool IsInsideFootprint(Vector3Int offset, Vector3Int size) {
    return offset.x <= 0 && offset.x > -size.x && offset.y >= 0 && offset.y < size.y &&
           offset.z <= 0 && offset.z > -size.z;
}

bool IsInsideRoom(Vector3Int cell, Vector3Int roomSize) {
    return cell.x >= 0 && cell.x < roomSize.x && cell.y >= 0 && cell.y < roomSize.y &&
           cell.z >= 0 && cell.z < roomSize.z;
}

bool FitsRoom(Vector3Int size, Vector3Int roomSize) {
    return size.x <= roomSize.x && size.y <= roomSize.y && size.z <= roomSize.z;
}

// Cells the item takes in the room: its footprint without its holes.
int CellCount(const ItemData& item) {
    return Volume(item.GridSize()) - static_cast<int>(item.Holes().size());
}

// A required string that must say something: display names.
std::optional<std::string> ReadName(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    std::optional<std::string> text = field->As<std::string>();
    if (text && text->empty()) {
        field->Error("must not be empty");
        return std::nullopt;
    }
    return text;
}

// A name matched ignoring case (item sets, designs), which only works for plain ASCII.
std::optional<std::string> ReadMatchedName(const JsonReader& object, std::string_view key) {
    std::optional<std::string> name = ReadName(object, key);
    if (name && !engine::IsAscii(*name)) {
        object.OptionalField(key)->Error("must be plain ASCII, since it is matched ignoring case");
        return std::nullopt;
    }
    return name;
}

// A level's name fits its label in the town view.
std::optional<std::string> ReadLevelName(const JsonReader& level) {
    std::optional<std::string> name = ReadName(level, "levelName");
    if (!name) return name;
    // Characters, not bytes: a UTF-8 character starts with any byte but a continuation byte.
    const auto length = static_cast<std::size_t>(std::count_if(
        name->begin(), name->end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
    if (length > ContentLimits::kMaxLevelNameLength) {
        level.OptionalField("levelName")
            ->Error("must be at most " + std::to_string(ContentLimits::kMaxLevelNameLength) +
                    " characters, found " + std::to_string(length));
        return std::nullopt;
    }
    return name;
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

std::optional<std::string> CheckAssetId(const JsonReader& field) {
    std::optional<std::string> id = field.As<std::string>();
    if (id && !engine::IsContentId(*id)) {
        field.Error(ContentText::Quoted(*id) + " is not a lowercase_snake id");
        return std::nullopt;
    }
    return id;
}

// The id of a sprite or template the renderer provides, where "none" is allowed: an absent
// field.
std::string ReadOptionalAssetId(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.OptionalField(key);
    return field ? CheckAssetId(*field).value_or("") : "";
}

// A required count of cells along each axis, each from 1 to the largest room side.
std::optional<Vector3Int> ReadSize(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    return ContentLimits::CheckSize(*field, field->As<Vector3Int>());
}

// A number of coins with a default (rewards, prices). The cap leaves room to double a reward
// and to add many up without overflow.
int ReadAmount(const JsonReader& object, std::string_view key, int fallback) {
    const int amount = object.Get<int>(key, fallback);
    if (amount < 0) {
        object.OptionalField(key)->Error("must not be negative");
    } else if (amount > ContentLimits::kMaxAmount) {
        object.OptionalField(key)->Error("must be at most " +
                                         std::to_string(ContentLimits::kMaxAmount));
    } else {
        return amount;
    }
    return fallback;
}

std::optional<CanPlaceOptions> ReadCanPlaceOptions(const JsonReader& item) {
    const std::optional<JsonReader> field = item.Field("canPlaceOptions");
    if (!field) return std::nullopt;
    const std::vector<JsonReader> elements = field->Elements();
    if (!field->Value().is_array()) return std::nullopt;
    CanPlaceOptions options = CanPlaceOptions::None;
    bool valid = true;
    for (const JsonReader& element : elements) {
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
    const std::optional<JsonReader> field = item.OptionalField(key);
    if (!field) return holes;
    for (const JsonReader& element : field->Elements()) {
        const std::optional<Vector3Int> hole = element.As<Vector3Int>();
        if (!hole) continue;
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
    if (static_cast<int>(holes.size()) >= Volume(gridSize)) {
        item.OptionalField("holes")->Error("the holes leave no cell of the " +
                                           ContentText::Size(gridSize) + " footprint");
    }
    if (holes.size() != flippedHoles.size()) {
        const JsonReader at = item.OptionalField("flippedHoles").value_or(item);
        at.Error(ContentText::Counted(flippedHoles.size(), "flipped hole") + " for " +
                 ContentText::Counted(holes.size(), "hole") +
                 "; a flip turns the item, so both must leave the same number of cells free");
    }
}

// "A", "B or C", "A, B or C": the names a field accepts.
template <class Entry, std::size_t N>
std::string Choices(const std::array<Entry, N>& names) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += i + 1 == N ? " or " : ", ";
        text += names[i].first;
    }
    return text;
}

// The entry of `names` that the string at `field` names; nullopt after a report otherwise.
template <class Value, std::size_t N>
std::optional<Value> ReadChoice(const JsonReader& field,
                                const std::array<std::pair<std::string_view, Value>, N>& names,
                                std::string_view what) {
    const std::optional<std::string> name = field.As<std::string>();
    if (!name) return std::nullopt;
    for (const auto& [text, value] : names) {
        if (*name == text) return value;
    }
    field.Error("unknown " + std::string(what) + " " + ContentText::Quoted(*name) + "; expected " +
                Choices(names));
    return std::nullopt;
}

// A number with a default that must be above 0 (sizes, scales).
float ReadPositive(const JsonReader& object, std::string_view key, float fallback) {
    const float value = object.Get<float>(key, fallback);
    if (value > 0.0f) return value;
    object.OptionalField(key)->Error("must be above 0");
    return fallback;
}

std::optional<MaterialData> ReadMaterial(const JsonReader& element) {
    if (!element.ExpectObject()) return std::nullopt;
    element.ReportUnknownFields({"shader", "color", "baseColor", "pattern", "patternScale"});
    const std::optional<JsonReader> shaderField = element.Field("shader");
    if (!shaderField) return std::nullopt;
    const std::optional<std::string_view> shader =
        ReadChoice(*shaderField,
                   std::array<std::pair<std::string_view, std::string_view>, 2>{
                       {{kLitShader, kLitShader}, {kRoomSurfaceShader, kRoomSurfaceShader}}},
                   "shader");
    if (!shader) return std::nullopt;
    MaterialData material;
    material.ShaderName = std::string(*shader);
    material.Color = element.Get<engine::Color>("color", engine::Color{});
    if (*shader == kRoomSurfaceShader) {
        // What the room shows before the paint: the point of a painted surface, so no default.
        material.BaseColor = element.Get<engine::Color>("baseColor").value_or(engine::Color{});
        if (const std::optional<JsonReader> pattern = element.OptionalField("pattern")) {
            material.Pattern =
                ReadChoice(*pattern, kPatternNames, "pattern").value_or(SurfacePattern::None);
        }
        material.PatternScale = ReadPositive(element, "patternScale", material.PatternScale);
        return material;
    }
    // Only the surface shader paints a base over and repeats a pattern.
    for (const char* key : {"baseColor", "pattern", "patternScale"}) {
        if (const std::optional<JsonReader> field = element.OptionalField(key)) {
            field->Error("only a RoomSurface material has a " + std::string(key));
        }
    }
    return material;
}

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
            colors.emplace(name, *color);
        }
    }
    return colors;
}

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
    if (kind == ShapeKind::Quad) return {1, 1, 0};
    if (kind == ShapeKind::Plane) return {1, 0, 1};
    return {1, 1, 1};
}

bool IsCurved(ShapeKind kind) {
    return kind == ShapeKind::RoundedBox || kind == ShapeKind::Cylinder ||
           kind == ShapeKind::Sphere;
}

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
    bool valid = true;
    if (const std::optional<JsonReader> kind = element.Field("kind")) {
        const std::optional<ShapeKind> read = ReadChoice(*kind, kShapeKinds, "shape kind");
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
            if (text->starts_with('#')) {
                shape.color = color->As<engine::Color>().value_or(shape.color);
            } else if (const auto named = colors.find(*text); named != colors.end()) {
                shape.color = named->second;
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
        shape.radius = ReadPositive(element, "radius", shape.radius);
    }
    if (const std::optional<JsonReader> segments = element.OptionalField("segments")) {
        const int count = segments->As<int>().value_or(kMinSegments);
        if (valid && !IsCurved(shape.kind)) {
            segments->Error("only a RoundedBox, a Cylinder or a Sphere has segments");
        } else if (count < kMinSegments || count > kMaxSegments) {
            segments->Error("must be from " + std::to_string(kMinSegments) + " to " +
                            std::to_string(kMaxSegments));
        }
        shape.segments = count;
    }
    if (const std::optional<JsonReader> subMesh = element.OptionalField("subMesh")) {
        shape.subMesh = subMesh->As<int>().value_or(0);
        if (!roomLook && shape.subMesh != 0) {
            subMesh->Error("a furniture look is drawn with one material, so every subMesh is 0");
        } else if (shape.subMesh < 0 || shape.subMesh >= kLookPartCount) {
            subMesh->Error("a room's part is from 0 to " + std::to_string(kLookPartCount - 1));
        }
    }
    list.shapes.push_back(shape);
    list.colorNames.push_back(std::move(colorName));
}

std::vector<InitialObject> ReadInitialObjects(const JsonReader& room,
                                              std::optional<Vector3Int> roomSize) {
    std::vector<InitialObject> objects;
    const std::optional<JsonReader> field = room.OptionalField("initialInvisibleObjects");
    if (!field) return objects;
    for (const JsonReader& element : field->Elements()) {
        if (!element.ExpectObject()) continue;
        element.ReportUnknownFields({"hasVolume", "gridIndexes"});
        InitialObject object;
        object.HasVolume = element.Get<bool>("hasVolume").value_or(false);
        if (const std::optional<JsonReader> indexes = element.Field("gridIndexes")) {
            for (const JsonReader& index : indexes->Elements()) {
                const std::optional<Vector3Int> cell = index.As<Vector3Int>();
                if (!cell) continue;
                if (roomSize && !IsInsideRoom(*cell, *roomSize)) {
                    index.Error("cell " + ContentText::Cell(*cell) + " is outside the " +
                                ContentText::Size(*roomSize) + " room");
                    continue;
                }
                const auto takenBy = [&](const InitialObject& other) {
                    return std::find(other.GridIndexes.begin(), other.GridIndexes.end(), *cell) !=
                           other.GridIndexes.end();
                };
                if (takenBy(object)) {
                    index.Error("cell " + ContentText::Cell(*cell) + " is listed twice");
                } else if (const auto owner = std::find_if(objects.begin(), objects.end(), takenBy);
                           owner != objects.end()) {
                    index.Error("cell " + ContentText::Cell(*cell) +
                                " is already taken by object " +
                                std::to_string(owner - objects.begin()));
                } else {
                    // Only free cells are kept: a long broken list costs no more than the room.
                    object.GridIndexes.push_back(*cell);
                }
            }
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// Items turn between the walls whenever the player carries them there, so each must fit the room
// both ways, and together they must fit into the cells the room's fixed objects leave free.
void CheckItemsFitRoom(const JsonReader& setReference, const LevelsSetData& set,
                       const RoomData& room, std::string_view roomId) {
    const Vector3Int roomSize = room.RoomSize();
    const std::vector<ItemWithSetName>& items = set.Items();
    // Each item takes at most a room's cells, yet a set may list any number of items.
    long long neededCells = 0;
    for (std::size_t id = 0; id < items.size(); ++id) {
        const ItemData& item = *items[id].ItemData;
        neededCells += CellCount(item);
        const Vector3Int size = item.GridSize();
        if (FitsRoom(size, roomSize) && FitsRoom(FlippedSize(size), roomSize)) continue;
        setReference.Error("item " + std::to_string(id) + " " +
                           ContentText::Quoted(item.ItemName()) + " (" + ContentText::Size(size) +
                           ") does not fit the " + ContentText::Size(roomSize) + " room " +
                           ContentText::Quoted(roomId) +
                           " both ways round; items turn between the walls");
    }
    int takenCells = 0;
    for (const InitialObject& object : room.InitialInvisibleObjects()) {
        takenCells += static_cast<int>(object.GridIndexes.size());
    }
    const long long freeCells = Volume(roomSize) - takenCells;
    if (neededCells > freeCells) {
        setReference.Error("the items need " + std::to_string(neededCells) + " cells but room " +
                           ContentText::Quoted(roomId) + " has only " + std::to_string(freeCells) +
                           " free");
    }
}

}  // namespace

ContentLoader::Result ContentLoader::Load(const std::filesystem::path& contentDir) {
    ContentLoader loader(contentDir);
    loader.Run();
    return std::move(loader._result);
}

void ContentLoader::Run() {
    std::error_code error;
    if (!std::filesystem::is_directory(_contentDir, error)) {
        _result.errors.push_back(JsonReader::FormatError(_contentDir.generic_string(), "",
                                                         "content directory not found"));
        return;
    }
    // Every file is listed before any is read, so that a reference to a file that exists but
    // failed is told apart from a reference to nothing.
    const std::vector<std::string> looks = ListFolder(kLooksFolder);
    const std::vector<std::string> items = ListFolder(kItemsFolder);
    const std::vector<std::string> levelSets = ListFolder(kLevelSetsFolder);
    const std::vector<std::string> rooms = ListFolder(kRoomsFolder);
    const std::vector<std::string> levels = ListFolder(kLevelsFolder);

    // WARNING: the order matters; each kind refers only to kinds loaded before it.
    if (auto materials = LoadFile(std::string(kMaterialsFile), &ContentLoader::ReadMaterials)) {
        _result.database.materials = *materials;
        _materialsLoaded = true;
    }
    LoadLooks(looks);
    LoadFolder(items, _result.database.items, &ContentLoader::ReadItem);
    LoadFolder(levelSets, _result.database.levelSets, &ContentLoader::ReadLevelSet);
    LoadFolder(rooms, _result.database.rooms, &ContentLoader::ReadRoom);
    LoadFolder(levels, _result.database.levels, &ContentLoader::ReadLevel);
    if (auto levelList = LoadFile(std::string(kLevelListFile), &ContentLoader::ReadLevelList)) {
        _result.database.levelList = std::move(levelList);
    }
    if (auto designs = LoadFile(std::string(kDesignsFile), &ContentLoader::ReadDesigns)) {
        _result.database.roomDesigns = std::move(designs);
    }
}

std::vector<std::string> ContentLoader::ListFolder(std::string_view folder) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(_contentDir / folder, error);
    if (error) {
        _result.errors.push_back(JsonReader::FormatError(folder, "", "folder not found"));
        return files;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().generic_string();
        // Hidden files are editors' and tools' own business.
        if (!entry.is_regular_file(error) || name.starts_with('.')) continue;
        const std::string file = std::string(folder) + "/" + name;
        if (entry.path().extension() == ".json") {
            files.push_back(file);
        } else {
            // Most likely a misspelt extension, which would drop the asset without a word.
            _result.errors.push_back(JsonReader::FormatError(
                file, "", "not a .json file; this folder holds assets only"));
        }
    }
    std::sort(files.begin(), files.end());
    _presentFiles.insert(files.begin(), files.end());
    return files;
}

std::optional<std::string> ContentLoader::FileId(const std::string& file) {
    std::string id = std::filesystem::path(file).stem().string();
    // References name assets by id, and ids are spelt one way only.
    if (engine::IsContentId(id)) return id;
    _result.errors.push_back(JsonReader::FormatError(
        file, "", "the file name " + ContentText::Quoted(id) + " is not a lowercase_snake id"));
    return std::nullopt;
}

template <class T>
void ContentLoader::LoadFolder(const std::vector<std::string>& files,
                               ContentDatabase::Table<T>& assets,
                               std::shared_ptr<const T> (ContentLoader::*read)(const JsonReader&)) {
    for (const std::string& file : files) {
        const std::optional<std::string> id = FileId(file);
        if (!id) continue;
        if (std::shared_ptr<const T> asset = LoadFile(file, read)) {
            assets.emplace(*id, std::move(asset));
        }
    }
}

template <class T>
std::shared_ptr<const T> ContentLoader::LoadFile(
    const std::string& file, std::shared_ptr<const T> (ContentLoader::*read)(const JsonReader&)) {
    const std::size_t errorsBefore = _result.errors.size();
    const std::optional<nlohmann::json> document =
        JsonReader::ParseFile(_contentDir / file, file, _result.errors);
    if (!document) return nullptr;
    return ReadDocument(file, *document, _result.errors.size() == errorsBefore, read);
}

template <class T>
std::shared_ptr<const T> ContentLoader::ReadDocument(
    const std::string& file, const nlohmann::json& document, bool parsedCleanly,
    std::shared_ptr<const T> (ContentLoader::*read)(const JsonReader&)) {
    const std::size_t errorsBefore = _result.errors.size();
    _fileRefersToBrokenAsset = false;
    std::shared_ptr<const T> asset = (this->*read)(JsonReader(document, file, _result.errors));
    if (!parsedCleanly || _result.errors.size() != errorsBefore || _fileRefersToBrokenAsset) {
        return nullptr;
    }
    return asset;
}

void ContentLoader::LoadLooks(const std::vector<std::string>& files) {
    struct Parsed {
        std::string file;
        std::string id;
        nlohmann::json document;
        bool clean{false};
    };
    std::vector<Parsed> derived;
    for (const std::string& file : files) {
        std::optional<std::string> id = FileId(file);
        if (!id) continue;
        const std::size_t errorsBefore = _result.errors.size();
        std::optional<nlohmann::json> document =
            JsonReader::ParseFile(_contentDir / file, file, _result.errors);
        if (!document) continue;
        const bool clean = _result.errors.size() == errorsBefore;
        if (document->is_object() && document->contains("extends")) {
            _derivedLooks.insert(*id);
            derived.push_back({file, std::move(*id), std::move(*document), clean});
        } else if (auto look = ReadDocument(file, *document, clean, &ContentLoader::ReadLook)) {
            _result.database.looks.emplace(std::move(*id), std::move(look));
        }
    }
    // Every look another can be made from is in by now.
    for (const Parsed& look : derived) {
        if (auto asset = ReadDocument(look.file, look.document, look.clean,
                                      &ContentLoader::ReadDerivedLook)) {
            _result.database.looks.emplace(look.id, std::move(asset));
        }
    }
}

template <class T>
std::shared_ptr<const T> ContentLoader::Resolve(const JsonReader& reference, std::string_view kind,
                                                std::string_view folder,
                                                const ContentDatabase::Table<T>& assets) {
    const std::optional<std::string> id = reference.As<std::string>();
    if (!id) return nullptr;
    if (const auto asset = assets.find(*id); asset != assets.end()) return asset->second;
    const std::string file = std::string(folder) + "/" + *id + ".json";
    if (_presentFiles.contains(file)) {
        _fileRefersToBrokenAsset = true;
    } else {
        reference.Error("unknown " + std::string(kind) + " " + ContentText::Quoted(*id) +
                        " (no file " + file + ")");
    }
    return nullptr;
}

std::shared_ptr<const ContentDatabase::Table<MaterialData>> ContentLoader::ReadMaterials(
    const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"materials"});
    const std::optional<JsonReader> field = root.Field("materials");
    if (!field) return nullptr;
    auto materials = std::make_shared<ContentDatabase::Table<MaterialData>>();
    for (const auto& [id, element] : field->Members()) {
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

std::shared_ptr<const Look> ContentLoader::ReadDerivedLook(const JsonReader& root) {
    root.ReportUnknownFields({"extends", "colors"});
    const JsonReader reference = *root.OptionalField("extends");
    std::shared_ptr<const Look> base;
    const std::optional<std::string> baseId = CheckAssetId(reference);
    // One step only, so that a look's shapes are always found in the file it names.
    if (baseId && _derivedLooks.contains(*baseId)) {
        reference.Error("look " + ContentText::Quoted(*baseId) +
                        " is made from another look itself; name the look it is made from");
    } else if (baseId) {
        base = Resolve(reference, "look", kLooksFolder, _result.database.looks);
    }
    const Look::Colors colors = ReadColors(root);
    if (!base) return nullptr;
    for (const auto& [name, color] : colors) {
        if (!base->NamedColors().contains(name)) {
            root.OptionalField("colors")->OptionalField(name)->Error(
                "look " + ContentText::Quoted(*baseId) + " has no colour " +
                ContentText::Quoted(name) + "; " + ColorNamesText(base->NamedColors()));
        }
    }
    return std::make_shared<const Look>(base->Recoloured(colors));
}

std::optional<RoomSurfaceMaterials> ContentLoader::ReadSurfaceMaterials(const JsonReader& look) {
    constexpr std::array<std::string_view, 5> keys{"floorMaterial", "leftWallMaterial",
                                                   "rightWallMaterial", "skirtingMaterial",
                                                   "windowMaterial"};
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

engine::MaterialId ContentLoader::ReadMaterialId(const JsonReader& object, std::string_view key,
                                                 bool painted) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return {};
    std::optional<std::string> id = CheckAssetId(*field);
    if (!id) return {};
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

std::optional<std::string> ContentLoader::ReadLookId(const JsonReader& object, std::string_view key,
                                                     bool forRoom) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    std::optional<std::string> id = CheckAssetId(*field);
    if (!id) return std::nullopt;
    const std::shared_ptr<const Look> look =
        Resolve(*field, "look", kLooksFolder, _result.database.looks);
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

std::vector<ItemsSet> ContentLoader::ReadItemsSets(const JsonReader& item) {
    std::vector<ItemsSet> sets;
    const std::optional<JsonReader> field = item.Field("itemsSets");
    if (!field) return sets;
    const std::vector<JsonReader> elements = field->Elements();
    if (field->Value().is_array() && elements.empty()) {
        field->Error("an item needs at least one set");
    }
    for (const JsonReader& element : elements) {
        if (!element.ExpectObject()) continue;
        element.ReportUnknownFields({"setName", "itemPrefab", "itemPreview"});
        ItemsSet set;
        set.SetName = ReadMatchedName(element, "setName").value_or("");
        set.ItemPrefab = ReadLookId(element, "itemPrefab", false).value_or("");
        set.ItemPreview = ReadOptionalAssetId(element, "itemPreview");
        // Sets are matched ignoring case, so a second set of the same name could never be chosen.
        const bool duplicate = std::any_of(sets.begin(), sets.end(), [&](const ItemsSet& earlier) {
            return !set.SetName.empty() &&
                   engine::NamesEqualIgnoringCase(earlier.SetName, set.SetName);
        });
        if (duplicate) {
            element.OptionalField("setName")->Error("duplicate set name " +
                                                    ContentText::Quoted(set.SetName) +
                                                    " (names are matched ignoring case)");
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

std::shared_ptr<const ItemData> ContentLoader::ReadItem(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"itemName", "gridSize", "canPlaceOptions", "positionNearRightWall",
                              "rotateDirectionForward", "holes", "flippedHoles", "itemsSets"});
    const std::optional<std::string> itemName = ReadName(root, "itemName");
    const std::optional<Vector3Int> gridSize = ReadSize(root, "gridSize");
    const std::optional<CanPlaceOptions> canPlaceOptions = ReadCanPlaceOptions(root);
    const bool positionNearRightWall = root.Get<bool>("positionNearRightWall", true);
    const bool rotateDirectionForward = root.Get<bool>("rotateDirectionForward", true);
    const std::size_t errorsBeforeHoles = _result.errors.size();
    std::vector<Vector3Int> holes = ReadHoles(root, "holes", gridSize, "");
    std::vector<Vector3Int> flippedHoles =
        ReadHoles(root, "flippedHoles",
                  gridSize ? std::optional(FlippedSize(*gridSize)) : std::nullopt, "flipped ");
    if (gridSize && _result.errors.size() == errorsBeforeHoles) {
        CheckHoleCounts(root, *gridSize, holes, flippedHoles);
    }
    std::vector<ItemsSet> itemsSets = ReadItemsSets(root);
    if (!itemName || !gridSize || !canPlaceOptions) return nullptr;
    return std::make_shared<const ItemData>(
        *itemName, *gridSize, *canPlaceOptions, positionNearRightWall, rotateDirectionForward,
        std::move(holes), std::move(flippedHoles), std::move(itemsSets));
}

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
    return std::make_shared<const LevelsSetData>(std::move(items), std::move(positions),
                                                 ReadOptionalAssetId(root, "levelSetIcon"),
                                                 ReadOptionalAssetId(root, "levelPreviewPrefab"));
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
            item.ItemPreview = ReadOptionalAssetId(element, "itemPreview");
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

std::shared_ptr<const RoomData> ContentLoader::ReadRoom(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"isSpecialRoom", "specialRoomBackgroundColor", "roomPrefab",
                              "cellSize", "roomSize", "initialInvisibleObjects"});
    const bool isSpecialRoom = root.Get<bool>("isSpecialRoom", false);
    // Only a special room shows its own background, so only there is the colour required.
    const engine::Color background =
        isSpecialRoom
            ? root.Get<engine::Color>("specialRoomBackgroundColor").value_or(engine::Color{})
            : root.Get<engine::Color>("specialRoomBackgroundColor", engine::Color{});
    const std::optional<std::string> roomPrefab = ReadLookId(root, "roomPrefab", true);
    const std::optional<float> cellSize = ContentLimits::ReadCellSize(root);
    const std::optional<Vector3Int> roomSize = ReadSize(root, "roomSize");
    std::vector<InitialObject> objects = ReadInitialObjects(root, roomSize);
    if (!roomPrefab || !cellSize || !roomSize) return nullptr;
    return std::make_shared<const RoomData>(isSpecialRoom, background, *roomPrefab, *cellSize,
                                            *roomSize, std::move(objects));
}

std::shared_ptr<const LevelData> ContentLoader::ReadLevel(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields(
        {"levelName", "reward", "lightRotation", "roomData", "dataSetOne", "breather"});
    auto level = std::make_shared<LevelData>();
    level->SetLevelName(ReadLevelName(root).value_or(""));
    level->SetReward(ReadAmount(root, "reward", level->Reward()));
    level->SetLightRotation(root.Get<engine::Vector3>("lightRotation", level->LightRotation()));
    level->SetBreather(root.Get<bool>("breather", false));
    // The phases read the level's room unconditionally, so it is required.
    const std::optional<JsonReader> roomReference = root.Field("roomData");
    if (roomReference) {
        level->SetRoomData(Resolve(*roomReference, "room", kRoomsFolder, _result.database.rooms));
    }
    const std::optional<JsonReader> setReference = root.Field("dataSetOne");
    if (setReference) {
        level->SetDataSetOne(
            Resolve(*setReference, "level set", kLevelSetsFolder, _result.database.levelSets));
    }
    if (level->RoomData() && level->DataSetOne()) {
        CheckItemsFitRoom(*setReference, *level->DataSetOne(), *level->RoomData(),
                          roomReference->Value().get_ref<const std::string&>());
    }
    return level;
}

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
        design.DesignName = ReadMatchedName(element, "designName").value_or("");
        design.Cost = ReadAmount(element, "cost", design.Cost);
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
                return !design.DesignName.empty() &&
                       engine::NamesEqualIgnoringCase(d.DesignName, design.DesignName);
            });
        if (duplicate) {
            element.OptionalField("designName")
                ->Error("duplicate design name " + ContentText::Quoted(design.DesignName) +
                        " (names are matched ignoring case)");
        }
        designs.push_back(std::move(design));
    }
    auto database = std::make_shared<const RoomDesignsData>(std::move(designs));
    if (field->Value().is_array() && !database->FindDesign(RoomDesignsData::DefaultDesignName)) {
        field->Error("no design named " + ContentText::Quoted(RoomDesignsData::DefaultDesignName) +
                     ", the unpainted look every room loads in");
    }
    return database;
}

}  // namespace game
