// The simulation side of the physics components, shared by the physics .cpp files only (it
// pulls in Bullet; game code and other engine modules include the public headers instead).
//
// Ownership: each component owns its state record; the records own their Bullet objects; the
// world owns the Bullet world and the per-step buffers. A component in a world is listed in the
// world's tables by raw pointer, which is safe because it leaves the world (OnDisable, or its
// destructor) before it goes. Bullet's objects carry ObjectIds, never component pointers.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Component;
class Joint;
class PhysicsWorld;
class RigidBody;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform MakeTransform(const Vector3& p, const Quaternion& r) {
    return btTransform(ToBt(r), ToBt(p));
}

/// Collision objects say what they are in their user index (a bit set).
enum CollisionKind : int {
    kKindDynamic = 1,
    kKindKinematic = 2,
    kKindStatic = 4,
    kKindTrigger = 8,
};

/// Marks the shapes the physics code made for a collider; their user indices hold its id.
extern int gColliderShapeTag;

inline void TagShape(btCollisionShape& shape, ObjectId id) {
    shape.setUserPointer(&gColliderShapeTag);
    shape.setUserIndex(static_cast<int>(id.index));
    shape.setUserIndex2(static_cast<int>(id.generation));
}
inline uint64_t PackId(ObjectId id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}
inline ObjectId UnpackId(uint64_t packed) {
    return {static_cast<uint32_t>(packed & 0xffffffffu), static_cast<uint32_t>(packed >> 32)};
}
/// The id of the collider whose shape this is, or none.
inline uint64_t ShapeColliderId(const btCollisionShape* shape) {
    if (!shape || shape->getUserPointer() != &gColliderShapeTag) return 0;
    return PackId({static_cast<uint32_t>(shape->getUserIndex()),
                   static_cast<uint32_t>(shape->getUserIndex2())});
}
/// The collider hit on `object`; `childIndex` picks the child of a compound body shape.
uint64_t HitColliderId(const btCollisionObject* object, int childIndex);
/// The live collider with that packed id, or null.
Collider* ResolveCollider(uint64_t packedId);

/// A kinematic body's pose for the next step; Bullet derives the body's velocity from it.
struct KinematicMotionState final : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
};

/// Which components of which objects get a collider's contact hooks: those of its own object
/// and of its body's object. Rebuilt when the objects' component lists change.
struct Receivers {
    std::vector<Ref<Component>> list;
    ObjectId object, bodyObject;
    int objectCount = -1, bodyObjectCount = -1;
};

struct ColliderState {
    std::unique_ptr<btCollisionShape> shape;  // in the collider's frame (see frame below)
    // Triangle-mesh data the shape points into (static non-convex mesh colliders).
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    // The shape's frame relative to the collider's object, unscaled (the centre, scaled).
    btTransform frame = btTransform::getIdentity();
    Vector3 builtScale{1, 1, 1};  // the lossy scale the shape was built for
    bool shapeDirty = true;
    float volume = 1.0f;  // of the built shape, for sharing a body's mass

    RigidBody* body = nullptr;          // attached body (not for triggers: they stand alone)
    RigidBody* triggerOwner = nullptr;  // the body a trigger moves with (or null)
    // A standalone collision object: static colliders and triggers.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    int layer = -1;
    // Pose of the collider's object relative to its body's object when the body's shape was
    // built (members of a body only), to notice when it moves on the body.
    Vector3 relPosition;
    Quaternion relRotation;
    // World pose last pushed (standalone objects).
    Vector3 lastPosition;
    Quaternion lastRotation;
    Receivers receivers;
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    KinematicMotionState motion;
    std::unique_ptr<btCompoundShape> compound;     // when the shape needs more than one child
    btEmptyShape empty;                            // a body with no colliders yet
    btTransform com = btTransform::getIdentity();  // the body frame in the object frame
    std::vector<Collider*> colliders;              // members, compound child order
    bool shapeDirty = true;
    bool hasChildColliders = false;  // some member sits on a child object
    bool inWorld = false;
    int layer = -1;
    int depth = 0;         // parents above the object (write-back order)
    Vector3 lastPosition;  // transform pose as last pushed or written
    Quaternion lastRotation;
    Vector3 preStepVelocity;  // for the contacts' relative velocity
    bool wasActive = false;   // awake when the step began
    bool moveTarget = false;  // MovePosition/MoveRotation pending
    Vector3 targetPosition;
    Quaternion targetRotation;
    // Velocity set before the body was in a world.
    Vector3 pendingVelocity, pendingAngularVelocity;
};

struct JointParams {
    uint64_t connected = 0;
    float values[24] = {};
    bool flags[8] = {};
    bool operator==(const JointParams&) const = default;
};

struct JointState {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    RigidBody* own = nullptr;        // set while built
    RigidBody* connected = nullptr;  // null: the world
    bool built = false;
    bool broken = false;
    bool restKnown = false;
    Quaternion restRelative;  // connected object's rotation⁻¹ × this object's, at first build
    btQuaternion jointFrame = btQuaternion::getIdentity();  // axes in the object's frame
    float restLength = 0;                                   // springs
    JointParams params;                                     // as last applied
    Vector3 lastForce, lastTorque;
    bool targetDirty = true;
};

/// One collider pair touching in a step (one record per contact manifold; a pair that spans
/// several manifolds has several adjacent records once sorted).
struct PairRecord {
    uint64_t a = 0, b = 0;  // collider ids, a < b
    uint32_t firstPoint = 0, pointCount = 0;
    Vector3 relativeVelocity;  // b's velocity minus a's, before the step
    Vector3 impulse;           // on a, N·s
    bool trigger = false;
    bool resting = false;  // neither side awake: no Stay
    bool ended = false;    // one side left the world; its exit was sent then
};

struct PointRecord {
    Vector3 point;
    Vector3 normal;  // from b towards a
    float separation;
};

enum class EventKind : uint8_t { Enter, Stay, Exit };
struct ContactEvent {
    EventKind kind;
    bool fromPrevious;      // exit: the records live in the previous step's list
    bool resting;           // a stay of resting bodies: not sent
    uint32_t first, count;  // record range
};

struct JointBreak {
    ObjectId joint;
    float force;
};

struct WorldState {
    WorldState();
    ~WorldState();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<RigidBody*> bodies;     // parents before children
    std::vector<Collider*> colliders;   // every collider in the world
    std::vector<Collider*> standalone;  // static colliders and triggers
    std::vector<Joint*> joints;
    bool structureDirty = true;  // something to build before the next step
    bool orderDirty = false;
    uint32_t settingsVersion = 0;

    std::vector<PairRecord> pairs, previousPairs;
    std::vector<PointRecord> points, previousPoints;
    std::vector<ContactEvent> events;
    std::vector<JointBreak> breaks;
    // Collision objects handed to hooks, one per nesting level (a hook may cause exits).
    std::vector<std::unique_ptr<Collision>> collisions;
    int dispatchDepth = 0;
    // The event being dispatched; later enters have not been sent yet.
    size_t dispatchCursor = 0;
    bool dispatching = false;
};

/// Settings shared by every world (Physics.cpp).
struct PhysicsSettings {
    uint32_t masks[32];
    Vector3 gravity;
    bool queriesHitTriggers = true;
    uint32_t version = 1;
};
PhysicsSettings& Settings();

// Shape building (Collider.cpp).
void BuildColliderShape(Collider& collider, const Vector3& lossyScale, bool onBody);

// Joint building and per-step work (Joint.cpp).
bool BuildJoint(Joint& joint, PhysicsWorld& world);
void TearDownJoint(Joint& joint, PhysicsWorld& world);
void UpdateJoint(Joint& joint, PhysicsWorld& world, float dt);  // before a step
/// After a step: true when the joint broke (it is torn down; `force` says how hard).
bool CheckJointBreak(Joint& joint, PhysicsWorld& world, float& force);

}  // namespace engine
