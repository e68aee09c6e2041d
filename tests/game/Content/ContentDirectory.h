#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace game {

// A small, valid content pack in a fresh temporary directory, removed with the object. Tests
// overwrite or delete single files of it to make one fault at a time.
//
// The pack: the materials f, l, r (RoomSurface), s and w (Lit); the looks "box_plain" (one box)
// and "room_cube" and "room_hall" (rooms with those materials); item "box" (1x1x1, floor, set
// "Plain"); level set "one_box" with that box; rooms "cube" (2x2x2, used by level_a) and "hall"
// (3x3x3, used by level_b and level_c); the level list a, b, c; and the "Default" design alone.
class ContentDirectory {
public:
    ContentDirectory() {
        for (const auto& [file, text] : BaseFiles()) Write(file, text);
    }
    ~ContentDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ContentDirectory(const ContentDirectory&) = delete;
    ContentDirectory& operator=(const ContentDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

    // Writes `text` to the content-relative `file`, or deletes the file when there is no text.
    void Write(const std::string& file, const std::optional<std::string>& text) const {
        const std::filesystem::path path = _path / file;
        if (!text) {
            std::filesystem::remove(path);
            return;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << *text;
    }

    static const std::map<std::string, std::string>& BaseFiles() {
        static const std::map<std::string, std::string> files{
            {"materials.json", MaterialsFile("")},
            {"looks/box_plain.json", R"({"shapes": [{"kind": "Box", "size": [0.8, 0.8, 0.8]}]})"},
            {"looks/room_cube.json", RoomLookFile("")},
            {"looks/room_hall.json", RoomLookFile("")},
            {"items/box.json",
             R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
                 "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"},
            {"levelsets/one_box.json",
             R"({"items": [{"itemData": "box"}], "localPositionsOnStorage": [[0, 0, 0]]})"},
            {"rooms/cube.json",
             R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [2, 2, 2]})"},
            {"rooms/hall.json",
             R"({"roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [3, 3, 3]})"},
            {"levels/level_a.json",
             R"({"levelName": "A", "roomData": "cube", "dataSetOne": "one_box"})"},
            {"levels/level_b.json",
             R"({"levelName": "B", "roomData": "hall", "dataSetOne": "one_box"})"},
            {"levels/level_c.json",
             R"({"levelName": "C", "roomData": "hall", "dataSetOne": "one_box"})"},
            {"level_list.json", R"({"levels": ["level_a", "level_b", "level_c"]})"},
            {"designs.json", DesignsFile(R"("designName": "Default")")},
            {"scene.json", kSceneFile},
        };
        return files;
    }

    // designs.json with one design made of `fields` plus the five materials.
    static std::string DesignsFile(const std::string& fields) {
        return R"({"roomDesigns": [{)" + fields + "," + kMaterials + "}]}";
    }

    // materials.json with the five materials the base pack uses and `more` after them.
    static std::string MaterialsFile(const std::string& more) {
        return R"({"materials": {
            "f": {"shader": "RoomSurface", "baseColor": "#808080"},
            "l": {"shader": "RoomSurface", "baseColor": "#808080"},
            "r": {"shader": "RoomSurface", "baseColor": "#808080"},
            "s": {"shader": "Lit"},
            "w": {"shader": "Lit"})" +
               more + "}}";
    }

    // A room's look with the five materials and `shapes` (a JSON array's elements).
    static std::string RoomLookFile(const std::string& shapes) {
        return std::string("{") + kMaterials + R"(, "shapes": [)" + shapes + "]}";
    }

    // The shipped scene's layout.
    static constexpr const char* kSceneFile = R"({
        "camera": {"background": [0.96, 0.91, 0.84, 1], "nearClip": 0.1, "farClip": 100,
                   "blendSeconds": 0.8},
        "backdrop": {"distance": 80, "size": 32},
        "light": {"rotation": [50, 160, 0], "intensity": 0.9, "ambient": [0.45, 0.45, 0.5, 1]},
        "fog": {"start": 26, "end": 40},
        "town": {"sky": [0.8, 0.89, 0.96, 1], "housePosition": [0, 0, 0],
                 "lightRotation": [40, 200, 0], "houseLightIntensity": 1,
                 "roomLightIntensity": 0.9},
        "metaHouse": {"lightRotation": [35, 15, 0]}})";

    static constexpr const char* kMaterials =
        R"("floorMaterial": "f", "leftWallMaterial": "l", "rightWallMaterial": "r",
           "skirtingMaterial": "s", "windowMaterial": "w")";

private:
    static std::filesystem::path Make() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nook-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return {};
        return pattern;
    }

    std::filesystem::path _path{Make()};
};

}  // namespace game
