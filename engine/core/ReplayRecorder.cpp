/*
 * Collects a session's records in memory and appends them to the file in chunks. Record and Step
 * add to _pending; Flush puts a state digest at its end, encodes it and writes it out. Open writes
 * the header first, so chunks follow it. After one failed write no further chunk is written.
 */
#include "engine/core/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& path,
                                                     const ReplayHeader& header,
                                                     std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // From here the recorder owns the file, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(path, file));
    const std::vector<std::uint8_t> bytes = ReplayFile::EncodeHeader(header);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return recorder;
}

ReplayRecorder::ReplayRecorder(std::filesystem::path path, std::FILE* file)
    : _path(std::move(path)), _file(file) {}

// The digest callback may run here, so whatever it reads must still be alive.
ReplayRecorder::~ReplayRecorder() {
    (void)Flush();
    std::fclose(_file);
}

void ReplayRecorder::Record(const ReplayRecord& record) {
    _pending.push_back(record);
    const bool leaving = (record.kind == ReplayRecord::Kind::Focus && !record.flag) ||
                         (record.kind == ReplayRecord::Kind::Pause && record.flag);
    if (leaving) (void)Flush();
}

void ReplayRecorder::Step(float delta) {
    // Flushing before the new step is added keeps the previous step's reads in the same chunk as
    // that step. At 1/60 s a step with no earlier flush, the 61st call writes the first 60.
    if (_chunkSteps >= kChunkSteps || _chunkSeconds >= kChunkSeconds) (void)Flush();
    ReplayRecord step;
    step.delta = delta;
    _pending.push_back(step);
    ++_steps;
    ++_chunkSteps;
    _chunkSeconds += delta;
}

bool ReplayRecorder::Flush() {
    _chunkSteps = 0;
    _chunkSeconds = 0.0;
    if (_steps > 0 && _digest) {
        ReplayRecord digest;
        digest.kind = ReplayRecord::Kind::Digest;
        digest.digest = _digest();
        _pending.push_back(digest);
    }
    if (_pending.empty() || _failed) return !_failed;
    const std::vector<std::uint8_t> chunk = ReplayFile::EncodeChunk(_pending);
    _pending.clear();
    // The fflush hands the chunk to the system, so it survives the process being killed.
    if (std::fwrite(chunk.data(), 1, chunk.size(), _file) != chunk.size() ||
        std::fflush(_file) != 0) {
        Log::Error("[Replay] cannot write " + _path.string() + ": " + std::strerror(errno) +
                   "; the rest of the session is not recorded");
        _failed = true;
    }
    return !_failed;
}

}  // namespace engine
