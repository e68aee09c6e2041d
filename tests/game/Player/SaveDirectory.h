/*
 * Gives a test its own temporary directory and plain byte access to the save file in it. Make
 * creates the directory while path is initialized, Options hands it to an application as its
 * persistent data path, and ReadSave and WriteSave go straight to save.bin without the
 * application. The destructor removes the whole tree.
 */
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace game {

// A data directory that outlives the applications of one test, so a test can relaunch on it;
// removed with the fixture.
struct SaveDirectory {
    std::filesystem::path path = Make();

    SaveDirectory() = default;
    ~SaveDirectory() {
        // With an error code, a failed removal is dropped instead of thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    SaveDirectory(const SaveDirectory&) = delete;
    SaveDirectory& operator=(const SaveDirectory&) = delete;

    [[nodiscard]] std::filesystem::path SaveFile() const { return path / "save.bin"; }

    [[nodiscard]] engine::Application::Options Options() const {
        engine::Application::Options options;
        options.persistentDataPath = path;
        return options;
    }

    [[nodiscard]] std::vector<std::uint8_t> ReadSave() const { return Read(SaveFile()); }

    [[nodiscard]] static std::vector<std::uint8_t> Read(const std::filesystem::path& file) {
        // A file that cannot be opened reads as an empty vector. These iterators take raw bytes
        // and skip no whitespace.
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    void WriteSave(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream stream(SaveFile(), std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
    }

private:
    static std::filesystem::path Make() {
        // mkdtemp overwrites the six X in place, so the pattern must be a writable string;
        // afterwards it holds the real path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nook-save-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return {};
        return pattern;
    }
};

// The record of a new save.
inline const std::vector<std::uint8_t> kNewSaveRecord = {
    0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x4D, 0x6F, 0x64, 0x65, 0x72, 0x6E,
    0x30, 0x31, 0x08, 0x4D, 0x6F, 0x64, 0x65, 0x72, 0x6E, 0x30, 0x32, 0x07, 0x4E,
    0x6F, 0x72, 0x73, 0x65, 0x30, 0x31, 0x00, 0x00, 0x00, 0x00};

}  // namespace game
