/*
 * Turns a code or a draft into a playable level through one chain in which decoding, building and
 * the proof that it can be won each stop at the first failure with a null level and the reason.
 */
#include "game/InGame/Levels/SharedLevel.h"

#include "game/Content/LevelCode.h"
#include "game/InGame/Solver/LevelVerdict.h"

namespace game {

SharedLevel SharedLevel::Open(std::string_view code, const ContentDatabase& content) {
    LevelCode::Decoded decoded = LevelCode::Decode(code, content);
    if (!decoded.draft) return {nullptr, decoded.error};
    return Open(std::move(*decoded.draft), content);
}

SharedLevel SharedLevel::Open(LevelDraft draft, const ContentDatabase& content) {
    // Levels outside the list earn nothing, so a code cannot be a coin machine.
    draft.reward = 0;
    const LevelDraft::Built built = draft.Build(content);
    // Only the first problem is reported, so a draft that fails to build must list at least one.
    if (!built.level) return {nullptr, "it is not a valid level: " + built.problems.front()};
    const LevelVerdict verdict = LevelVerdict::Prove(*built.level);
    if (verdict.outcome != SolveOutcome::Solved) return {nullptr, verdict.Refusal()};
    return {built.level, ""};
}

}  // namespace game
