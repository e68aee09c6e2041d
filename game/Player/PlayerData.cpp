/*
 * Holds the player's progress and keeps it in one binary record on disk. Create makes the
 * application's instance and calls Read, which applies a valid record, starts a new save when
 * there is no file, or has Discard move a damaged one aside. Wins, rewards and unlocks change the
 * fields first and then call Save. Two texts, _readProblem and _savingOff, block Save while either
 * is set. GetBinaryData, ProcessPlayerData and PeekProgress must agree on the order of the fields.
 */
#include "game/Player/PlayerData.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

#include "engine/base/GuardedFile.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/FaultReport.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Player/SaveFileWriter.h"

namespace game {
namespace {

constexpr int kSaveAttempts = 3;

// Puts the lowest byte first whatever the machine's own order: 258 is 0x0102 and becomes 02 01 00
// 00. The unsigned cast keeps the bits of a negative value, which ReadInt32 turns back.
void WriteInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void WriteBool(std::vector<std::uint8_t>& out, bool value) {
    out.push_back(value ? 1 : 0);
}

// The byte length as 7-bit groups, least significant first, then the UTF-8 bytes.
void WriteString(std::vector<std::uint8_t>& out, const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The top bit of a byte says that another group follows. A length of 300 goes out as AC (its
    // low seven bits, 44, plus 0x80) and then 02, since 300 >> 7 is 2. An empty string is the
    // single byte 0.
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

// Reads the record's fields front to back. The first read past the end, or of an impossible
// length, marks the reader failed; later reads then return empty values.
class RecordReader {
public:
    // The reader only views the bytes, so their buffer must outlive it.
    explicit RecordReader(std::span<const std::uint8_t> data) : _data(data) {}

    // A failure sticks, so a caller may read several fields and ask once at the end.
    [[nodiscard]] bool Ok() const noexcept { return !_failed; }
    [[nodiscard]] std::size_t Remaining() const noexcept { return _failed ? 0 : _data.size(); }

    std::int32_t ReadInt32() {
        if (!Has(4)) return 0;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(_data[i]) << (8 * i);
        _data = _data.subspan(4);
        return static_cast<std::int32_t>(bits);
    }

    bool ReadBool() {
        if (!Has(1)) return false;
        const bool value = _data[0] != 0;
        _data = _data.subspan(1);
        return value;
    }

    std::string ReadString() {
        const std::optional<std::uint32_t> length = ReadLength();
        // The length is checked against the bytes left before the string is made, so a damaged
        // length cannot cause a huge allocation.
        if (!length || !Has(*length)) return {};
        std::string text(_data.begin(), _data.begin() + *length);
        _data = _data.subspan(*length);
        return text;
    }

private:
    // Tests and marks in one step. Each read calls it before touching _data, which keeps the
    // indexing in range.
    bool Has(std::size_t count) {
        if (_failed || _data.size() < count) _failed = true;
        return !_failed;
    }

    std::optional<std::uint32_t> ReadLength() {
        std::uint32_t value = 0;
        // The shifts are 0, 7, 14, 21 and 28, so at most five groups are read. AC 02 gives 44 + (2
        // << 7) = 300.
        for (int shift = 0; shift < 32; shift += 7) {
            if (!Has(1)) return std::nullopt;
            const std::uint8_t byte = _data[0];
            _data = _data.subspan(1);
            // The fifth group holds only the top four bits of a 32-bit length.
            if (shift == 28 && byte > 0x0F) break;
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        // Reached through a fifth group above 0x0F, which includes one that announces a sixth.
        _failed = true;
        return std::nullopt;
    }

    std::span<const std::uint8_t> _data;
    bool _failed{false};
};

// Counts only grow to the largest value a record holds; an edited save near it must not wrap.
std::int32_t SaturatingAdd(std::int32_t value, std::int32_t amount) {
    // Two 32-bit values cannot overflow a 64-bit sum: 2147483640 + 100 gives 2147483740, which is
    // then clamped to 2147483647.
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

PlayerData& PlayerData::Instance() {
    Create();
    return *engine::Application::Current().Statics<InstanceSlot>().instance;
}

void PlayerData::Create() {
    engine::Application& application = engine::Application::Current();
    InstanceSlot& slot = application.Statics<InstanceSlot>();
    if (slot.instance) return;
    // The slot is filled before Read runs, so a call to Instance made during the read finds this
    // object and does not create a second one.
    slot.instance = std::make_unique<PlayerData>();
    PlayerData& playerData = *slot.instance;
    playerData.SaveFile = application.PersistentDataPath() / "save.bin";
    playerData.Read();
}

std::filesystem::path PlayerData::NextBadFileOf(const std::filesystem::path& saveFile) {
    // One game per data folder (the folder's lock), so a name found free stays free.
    for (int number = 1;; ++number) {
        // For save.bin this tries save.bin.bad, then save.bin.bad.2, save.bin.bad.3 and so on.
        std::filesystem::path kept = saveFile;
        kept += number == 1 ? ".bad" : ".bad." + std::to_string(number);
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(kept, error))) return kept;
    }
}

std::vector<std::filesystem::path> PlayerData::KeptBadFilesOf(
    const std::filesystem::path& saveFile) {
    // By number, so that the first one kept (the likeliest to hold real progress) comes first.
    std::vector<std::pair<unsigned long, std::filesystem::path>> numbered;
    const std::string prefix = saveFile.filename().string() + ".bad";
    std::error_code error;
    // With the error_code, a folder that cannot be opened gives an empty range. A bare file name
    // has no parent path and is looked up in the current folder.
    for (const auto& entry : std::filesystem::directory_iterator(
             saveFile.has_parent_path() ? saveFile.parent_path() : ".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        // Accepts the names NextBadFileOf gives: save.bin.bad is number 1, save.bin.bad.12 is
        // number 12, and save.bin.bad.old is passed over. The size limit leaves at most eight
        // digits, which always fit stoul's result.
        if (rest.empty()) {
            numbered.emplace_back(1, entry.path());
        } else if (rest.size() > 1 && rest.size() < 10 && rest[0] == '.' &&
                   rest.find_first_not_of("0123456789", 1) == std::string::npos) {
            numbered.emplace_back(std::stoul(rest.substr(1)), entry.path());
        }
    }
    // Numbers put .bad.2 before .bad.10, which sorting by name would not.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> kept;
    for (auto& [number, path] : numbered) kept.push_back(std::move(path));
    return kept;
}

// Writes nothing and leaves SaveFile and the problem texts alone, so Discard can also use it when
// the old file could not be moved.
void PlayerData::ResetToNewSave() {
    VibrationOn = true;
    SoundOn = true;
    LastDesignName.clear();
    CurrentLevelIndex = 1;
    Coins = 0;
    UnlockedDesigns.assign(kStartingDesigns.begin(), kStartingDesigns.end());
    TutorialCompleted = false;
    PrivacyAndTermsAccepted = false;
    Rated = false;
    // No coins of the old progress are still on their way to the counter.
    CoinsInFlight = 0;
    _coinsOfLastWin = 0;
}

// Replaces whatever is at SaveFile. Read and Discard call it only once the file is missing or has
// been moved away.
bool PlayerData::NewSave() {
    ResetToNewSave();
    return Save();
}

void PlayerData::Read() {
    const engine::GuardedFile::Result file = engine::GuardedFile::Read(
        SaveFile, kMaxRecordBytes,
        engine::Application::Current().Statics<engine::GuardedFile::Calls>());
    switch (file.outcome) {
        case engine::GuardedFile::Outcome::Missing:
            // Has to be cleared before NewSave, because Save refuses to write while it is set.
            _readProblem.clear();
            NewSave();
            return;
        case engine::GuardedFile::Outcome::Failed:
            // A failure without a system error number is handled like a damaged record; one with a
            // number keeps the file in place and blocks saving.
            if (file.errorNumber == 0) {
                Discard(file.error);
                return;
            }
            // A save that is there but cannot be read now is not a damaged one: leave it be.
            engine::Log::Error("[PlayerData] cannot read " + SaveFile.string() + ": " + file.error +
                               "; it is left as it is and nothing is saved");
            _readProblem = "Your progress could not be read: " +
                           std::error_code(file.errorNumber, std::generic_category()).message() +
                           ". It has not been touched.";
            return;
        case engine::GuardedFile::Outcome::Read:
            break;
    }
    _readProblem.clear();
    // The record is parsed into an object of its own, so one that turns out invalid halfway leaves
    // no mixed fields here.
    const std::optional<PlayerData> record = ProcessPlayerData(file.bytes);
    if (record) {
        ApplyPlayerData(*record);
    } else {
        Discard("not a valid save (damaged, cut short or another version)");
    }
}

// True says only that reading is no longer blocked: the file may have been applied, found missing
// or discarded for a new save.
bool PlayerData::RetryRead() {
    Read();
    return _readProblem.empty();
}

void PlayerData::StartOver() {
    // Comes first, or the Save at the end of Discard would still be refused.
    _readProblem.clear();
    Discard("the player chose to start a new game");
}

void PlayerData::Discard(const std::string& reason) {
    const std::filesystem::path kept = NextBadFileOf(SaveFile);
    const engine::GuardedFile::Calls& calls =
        engine::Application::Current().Statics<engine::GuardedFile::Calls>();
    // The rename comes before any write, so the old bytes are under their new name before NewSave
    // puts a fresh record at SaveFile.
    if (calls.rename(SaveFile.c_str(), kept.c_str()) != 0) {
        // Writing a new save over it would lose the only copy of the player's progress.
        const std::string error = std::error_code(errno, std::generic_category()).message();
        engine::Log::Error("[PlayerData] cannot read " + SaveFile.string() + ": " + reason +
                           "; cannot keep it as " + kept.string() + ": " + error +
                           "; nothing is saved in this run");
        // Read and StartOver clear _readProblem but not this text, so a later good read does not
        // turn saving back on.
        _savingOff = "Your earlier save could not be kept aside: " + error +
                     ". Nothing will be saved this time.";
        ResetToNewSave();
        return;
    }
    engine::Log::Error("[PlayerData] cannot read " + SaveFile.string() + ": " + reason +
                       "; kept as " + kept.string() + "; starting a new save");
    NewSave();
}

bool PlayerData::Save() {
    // Without this check the next win or unlock would overwrite a file that could not be read or
    // set aside.
    if (!_readProblem.empty() || !_savingOff.empty()) return false;
    const std::vector<std::uint8_t> record = GetBinaryData();
    if (record.size() > kMaxRecordBytes) {
        // It could not be read back: keep the last good record instead.
        engine::Log::Error("[PlayerData] cannot write " + SaveFile.string() + ": the record of " +
                           std::to_string(record.size()) + " bytes is over the limit of " +
                           std::to_string(kMaxRecordBytes) + engine::FaultReport::Note());
        _saveProblem = "Your progress could not be saved: it has grown too large.";
        return false;
    }
    const engine::GuardedFile::Calls& calls =
        engine::Application::Current().Statics<engine::GuardedFile::Calls>();
    std::error_code error;
    // The attempts follow each other without a wait, and `error` keeps the last failure for the
    // message below.
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        error = SaveFileWriter::Replace(SaveFile, record, calls);
        if (!error) {
            _saveProblem.clear();
            return true;
        }
    }
    engine::Log::Error("[PlayerData] cannot write " + SaveFile.string() + " (" +
                       std::to_string(kSaveAttempts) + " attempts): " + error.message() +
                       engine::FaultReport::Note());
    _saveProblem = "Your progress could not be saved: " + error.message() +
                   ". Nook will try again at the next save.";
    return false;
}

void PlayerData::SetStoreProblem(std::string problem) {
    _storeProblem = std::move(problem);
}

// Stops after the coins, so it can show the progress in a file that ProcessPlayerData turns down
// for its version or a damaged tail. The two numbers are not checked for range.
std::optional<std::pair<std::int32_t, std::int32_t>> PlayerData::PeekProgress(
    std::span<const std::uint8_t> data) {
    RecordReader reader(data);
    reader.ReadInt32();  // any version
    reader.ReadBool();
    reader.ReadBool();
    reader.ReadString();
    const std::int32_t level = reader.ReadInt32();
    const std::int32_t coins = reader.ReadInt32();
    if (!reader.Ok()) return std::nullopt;
    return std::pair{level, coins};
}

// Each string carries its length and the designs their count, so the fields need no separators.
// With an empty name and no designs the record is 23 bytes. CoinsInFlight and _coinsOfLastWin are
// left out, so neither outlives the run.
std::vector<std::uint8_t> PlayerData::GetBinaryData() const {
    std::vector<std::uint8_t> out;
    WriteInt32(out, _version);
    WriteBool(out, VibrationOn);
    WriteBool(out, SoundOn);
    WriteString(out, LastDesignName);
    WriteInt32(out, CurrentLevelIndex);
    WriteInt32(out, Coins);
    WriteInt32(out, static_cast<std::int32_t>(UnlockedDesigns.size()));
    for (const std::string& design : UnlockedDesigns) WriteString(out, design);
    WriteBool(out, TutorialCompleted);
    WriteBool(out, PrivacyAndTermsAccepted);
    WriteBool(out, Rated);
    out.push_back(0);  // reserved
    return out;
}

std::optional<PlayerData> PlayerData::ProcessPlayerData(std::span<const std::uint8_t> data) {
    RecordReader reader(data);
    // A read past the end returns 0, so Ok is asked as well as the version compared.
    if (reader.ReadInt32() != _version || !reader.Ok()) return std::nullopt;
    PlayerData record;
    record.VibrationOn = reader.ReadBool();
    record.SoundOn = reader.ReadBool();
    record.LastDesignName = reader.ReadString();
    record.CurrentLevelIndex = reader.ReadInt32();
    record.Coins = reader.ReadInt32();
    // The game never writes a negative level or balance.
    if (record.CurrentLevelIndex < 0 || record.Coins < 0) return std::nullopt;
    const std::int32_t count = reader.ReadInt32();
    // Every name takes at least its length byte, so a larger count cannot be a real record.
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining()) return std::nullopt;
    // Asking Ok each time ends the loop at the first bad name, where it would otherwise add empty
    // ones up to the count.
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        record.UnlockedDesigns.push_back(reader.ReadString());
    }
    record.TutorialCompleted = reader.ReadBool();
    record.PrivacyAndTermsAccepted = reader.ReadBool();
    record.Rated = reader.ReadBool();
    reader.ReadBool();  // reserved
    if (!reader.Ok()) return std::nullopt;
    return record;
}

// Copies the stored fields one by one, because assigning the whole object would also replace
// SaveFile, the problem texts and the coins in flight. A new stored field has to be added here
// too.
void PlayerData::ApplyPlayerData(const PlayerData& playerData) {
    VibrationOn = playerData.VibrationOn;
    SoundOn = playerData.SoundOn;
    LastDesignName = playerData.LastDesignName;
    CurrentLevelIndex = playerData.CurrentLevelIndex;
    Coins = playerData.Coins;
    UnlockedDesigns = playerData.UnlockedDesigns;
    TutorialCompleted = playerData.TutorialCompleted;
    PrivacyAndTermsAccepted = playerData.PrivacyAndTermsAccepted;
    Rated = playerData.Rated;
}

bool PlayerData::RecordWin(std::int32_t reward) {
    CurrentLevelIndex = SaturatingAdd(CurrentLevelIndex, 1);
    // An earlier win's flight is over by now, even one that never flew.
    CoinsInFlight = 0;
    // Both counters start again before AddReward adds to them. RecordWin(50) and then
    // AddReward(50) leave 100 here, and UndoWin takes back up to that much.
    _coinsOfLastWin = 0;
    return AddReward(reward);
}

bool PlayerData::AddReward(std::int32_t reward) {
    const std::int32_t before = Coins;
    Coins = SaturatingAdd(Coins, std::max(reward, 0));
    // Counts what was really added: with 2147483640 coins a reward of 100 adds only 7. A negative
    // reward adds nothing.
    CoinsInFlight = SaturatingAdd(CoinsInFlight, Coins - before);
    _coinsOfLastWin = SaturatingAdd(_coinsOfLastWin, Coins - before);
    return Save();
}

bool PlayerData::UndoWin() {
    CurrentLevelIndex = std::max(CurrentLevelIndex - 1, 0);
    // Coins may have been spent since the win. With 100 won and 30 left, 30 are taken and the
    // balance stops at 0.
    const std::int32_t taken = std::min(_coinsOfLastWin, Coins);
    Coins -= taken;
    // Part of the coins taken may have landed already: with 20 in flight and 30 taken, the count
    // goes to 0, not to -10.
    CoinsInFlight -= std::min(CoinsInFlight, taken);
    // A second call therefore takes no more coins, though it still lowers the level.
    _coinsOfLastWin = 0;
    const bool saved = Save();
    // The counter may already show coins that landed.
    engine::Application::Current().Events().Execute(LevelEvents::OnCoinsUIUpdated);
    return saved;
}

void PlayerData::LandCoins(std::int32_t coins) {
    // Landing more than is in flight stops at 0, and a negative amount changes nothing. Coins
    // already rose in AddReward, so there is nothing to save.
    CoinsInFlight -= std::clamp(coins, 0, CoinsInFlight);
}

// The result tells whether the design was unlocked, not whether that reached the disk: the result
// of Save is not passed on.
bool PlayerData::UnlockDesign(const std::string& designName, std::int32_t cost) {
    if (std::find(UnlockedDesigns.begin(), UnlockedDesigns.end(), designName) !=
        UnlockedDesigns.end()) {
        return false;
    }
    // A negative cost would add coins. A balance equal to the cost is enough and leaves 0.
    if (cost < 0 || Coins < cost) return false;
    Coins -= cost;
    UnlockedDesigns.push_back(designName);
    Save();
    engine::EventBus& events = engine::Application::Current().Events();
    // Raised after the fields have changed, so listeners see the new balance and the longer list.
    events.Execute(LevelEvents::OnDesignUnlocked, designName);
    events.Execute(LevelEvents::OnCoinsUIUpdated);
    return true;
}

}  // namespace game
