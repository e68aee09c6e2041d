#pragma once

namespace engine {
class VibrationService;
}

namespace game {

// The vibration service of the running application, handed over by the scene
// like the sound-effect player; without one, vibrating does nothing. Kept per
// application, so each application - each test - starts without one.
class VibrationManager {
public:
    VibrationManager() = delete;

    // Not owned; null to take it back.
    static void SetService(engine::VibrationService* service);
    [[nodiscard]] static engine::VibrationService* Service();
    // One vibration of `milliseconds` at `amplitude` (1..255), if there is a service.
    static void Vibrate(int milliseconds, int amplitude, bool cancelPrevious);
};

}  // namespace game
