/*
 * Keeps the shared service in a ServiceSlot, so the setter and the getter work on the same
 * pointer.
 */
#include "engine/services/analytics/AnalyticsService.h"

#include "engine/core/ServiceSlot.h"

namespace engine {

void AnalyticsService::SetShared(AnalyticsService* service) {
    ServiceSlot<AnalyticsService>::Set(service);
}

AnalyticsService* AnalyticsService::Shared() {
    return ServiceSlot<AnalyticsService>::Get();
}

}  // namespace engine
