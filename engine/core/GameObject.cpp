/*
 * Keeps an object's own state and reports changes to the scene, which wakes, enables or disables
 * the components. Activity in the hierarchy is not stored but worked out by walking up the
 * parents, while destruction is marked downwards through the children.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("[Scene] layer " + std::to_string(layer) + " is out of 0..31 on '" + _name +
                   "'");
        return;
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const noexcept {
    for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        // One destroyed ancestor makes the whole subtree read as inactive, which is how a refresh
        // disables the components below it.
        if (!go._activeSelf || go.IsDestroyed()) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _scene->Refresh(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (!NOOK_ASSERT(component->_gameObject == nullptr, "a component belongs to one object"))
        return;
    component->_gameObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    // Registering assigns the serial before Refresh can run Awake, so components that Awake adds
    // come later in creation order.
    _scene->Register(added);
    _scene->Refresh(added);
}

void GameObject::OnHierarchyChanged() {
    _scene->Refresh(*this);
}

void GameObject::MarkDestroyedRecursive() {
    MarkDestroyed();
    for (Transform* child : _transform.Children()) child->gameObject().MarkDestroyedRecursive();
}

}  // namespace engine
