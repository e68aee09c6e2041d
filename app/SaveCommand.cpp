/*
 * Prints or replaces the save file in a data directory. Showing goes straight to the file through
 * the reader and the decoder, without an application or the PlayerData instance, so that looking
 * changes nothing. Resetting does the opposite: it sets up an application on the directory,
 * fetches the instance and lets it write a new save. Both return the process exit code and put
 * their reasons on stderr.
 */
#include "app/SaveCommand.h"

#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"
#include "game/Player/SaveFileReader.h"

namespace {

const char* YesNo(bool value) {
    return value ? "true" : "false";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        text += names[i];
    }
    return text;
}

// An empty value prints as "Name:" with no trailing space, as happens for a save with no unlocked
// designs.
void PrintField(const char* name, const std::string& value) {
    std::cout << name << ':' << (value.empty() ? "" : " ") << value << '\n';
}

// The game keeps a save it could not use beside the new one; the player should know it is there.
void MentionKeptBadFile(const std::filesystem::path& file) {
    const std::filesystem::path kept = game::PlayerData::BadFileOf(file);
    std::error_code ignored;
    // symlink_status does not follow links, so a kept file that is a dangling link is still
    // mentioned. The error code overload keeps a failed lookup from throwing over a mere note.
    if (!std::filesystem::exists(std::filesystem::symlink_status(kept, ignored))) return;
    std::cerr << "note: an earlier save that could not be read is kept as " << kept.string()
              << '\n';
}

// Returns 1 only for a missing file; a file that is there but cannot be read or decoded gives 2.
// Values are printed only after the whole record has been decoded, so a bad save leaves stdout
// empty.
int ShowSave(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    // Read here rather than through PlayerData::Instance(), which would replace a bad file.
    const game::SaveFileReader::Result read =
        game::SaveFileReader::Read(file, game::PlayerData::kMaxRecordBytes);
    switch (read.outcome) {
        case game::SaveFileReader::Outcome::Missing:
            std::cerr << "no save file in " << dataDir.string() << '\n';
            return 1;
        case game::SaveFileReader::Outcome::Failed:
            std::cerr << "cannot read " << file.string() << ": " << read.error << '\n';
            return 2;
        case game::SaveFileReader::Outcome::Read:
            break;
    }
    const std::optional<game::PlayerData> save = game::PlayerData::ProcessPlayerData(read.bytes);
    if (!save) {
        std::cerr << file.string() << " is not a valid save (corrupt, cut short or another version)"
                  << '\n';
        return 2;
    }
    PrintField("VibrationOn", YesNo(save->VibrationOn));
    PrintField("SoundOn", YesNo(save->SoundOn));
    PrintField("LastDesignName", save->LastDesignName);
    PrintField("CurrentLevelIndex", std::to_string(save->CurrentLevelIndex));
    PrintField("Coins", std::to_string(save->Coins));
    PrintField("UnlockedDesigns", Joined(save->UnlockedDesigns));
    PrintField("TutorialCompleted", YesNo(save->TutorialCompleted));
    PrintField("PrivacyAndTermsAccepted", YesNo(save->PrivacyAndTermsAccepted));
    PrintField("Rated", YesNo(save->Rated));
    std::cout.flush();
    return 0;
}

}  // namespace

int RunSaveShow(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "save.bin";
    // The result is held while the note is printed, so the note comes last and does not alter the
    // exit code.
    const int result = ShowSave(dataDir, file);
    MentionKeptBadFile(file);
    return result;
}

int RunSaveReset(const std::filesystem::path& dataDir) {
    // Kept to report why a write failed even when the log is off the console.
    engine::LogCapture log;
    // The application has to exist, with its data path set, before PlayerData::Instance() is
    // called, because that path is what leads the instance to this directory.
    engine::Application::Options options;
    options.persistentDataPath = dataDir;
    engine::Application application(std::move(options));
    game::PlayerData& playerData = game::PlayerData::Instance();
    // Loading may already have failed to write; only the reset's own failure is reported.
    log.Clear();
    if (!playerData.NewSave()) {
        std::cerr << "cannot write a new save to " << playerData.SaveFile.string() << '\n';
        // Only Error lines captured since the Clear above are repeated, so the user sees the cause
        // without the rest of the log.
        for (const engine::LogLine& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) std::cerr << line.message << '\n';
        }
        return 1;
    }
    std::cout << "new save written to " << playerData.SaveFile.string() << std::endl;
    return 0;
}
