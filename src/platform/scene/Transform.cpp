/*
 * Derives world poses on demand from stored local poses, and moves objects around the tree. Local
 * setters store a value and call MarkDirty, which flags the cached world pose here and below; the
 * position, rotation and matrix getters call UpdateWorld, which rebuilds it if flagged. World
 * setters convert their input into the parent's space and then use the local setters, so they
 * share that path. SetParent and SetSiblingIndex edit the owning lists, then tell the scene that
 * its hook lists changed.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Transform::MarkDirty() {
    // Invariant: a dirty node has only dirty descendants, so an already dirty node stops here.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : owner_->children_) child->transform_.MarkDirty();
}

// Refreshes the ancestors before this node, so a clean node has only clean ancestors. That is what
// lets MarkDirty stop at the first dirty node.
void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (SceneObject* p = owner_->parent_) {
        const Transform& pt = p->transform_;
        pt.UpdateWorld();
        // The parent stands on the left, so a point goes through the local pose first: local (1,
        // 0, 0) under an unrotated, unscaled parent at (10, 0, 0) lands at (11, 0, 0).
        world_ = pt.world_ * local;
        worldRotation_ = (pt.worldRotation_ * localRotation_).normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = {world_(0, 3), world_(1, 3), world_(2, 3)};
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    localRotation_ = r.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r) {
    localPosition_ = p;
    localRotation_ = r.normalized();
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies local scales per axis up to the root on each call, without the cache: (2, 1, 1) under
// (3, 1, 1) gives (6, 1, 1).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (SceneObject* p = owner_->parent_; p; p = p->parent_) {
        s = Vector3::Scale(s, p->transform_.localScale_);
    }
    return s;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

void Transform::SetPosition(const Vector3& p) {
    if (SceneObject* parent = owner_->parent_) {
        SetLocalPosition(parent->transform_.InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quaternion& r) {
    if (SceneObject* parent = owner_->parent_) {
        // UpdateWorld computes world = parent * local, so the parent's inverse must be on the left
        // here.
        SetLocalRotation(Quaternion::Inverse(parent->transform_.rotation()) * r);
    } else {
        SetLocalRotation(r);
    }
}

// Either order would do: both calls convert through the parent's pose, which neither of them
// changes.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetRotation(r);
    SetPosition(p);
}

void Transform::SetForward(const Vector3& direction) {
    // The limit is on the squared length, so directions shorter than about 1e-6 leave the rotation
    // unchanged.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return localToWorldMatrix().MultiplyVector(local);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyVector(world);
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        // TransformDirection only rotates, so a scaled object still moves by the full length of
        // delta, not a scaled one.
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about world axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    // Swings the offset from the point: half a turn about the y axis through (1, 0, 0) turns
    // offset (1, 0, 0) into (-1, 0, 0), so (2, 0, 0) moves to the origin.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Transform& Transform::root() {
    SceneObject* o = owner_;
    while (o->parent_) o = o->parent_;
    return o->transform_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* target = newParent ? newParent->owner_ : nullptr;
    if (target == owner_->parent_) return;
    // IsChildOf is true for the node itself, so this also refuses making an object its own parent.
    if (target && target->transform_.IsChildOf(*this)) {
        Log::Error("Scene", "cannot parent '" + owner_->name() + "' under its own descendant '" +
                                target->name() + "'");
        return;
    }
    if (target && target->scene_ != owner_->scene_) {
        Log::Error("Scene", "cannot parent '" + owner_->name() +
                                "' under an object of another scene or a template");
        return;
    }
    Scene* scene = owner_->scene_;
    if (scene == nullptr && target == nullptr) {
        Log::Error("Scene", "a template object cannot become a scene root");
        return;
    }
    // Read before the links change, because these getters follow the old parent chain. They also
    // leave this node clean, so the MarkDirty below is not cut short.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Holds ownership between the two lists; erasing the old slot without moving from it would
    // destroy the object.
    std::unique_ptr<SceneObject> self;
    if (SceneObject* old = owner_->parent_) {
        auto it = std::find_if(old->children_.begin(), old->children_.end(),
                               [&](const auto& c) { return c.get() == owner_; });
        self = std::move(*it);
        old->children_.erase(it);
    } else {
        self = scene->DetachFromParent(*owner_);
    }
    owner_->parent_ = target;
    if (target) {
        target->children_.push_back(std::move(self));
    } else {
        scene->AttachRoot(std::move(self));
    }
    // Needed even when the local pose is kept: no setter runs then, and the cached world pose
    // still belongs to the old parent.
    MarkDirty();
    if (scene) scene->HookListsChanged(kAllFrameHooks);  // the hooks' tree order changed
    if (worldPositionStays) {
        SetRotation(worldRot);
        SetPosition(worldPos);
        // Divides the old world scale by the new parent's per axis: 6 under 3 becomes 2. Where the
        // parent's scale is nearly zero, the world value is used undivided.
        Vector3 ps = target ? target->transform_.lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    if (scene) scene->ApplyActivation(*owner_);
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Scene", "child index " + std::to_string(index) + " out of range on '" +
                                owner_->name() + "'");
        return nullptr;
    }
    return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

// Takes one name per step: "Body/face" looks for "Body", then for "face" under it. Empty parts are
// skipped, so "/Body" equals "Body", and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const SceneObject* node = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(&node->transform_);
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> out;
    out.reserve(owner_->children_.size());
    for (const auto& child : owner_->children_) out.push_back(&child->transform_);
    return out;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == owner_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!owner_->parent_ && !owner_->scene_) return;
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto moved = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The target index counts after the removal: moving A in [A, B, C] to 2 first leaves [B, C],
    // then inserting at 2 gives [B, C, A].
    list.insert(list.begin() + to, std::move(moved));
    if (owner_->scene_) owner_->scene_->HookListsChanged(kAllFrameHooks);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const SceneObject* o = owner_; o; o = o->parent_) {
        if (&o->transform_ == &ancestor) return true;
    }
    return false;
}

// Loops over the copy from children() because SetParent erases from the owner's own list as each
// child leaves.
void Transform::DetachChildren() {
    for (Transform* child : children()) child->SetParent(nullptr, true);
}

}  // namespace engine
