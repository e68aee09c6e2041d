/*
 * Drives components from creation to release. A change of active, enabled or destroyed state goes
 * through Refresh, which works out whether a component should be live, and SetLive, which runs the
 * callback if that changed. The update stages visit components that are live and started. Destroy
 * marks, disables and queues; CollectDestroyed later runs OnDestroy, drops the scene's raw
 * pointers and frees the memory. Callbacks can re-enter the scene, so state flags are set before
 * the callback they guard.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Application.h"

namespace engine {

Scene::~Scene() {
    // Runs the remaining OnDisable and OnDestroy callbacks while the scene's lists still exist.
    // This uses the application's routines, which must therefore outlive the scene.
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    _objects.push_back(std::move(object));
    if (parent != nullptr) created.transform().SetParent(parent, false);
    return created;
}

GameObject& Scene::Instantiate(const Template& prototype, Transform* parent) {
    ++_buildDepth;
    GameObject& root = prototype(*this);
    if (parent != nullptr) root.transform().SetParent(parent, false);
    --_buildDepth;
    // A template may call Instantiate itself; the depth count leaves waking to the outermost call,
    // so Awake sees the whole hierarchy under its parent.
    if (_buildDepth == 0) Refresh(root);
    return root;
}

void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    // Disable first, while the subtree still reads as active, so OnDisable sees a normal object.
    const bool wasActive = object.ActiveInHierarchy();
    object.MarkDestroyedRecursive();
    if (wasActive) Refresh(object);
    _destroyedObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    Refresh(component);
    _destroyedComponents.push_back(&component);
}

bool Scene::Findable(const Component& component, bool includeInactive) {
    // Destroying an object does not mark its components, so both are tested.
    if (component.IsDestroyed() || component.gameObject().IsDestroyed()) return false;
    return includeInactive || component.gameObject().ActiveInHierarchy();
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> result;
    for (const auto& object : _objects) {
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) result.push_back(object.get());
    }
    return result;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->Name() == name && object->ActiveInHierarchy()) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object->transform().Parent() == nullptr && !object->IsDestroyed()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

std::size_t Scene::FirstAfter(std::uint64_t serial) const {
    // Needs ascending serials, which Register keeps by appending and the erasures keep by
    // preserving order. With serials 2, 5 and 9, asking for 5 gives index 2 and asking for 9 gives
    // 3, the end.
    const auto after = std::upper_bound(
        _components.begin(), _components.end(), serial,
        [](std::uint64_t value, const Component* component) { return value < component->_serial; });
    return static_cast<std::size_t>(after - _components.begin());
}

void Scene::Register(Component& component) {
    component._serial = ++_lastSerial;
    _components.push_back(&component);
    // Which updates a class overrides is unknown here, so a component joins both lists until its
    // base version runs.
    _updating.push_back(&component);
    _fixedUpdating.push_back(&component);
}

void Scene::Refresh(GameObject& root) {
    // Components first, then children, so a parent is enabled before its children.
    // Indexes, not iterators: callbacks may add components or children.
    for (std::size_t i = 0; i < root._components.size(); ++i) Refresh(*root._components[i]);
    // A copy, because a callback may reparent or add children while the loop runs.
    const std::vector<Transform*> children = root.transform().Children();
    for (Transform* child : children) Refresh(child->gameObject());
}

void Scene::Refresh(Component& component) {
    if (_buildDepth > 0) return;
    GameObject& owner = component.gameObject();
    if (!component._awoken && owner.ActiveInHierarchy() && !component.IsDestroyed()) {
        // Set before the call, so an Awake that changes its own enabled state and comes back here
        // is not run twice.
        component._awoken = true;
        component.Awake();
    }
    // Awake may have changed the state; read it again.
    const bool shouldLive = component._awoken && component._enabled && !component.IsDestroyed() &&
                            owner.ActiveInHierarchy();
    SetLive(component, shouldLive);
}

void Scene::SetLive(Component& component, bool live) {
    if (component._live == live) return;
    // Set before the callbacks: a nested Refresh sees the new state, and a routine started from
    // OnDisable is refused.
    component._live = live;
    if (live) {
        if (!component._started) _startsPending = true;
        component.OnEnable();
    } else {
        _app->Routines().StopAllOn(&component);
        component.OnDisable();
    }
}

void Scene::RunPendingStarts() {
    if (!_startsPending) return;
    // Cleared before the walk, so a component that goes live during a Start sets it again and is
    // reached by the next call at the latest.
    _startsPending = false;
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component->_live && !component->_started) {
            component->_started = true;
            component->Start();
        }
    }
}

void Scene::FixedUpdate() {
    // Indexes, not iterators: components added meanwhile wait for the next step.
    const std::size_t count = _fixedUpdating.size();
    bool idle = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _fixedUpdating[i];
        if (component->_live && component->_started) {
            component->FixedUpdate();
            idle = idle || !component->_hasFixedUpdate;
        }
    }
    // Removal waits until the loop is over, as erasing inside it would shift the indexes.
    if (idle) std::erase_if(_fixedUpdating, [](Component* c) { return !c->_hasFixedUpdate; });
}

void Scene::Update() {
    RunPendingStarts();
    const std::size_t count = _updating.size();
    bool idle = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _updating[i];
        if (component->_live && component->_started) {
            component->Update();
            idle = idle || !component->_hasUpdate;
        }
    }
    if (idle) std::erase_if(_updating, [](Component* c) { return !c->_hasUpdate; });
}

void Scene::NotifyFocus(bool hasFocus) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_components[i]->_live) _components[i]->OnApplicationFocus(hasFocus);
    }
}

void Scene::NotifyPause(bool paused) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_components[i]->_live) _components[i]->OnApplicationPause(paused);
    }
}

void Scene::CollectDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!_destroyedObjects.empty() || !_destroyedComponents.empty()) {
        // Takes the queues over, so anything destroyed by an OnDestroy below lands in empty ones
        // and is handled by the next pass.
        std::vector<GameObject*> roots = std::move(_destroyedObjects);
        std::vector<Component*> components = std::move(_destroyedComponents);
        _destroyedObjects.clear();
        _destroyedComponents.clear();

        std::unordered_set<const Component*> doomedComponents;
        for (Component* component : components) {
            // A component whose object is going too is freed with it.
            if (component->gameObject().IsDestroyed()) continue;
            _app->Routines().ForgetOwner(component);
            component->OnDestroy();
            doomedComponents.insert(component);
        }

        std::unordered_set<const GameObject*> doomedObjects;
        for (GameObject* root : roots) {
            if (doomedObjects.contains(root)) continue;  // already taken with an ancestor
            std::vector<GameObject*> subtree{root};
            // The list grows while it is walked, which collects the subtree level by level: A with
            // children B and C, and D under B, gives A, B, C, D.
            for (std::size_t i = 0; i < subtree.size(); ++i) {
                for (Transform* child : subtree[i]->transform().Children()) {
                    subtree.push_back(&child->gameObject());
                }
            }
            for (GameObject* object : subtree) {
                doomedObjects.insert(object);
                for (const auto& component : object->_components) {
                    _app->Routines().ForgetOwner(component.get());
                    doomedComponents.insert(component.get());
                    component->OnDestroy();
                }
            }
            // Removes the pointer a surviving parent would keep to a freed child. If a child was
            // destroyed before its parent in the same frame, this also keeps the parent's walk
            // from taking it again.
            root->transform().DetachFromParent();
        }

        const auto doomed = [&](Component* c) { return doomedComponents.contains(c); };
        // The scene's raw pointers go first, while nothing has been freed. The type indexes keep
        // their scannedUpTo, a serial that still marks the right place after its component is
        // gone.
        std::erase_if(_components, doomed);
        std::erase_if(_updating, doomed);
        std::erase_if(_fixedUpdating, doomed);
        for (auto& [key, index] : _typeIndexes) {
            std::erase_if(index.entries,
                          [&](const Typed& entry) { return doomed(entry.component); });
        }
        for (const Component* component : doomedComponents) {
            // Components destroyed on their own are freed here; those of a doomed object go with
            // it below, once this loop has finished reading owners.
            GameObject& owner = component->gameObject();
            if (doomedObjects.contains(&owner)) continue;
            std::erase_if(owner._components,
                          [&](const auto& owned) { return owned.get() == component; });
        }
        std::erase_if(_objects,
                      [&](const auto& owned) { return doomedObjects.contains(owned.get()); });
    }
}

void Scene::DestroyAll() {
    // Destroying the roots reaches their descendants; objects destroyed earlier are already
    // queued.
    for (GameObject* root : RootObjects()) Destroy(*root);
    CollectDestroyed();
}

}  // namespace engine
