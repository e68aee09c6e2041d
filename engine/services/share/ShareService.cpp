/*
 * Stores and returns the application's share service through the ServiceSlot of this type.
 */
#include "engine/services/share/ShareService.h"

#include "engine/core/ServiceSlot.h"

namespace engine {

void ShareService::SetShared(ShareService* service) {
    ServiceSlot<ShareService>::Set(service);
}

ShareService* ShareService::Shared() {
    return ServiceSlot<ShareService>::Get();
}

}  // namespace engine
