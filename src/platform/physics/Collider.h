// Colliders: the shapes the simulation and the queries see.
//
// A collider joins the nearest enabled RigidBody on its object or up the tree; colliders of one
// body form a single compound shape, rebuilt when a collider is added, removed, enabled,
// disabled, resized, or when its object moves relative to the body. A collider with no body
// above it is static; moving its transform moves it (checked once per step).
//
// The object's lossy scale scales the shape: boxes per axis, spheres by the largest axis,
// capsules by the axis along their length and the largest of the other two, meshes per axis.
//
// A trigger takes part in no collision response; it reports OnTriggerEnter/Stay/Exit instead
// of OnCollision*. Queries hit triggers unless told not to (see Physics).
//
// Fields may be set directly until the next physics step after the collider is enabled (the
// shape is built then); later changes go through the setters.
//
// Depends on: the scene, Mesh and Bounds (render), PhysicsWorld.
#pragma once

#include <memory>

#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Mesh;
class RigidBody;
class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    static void Describe(TypeBuilder<Collider>& t);

    /// Authored "isTrigger" (false).
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// The nearest enabled RigidBody on this object or up the tree, or null (static).
    RigidBody* attachedRigidbody() const;
    /// World-space bounding box (empty at the object's position before the first step).
    Bounds bounds() const;
    /// The point of this collider closest to `worldPoint` (the point itself when inside).
    /// Exact for boxes, spheres and capsules; meshes use their bounding box.
    Vector3 ClosestPoint(Vector3 worldPoint) const;

    /// The simulation's side of this component (for the physics code only) and the world it
    /// is in (null while not in one).
    ColliderState& physicsState() const { return *state_; }
    PhysicsWorld* physicsWorld() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Rebuilds the shape at the next step (call after changing a shape field).
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct ColliderState;

    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;         // set while the collider is in a world
    std::unique_ptr<ColliderState> state_;  // the simulation's side, filled by the world
};

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);
    Vector3 center;                  ///< Local space of the object.
    Vector3 size{1.0f, 1.0f, 1.0f};  ///< Full size in local units (before scale).
    void SetCenter(Vector3 c) { center = c, MarkShapeChanged(); }
    void SetSize(Vector3 s) { size = s, MarkShapeChanged(); }
};

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);
    Vector3 center;       ///< Local space of the object.
    float radius = 0.5f;  ///< Local units (before scale).
    void SetCenter(Vector3 c) { center = c, MarkShapeChanged(); }
    void SetRadius(float r) { radius = r, MarkShapeChanged(); }
};

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    Vector3 center;       ///< Local space of the object.
    float radius = 0.5f;  ///< Local units (before scale).
    float height = 2.0f;  ///< End to end, caps included (at least 2 × radius).
    int direction = 1;    ///< The long axis: 0 x, 1 y, 2 z.
    void SetCenter(Vector3 c) { center = c, MarkShapeChanged(); }
    void SetRadius(float r) { radius = r, MarkShapeChanged(); }
    void SetHeight(float h) { height = h, MarkShapeChanged(); }
    void SetDirection(int d) { direction = d, MarkShapeChanged(); }
};

/// The convex hull of a mesh's vertices. A non-convex mesh collider (convex = false) is used
/// as the triangle mesh itself when static; on a body it falls back to the hull (logged).
class MeshCollider : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& t);
    std::shared_ptr<Mesh> sharedMesh;  ///< Null: the object's MeshFilter mesh at build time.
    bool convex = true;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    void SetConvex(bool c) { convex = c, MarkShapeChanged(); }
};

}  // namespace engine
