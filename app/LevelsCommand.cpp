/*
 * Turns a theme, a room and a band of wanted measures into a level and the item set it uses,
 * written as two JSON files. The theme's pieces become a pool, the generator returns indexes into
 * that pool, and these are turned back into item ids and variants for the files. Nothing is
 * written until a level was found and its items fit on the storage platform. One random engine
 * seeded from the options makes the choices of looks after that, so the order of its draws
 * matters. The parsers give the caller its band from text.
 */
#include "app/LevelsCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "app/LevelCheck.h"
#include "app/LevelThemes.h"
#include "game/Content/ContentLoader.h"
#include "game/Content/ContentText.h"
#include "game/InGame/Solver/LevelListRules.h"
#include "game/InGame/Solver/LevelVerdict.h"
#include "game/InGame/Solver/Mechanic.h"
#include "game/InGame/Storage/StorageLayout.h"

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Number(float value) {
    // "-0" reads as a slip in a file.
    return game::ContentText::Number(value == 0.0f ? 0.0f : value);
}

// Joins the names of the set bits with "+", in the order of kMechanics; no bits at all gives
// "none".
std::string MechanicNames(unsigned bits) {
    std::string text;
    for (const game::Mechanic mechanic : game::kMechanics) {
        if ((bits & game::Bit(mechanic)) == 0) continue;
        if (!text.empty()) text += "+";
        text += game::NameOf(mechanic);
    }
    return text.empty() ? "none" : text;
}

// The variant of an item that suits the palette: the first of the palette's names the item has,
// else one picked by the seed (a painting's subject, a plant's kind).
std::string SetNameFor(const game::ItemData& item, const std::vector<std::string_view>& palette,
                       std::mt19937_64& random) {
    const std::vector<game::ItemsSet>& sets = item.ItemsSets();
    // The palette is the outer loop, so its order decides and not the item's. With the palette
    // oak, pine and an item listing pine, then oak, the result is oak.
    for (const std::string_view wanted : palette) {
        for (const game::ItemsSet& set : sets) {
            if (set.SetName == wanted) return set.SetName;
        }
    }
    if (sets.empty()) return "";
    // Draws a number only when no palette name matched. Changing a palette can therefore shift the
    // later draws, and with them other variants and the light.
    return sets[std::uniform_int_distribution<std::size_t>(0, sets.size() - 1)(random)].SetName;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    // The error is not looked at here: if the directory could not be made, opening the file fails
    // and is reported below.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, because buffered text may reach the disk only now and a full volume
    // shows up as a failed close.
    file.close();
    if (!file) {
        std::cerr << "cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

}  // namespace

// "1.5-3" gives both ends, and "2" sets only the low end, leaving the high one at its default.
// "3-1" is refused, and so is "2-", whose second half is empty. A leading minus is read as the
// dash, so "-2" has an empty low end and is refused too.
std::optional<game::MeasureRange> ParseMeasureRange(const std::string& text) {
    const auto number = [](const std::string& part) -> std::optional<double> {
        if (part.empty()) return std::nullopt;
        std::istringstream in(part);
        double value = 0.0;
        // Reaching the end of the text means the whole part was a number: "2x" and "2 " both stop
        // early and are refused.
        if (!(in >> value) || !in.eof() || !std::isfinite(value) || value < 0.0) return {};
        return value;
    };
    game::MeasureRange range;
    const std::size_t dash = text.find('-');
    // Without a dash the position is npos, and substr then takes the whole text.
    const auto low = number(text.substr(0, dash));
    if (!low) return std::nullopt;
    range.low = *low;
    if (dash != std::string::npos) {
        const auto high = number(text.substr(dash + 1));
        if (!high || *high < *low) return std::nullopt;
        range.high = *high;
    }
    return range;
}

// One unknown name refuses the whole list. A name given twice sets the same bit again, and an
// empty text gives no bits, which is a valid answer and not a failure.
std::optional<unsigned> ParseMechanics(const std::string& text) {
    unsigned bits = 0;
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        const auto found = std::find_if(game::kMechanics.begin(), game::kMechanics.end(),
                                        [&](game::Mechanic m) { return game::NameOf(m) == name; });
        if (found == game::kMechanics.end()) return std::nullopt;
        bits |= game::Bit(*found);
    }
    return bits;
}

// Later places in the list ask for more. Place 30 raises the low end of decisions to 1.5 and the
// needed mechanics to 2, while place 5 raises neither. The larger value is kept, so a stricter
// band from the caller is not loosened.
void ApplyListPosition(int position, game::MeasureTarget& band) {
    const double decisions = position >= 41   ? 2.0
                             : position >= 21 ? 1.5
                             : position >= 6  ? 1.0
                                              : 0.0;
    band.decisions.low = std::max(band.decisions.low, decisions);
    band.minNeeded = std::max(band.minNeeded, position >= 30 ? 2 : 0);
}

// Returns 2 when the request names something that does not exist, and 1 when it was understood but
// no level came of it or a file could not be written.
int RunLevelsGenerate(const GenerateOptions& options) {
    const LevelTheme* theme = LevelTheme::Find(options.theme);
    if (theme == nullptr) {
        std::cerr << "no theme " << game::ContentText::Quoted(options.theme) << "; there are";
        for (const LevelTheme& each : LevelTheme::All()) std::cerr << ' ' << each.name;
        std::cerr << '\n';
        return 2;
    }
    game::ContentLoader::Result content = game::ContentLoader::Load(options.contentDir);
    const auto room = content.database.rooms.find(options.room);
    if (room == content.database.rooms.end()) {
        std::cerr << "no room " << game::ContentText::Quoted(options.room) << " in "
                  << options.contentDir.generic_string() << '\n';
        return 2;
    }
    // The items must load; problems elsewhere (a level being reworked) do not stop the tool.
    if (!content.errors.empty()) {
        std::cerr << "note: " << content.errors.size()
                  << " problems in the content (nook check lists them)\n";
    }
    std::vector<game::LevelGenerator::Piece> pool;
    // Runs parallel to pool: a piece is added to both or to neither, so an index from the
    // generator finds both the item and its id.
    std::vector<std::string> pieceIds;
    for (const LevelTheme::Piece& piece : theme->pieces) {
        const auto item = content.database.items.find(piece.item);
        if (item == content.database.items.end()) {
            std::cerr << "theme " << theme->name << " names item " << piece.item
                      << ", which the content does not have\n";
            return 2;
        }
        // Every item must fit the room both ways round.
        const engine::Vector3Int size = item->second->GridSize();
        const engine::Vector3Int roomSize = room->second->RoomSize();
        // Compares the item's longer side with the room's shorter one. In a room 6 by 4, an item 5
        // by 1 is left out although it would fit one way round. A piece that is too large is
        // passed over quietly; the theme may serve bigger rooms.
        if (std::max(size.x, size.z) > std::min(roomSize.x, roomSize.z) || size.y > roomSize.y)
            continue;
        pool.push_back({item->second.get(), piece.copies});
        pieceIds.emplace_back(piece.item);
    }

    game::LevelGenerator::Options generator;
    generator.band = options.band;
    generator.seed = options.seed;
    generator.attempts = options.attempts;
    // The play-out count and the seed made from the id are the ones LevelCheck uses for its
    // measures, so the band is judged under the same settings as the later check.
    generator.playOuts = LevelCheck::kCarefulPlayOuts;
    generator.measureSeed = game::LevelVerdict::SeedOf(options.id);
    if (options.trace) {
        generator.onMeasured = [](const game::LevelGenerator::Level& candidate) {
            const game::LevelMeasures& m = candidate.measures;
            std::cerr << "attempt " << candidate.attempt << ", " << candidate.pieces.size()
                      << " items, filling " << Fixed(candidate.fill.floor * 100.0, 0)
                      << "% of the floor and " << Fixed(candidate.fill.wall * 100.0, 0)
                      << "% of the walls: decisions " << Fixed(m.decisions, 2) << ", stuck "
                      << Fixed(m.carefulStuckRate * 100.0, 1) << "%, doom "
                      << Fixed(m.firstDropDoom * 100.0, 1) << "%, needs " << MechanicNames(m.needs)
                      << ", difficulty " << Fixed(m.Difficulty(), 2) << '\n';
        };
    }
    const game::RoomData& roomData = *room->second;
    const std::optional<game::LevelGenerator::Level> level = game::LevelGenerator::Generate(
        roomData.RoomSize(), roomData.InitialInvisibleObjects(), pool, generator);
    if (!level) {
        std::cerr << "no level in the band for " << options.room << " after " << options.attempts
                  << " attempts; widen the band, change the seed or the theme\n";
        return 1;
    }

    // Separate from the generator's own use of the seed. The draws come in a fixed order: palette,
    // name, variants, tilt, turn. A new draw put in early changes all that follow for the same
    // seed.
    std::mt19937_64 random(options.seed);
    // The theme must have at least one palette, because size() - 1 would wrap round on an empty
    // list. The level names below need the same when no name is given.
    const auto& palette = theme->palettes[std::uniform_int_distribution<std::size_t>(
        0, theme->palettes.size() - 1)(random)];
    const std::string name =
        !options.name.empty()
            ? options.name
            : std::string(theme->levelNames[std::uniform_int_distribution<std::size_t>(
                  0, theme->levelNames.size() - 1)(random)]);
    // One size per placed piece, copies included, in the order of level->pieces. The positions
    // that come back are written in that order, next to the items they belong to.
    std::vector<engine::Vector3Int> sizes;
    for (const int piece : level->pieces) {
        sizes.push_back(pool[static_cast<std::size_t>(piece)].item->GridSize());
    }
    const auto storage = game::StorageLayout::Arrange(sizes, roomData.CellSize());
    if (!storage) {
        std::cerr << "the " << sizes.size() << " items do not fit on the storage platform of "
                  << options.room << "; ask for fewer items\n";
        return 1;
    }
    // Copies of an item share its variant.
    std::map<int, std::string> setNames;
    std::ostringstream set;
    set << "{\n  \"items\": [\n";
    for (std::size_t i = 0; i < level->pieces.size(); ++i) {
        const int piece = level->pieces[i];
        // Keyed by the index into the pool, so the second copy of a chair finds the first one's
        // variant and draws no number.
        if (!setNames.contains(piece)) {
            setNames[piece] =
                SetNameFor(*pool[static_cast<std::size_t>(piece)].item, palette, random);
        }
        set << "    {\"itemData\": \"" << pieceIds[static_cast<std::size_t>(piece)]
            << "\", \"setName\": \"" << setNames[piece] << "\"}"
            << (i + 1 < level->pieces.size() ? ",\n" : "\n");
    }
    set << "  ],\n  \"localPositionsOnStorage\": [";
    for (std::size_t i = 0; i < storage->size(); ++i) {
        const engine::Vector3 p = (*storage)[i];
        set << (i > 0 ? ", " : "") << '[' << Number(p.x) << ", 0, " << Number(p.z) << ']';
    }
    set << "]\n}\n";

    // The set shares the level's id unless it is given its own; the two files lie in different
    // folders, so equal names do not clash.
    const std::string setId = options.setId.empty() ? options.id : options.setId;
    std::uniform_int_distribution<int> tilt(45, 56);
    std::uniform_int_distribution<int> turn(145, 162);
    std::ostringstream file;
    file << "{\n  \"levelName\": \"" << name << "\",\n  \"reward\": " << options.reward
         << ",\n  \"lightRotation\": [" << tilt(random) << ", " << turn(random) << ", 0],\n"
         << "  \"roomData\": \"" << options.room << "\",\n  \"dataSetOne\": \"" << setId << "\""
         << (options.breather ? ",\n  \"breather\": true" : "") << "\n}\n";
    // The set goes first and a failure stops the second write, so a new level file is not left
    // naming a set that could not be written.
    if (!WriteFile(options.outDir / "levelsets" / (setId + ".json"), set.str()) ||
        !WriteFile(options.outDir / "levels" / (options.id + ".json"), file.str())) {
        return 1;
    }

    const game::LevelMeasures& m = level->measures;
    std::cout << options.id << " \"" << name << "\" in " << options.room << " (" << theme->name
              << ", seed " << options.seed << ", attempt " << level->attempt
              << "): " << level->pieces.size() << " items; decisions " << Fixed(m.decisions, 2)
              << ", careful stuck " << Fixed(m.carefulStuckRate * 100.0, 1) << "%, first-drop doom "
              << Fixed(m.firstDropDoom * 100.0, 1) << "%, solutions 10^"
              << Fixed(m.log10Solutions, 1) << ", needs " << MechanicNames(m.needs)
              << ", difficulty " << Fixed(m.Difficulty(), 2) << '\n';
    // The number shown is the item's place in the set file, counted from 0, and the name in
    // brackets is the variant chosen for it.
    for (std::size_t i = 0; i < level->pieces.size(); ++i) {
        std::cout << "  " << i << ' ' << pieceIds[static_cast<std::size_t>(level->pieces[i])]
                  << " (" << setNames[level->pieces[i]] << ")\n";
    }
    return 0;
}
