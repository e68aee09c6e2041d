/*
 * Keeps the shared clipboard pointer in the ServiceSlot for the Clipboard type.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/ServiceSlot.h"

namespace engine {

void Clipboard::SetShared(Clipboard* clipboard) {
    ServiceSlot<Clipboard>::Set(clipboard);
}

Clipboard* Clipboard::Shared() {
    return ServiceSlot<Clipboard>::Get();
}

}  // namespace engine
