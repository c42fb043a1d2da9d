// PhysicsWorld: the simulation of one Scene, behind the scene's physics seam.
//
// Made on first use: the first RigidBody, Collider or Joint enabled in a scene creates it and
// hands it to the scene, which owns it and frees it after its objects. Each scene step
// (Scene::Tick, after FixedUpdate, fixed tweens, systems and fixed routines) calls:
//
//   Step(dt)            builds pending shapes and joints, pushes transforms that moved
//                       (static colliders, kinematic bodies, teleported dynamic bodies),
//                       runs exactly one simulation step of dt, writes every awake dynamic
//                       body's pose back to its transform (world space, parents first) and
//                       collects contacts and broken joints;
//   DispatchContacts()  sends OnCollision*/OnTrigger* and OnJointBreak to the components of
//                       each collider's object and, when different, of its body's object.
//
// The simulation never holds pointers to components: its objects carry the ObjectIds of the
// colliders, which are looked up (and checked) before each hook call.
//
// Depends on: Bullet (in the .cpp files only), the scene, Physics settings.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Scene.h"

namespace engine {

class RigidBody;
class Collider;
class Joint;
struct WorldState;
struct PairRecord;

class PhysicsWorld final : public ScenePhysics {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The scene's world, made and handed to the scene when it has none.
    static PhysicsWorld& For(Scene& scene);
    /// The scene's world, or null when it has none yet.
    static PhysicsWorld* Find(const Scene* scene);

    void Step(float seconds) override;
    void DispatchContacts() override;
    /// Pushes moved transforms and builds pending shapes now.
    void SyncTransforms();
    /// Builds the shapes, bodies and joints added or changed since the last step (queries
    /// call this first).
    void BuildPending();

    Scene& scene() const { return *scene_; }
    /// Bodies, colliders and joints in the simulation (for tests and the debug overlay).
    int bodyCount() const;
    int colliderCount() const;
    int jointCount() const;

    /// The simulation's side (Bullet objects and the contact buffers); for the physics code.
    WorldState& state() { return *state_; }

private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider);
    /// `sendExits`: end its contacts with exit hooks (not from a destructor).
    void RemoveCollider(Collider& collider, bool sendExits = true);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// Applies the body's authored settings to the simulation (called by its setters).
    void RefreshBody(RigidBody& body);
    /// The collider's shape changed: rebuild it (and its body) before the next use.
    void MarkShapeChanged(Collider& collider);

    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void RebuildBodyShape(RigidBody& body);
    void RebuildStandalone(Collider& collider);
    void AddBodyToBullet(RigidBody& body);
    void RemoveBodyFromBullet(RigidBody& body);
    void TearDownJointsOf(RigidBody& body);
    void PushTransforms(float dt);
    void WriteBack();
    void CollectContacts();
    void ApplySettings();
    void SendExitsFor(uint64_t colliderId);
    void DispatchPair(size_t first, uint32_t count, bool fromPrevious, int kind, bool removal);

    Scene* scene_;
    std::unique_ptr<WorldState> state_;
};

}  // namespace engine
