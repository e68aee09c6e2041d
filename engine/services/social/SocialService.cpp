/*
 * Stores and returns the application's social service through the ServiceSlot of this type.
 */
#include "engine/services/social/SocialService.h"

#include "engine/core/ServiceSlot.h"

namespace engine {

void SocialService::SetShared(SocialService* service) {
    ServiceSlot<SocialService>::Set(service);
}

SocialService* SocialService::Shared() {
    return ServiceSlot<SocialService>::Get();
}

}  // namespace engine
