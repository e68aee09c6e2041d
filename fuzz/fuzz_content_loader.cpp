// One file of a small valid content pack replaced by arbitrary text, then the whole pack checked
// as `nook check` does. The first byte picks the file, the rest is its text. Loading must never
// crash, and every problem must come out as one "file: /pointer: message" line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/Content/ContentLoader.h"
#include "game/Content/MetaHouseContent.h"
#include "tests/game/Content/ContentDirectory.h"

namespace {

struct Pack {
    Pack() {
        std::string decorations;
        for (int level = 1; level <= game::MetaHouseContent::kMaxMinLevel; ++level) {
            if (level > 1) decorations += ", ";
            decorations += R"({"look": "box_plain", "position": [0, 0, 0], "minLevel": )" +
                           std::to_string(level) + "}";
        }
        files = game::ContentDirectory::BaseFiles();
        files["meta/house.json"] = R"({"rooms": ["den"]})";
        files["meta/rooms/den.json"] =
            R"({"designName": "Default", "cellSize": 0.5, "roomSize": [4, 3, 4],)"
            R"( "decorations": [)" +
            decorations + "]}";
        for (const auto& [file, text] : files) {
            content.Write(file, text);
            names.push_back(file);
        }
        // A base that is broken already would hide every finding behind its own errors.
        if (!Check().empty()) {
            std::fputs("fuzz_content_loader: the base pack does not pass the checker\n", stderr);
            std::abort();
        }
    }

    [[nodiscard]] std::vector<std::string> Check() const {
        game::ContentLoader::Result result = game::ContentLoader::Load(content.Path());
        for (std::string& error : game::MetaHouseContent::Check(content.Path(), result.database))
            result.errors.push_back(std::move(error));
        return result.errors;
    }

    game::ContentDirectory content;
    std::map<std::string, std::string> files;
    std::vector<std::string> names;
};

bool IsErrorLine(const std::string& line) {
    if (line.find(": /") == std::string::npos) return false;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Pack pack;
    if (size == 0) return 0;
    const std::string& file = pack.names[data[0] % pack.names.size()];
    pack.content.Write(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    for (const std::string& line : pack.Check()) {
        if (!IsErrorLine(line)) {
            std::fprintf(stderr, "not a \"file: /pointer: message\" line: %s\n", line.c_str());
            std::abort();
        }
    }
    pack.content.Write(file, pack.files.at(file));
    return 0;
}
