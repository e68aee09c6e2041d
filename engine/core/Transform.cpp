/*
 * Keeps the links between parents and children in step and converts positions, rotations and
 * scales between local space and the world. Only local values are stored, so a world write is
 * turned into a local value through the current parent. Reparenting therefore has to capture the
 * world values first, relink, then solve for new local ones. Points go through full matrices,
 * directions through rotation alone.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->gameObject().Name() == name) return child;
    }
    return nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (!NOOK_ASSERT(parent == nullptr || !parent->IsChildOf(*this),
                     "a transform cannot become a child of its own descendant"))
        return;
    // Read before unlinking, because these three climb through the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    DetachFromParent();
    _parent = parent;
    if (_parent != nullptr) _parent->_children.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Scales combine per axis, so a world scale of 2 under a parent scale of 4 gives a local
        // scale of 0.5.
        const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3(1.0f);
        _localScale = worldScale / parentScale;
    }
    _gameObject->OnHierarchyChanged();
}

void Transform::DetachFromParent() {
    if (_parent == nullptr) return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
}

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    _localRotation = _parent ? glm::inverse(_parent->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Matrix4 Transform::LocalMatrix() const {
    // Scaling the rotation's columns makes the matrix apply scale first, then rotation, then the
    // translation held in the last column.
    Matrix4 m = glm::mat4_cast(_localRotation);
    m[0] *= _localScale.x;
    m[1] *= _localScale.y;
    m[2] *= _localScale.z;
    m[3] = Vector4(_localPosition, 1.0f);
    return m;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // The fourth component of 1 lets the translation column take part.
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

}  // namespace engine
