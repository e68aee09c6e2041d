/*
 * Passes vibration requests to the service held in a slot for its type. Values go through
 * unchanged, so callers keep the amplitude in range, and a request made while the slot is empty is
 * dropped.
 */
#include "game/Sounds/VibrationManager.h"

#include "engine/core/ServiceSlot.h"
#include "engine/vibration/VibrationService.h"

namespace game {

void VibrationManager::SetService(engine::VibrationService* service) {
    engine::ServiceSlot<engine::VibrationService>::Set(service);
}

engine::VibrationService* VibrationManager::Service() {
    return engine::ServiceSlot<engine::VibrationService>::Get();
}

void VibrationManager::Vibrate(int milliseconds, int amplitude, bool cancelPrevious) {
    if (engine::VibrationService* service = Service()) {
        service->Vibrate(milliseconds, amplitude, cancelPrevious);
    }
}

}  // namespace game
