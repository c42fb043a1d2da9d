// Colliders: authored fields, registration with the scene's physics world, and the Bullet
// shapes built from them (BuildColliderShape, called by the world).
//
// Depends on: Bullet, Mesh/MeshFilter, PhysicsWorld, the type registry.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Enabling a collider hands it to its scene's physics world, and disabling or destroying it takes
// it out again. Its ColliderState exists from construction, but the shape in it stays null until
// BuildColliderShape runs, so bounds() has a fallback for that time. Shape setters only mark the
// state dirty; the build then reads the fields, bakes the scale into the shape and clears the
// mark. ClosestPoint works from the fields instead, repeating the build's size rules, so a change
// to one of the two must be made in the other.
SILK_COMPONENT(Collider);
SILK_COMPONENT(BoxCollider);
SILK_COMPONENT(SphereCollider);
SILK_COMPONENT(CapsuleCollider);
SILK_COMPONENT(MeshCollider);

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_);
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    // The derived Describe methods name Collider as their base and then list just their own
    // fields, so isTrigger is described in one place.
    t.Base<Collider>();
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}
void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    t.Field("sharedMesh", &MeshCollider::sharedMesh);
    t.Field("convex", &MeshCollider::convex);
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
    // Normally gone already (OnDisable); a destructor cannot name itself in exit hooks.
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider::OnEnable() {
    // An object outside a scene has no physics world to join: the collider then stays unregistered
    // and world_ stays null.
    if (Scene* scene = gameObject().scene()) PhysicsWorld::For(*scene).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // Kept in a local because world_ is only set while the collider is in a world, and the
    // collider leaves it before being added back.
    PhysicsWorld* world = world_;
    // A collider turning into a trigger (or back) ends its contacts and starts over.
    if (world) world->RemoveCollider(*this);
    // Changed between removal and re-adding, so the old contacts end under the old flag and the
    // new registration sees the new one. Outside a world only the flag changes.
    isTrigger_ = trigger;
    if (world) world->AddCollider(*this);
}

// Inside a world the change goes through the world; outside one the flag alone is enough, as it
// waits in the state for a later build.
void Collider::MarkShapeChanged() {
    if (world_)
        world_->MarkShapeChanged(*this);
    else
        state_->shapeDirty = true;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    MarkShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    // In a world the answer is what the simulation recorded, with triggerOwner as the fallback
    // when no body is set.
    if (world_) return state_->body ? state_->body : state_->triggerOwner;
    // Outside a world the hierarchy is searched from this object upwards. Disabled bodies are
    // passed over, so one on the object itself does not hide an enabled one on a parent.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (RigidBody* b : t->gameObject().GetComponents<RigidBody>()) {
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

namespace {

// The world pose of the shape's frame (the object's pose with the centre offset).
btTransform ShapePose(const Collider& c) {
    const Transform& t = c.transform();
    return MakeTransform(t.position(), t.rotation()) * c.physicsState().frame;
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

}  // namespace

Bounds Collider::bounds() const {
    if (!state_->shape) return Bounds(transform().position(), Vector3::zero());
    btVector3 lo, hi;
    // The box is aligned to the world axes, so it grows when a box collider turns: a unit cube
    // turned 45 degrees about y is about 1.41 wide in x and z.
    state_->shape->getAabb(ShapePose(*this), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 worldPoint) const {
    const Vector3 scale = Abs(transform().lossyScale());
    const Quaternion rot = transform().rotation();
    Vector3 centre;
    if (auto* box = dynamic_cast<const BoxCollider*>(this)) centre = box->center;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(this)) centre = sphere->center;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) centre = capsule->center;
    // The offset uses the signed scale, so a mirrored object moves its centre to the other side;
    // sizes use the absolute scale, as they cannot be negative.
    const Vector3 origin =
        transform().position() + rot * Vector3::Scale(centre, transform().lossyScale());
    // Position and rotation are taken out but scale is not, so distances here are still world
    // units and the sizes below must be scaled.
    const Vector3 local = Quaternion::Inverse(rot) * (worldPoint - origin);
    Vector3 out = local;
    if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
        const Vector3 h = Vector3::Scale(Abs(box->size), scale) * 0.5f;
        // Clamping each axis to the half extents leaves an inside point unchanged and moves an
        // outside one to the nearest face, edge or corner.
        out = Vector3::Min(Vector3::Max(local, -h), h);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(this)) {
        const float r = std::fabs(sphere->radius) * MaxOf(scale);
        if (local.magnitude() > r) out = local.normalized() * r;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
        const int d = std::clamp(capsule->direction, 0, 2);
        // The radius follows the larger of the two axes across the capsule: for d = 1 the indices
        // are 2 and 0, that is z and x.
        const float r =
            std::fabs(capsule->radius) * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
        const float half = std::max(0.0f, std::fabs(capsule->height) * scale[d] * 0.5f - r);
        Vector3 q;
        // q is the nearest point on the segment between the cap centres. With radius 0.5, height 2
        // and scale 1, half is 0.5; local (2, 0, 0) gives q = (0, 0, 0) and the result (0.5, 0,
        // 0).
        q[d] = std::clamp(local[d], -half, half);
        const Vector3 off = local - q;
        if (off.magnitude() > r) out = q + off.normalized() * r;
    } else {
        Bounds b = bounds();
        // This clamp is already in world space, so it returns without the rotation back that the
        // other shapes need.
        return Vector3::Min(Vector3::Max(worldPoint, b.min()), b.max());
    }
    return origin + rot * out;
}

// Rebuilds everything in the collider's state from its current fields. lossyScale keeps its sign
// for centres and vertices, while sizes use the absolute value. onBody decides whether a
// non-convex mesh may stay a triangle mesh.
void BuildColliderShape(Collider& collider, const Vector3& lossyScale, bool onBody) {
    ColliderState& cs = collider.physicsState();
    const Vector3 scale = Abs(lossyScale);
    cs.meshArray.reset();
    cs.meshVertices.clear();
    cs.meshIndices.clear();
    Vector3 centre;
    std::unique_ptr<btCollisionShape> shape;
    constexpr float kMin = 1e-4f;

    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        centre = box->center;
        // The floor of kMin keeps a flat box from having zero thickness: size (1, 0, 1) gives half
        // extents (0.5, 0.0001, 0.5).
        const Vector3 h =
            Vector3::Max(Vector3::Scale(Abs(box->size), scale) * 0.5f, Vector3(kMin, kMin, kMin));
        auto b = std::make_unique<btBoxShape>(ToBt(h));
        // Bullet keeps the margin inside the box; small boxes need a smaller one.
        b->setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
        cs.volume = 8 * h.x * h.y * h.z;
        shape = std::move(b);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        centre = sphere->center;
        const float r = std::max(std::fabs(sphere->radius) * MaxOf(scale), kMin);
        shape = std::make_unique<btSphereShape>(r);
        cs.volume = 4.18879f * r * r * r;
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
        centre = capsule->center;
        const int d = std::clamp(capsule->direction, 0, 2);
        const float r = std::max(
            std::fabs(capsule->radius) * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]), kMin);
        // Bullet's capsule height is the distance between the cap centres, so both caps come off
        // the full height: height 2 and radius 0.5 leave 1. A height under twice the radius leaves
        // 0, a sphere.
        const float cylinder = std::max(0.0f, std::fabs(capsule->height) * scale[d] - 2 * r);
        if (d == 0)
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (d == 1)
            shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        cs.volume = 3.14159265f * r * r * (cylinder + 4.0f / 3.0f * r);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&collider)) {
        std::shared_ptr<Mesh> mesh = meshCollider->sharedMesh;
        if (!mesh) {
            if (auto* filter = collider.GetComponent<MeshFilter>()) mesh = filter->mesh;
        }
        if (!mesh || mesh->vertices.empty()) {
            Log::Warning("Physics", "MeshCollider on '" + collider.name() + "' has no mesh");
            // A tiny sphere stands in, so the collider still has a valid shape when there is no
            // geometry to use.
            shape = std::make_unique<btSphereShape>(kMin);
            cs.volume = kMin;
        } else if (!meshCollider->convex && !onBody && mesh->triangles.size() >= 3) {
            for (const Vector3& v : mesh->vertices)
                cs.meshVertices.push_back(ToBt(Vector3::Scale(v, lossyScale)));
            for (uint32_t i : mesh->triangles) {
                // An index past the end is pulled back to the last vertex, so Bullet does not read
                // outside the vertex array.
                cs.meshIndices.push_back(
                    static_cast<int>(std::min<size_t>(i, mesh->vertices.size() - 1)));
            }
            // Bullet keeps pointers into both vectors rather than copies. They must be completely
            // filled before this point and stay untouched while the shape lives, which is why the
            // collider's state owns them.
            cs.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(cs.meshIndices.size() / 3), cs.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(cs.meshVertices.size()),
                reinterpret_cast<btScalar*>(cs.meshVertices.data()),
                static_cast<int>(sizeof(btVector3)));
            shape = std::make_unique<btBvhTriangleMeshShape>(cs.meshArray.get(), true);
            Bounds b = mesh->bounds();
            cs.volume = std::max(b.size().x * b.size().y * b.size().z, kMin);
        } else {
            if (!meshCollider->convex) {
                Log::Warning("Physics", "non-convex MeshCollider on '" + collider.name() +
                                            "' is on a RigidBody: its convex hull is used");
            }
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : mesh->vertices)
                hull->addPoint(ToBt(Vector3::Scale(v, lossyScale)), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);
            const Vector3 size = Vector3::Scale(Abs(mesh->bounds().size()), scale);
            cs.volume = std::max(size.x * size.y * size.z, kMin);
            shape = std::move(hull);
        }
    } else {
        shape = std::make_unique<btSphereShape>(kMin);
        cs.volume = kMin;
    }
    TagShape(*shape, collider.id());
    cs.shape = std::move(shape);
    // The pose holds only the centre offset, since scale is already in the shape. Centre (0, 1, 0)
    // under scale (1, 2, 1) puts it 2 units up.
    cs.frame = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(centre, lossyScale)));
    // Records the scale baked into this shape; under another scale it no longer fits and needs
    // building again.
    cs.builtScale = lossyScale;
    cs.shapeDirty = false;
}

}  // namespace engine
