/*
 * Gives a game object its place in a tree and its pose, held as local position, rotation and
 * scale. Local setters just store a value and nothing derived is cached, so a change to a parent
 * shows in its descendants' next world read with no update pass. World setters convert their
 * argument through the parent, so the world value they set holds only until an ancestor changes.
 * Euler angles are in degrees and are converted to and from the stored quaternion.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are computed from the parent chain on each call.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    // The parent and children hold this object's address, so a copy would be missing from its
    // parent's list.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const noexcept { return *_gameObject; }

    // Hierarchy. Reparenting keeps the world pose unless worldPositionStays is false.
    [[nodiscard]] Transform* Parent() const noexcept { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Reparenting a child edits this vector, so copy it before a loop that calls SetParent on the
    // children.
    [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return _children; }
    [[nodiscard]] int ChildCount() const noexcept { return static_cast<int>(_children.size()); }
    // Null for an index below zero or past the last child.
    [[nodiscard]] Transform* GetChild(int index) const;
    // The direct child with this exact name, or nullptr.
    [[nodiscard]] Transform* Find(std::string_view name) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    [[nodiscard]] Vector3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const Vector3& value) noexcept { _localPosition = value; }
    [[nodiscard]] Quaternion LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const Quaternion& value) noexcept { _localRotation = value; }
    [[nodiscard]] Vector3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = EulerToQuaternion(degrees);
    }
    [[nodiscard]] Vector3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const Vector3& value) noexcept { _localScale = value; }

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] Matrix4 LocalMatrix() const;
    [[nodiscard]] Matrix4 LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4 WorldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& world) const;

    // Local +Z, +X and +Y turned by the world rotation; scale does not change their length.
    [[nodiscard]] Vector3 Forward() const { return TransformDirection({0, 0, 1}); }
    [[nodiscard]] Vector3 Right() const { return TransformDirection({1, 0, 0}); }
    [[nodiscard]] Vector3 Up() const { return TransformDirection({0, 1, 0}); }

private:
    friend class GameObject;
    friend class Scene;
    // Drops both sides of the link without keeping the world pose or telling the game object;
    // SetParent does both itself.
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent{nullptr};
    // Not owned, and in the order they were attached.
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    // The identity rotation, with w first.
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
};

}  // namespace engine
