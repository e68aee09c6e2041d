/*
 * Polls the current phase on each update and requests one capture when it differs from the last
 * seen, so a phase that comes and goes between two updates leaves no picture.
 */
#include "game/Scene/PhaseScreenshots.h"

#include <array>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "game/InGame/PhaseManager.h"

namespace game {
namespace {

const char* PhaseName(Phase phase) {
    // Indexed by the phase's numeric value, so the order must match the enum's: 3 gives
    // "Decoration", 6 gives "Unknown".
    static constexpr std::array<const char*, 6> kNames{"LevelLoading",       "ChoosingRoomSet",
                                                       "ChoosingRoomDesign", "Decoration",
                                                       "LevelCompleted",     "Town"};
    const auto index = static_cast<std::size_t>(phase);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

}  // namespace

PhaseScreenshots::PhaseScreenshots(PhaseManager& phases, std::filesystem::path folder)
    : _phases(&phases), _folder(std::move(folder)) {}

void PhaseScreenshots::Update() {
    // An empty _seen equals no phase, so the first update with a manager captures too.
    if (!_phases || _seen == _phases->CurrentPhase()) return;
    _seen = _phases->CurrentPhase();
    char name[64];
    // Zero padding keeps names sorted by frame up to 999999.
    std::snprintf(name, sizeof name, "%06llu-%s.png",
                  static_cast<unsigned long long>(App().GetTime().FrameCount()), PhaseName(*_seen));
    engine::ScreenCapture::Current().CaptureScreenshot(_folder / name);
}

}  // namespace game
