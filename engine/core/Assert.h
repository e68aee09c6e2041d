#pragma once

#include <string_view>

// NOOK_ASSERT(condition, message): a contract check that runs in every build. When the
// condition is false it logs the message with the condition and where it failed, then stops
// the program where asserts are fatal (debug builds, and the test programs, which turn them
// on); a release game carries on, the expression reading false, so a caller that can fail
// softly does:
//     if (!NOOK_ASSERT(grid != nullptr, "the scene has no grid")) return;
#define NOOK_ASSERT(condition, message) \
    (static_cast<bool>(condition) ||    \
     ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))

namespace engine {

// Whether a failed NOOK_ASSERT aborts: on by default in debug builds, off in release.
void SetAssertsFatal(bool fatal) noexcept;
[[nodiscard]] bool AssertsFatal() noexcept;

namespace detail {
// Logs the failure and aborts when asserts are fatal; returns false otherwise.
bool AssertFailed(const char* condition, std::string_view message, const char* file, int line);
}  // namespace detail

}  // namespace engine
