#include "game/Sounds/VibrationManager.h"

#include "engine/core/Application.h"
#include "engine/vibration/VibrationService.h"

namespace game {
namespace {
struct Slot {
    engine::VibrationService* service{nullptr};
};

Slot& CurrentSlot() {
    return engine::Application::Current().Statics<Slot>();
}
}  // namespace

void VibrationManager::SetService(engine::VibrationService* service) {
    CurrentSlot().service = service;
}

engine::VibrationService* VibrationManager::Service() {
    return CurrentSlot().service;
}

void VibrationManager::Vibrate(int milliseconds, int amplitude, bool cancelPrevious) {
    if (engine::VibrationService* service = Service()) {
        service->Vibrate(milliseconds, amplitude, cancelPrevious);
    }
}

}  // namespace game
