#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/InGame/Phase.h"

namespace game {

class PhaseManager;

// Writes a picture at the start of each phase into a folder, named by the frame and the
// phase ("000412-Decoration.png"), so that two runs of one session can be compared picture by
// picture.
class PhaseScreenshots final : public engine::Component {
public:
    PhaseScreenshots(PhaseManager& phases, std::filesystem::path folder);

protected:
    void Update() override;

private:
    engine::Ref<PhaseManager> _phases;
    std::filesystem::path _folder;
    std::optional<Phase> _seen;
};

}  // namespace game
