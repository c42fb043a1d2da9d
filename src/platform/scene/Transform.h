// Transform: an object's pose and its place in the hierarchy.
//
// Every SceneObject has exactly one Transform, created with it. Local pose is stored; the world
// pose is derived from the parent chain and cached until something above or here changes.
// Hierarchy storage lives in SceneObject (which owns its children); Transform is its view of it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Object.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    // Local pose (relative to the parent).
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r);

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    /// World scale, ignoring shear from rotated non-uniform parents.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward axis points along `direction`.
    void SetForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverseAffine(); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    /// Like TransformPoint without the translation (scale applies).
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const;
    Transform& root();
    /// Moves this object under `newParent` (null: to the scene root). With `worldPositionStays`
    /// the world pose is kept; otherwise the local pose is. Refuses cycles with a logged error.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    /// Child `index`, or null (with a logged error) when out of range.
    Transform* GetChild(int index) const;
    /// Descendant by slash-separated path of names ("Body/face"), or null. Inactive children
    /// are found too; the first child with a matching name wins at each step.
    Transform* Find(std::string_view path) const;
    /// Snapshot of the children, safe to iterate while the hierarchy changes.
    std::vector<Transform*> children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  ///< true for itself too
    /// Unparents every child (to the scene root, keeping world poses).
    void DetachChildren();

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;

    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    mutable bool worldDirty_ = true;
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
};

}  // namespace engine
