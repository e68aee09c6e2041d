#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What a player should attach when reporting a fault: the recording of the session that met it.
// The fault messages (a failed assert, a save that cannot be written, unusable content) end
// with Note().
class FaultReport {
public:
    FaultReport() = delete;

    // The file the current session is recorded to; empty: none.
    static void SetReplayFile(std::filesystem::path file);
    // "; attach FILE to the fault report", or nothing while no session is recorded.
    [[nodiscard]] static std::string Note();
};

}  // namespace engine
