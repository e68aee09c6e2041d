// A second file with an anonymous-namespace "Slot" of its own, for ApplicationTest: the engine
// and the game have several, one per file.
#include "engine/core/Application.h"

namespace {
struct Slot {
    int value{0};
};
}  // namespace

int& OtherFilesSlotValue(engine::Application& app) {
    return app.Statics<Slot>().value;
}
