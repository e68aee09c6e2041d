/*
 * Checks that comfort choices survive the trip through comfort.json, that an unusable file gives
 * the defaults, and that the choices lead to the right turn delay and text scale. The file tests
 * work in a SaveDirectory made for them, so nothing left by one can reach another. Load reports
 * trouble through its error argument and still returns usable settings, while Save returns a value
 * that is true on failure.
 */
#include "game/Player/ComfortSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

using Delay = ComfortSettings::TurnDelay;

// The unnamed stream dies at the end of the statement, which flushes and closes the file, so a
// Load that follows sees the whole text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ComfortSettings, EveryChoiceSurvivesASaveAndALoad) {
    SaveDirectory folder;
    for (const ComfortSettings settings : {
             ComfortSettings{},
             ComfortSettings{true, false, Delay::Long},
             ComfortSettings{false, true, Delay::ButtonOnly},
             ComfortSettings{true, true, Delay::Normal},
         }) {
        // The three values in a case are reduceMotion, largerText and turnDelay. Each pass saves
        // over the file of the pass before, so this also covers replacing an existing file.
        ASSERT_FALSE(settings.Save(folder.path));
        std::string error;
        EXPECT_EQ(ComfortSettings::Load(folder.path, error), settings);
        EXPECT_EQ(error, "");
    }
    // Beside the save, which it leaves alone.
    EXPECT_TRUE(std::filesystem::exists(folder.path / "comfort.json"));
    EXPECT_FALSE(std::filesystem::exists(folder.SaveFile()));
}

TEST(ComfortSettings, AMissingFileGivesTheDefaultsQuietly) {
    SaveDirectory folder;
    std::string error;
    EXPECT_EQ(ComfortSettings::Load(folder.path, error), ComfortSettings{});
    EXPECT_EQ(error, "");
}

TEST(ComfortSettings, AnUnusableFileGivesTheDefaultsAndSaysWhy) {
    const struct {
        const char* text;
        const char* why;  // empty: read without complaint
        ComfortSettings expected;
    } cases[] = {
        {"not json", "not a JSON object", {}},
        {"[true]", "not a JSON object", {}},
        {"", "not a JSON object", {}},
        // A field of the wrong kind, or a value this game does not know, keeps its default.
        {R"({"reduceMotion": 1, "largerText": true, "turnDelay": "slowest"})",
         "",
         {false, true, Delay::Normal}},
        {R"({"turnDelay": "button", "other": 3})", "", {false, false, Delay::ButtonOnly}},
        {R"({"reduceMotion": true, "turnDelay": "long"})", "", {true, false, Delay::Long}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SaveDirectory folder;
        Write(folder.path / "comfort.json", c.text);
        std::string error;
        EXPECT_EQ(ComfortSettings::Load(folder.path, error), c.expected);
        // An empty `why` needs its own branch: find("") matches at position 0 of any text, so the
        // search below would pass whatever the error said.
        if (std::string(c.why).empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

TEST(ComfortSettings, AFileTooLargeOrNotAFileIsRefused) {
    SaveDirectory folder;
    // The text is valid JSON with largerText on, so getting plain defaults back shows the file was
    // refused for its size and not parsed.
    Write(folder.path / "comfort.json",
          R"({"largerText": true, "padding": ")" + std::string(8000, 'x') + "\"}");
    std::string error;
    EXPECT_EQ(ComfortSettings::Load(folder.path, error), ComfortSettings{});
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;

    std::filesystem::remove(folder.path / "comfort.json");
    std::filesystem::create_directory(folder.path / "comfort.json");
    // The check below only asks for some error, so text left from the first Load would satisfy it.
    error.clear();
    EXPECT_EQ(ComfortSettings::Load(folder.path, error), ComfortSettings{});
    EXPECT_NE(error, "");
    // Nor can it be written over.
    EXPECT_TRUE((ComfortSettings{true, true, Delay::Long}.Save(folder.path)));
}

TEST(ComfortSettings, TheTurnDelayLengthensOrLeavesOnlyTheButton) {
    // Long doubles the delay, 0.5 s to 1.0 s, and ButtonOnly gives infinity, which no elapsed time
    // can reach. Exact comparison works because 0.5, 1.0 and 1.25 have exact float values.
    EXPECT_EQ((ComfortSettings{false, false, Delay::Normal}.TurnSeconds(0.5f)), 0.5f);
    EXPECT_EQ((ComfortSettings{false, false, Delay::Long}.TurnSeconds(0.5f)), 1.0f);
    EXPECT_TRUE(std::isinf(ComfortSettings{false, false, Delay::ButtonOnly}.TurnSeconds(0.5f)));
    EXPECT_EQ(ComfortSettings{}.TextScale(), 1.0f);
    EXPECT_EQ((ComfortSettings{false, true, Delay::Normal}.TextScale()), 1.25f);
}

}  // namespace
}  // namespace game
