#include "engine/services/share/ShareService.h"

#include "engine/core/Application.h"

namespace engine {
namespace {
struct SharedSlot {
    ShareService* service{nullptr};
};
}  // namespace

void ShareService::SetShared(ShareService* service) {
    Application::Current().Statics<SharedSlot>().service = service;
}

ShareService* ShareService::Shared() {
    return Application::Current().Statics<SharedSlot>().service;
}

}  // namespace engine
