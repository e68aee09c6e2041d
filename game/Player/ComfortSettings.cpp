/*
 * Holds the comfort choices in force and moves them to and from a small JSON file. Load starts
 * from the defaults and overwrites each field for which the file has a usable value; it returns
 * the result and leaves Current as it was.
 */
#include "game/Player/ComfortSettings.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <span>

#include "engine/base/GuardedFile.h"
#include "game/Player/SaveFileWriter.h"

namespace game {
namespace {

// Far more than the few fields need; a bigger file is not ours.
constexpr std::size_t kMaxBytes = 4096;

// These names are part of the file format, since Load compares the stored text with them. After a
// rename, files holding the old name would fall back to Normal.
const char* TurnDelayName(ComfortSettings::TurnDelay delay) {
    switch (delay) {
        case ComfortSettings::TurnDelay::Normal:
            return "normal";
        case ComfortSettings::TurnDelay::Long:
            return "long";
        case ComfortSettings::TurnDelay::ButtonOnly:
            return "button";
    }
    return "normal";
}

}  // namespace

ComfortSettings& ComfortSettings::Current() {
    static ComfortSettings current;
    return current;
}

// With Long, 1.5 seconds become 3. ButtonOnly gives infinity, which no elapsed time reaches.
float ComfortSettings::TurnSeconds(float seconds) const noexcept {
    switch (turnDelay) {
        case TurnDelay::Normal:
            return seconds;
        case TurnDelay::Long:
            return seconds * kLongTurnFactor;
        case TurnDelay::ButtonOnly:
            return std::numeric_limits<float>::infinity();
    }
    return seconds;
}

ComfortSettings ComfortSettings::Load(const std::filesystem::path& folder, std::string& error) {
    ComfortSettings settings;
    const std::filesystem::path file = folder / kFileName;
    const engine::GuardedFile::Result read = engine::GuardedFile::Read(file, kMaxBytes);
    if (read.outcome == engine::GuardedFile::Outcome::Missing) return settings;
    if (read.outcome == engine::GuardedFile::Outcome::Failed) {
        // `error` is written only on failure and not cleared on success, so a caller that tests it
        // must pass in an empty string.
        error = file.string() + ": " + read.error;
        return settings;
    }
    if (read.tooLarge) {
        error = file.string() + ": larger than " + engine::GuardedFile::DescribeSize(kMaxBytes);
        return settings;
    }
    // The last argument turns parse exceptions off. Broken text then gives a discarded value,
    // which is no object and ends in the branch below.
    const nlohmann::json document = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!document.is_object()) {
        error = file.string() + ": not a JSON object";
        return settings;
    }
    if (const auto it = document.find("reduceMotion"); it != document.end() && it->is_boolean())
        settings.reduceMotion = it->get<bool>();
    if (const auto it = document.find("largerText"); it != document.end() && it->is_boolean())
        settings.largerText = it->get<bool>();
    if (const auto it = document.find("turnDelay"); it != document.end() && it->is_string()) {
        for (const TurnDelay delay : {TurnDelay::Normal, TurnDelay::Long, TurnDelay::ButtonOnly}) {
            if (it->get<std::string>() == TurnDelayName(delay)) settings.turnDelay = delay;
        }
    }
    return settings;
}

std::error_code ComfortSettings::Save(const std::filesystem::path& folder) const {
    const nlohmann::json document = {
        {"reduceMotion", reduceMotion},
        {"largerText", largerText},
        {"turnDelay", TurnDelayName(turnDelay)},
    };
    const std::string text = document.dump(2) + "\n";
    // The span only views `text`, which has to live until Replace returns.
    return SaveFileWriter::Replace(
        folder / kFileName,
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace game
