#pragma once

#include <string>

namespace engine {

// A small window of the desktop with `text` and an OK button, for a game that cannot start;
// returns once the player closes it, or at once (false) when no such window can be shown.
bool ShowMessageWindow(const std::string& title, const std::string& text);

}  // namespace engine
