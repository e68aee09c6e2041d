#include "engine/services/social/SocialService.h"

#include "engine/core/Application.h"

namespace engine {
namespace {
struct SharedSlot {
    SocialService* service{nullptr};
};
}  // namespace

void SocialService::SetShared(SocialService* service) {
    Application::Current().Statics<SharedSlot>().service = service;
}

SocialService* SocialService::Shared() {
    return Application::Current().Statics<SharedSlot>().service;
}

}  // namespace engine
