/*
 * Looks the settings up through the current application on each call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Application.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return Application::Current().Statics<RenderSettings>();
}

}  // namespace engine
