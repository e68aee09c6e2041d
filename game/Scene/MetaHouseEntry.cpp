#include "game/Scene/MetaHouseEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/Player/PlayerData.h"
#include "game/UI/InGame/CoinsUI.h"

namespace game {

void MetaHouseEntry::SetMainCameras(const std::vector<engine::VirtualCamera*>& cameras) {
    _mainCameras.assign(cameras.begin(), cameras.end());
}

void MetaHouseEntry::SetCoins(CoinsUI* coins) {
    _coins = coins;
}

void MetaHouseEntry::SetLight(engine::Transform* light, engine::Vector3 houseEulerAngles) {
    _light = light != nullptr ? &light->gameObject() : nullptr;
    _houseLight = houseEulerAngles;
}

void MetaHouseEntry::Open() {
    if (!_open) Switch(true);
}

void MetaHouseEntry::Close() {
    if (_open) Switch(false);
}

void MetaHouseEntry::Update() {
    if (!_open || !_light) return;
    // Someone else turned the light while the house is open (a phase starting under it): that
    // is the light to give back, and the house keeps its own meanwhile.
    engine::Transform& light = _light->transform();
    if (light.Rotation() == _lightInHouse) return;
    _lightBefore = light.Rotation();
    light.SetRotation(_lightInHouse);
}

void MetaHouseEntry::Switch(bool open) {
    _open = open;
    if (_mainInterface) _mainInterface->SetActive(!open);
    // A disabled virtual camera is never live: the brain blends to the house's and back.
    for (const engine::Ref<engine::VirtualCamera>& camera : _mainCameras)
        if (camera) camera->SetEnabled(!open);
    if (_metaHouse) _metaHouse->SetActive(open);
    if (open && _coins) _coins->SetCurrentCoins(PlayerData::Instance().Coins);
    if (!_light) return;
    engine::Transform& light = _light->transform();
    if (open) {
        _lightBefore = light.Rotation();
        light.SetEulerAngles(_houseLight);
        _lightInHouse = light.Rotation();
    } else {
        light.SetRotation(_lightBefore);
    }
}

}  // namespace game
