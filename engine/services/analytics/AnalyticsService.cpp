#include "engine/services/analytics/AnalyticsService.h"

#include "engine/core/Application.h"

namespace engine {
namespace {
struct SharedSlot {
    AnalyticsService* service{nullptr};
};
}  // namespace

void AnalyticsService::SetShared(AnalyticsService* service) {
    Application::Current().Statics<SharedSlot>().service = service;
}

AnalyticsService* AnalyticsService::Shared() {
    return Application::Current().Statics<SharedSlot>().service;
}

}  // namespace engine
