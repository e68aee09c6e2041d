#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One parameter value of an analytics event; numbers go out as numbers.
using AnalyticsValue = std::variant<std::string, int, float, bool>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// The analytics port. Reported events wait in a buffer until SendBufferedEvents()
// sends them all, so an implementation may batch; callers that need an event out
// at once send right after reporting it. Main thread only.
//
// The running application has at most one shared instance, set by whoever builds
// the scene; without one, events go nowhere.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void ReportEvent(std::string_view name, AnalyticsParameters parameters) = 0;
    // Sends everything buffered; failures are logged, never thrown.
    virtual void SendBufferedEvents() = 0;

    // Not owned; null to take it back. Kept per application.
    static void SetShared(AnalyticsService* service);
    [[nodiscard]] static AnalyticsService* Shared();
};

}  // namespace engine
