#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CoinsUI;

// The way from the town view into the meta house and back. The level flow's interface and
// cameras step aside for the house's own and come back as they were, so the town phase is
// still waiting for its tap when the player returns.
class MetaHouseEntry final : public engine::Component {
public:
    void SetMainInterface(engine::GameObject* canvas) { _mainInterface = canvas; }
    void SetMainCameras(const std::vector<engine::VirtualCamera*>& cameras);
    // Everything of the house: its rooms, cameras and canvas; inactive while closed.
    void SetMetaHouse(engine::GameObject* root) { _metaHouse = root; }
    // The house's coin counter: it hears no coin news while the house is closed, so it is set to
    // the balance each time the house opens.
    void SetCoins(CoinsUI* coins);
    // The scene's light turns to face the house's rooms while it is open; closing gives back the
    // light of the phase showing then, also when that phase began while the house was open.
    void SetLight(engine::Transform* light, engine::Vector3 houseEulerAngles);

    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const noexcept { return _open; }

protected:
    void Update() override;

private:
    void Switch(bool open);

    engine::Ref<engine::GameObject> _mainInterface;
    std::vector<engine::Ref<engine::VirtualCamera>> _mainCameras;
    engine::Ref<engine::GameObject> _metaHouse;
    engine::Ref<CoinsUI> _coins;
    engine::Ref<engine::GameObject> _light;
    engine::Vector3 _houseLight{0.0f};
    engine::Quaternion _lightBefore{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _lightInHouse{1.0f, 0.0f, 0.0f, 0.0f};
    bool _open{false};
};

}  // namespace game
