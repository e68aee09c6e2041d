/*
 * Prints the player's save for `show` and replaces it for `reset`. Showing reads and decodes the
 * bytes directly, prints one field after another, then lists the saves kept aside, so it needs
 * neither an Application nor the data directory's lock. Resetting goes through the game's own
 * PlayerData, in a fixed order: create the directory, lock it, build an Application on it, then
 * write. Both hand back the process exit code, with failures on stderr and results on stdout.
 */
#include "app/SaveCommand.h"

#include "app/DataDirectory.h"

#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/GuardedFile.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"

namespace {

// Gives the words true and false, whatever the name suggests; they are part of the printed save
// format.
const char* YesNo(bool value) {
    return value ? "true" : "false";
}

// Two names "a" and "b" give "a, b". An empty list gives an empty string, which PrintField then
// prints as the bare field name.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        text += names[i];
    }
    return text;
}

// An empty value gets no space after the colon, so an empty LastDesignName prints as
// "LastDesignName:" with nothing trailing.
void PrintField(const char* name, const std::string& value) {
    std::cout << name << ':' << (value.empty() ? "" : " ") << value << '\n';
}

// Every save the game could not use is kept beside the new one; the player should know what
// each one holds.
void ListKeptBadFiles(const std::filesystem::path& file) {
    for (const std::filesystem::path& kept : game::PlayerData::KeptBadFilesOf(file)) {
        const engine::GuardedFile::Result read =
            engine::GuardedFile::Read(kept, game::PlayerData::kMaxRecordBytes);
        const auto progress = read.outcome == engine::GuardedFile::Outcome::Read
                                  ? game::PlayerData::PeekProgress(read.bytes)
                                  : std::nullopt;
        // This text stays when the bytes were read but PeekProgress found no progress in them. A
        // progress pair of 12 and 340 replaces it with "level 12, 340 coins".
        std::string held = "cannot be decoded";
        if (read.outcome == engine::GuardedFile::Outcome::Failed) {
            held = "cannot be read: " + read.error;
        } else if (progress) {
            held = "level " + std::to_string(progress->first) + ", " +
                   std::to_string(progress->second) + " coins";
        }
        std::cout << "KeptSave: " << kept.string() << " (" << held << ")\n";
    }
    std::cout.flush();
}

// Fields are printed only once both the read and the decoding have succeeded, so a failure leaves
// no partial listing on stdout.
int ShowSave(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    // Read here rather than through PlayerData::Instance(), which would replace a bad file.
    const engine::GuardedFile::Result read =
        engine::GuardedFile::Read(file, game::PlayerData::kMaxRecordBytes);
    switch (read.outcome) {
        case engine::GuardedFile::Outcome::Missing:
            std::cerr << "no save file in " << dataDir.string() << '\n';
            return 1;
        case engine::GuardedFile::Outcome::Failed:
            std::cerr << "cannot read " << file.string() << ": " << read.error << '\n';
            return 2;
        case engine::GuardedFile::Outcome::Read:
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
    // The result is held back so that the kept saves are listed even when the current save is
    // missing or bad; the listing does not change the exit code.
    const int result = ShowSave(dataDir, file);
    ListKeptBadFiles(file);
    return result;
}

int RunSaveReset(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    // Passing an error code keeps a failure from throwing; whether the command goes on is decided
    // by the lock below.
    std::filesystem::create_directories(dataDir, ignored);
    std::string problem;
    // Taken before anything loads or writes the save, and held until the function returns. Locals
    // are destroyed in reverse order, so the application is gone before the lock is released.
    const std::optional<engine::FolderLock> lock = LockDataDirectory(dataDir, problem);
    if (!lock) {
        std::cerr << problem << '\n';
        return 1;
    }
    // Kept to report why a write failed even when the log is off the console.
    engine::LogCapture log;
    engine::Application::Options options;
    options.persistentDataPath = dataDir;
    engine::Application application(std::move(options));
    game::PlayerData& playerData = game::PlayerData::Instance();
    // A save that cannot be read now is kept aside, not replaced.
    if (!playerData.ReadProblem().empty()) playerData.StartOver();
    // Loading may already have failed to write; only the reset's own failure is reported.
    log.Clear();
    if (!playerData.NewSave()) {
        std::cerr << "cannot write a new save to " << playerData.SaveFile.string() << '\n';
        // Error lines alone are passed on, as they carry the reason for the failed write.
        for (const engine::LogLine& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) std::cerr << line.message << '\n';
        }
        return 1;
    }
    std::cout << "new save written to " << playerData.SaveFile.string() << std::endl;
    return 0;
}
