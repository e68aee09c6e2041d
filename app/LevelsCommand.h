#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/InGame/Solver/LevelGenerator.h"

// `nook levels generate`: furnishes a room from a theme's pieces and writes the first level whose
// measures land in the band, as levels/ID.json and levelsets/SET.json under the output folder.
struct GenerateOptions {
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
    std::string room;
    std::string theme;
    std::string id;
    // Empty: the level's id.
    std::string setId;
    // Empty: one of the theme's names, by the seed.
    std::string name;
    int reward{100};
    bool breather{false};
    std::uint64_t seed{1};
    int attempts{60};
    // Print every candidate measured to stderr.
    bool trace{false};
    game::MeasureTarget band;
};

// "LOW-HIGH" or "LOW" (no upper end), each a number of 0 or more; nothing when malformed.
[[nodiscard]] std::optional<game::MeasureRange> ParseMeasureRange(const std::string& text);
// Comma-separated mechanic names ("turn,hole"); nothing when a name is unknown.
[[nodiscard]] std::optional<unsigned> ParseMechanics(const std::string& text);
// The least the list asks of a level from this position on (decisions per careful play-out,
// needed mechanics), folded into the band.
void ApplyListPosition(int position, game::MeasureTarget& band);

// 0 when the files were written, 1 when no attempt landed in the band or they cannot be written,
// 2 for bad content or options (the reason on stderr).
[[nodiscard]] int RunLevelsGenerate(const GenerateOptions& options);
