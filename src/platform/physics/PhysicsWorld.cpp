// PhysicsWorld: the per-scene simulation — bookkeeping of bodies, colliders and joints, the
// step with its transform sync both ways, and contact collection and dispatch. See
// PhysicsWorld.h for the order of a step.
//
// Depends on: Bullet, the scene, PhysicsInternal.h (state records), Log.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Runs one scene's rigid-body simulation on Bullet. Components register here and are mostly just
// marked dirty; BuildPending later makes their Bullet shapes, objects and constraints, before a
// step or a sync. Step then pushes moved transforms into Bullet, simulates, writes dynamic bodies
// back to their transforms and compares the touching pairs with the previous step's to make Enter,
// Stay and Exit events. Hooks run later, in DispatchContacts, so they may remove components while
// the event list is being walked; the ended flag on pairs and the dispatch cursor keep exits and
// enters consistent when that happens.
int gColliderShapeTag = 0;

// A lone collider's shape is used directly as the object's shape and childIndex is ignored. Only a
// compound needs the index, and one outside its children (Bullet uses -1 for no child) gives 0,
// which callers treat as no collider.
uint64_t HitColliderId(const btCollisionObject* object, int childIndex) {
    if (!object) return 0;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return 0;
        shape = compound->getChildShape(childIndex);
    }
    return ShapeColliderId(shape);
}

Collider* ResolveCollider(uint64_t packedId) {
    if (!packedId) return nullptr;
    // The generation check in Object::Find makes the cast safe: a reused slot has another id.
    return static_cast<Collider*>(Object::Find(UnpackId(packedId)));
}

namespace {

// Contact points further apart than this do not count as touching (Bullet keeps points a
// little beyond contact to warm-start the solver).
constexpr float kContactOffset = 0.01f;
// Bodies fall asleep after two seconds below these speeds (m/s, radians/s).
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.25f;

// Broadphase filter: the layer matrix (group = the layer's bit, mask = the layers it meets),
// then what may meet at all: nothing meets its own body; something that moves must take part;
// kinematic and static colliders only meet each other through a trigger.
struct PairFilter final : btOverlapFilterCallback {
    // Both directions of the layer test must pass. An object added with group 0 and mask 0, as
    // happens when a body's collision detection is off, therefore fails against everything.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // The second user index holds the owning body's id index, or -1 for none. The >= 0 test
        // matters: two ownerless static objects both hold -1 and must not count as parts of one
        // body.
        const int owner0 = o0->getUserIndex2(), owner1 = o1->getUserIndex2();
        if (owner0 >= 0 && owner0 == owner1) return false;
        // Kinds are bit sets, so one OR covers both sides. A trigger carried by a kinematic body
        // (8|2) against a static collider (4) gives 14: not dynamic, but trigger and kinematic, so
        // it passes. A static trigger (8|4) against a static collider (4) gives 12 and is refused,
        // since neither side moves.
        const int k0 = o0->getUserIndex(), k1 = o1->getUserIndex();
        if ((k0 | k1) & kKindDynamic) return true;
        if (!((k0 | k1) & kKindTrigger)) return false;
        return ((k0 | k1) & kKindKinematic) != 0;
    }
};

// Layer 3 gives bit 8. The & 31 keeps the shift in range, so layer 35 maps to the same bit as
// layer 3 and -1 maps to layer 31; the shift is unsigned because layer 31 uses the top bit.
int GroupOf(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}
int MaskOf(int layer) {
    return static_cast<int>(Settings().masks[static_cast<unsigned>(layer) & 31u]);
}

// A root has depth 0 and a child is one deeper than its parent, so sorting bodies by this number
// puts parents ahead of their children.
int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Relative poses are recomputed from world poses, so they pick up rounding noise while a body
// moves. An exact comparison would take that noise for movement and rebuild the body's shape,
// tearing down its joints.
bool Near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f &&
           std::fabs(a.z - b.z) < 1e-5f;
}
// The absolute value is needed because q and -q are the same rotation. The dot product is the
// cosine of half the angle between them, so the threshold allows well under a tenth of a degree.
bool Near(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f;
}

// The pose of `t` relative to `frame` (position and rotation, no scale).
void RelativePose(const Transform& frame, const Transform& t, Vector3& pos, Quaternion& rot) {
    const Quaternion inv = Quaternion::Inverse(frame.rotation());
    pos = inv * (t.position() - frame.position());
    rot = inv * t.rotation();
}

template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
    // An exception from a hook is logged and ends here. Were it to escape, the remaining receivers
    // would be skipped and dispatchDepth and dispatching would keep their mid-dispatch values.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Physics", std::string(hook) + " of " + c.typeName() + " on '" + c.name() +
                                  "' threw: " + e.what());
    } catch (...) {
        Log::Error("Physics",
                   std::string(hook) + " of " + c.typeName() + " on '" + c.name() + "' threw");
    }
}

// AttachCollider sets at most one of the two: body for a solid member, triggerOwner for a trigger.
// Null means the collider is static.
RigidBody* OwnerOf(const Collider& c) {
    return c.physicsState().body ? c.physicsState().body : c.physicsState().triggerOwner;
}

// The components that hear about `c`'s contacts, rebuilt when either object's component list
// changed (an added component changes the count; a destroyed one empties its Ref).
const std::vector<Ref<Component>>& ReceiversOf(Collider& c) {
    Receivers& r = c.physicsState().receivers;
    SceneObject& object = c.gameObject();
    RigidBody* body = OwnerOf(c);
    SceneObject* bodyObject =
        body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
    bool stale = r.object != object.id() || r.objectCount != object.componentCount() ||
                 r.bodyObject != (bodyObject ? bodyObject->id() : ObjectId{}) ||
                 r.bodyObjectCount != (bodyObject ? bodyObject->componentCount() : -1);
    if (!stale) {
        for (const Ref<Component>& ref : r.list) {
            if (!ref) {
                stale = true;
                break;
            }
        }
    }
    if (stale) {
        r.list.clear();
        for (Component* comp : object.components()) r.list.emplace_back(comp);
        if (bodyObject) {
            for (Component* comp : bodyObject->components()) r.list.emplace_back(comp);
        }
        r.object = object.id();
        r.objectCount = object.componentCount();
        r.bodyObject = bodyObject ? bodyObject->id() : ObjectId{};
        r.bodyObjectCount = bodyObject ? bodyObject->componentCount() : -1;
    }
    return r.list;
}

}  // namespace

// --- world state ---------------------------------------------------------------------------

WorldState::WorldState() {
    // The Bullet world keeps raw pointers to the other four objects. They are created before it
    // and declared before it in WorldState, so they are also destroyed after it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    filter = std::make_unique<PairFilter>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    // Static objects get their bounds refreshed when they move, not every step.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBt(Settings().gravity));
}

WorldState::~WorldState() {
    // Components leave before the world goes; whatever is still listed is taken out so that
    // Bullet never holds an object its owner frees later.
    if (world) {
        // Constraints go first because removing one also unlinks it from its two bodies. Both
        // loops run from the end, since a removal shortens the array and would make a forward loop
        // skip entries.
        for (int i = world->getNumConstraints() - 1; i >= 0; --i)
            world->removeConstraint(world->getConstraint(i));
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }
}

// --- lifetime --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), state_(std::make_unique<WorldState>()) {
    // The WorldState constructor has just read the current gravity, so noting the version here
    // keeps the first BuildPending from applying the same settings again.
    state_->settingsVersion = Settings().version;
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still registered (components outliving the scene's teardown) is let go.
    WorldState& w = *state_;
    // Joints go first, then colliders, then bodies. Detaching a member collider rebuilds its
    // body's shape and puts the body back into Bullet, so RemoveBodyFromBullet has to come after
    // the colliders. Clearing world_ leaves these components without a pointer to a world that is
    // gone.
    for (Joint* j : std::vector<Joint*>(w.joints)) RemoveJoint(*j);
    for (Collider* c : std::vector<Collider*>(w.colliders)) {
        DetachCollider(*c);
        c->world_ = nullptr;
    }
    for (RigidBody* b : std::vector<RigidBody*>(w.bodies)) {
        RemoveBodyFromBullet(*b);
        b->world_ = nullptr;
    }
}

// Creates the scene's world on first use. The scene takes ownership in SetPhysics, so the
// reference is taken before the pointer is moved away.
PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    if (PhysicsWorld* existing = Find(&scene)) return *existing;
    auto world = std::make_unique<PhysicsWorld>(scene);
    PhysicsWorld& ref = *world;
    scene.SetPhysics(std::unique_ptr<ScenePhysics>(std::move(world)));
    return ref;
}

PhysicsWorld* PhysicsWorld::Find(const Scene* scene) {
    return scene ? dynamic_cast<PhysicsWorld*>(scene->physics()) : nullptr;
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(state_->bodies.size());
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(state_->colliders.size());
}
// Counts joints that have a live constraint at the moment. Joints waiting to be built and broken
// ones are listed but not counted.
int PhysicsWorld::jointCount() const {
    int n = 0;
    for (const Joint* j : state_->joints) n += j->physicsState().built ? 1 : 0;
    return n;
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody& body) {
    WorldState& w = *state_;
    BodyState& s = body.physicsState();
    body.world_ = this;
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, &s.empty);
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserIndex(kKindDynamic);
    s.body->setUserIndex2(static_cast<int>(body.id().index));
    // Without this flag Bullet would overwrite the body's own gravity with the world's when the
    // body is added, and bodies that do not use gravity would fall.
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    s.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    s.com = btTransform::getIdentity();
    s.colliders.clear();
    s.shapeDirty = true;
    const Transform& t = body.transform();
    s.lastPosition = t.position();
    s.lastRotation = t.rotation();
    s.body->setWorldTransform(MakeTransform(s.lastPosition, s.lastRotation));
    s.motion.pose = s.body->getWorldTransform();
    s.depth = DepthOf(t);
    s.moveTarget = false;
    s.layer = body.gameObject().layer();

    // upper_bound places the body after those of equal depth: with depths 0, 1, 1, 2 a new body of
    // depth 1 goes in at index 3, just before the 2. Parents stay ahead of children without a full
    // sort.
    auto at =
        std::upper_bound(w.bodies.begin(), w.bodies.end(), s.depth,
                         [](int d, const RigidBody* b) { return d < b->physicsState().depth; });
    w.bodies.insert(at, &body);

    RefreshBody(body);  // mass, flags, damping; adds it to Bullet
    // RemoveBody stores the velocities in the same fields, so a body that leaves the world and
    // comes back carries on at its old speed.
    s.body->setLinearVelocity(ToBt(s.pendingVelocity));
    s.body->setAngularVelocity(ToBt(s.pendingAngularVelocity));

    // Colliders already in the world below this object now belong to this body.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->world_ == this) {
            DetachCollider(*c);
            AttachCollider(*c);
        }
    }
    w.structureDirty = true;
}

// Joints are torn down first because their constraints point at the Bullet body freed below. The
// velocities are saved before that for a later AddBody. world_ is cleared before the colliders are
// moved, so that DetachCollider does not rebuild this body's shape for each one that leaves.
void PhysicsWorld::RemoveBody(RigidBody& body) {
    WorldState& w = *state_;
    BodyState& s = body.physicsState();
    TearDownJointsOf(body);
    if (s.body) {
        s.pendingVelocity = FromBt(s.body->getLinearVelocity());
        s.pendingAngularVelocity = FromBt(s.body->getAngularVelocity());
    }
    RemoveBodyFromBullet(body);
    w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), &body), w.bodies.end());
    body.world_ = nullptr;
    // Its colliders and triggers go to the next body up, or become static.
    std::vector<Collider*> orphans;
    for (Collider* c : w.colliders) {
        if (OwnerOf(*c) == &body) orphans.push_back(c);
    }
    for (Collider* c : orphans) {
        DetachCollider(*c);
        AttachCollider(*c);
    }
    s.colliders.clear();
    s.compound.reset();
    s.body.reset();
    w.structureDirty = true;
}

// Does nothing if the body is already in Bullet or has no Bullet body, so callers need not check.
// With detection off the body is added with group and mask 0: it is still simulated but meets
// nothing.
void PhysicsWorld::AddBodyToBullet(RigidBody& body) {
    BodyState& s = body.physicsState();
    if (s.inWorld || !s.body) return;
    const bool detect = body.detectCollisions_;
    state_->world->addRigidBody(s.body.get(), detect ? GroupOf(s.layer) : 0,
                                detect ? MaskOf(s.layer) : 0);
    // Bullet puts massless bodies to sleep when they are added and does not read a sleeping
    // kinematic body's motion state. Keeping it awake, after the add, is what lets it follow its
    // transform.
    if (body.isKinematic_) s.body->setActivationState(DISABLE_DEACTIVATION);
    s.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromBullet(RigidBody& body) {
    BodyState& s = body.physicsState();
    if (!s.inWorld || !s.body) return;
    state_->world->removeRigidBody(s.body.get());
    s.inWorld = false;
}

// Copies the component's settings to the Bullet body. The body is taken out and added again
// because Bullet fixes its layer bits and its static or moving role when it is added. Damping is 1
// - e^-drag and Bullet scales speed by (1 - damping)^t, so drag 1 gives damping 0.632 and leaves
// 36.8% of the speed after one second, whatever the step length.
void PhysicsWorld::RefreshBody(RigidBody& body) {
    BodyState& s = body.physicsState();
    if (!s.body) return;
    btRigidBody& b = *s.body;
    const bool wasInWorld = s.inWorld;
    RemoveBodyFromBullet(body);

    // Bullet reads a mass of zero as immovable, so a dynamic body gets at least this much.
    const float mass = std::max(body.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!body.isKinematic_) {
        const btCollisionShape* shape = b.getCollisionShape();
        if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball's
        }
    }
    if (body.isKinematic_) {
        // Zero mass keeps forces and contacts from moving a kinematic body; it follows the motion
        // state instead. Old velocities are cleared so that none remain from its time as a dynamic
        // body.
        b.setMassProps(0, btVector3(0, 0, 0));
        s.motion.pose = b.getWorldTransform();  // setMotionState reads the pose from it
        b.setMotionState(&s.motion);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        b.setMotionState(nullptr);
        b.setMassProps(mass, inertia);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b.updateInertiaTensor();
    b.setUserIndex(body.isKinematic_ ? kKindKinematic : kKindDynamic);
    // Drag per second maps to Bullet's per-second velocity fraction lost.
    b.setDamping(1.0f - std::exp(-std::max(body.drag_, 0.0f)),
                 1.0f - std::exp(-std::max(body.angularDrag_, 0.0f)));
    // A set bit turns that axis's factor to 0, which removes motion along or about it. Freezing
    // position Y alone gives a linear factor of (1, 0, 1).
    const int c = body.constraints_;
    b.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1,
                                c & FreezePositionZ ? 0 : 1));
    b.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1,
                                 c & FreezeRotationZ ? 0 : 1));
    b.setGravity(body.useGravity_ && !body.isKinematic_ ? ToBt(Settings().gravity)
                                                        : btVector3(0, 0, 0));
    // DISABLE_DEACTIVATION sticks: an ordinary setActivationState leaves it in place. A body that
    // was kinematic needs the forced change or it could not fall asleep again.
    if (!body.isKinematic_ && b.getActivationState() == DISABLE_DEACTIVATION)
        b.forceActivationState(ACTIVE_TAG);
    if (wasInWorld || body.world_ == this) AddBodyToBullet(body);
    b.activate(true);
    // Attached triggers move like their body.
    for (Collider* trig : state_->standalone) {
        if (trig->physicsState().triggerOwner == &body) RebuildStandalone(*trig);
    }
}

// Gives the body one shape made from its members and moves the body frame to the centre of mass,
// where Bullet expects it. No member gives the empty shape, one gives that collider's shape
// directly, and more give a compound. s.com links the two frames: body pose = object pose * com.
void PhysicsWorld::RebuildBodyShape(RigidBody& body) {
    BodyState& s = body.physicsState();
    s.shapeDirty = false;
    if (!s.body) return;
    TearDownJointsOf(body);  // their frames are in the body's frame, which may move
    const Transform& t = body.transform();

    // Each member's frame in the body object's frame.
    s.hasChildColliders = false;
    btAlignedObjectArray<btTransform> frames;
    btAlignedObjectArray<btScalar> masses;
    float totalVolume = 0;
    for (Collider* c : s.colliders) {
        ColliderState& cs = c->physicsState();
        if (cs.shapeDirty || !cs.shape) BuildColliderShape(*c, c->transform().lossyScale(), true);
        if (&c->gameObject() != &body.gameObject()) {
            s.hasChildColliders = true;
            RelativePose(t, c->transform(), cs.relPosition, cs.relRotation);
        } else {
            cs.relPosition = Vector3::zero();
            cs.relRotation = Quaternion::identity();
        }
        // Relative pose first, then the shape's offset on its own object. The result is where the
        // shape lies in the body object's frame.
        frames.push_back(MakeTransform(cs.relPosition, cs.relRotation) * cs.frame);
        totalVolume += cs.volume;
    }

    btCollisionShape* shape = &s.empty;
    btTransform com = btTransform::getIdentity();
    // The body still points at the old compound, so it is kept alive until the new shape is set
    // and the body has left and re-entered Bullet.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(s.compound);
    if (s.colliders.size() == 1) {
        shape = s.colliders[0]->physicsState().shape.get();
        com = frames[0];
    } else if (s.colliders.size() > 1) {
        s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.colliders.size()));
        for (size_t i = 0; i < s.colliders.size(); ++i) {
            s.compound->addChildShape(frames[static_cast<int>(i)],
                                      s.colliders[i]->physicsState().shape.get());
            // Mass is shared by volume, or equally if the total volume is zero. With body mass 8
            // and volumes 1 and 3 the shares are 2 and 6.
            masses.push_back(totalVolume > 0
                                 ? body.mass_ * s.colliders[i]->physicsState().volume / totalVolume
                                 : body.mass_ / static_cast<float>(s.colliders.size()));
        }
        btVector3 principalInertia;
        // The origin of com becomes the mass-weighted centre and its axes the principal axes of
        // inertia. Shares 2 and 6 at x = 0 and x = 4 put the centre at x = 3; with unturned axes
        // the children then move to x = -3 and x = 1. Bounds are skipped per child and recomputed
        // once afterwards.
        s.compound->calculatePrincipalAxisTransform(&masses[0], com, principalInertia);
        const btTransform inv = com.inverse();
        for (int i = 0; i < s.compound->getNumChildShapes(); ++i)
            s.compound->updateChildTransform(i, inv * frames[i], false);
        s.compound->recalculateLocalAabb();
        shape = s.compound.get();
    }

    const bool wasInWorld = s.inWorld;
    RemoveBodyFromBullet(body);
    // Keep the object's pose: the body frame moves with the centre of mass.
    const btTransform objectPose = s.body->getWorldTransform() * s.com.inverse();
    s.com = com;
    const btTransform pose = objectPose * com;
    s.body->setCollisionShape(shape);
    s.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the change since this transform. If it kept
    // the old value, shifting the frame would look like movement.
    s.body->setInterpolationWorldTransform(pose);
    s.motion.pose = pose;
    if (wasInWorld || body.world_ == this) RefreshBody(body);  // new mass properties; re-added
    oldCompound.reset();
}

// The joints stay in the list and structureDirty is set, so the next BuildPending makes their
// constraints again.
void PhysicsWorld::TearDownJointsOf(RigidBody& body) {
    for (Joint* j : state_->joints) {
        JointState& js = j->physicsState();
        if (js.built && (js.own == &body || js.connected == &body)) {
            TearDownJoint(*j, *this);
            state_->structureDirty = true;
        }
    }
}

// --- colliders -------------------------------------------------------------------------------

namespace {

// The search starts at the collider's own object and goes up. Bodies of another world, or without
// a Bullet body, are passed over.
RigidBody* NearestBody(const Collider& c, const PhysicsWorld* world) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (RigidBody* b : t->gameObject().GetComponents<RigidBody>()) {
            if (b->physicsWorld() == world && b->physicsState().body) {
                return b;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Only registers the collider. Its shape and its place in Bullet come with BuildPending, at the
// next step or sync.
void PhysicsWorld::AddCollider(Collider& collider) {
    WorldState& w = *state_;
    collider.world_ = this;
    collider.physicsState().shapeDirty = true;
    w.colliders.push_back(&collider);
    AttachCollider(collider);
    w.structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool sendExits) {
    WorldState& w = *state_;
    // The collider must be detached before its shape is freed below, because a Bullet object or
    // the body's compound may still point at that shape.
    const uint64_t id = PackId(collider.id());
    DetachCollider(collider);
    w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), &collider),
                      w.colliders.end());
    collider.world_ = nullptr;
    collider.physicsState().shape.reset();
    collider.physicsState().shapeDirty = true;
    // Its contacts end now, while it is still there to be named in the exits.
    if (sendExits) {
        SendExitsFor(id);
    } else {
        // No hook is called here. The ended flag still makes the next CollectContacts leave out an
        // Exit for these pairs, and report an Enter if they touch again.
        for (PairRecord& p : w.pairs) p.ended = p.ended || p.a == id || p.b == id;
    }
}

void PhysicsWorld::AttachCollider(Collider& collider) {
    WorldState& w = *state_;
    ColliderState& cs = collider.physicsState();
    RigidBody* body = NearestBody(collider, this);
    cs.body = nullptr;
    cs.triggerOwner = nullptr;
    // Contact response is switched off for a whole Bullet object, so a trigger cannot be a child
    // of a solid body's shape. It gets its own object, and its owner is noted so that it can
    // follow the body's settings.
    if (body && !collider.isTrigger_) {
        cs.body = body;
        body->physicsState().colliders.push_back(&collider);
        body->physicsState().shapeDirty = true;
    } else {
        cs.triggerOwner = body;
        w.standalone.push_back(&collider);
    }
    cs.receivers.objectCount = -1;  // the receivers may have changed
    w.structureDirty = true;
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    WorldState& w = *state_;
    ColliderState& cs = collider.physicsState();
    if (RigidBody* body = cs.body) {
        auto& list = body->physicsState().colliders;
        list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        // Rebuilt at once: the body's shape may point at this collider's.
        if (body->physicsState().body && body->world_ == this) RebuildBodyShape(*body);
        cs.body = nullptr;
    } else {
        if (cs.object && cs.inWorld) w.world->removeCollisionObject(cs.object.get());
        cs.inWorld = false;
        cs.object.reset();
        w.standalone.erase(std::remove(w.standalone.begin(), w.standalone.end(), &collider),
                           w.standalone.end());
        cs.triggerOwner = nullptr;
    }
}

// A body has to be flagged along with its member, since its mass centre, inertia and compound
// depend on that member's shape. Nothing is rebuilt until BuildPending runs.
void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    collider.physicsState().shapeDirty = true;
    if (RigidBody* body = collider.physicsState().body) body->physicsState().shapeDirty = true;
    state_->structureDirty = true;
}

// Serves static colliders and triggers, for the first build as well as later changes. The object
// is taken out and added again, because its layer bits go into the broadphase entry when it is
// added.
void PhysicsWorld::RebuildStandalone(Collider& collider) {
    WorldState& w = *state_;
    ColliderState& cs = collider.physicsState();
    if (cs.shapeDirty || !cs.shape)
        BuildColliderShape(collider, collider.transform().lossyScale(), false);
    if (cs.object && cs.inWorld) w.world->removeCollisionObject(cs.object.get());
    cs.inWorld = false;
    if (!cs.object) cs.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *cs.object;
    o.setCollisionShape(cs.shape.get());
    const Transform& t = collider.transform();
    cs.lastPosition = t.position();
    cs.lastRotation = t.rotation();
    o.setWorldTransform(MakeTransform(cs.lastPosition, cs.lastRotation) * cs.frame);
    RigidBody* owner = cs.triggerOwner;
    // A static solid gets 4, a trigger on a dynamic body 8|1 = 9 and one on a kinematic body 8|2 =
    // 10. PairFilter decides from these values whether two objects may meet.
    int kind = collider.isTrigger_ ? kKindTrigger : 0;
    if (!owner)
        kind |= kKindStatic;
    else
        kind |= owner->isKinematic_ ? kKindKinematic : kKindDynamic;
    o.setUserIndex(kind);
    // Sharing the body's number is what keeps a trigger from reporting contacts with the body that
    // carries it.
    o.setUserIndex2(owner ? static_cast<int>(owner->id().index) : -1);
    // Even a trigger on a moving body is static to Bullet: the solver does not move it, and
    // PushTransforms places it from its transform.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    cs.layer = collider.gameObject().layer();
    const bool detect = !owner || owner->detectCollisions_;
    w.world->addCollisionObject(&o, detect ? GroupOf(cs.layer) : 0, detect ? MaskOf(cs.layer) : 0);
    // Solid static pieces rest (pairs with resting bodies are then skipped). Triggers stay
    // awake: one carried by a body so it notices static colliders too, a static one so it
    // notices sleeping bodies (a pond opening under a crowd that waits for its fight).
    o.forceActivationState(owner || collider.isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    cs.inWorld = true;
}

// --- building --------------------------------------------------------------------------------

void PhysicsWorld::BuildPending() {
    WorldState& w = *state_;
    if (Settings().version != w.settingsVersion) ApplySettings();
    if (!w.structureDirty) return;
    // Cleared before the work so that the work can set it again. RebuildBodyShape does so when it
    // tears down joints, and a joint that cannot be built yet does so below, which brings another
    // try next time.
    w.structureDirty = false;
    for (Collider* c : w.colliders) {
        ColliderState& cs = c->physicsState();
        if (cs.body) {
            if (cs.shapeDirty) cs.body->physicsState().shapeDirty = true;
        } else if (cs.shapeDirty || !cs.inWorld) {
            RebuildStandalone(*c);
        }
    }
    for (RigidBody* b : w.bodies) {
        if (b->physicsState().shapeDirty) RebuildBodyShape(*b);
    }
    // Joints come last because their constraints need the bodies' final shapes and frames. Broken
    // joints are not built again.
    for (Joint* j : w.joints) {
        JointState& js = j->physicsState();
        if (!js.built && !js.broken && !BuildJoint(*j, *this)) w.structureDirty = true;
    }
}

void PhysicsWorld::ApplySettings() {
    WorldState& w = *state_;
    // Noting the version first means one change of settings is applied once. Gravity is set per
    // body by RefreshBody, as the bodies ignore the world's value.
    w.settingsVersion = Settings().version;
    w.world->setGravity(ToBt(Settings().gravity));
    // New masks take a fresh broadphase entry, so that pairs are filtered again.
    for (RigidBody* b : w.bodies) RefreshBody(*b);
    for (Collider* c : w.standalone) RebuildStandalone(*c);
}

// --- step ------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    BuildPending();
    PushTransforms(0);
}

// Brings Bullet up to date with transforms moved by game code. With dt > 0 a kinematic body gets a
// target pose to travel to during the step; with dt = 0 it is placed there at once. Colliders that
// were rescaled, or moved on their body, are noticed here as well.
void PhysicsWorld::PushTransforms(float dt) {
    WorldState& w = *state_;
    for (RigidBody* body : w.bodies) {
        BodyState& s = body->physicsState();
        btRigidBody& b = *s.body;
        const Transform& t = body->transform();
        const int depth = DepthOf(t);
        if (depth != s.depth) {
            s.depth = depth;
            w.orderDirty = true;
        }
        const int layer = body->gameObject().layer();
        if (layer != s.layer) {
            s.layer = layer;
            RefreshBody(*body);
        }
        Vector3 pos = t.position();
        Quaternion rot = t.rotation();
        // An exact comparison is right here: WriteBack stores what the transform itself returned,
        // so a dynamic body left alone compares equal.
        const bool moved = pos != s.lastPosition || rot != s.lastRotation;
        s.lastPosition = pos;
        s.lastRotation = rot;
        if (s.moveTarget) {
            pos = s.targetPosition;
            rot = s.targetRotation;
        }
        if (body->isKinematic_) {
            const btTransform pose = MakeTransform(pos, rot) * s.com;
            // Bullet still holds the pose from before this step, so the difference is this step's
            // travel. Going from x = 0 to x = 0.1 in 0.02 s gives 5 m/s, which the contacts then
            // report.
            s.preStepVelocity =
                dt > 0 ? FromBt(pose.getOrigin() - b.getWorldTransform().getOrigin()) / dt
                       : Vector3::zero();
            s.motion.pose = pose;
            if (dt <= 0) {  // a sync outside the step places it at once
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
            }
        } else {
            // A dynamic body is teleported and keeps its velocity. Its move target is used up
            // here, while a kinematic body's stays pending until WriteBack.
            if (moved || s.moveTarget) {
                const btTransform pose = MakeTransform(pos, rot) * s.com;
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
                b.activate(true);
                if (s.moveTarget) s.moveTarget = false;
            }
            // A negative maximum means no limit. With a limit of 7 and a spin of 14 the factor is
            // 0.5, so the speed of rotation is cut and its axis kept.
            const float maxSpin = body->maxAngularVelocity_;
            const btVector3 spin = b.getAngularVelocity();
            if (maxSpin >= 0 && spin.length2() > maxSpin * maxSpin)
                b.setAngularVelocity(spin * (maxSpin / spin.length()));
            // Taken before the solver runs, because a collision changes the velocity and contacts
            // should report the speed of approach.
            s.preStepVelocity = FromBt(b.getLinearVelocity());
        }
        s.wasActive = b.isActive();
        if (moved && (body->isKinematic_ || dt <= 0)) w.world->updateSingleAabb(&b);

        // Members on child objects that moved on the body, or any member rescaled, rebuild it.
        bool rebuild = false;
        for (Collider* c : s.colliders) {
            ColliderState& cs = c->physicsState();
            // A rescale needs a new shape for the collider. A mere move on the body keeps the
            // shape and only changes where it sits, so shapeDirty stays as it is in that case.
            if (c->transform().lossyScale() != cs.builtScale) {
                cs.shapeDirty = true;
                rebuild = true;
            } else if (s.hasChildColliders && &c->gameObject() != &body->gameObject()) {
                Vector3 rp;
                Quaternion rr;
                RelativePose(t, c->transform(), rp, rr);
                if (!Near(rp, cs.relPosition) || !Near(rr, cs.relRotation)) rebuild = true;
            }
        }
        if (rebuild) RebuildBodyShape(*body);
    }

    for (Collider* c : w.standalone) {
        ColliderState& cs = c->physicsState();
        if (!cs.object) continue;
        const Transform& t = c->transform();
        // A layer change alone keeps the existing shape and just takes a new broadphase entry; a
        // scale change has the shape built again too.
        if (c->gameObject().layer() != cs.layer || t.lossyScale() != cs.builtScale) {
            cs.shapeDirty = t.lossyScale() != cs.builtScale;
            RebuildStandalone(*c);
            continue;
        }
        const Vector3 pos = t.position();
        const Quaternion rot = t.rotation();
        if (pos != cs.lastPosition || rot != cs.lastRotation) {
            cs.lastPosition = pos;
            cs.lastRotation = rot;
            cs.object->setWorldTransform(MakeTransform(pos, rot) * cs.frame);
            // The world does not refresh the bounds of resting objects during a step, so without
            // this call a moved static collider would still be found at its old place.
            w.world->updateSingleAabb(cs.object.get());
        }
    }

    if (dt > 0) {
        for (Joint* j : w.joints) {
            if (j->physicsState().built) UpdateJoint(*j, *this, dt);
        }
    }
}

// A step of zero or less changes nothing, not even the stored contacts. The order matters:
// contacts are compared after the transforms are written back, and hooks wait for
// DispatchContacts, so they see the finished state of the step.
void PhysicsWorld::Step(float seconds) {
    if (seconds <= 0) return;
    WorldState& w = *state_;
    BuildPending();
    PushTransforms(seconds);
    // Zero substeps makes Bullet take a single step of exactly this length, with no leftover time
    // carried to the next call.
    w.world->stepSimulation(seconds, 0, seconds);
    WriteBack();
    CollectContacts();
    w.breaks.clear();
    for (Joint* j : w.joints) {
        float force = 0;
        if (j->physicsState().built && CheckJointBreak(*j, *this, force))
            w.breaks.push_back({j->id(), force});
    }
}

void PhysicsWorld::WriteBack() {
    WorldState& w = *state_;
    // PushTransforms notes that a body changed depth but does not sort, since it is walking the
    // list at that time. The stable sort keeps the order among bodies of equal depth.
    if (w.orderDirty) {
        std::stable_sort(w.bodies.begin(), w.bodies.end(),
                         [](const RigidBody* a, const RigidBody* b) {
                             return a->physicsState().depth < b->physicsState().depth;
                         });
        w.orderDirty = false;
    }
    // Parents first: a child's world pose is set after its parent's has moved it.
    for (RigidBody* body : w.bodies) {
        BodyState& s = body->physicsState();
        Transform& t = body->transform();
        if (body->isKinematic_) {
            // The transform reaches the MovePosition or MoveRotation target after the step, and
            // the stored pose is updated so that the next push does not see this as a move by game
            // code.
            if (s.moveTarget) {
                t.SetPositionAndRotation(s.targetPosition, s.targetRotation);
                s.moveTarget = false;
                s.lastPosition = t.position();
                s.lastRotation = t.rotation();
            }
            continue;
        }
        // Bodies that fell asleep in this step moved in it too, so they are written as well.
        const btRigidBody& b = *s.body;
        if (!b.isActive() && !s.wasActive) continue;
        const btTransform pose = b.getWorldTransform() * s.com.inverse();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    // A second pass, because writing one body can move the transforms of others below it. The
    // final poses are read back from the transforms themselves, so that the next push compares
    // like with like.
    for (RigidBody* body : w.bodies) {
        BodyState& s = body->physicsState();
        if (body->isKinematic_) continue;
        const Transform& t = body->transform();
        s.lastPosition = t.position();
        s.lastRotation = t.rotation();
    }
}

// --- contacts --------------------------------------------------------------------------------

void PhysicsWorld::CollectContacts() {
    WorldState& w = *state_;
    // Last step's records are needed for the comparison and also for its Exit events, so they are
    // swapped away and not cleared.
    std::swap(w.pairs, w.previousPairs);
    std::swap(w.points, w.previousPoints);
    w.pairs.clear();
    w.points.clear();
    w.events.clear();

    auto velocityOf = [](const Collider* c) {
        const RigidBody* b = c ? OwnerOf(*c) : nullptr;
        return b ? b->physicsState().preStepVelocity : Vector3::zero();
    };

    const int manifolds = w.dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = w.dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = (o0->getCollisionFlags() | o1->getCollisionFlags()) &
                             btCollisionObject::CF_NO_CONTACT_RESPONSE;
        const bool resting = !o0->isActive() && !o1->isActive();
        uint64_t ka[MANIFOLD_CACHE_SIZE], kb[MANIFOLD_CACHE_SIZE];
        bool used[MANIFOLD_CACHE_SIZE] = {};
        // A point is dropped if it is beyond the contact offset, if a side has no collider id, or
        // if both sides are the same collider. A manifold left with no points makes no record, so
        // two objects that are merely close do not count as touching.
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ka[j] = pt.getDistance() <= kContactOffset ? HitColliderId(o0, pt.m_index0) : 0;
            kb[j] = ka[j] ? HitColliderId(o1, pt.m_index1) : 0;
            if (!ka[j] || !kb[j] || ka[j] == kb[j]) used[j] = true;
        }
        // One record per collider pair in this manifold, its points contiguous.
        for (int j = 0; j < n; ++j) {
            if (used[j]) continue;
            // The smaller id becomes a, so a pair has the same key whichever way round Bullet
            // lists it. Ids (7, 3), (7, 3), (9, 3) give record (3, 7) with two points and record
            // (3, 9) with one, all with the normal flipped.
            const bool swap = ka[j] > kb[j];
            PairRecord rec;
            rec.a = swap ? kb[j] : ka[j];
            rec.b = swap ? ka[j] : kb[j];
            rec.trigger = trigger;
            rec.resting = resting;
            rec.firstPoint = static_cast<uint32_t>(w.points.size());
            for (int k = j; k < n; ++k) {
                if (used[k] || ka[k] != ka[j] || kb[k] != kb[j]) continue;
                used[k] = true;
                const btManifoldPoint& pt = m->getContactPoint(k);
                // Bullet's normal points from object 1 to object 0; records point from b to a.
                const btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                // The reported position is halfway between the two surfaces, which may overlap or
                // be slightly apart.
                w.points.push_back(
                    {FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                     FromBt(normal), pt.getDistance()});
                // Sums the push along the contact normals; friction is kept separately by Bullet
                // and is not included.
                rec.impulse += FromBt(normal * pt.getAppliedImpulse());
                ++rec.pointCount;
            }
            const Collider* ca = ResolveCollider(rec.a);
            const Collider* cb = ResolveCollider(rec.b);
            rec.relativeVelocity = velocityOf(cb) - velocityOf(ca);
            w.pairs.push_back(rec);
        }
    }
    // Points need not move with the records, because each record finds its own through firstPoint.
    std::sort(w.pairs.begin(), w.pairs.end(), [](const PairRecord& x, const PairRecord& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });

    // Compare with the last step, pair by pair (both lists sorted; a pair may span records).
    auto groupEnd = [](const std::vector<PairRecord>& v, size_t i) {
        size_t e = i + 1;
        while (e < v.size() && v[e].a == v[i].a && v[e].b == v[i].b) ++e;
        return e;
    };
    size_t i = 0, j = 0;
    const auto& cur = w.pairs;
    const auto& prev = w.previousPairs;
    // A merge of two sorted lists. With (1,2), (3,4) now and (1,2), (2,9) before, it gives a Stay
    // for (1,2), an Exit for (2,9) and an Enter for (3,4).
    while (i < cur.size() || j < prev.size()) {
        const size_t ie = i < cur.size() ? groupEnd(cur, i) : i;
        const size_t je = j < prev.size() ? groupEnd(prev, j) : j;
        int order;
        if (i >= cur.size())
            order = 1;
        else if (j >= prev.size())
            order = -1;
        else if (cur[i].a != prev[j].a)
            order = cur[i].a < prev[j].a ? -1 : 1;
        else if (cur[i].b != prev[j].b)
            order = cur[i].b < prev[j].b ? -1 : 1;
        else
            order = 0;
        const auto count = [](size_t from, size_t to) { return static_cast<uint32_t>(to - from); };
        if (order == 0) {
            // The earlier contact was already closed when a side left the world, so touching
            // again, for instance after a collider was taken out and put back, is a new Enter.
            if (prev[j].ended) {
                w.events.push_back(
                    {EventKind::Enter, false, false, static_cast<uint32_t>(i), count(i, ie)});
            } else {
                // One record with an awake side is enough for the Stay to be sent; it is held back
                // when all of the pair's records are resting.
                bool resting = true;
                for (size_t k = i; k < ie; ++k) resting = resting && cur[k].resting;
                w.events.push_back(
                    {EventKind::Stay, false, resting, static_cast<uint32_t>(i), count(i, ie)});
            }
            i = ie;
            j = je;
        } else if (order < 0) {
            w.events.push_back(
                {EventKind::Enter, false, false, static_cast<uint32_t>(i), count(i, ie)});
            i = ie;
        } else {
            if (!prev[j].ended)
                w.events.push_back(
                    {EventKind::Exit, true, false, static_cast<uint32_t>(j), count(j, je)});
            j = je;
        }
    }
}

// Sends the events of the last CollectContacts, then the joint breaks. While dispatching is set,
// SendExitsFor uses the cursor to tell which enters have gone out. Clearing the events afterwards
// makes a repeated call send nothing twice, and lets later removals treat the remaining pairs as
// already announced.
void PhysicsWorld::DispatchContacts() {
    WorldState& w = *state_;
    w.dispatching = true;
    for (w.dispatchCursor = 0; w.dispatchCursor < w.events.size(); ++w.dispatchCursor) {
        const ContactEvent ev = w.events[w.dispatchCursor];
        if (ev.resting) continue;
        DispatchPair(ev.first, ev.count, ev.fromPrevious, static_cast<int>(ev.kind), false);
    }
    w.events.clear();
    w.dispatchCursor = 0;
    w.dispatching = false;

    // Broken joints: tell their objects, then let the components go.
    for (size_t i = 0; i < w.breaks.size(); ++i) {
        const JointBreak br = w.breaks[i];
        auto* joint = static_cast<Joint*>(Object::Find(br.joint));
        if (!joint) continue;
        for (Component* c : joint->gameObject().components()) {
            Ref<Component> ref(c);
            if (!ref || !c->isActiveAndEnabled()) continue;
            Guarded(*c, "OnJointBreak", [&] { c->OnJointBreak(br.force); });
        }
        // Looked up again because a hook may have destroyed the joint already.
        if (Object* still = Object::Find(br.joint)) Scene::Destroy(still);
    }
    w.breaks.clear();
}

// Tells both sides of one pair about one event. The records come from the current or the previous
// step's list, as fromPrevious says; removal marks an exit caused by a collider leaving the world.
void PhysicsWorld::DispatchPair(size_t first, uint32_t count, bool fromPrevious, int kind,
                                bool removal) {
    WorldState& w = *state_;
    const std::vector<PairRecord>& list = fromPrevious ? w.previousPairs : w.pairs;
    if (count == 0 || first + count > list.size()) return;
    const uint64_t ida = list[first].a, idb = list[first].b;
    const bool trigger = list[first].trigger;
    const bool isExit = kind == static_cast<int>(EventKind::Exit);
    // A pair that ended meanwhile (a hook took a side out) hears nothing more; its exit went
    // out when it ended.
    auto ended = [&] { return !isExit && !fromPrevious && w.pairs[first].ended; };
    if (ended()) return;

    if (w.collisions.size() <= static_cast<size_t>(w.dispatchDepth))
        w.collisions.resize(static_cast<size_t>(w.dispatchDepth) + 1);
    // A hook may cause exits, which come back into this method and may grow the vector. The
    // Collision lives behind a pointer, so c stays valid, and the inner call fills another slot
    // without disturbing it.
    auto& slot = w.collisions[static_cast<size_t>(w.dispatchDepth)];
    if (!slot) slot = std::make_unique<Collision>();
    Collision& c = *slot;
    ++w.dispatchDepth;  // hooks that end other pairs dispatch into the next slot

    for (int side = 0; side < 2; ++side) {
        Collider* self = ResolveCollider(side == 0 ? ida : idb);
        Collider* other = ResolveCollider(side == 0 ? idb : ida);
        if (!self || !other || ended()) break;
        // Records are kept from a's point of view. An impulse of (0, 5, 0) on a is passed to b's
        // side as (0, -5, 0), and the normals and relative velocity turn round in the same way.
        const float sign = side == 0 ? 1.0f : -1.0f;
        // Trigger hooks receive just the other collider, so the Collision is filled for solid
        // contacts alone.
        if (!trigger) {
            const std::vector<PairRecord>& recs = fromPrevious ? w.previousPairs : w.pairs;
            const std::vector<PointRecord>& pts = fromPrevious ? w.previousPoints : w.points;
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.gameObject = &other->gameObject();
            c.transform = c.rigidbody ? &c.rigidbody->transform() : &other->transform();
            c.relativeVelocity = recs[first].relativeVelocity * sign;
            c.impulse = Vector3::zero();
            c.contacts.clear();
            for (uint32_t r = 0; r < count; ++r) {
                const PairRecord& rec = recs[first + r];
                c.impulse += rec.impulse * sign;
                // An exit still carries the summed impulse but has no contact points.
                if (isExit) continue;
                for (uint32_t p = 0; p < rec.pointCount; ++p) {
                    const PointRecord& pr = pts[rec.firstPoint + p];
                    c.contacts.push_back({pr.point, pr.normal * sign, pr.separation, self, other});
                }
            }
        }
        for (const Ref<Component>& ref : ReceiversOf(*self)) {
            if (ended()) break;
            Component* comp = ref.Get();
            if (!comp || !comp->isActiveAndEnabled()) continue;
            // Objects going away with a removal (or the scene) are not told about it.
            if (removal && (comp->isPendingDestroy() || comp->gameObject().isPendingDestroy()))
                continue;
            // Check both handles before each call: an earlier hook may have destroyed a side.
            self = ResolveCollider(side == 0 ? ida : idb);
            other = ResolveCollider(side == 0 ? idb : ida);
            if (!self || !other) break;
            switch (static_cast<EventKind>(kind)) {
                case EventKind::Enter:
                    if (trigger)
                        Guarded(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(*other); });
                    else
                        Guarded(*comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(c); });
                    break;
                case EventKind::Stay:
                    if (trigger)
                        Guarded(*comp, "OnTriggerStay", [&] { comp->OnTriggerStay(*other); });
                    else
                        Guarded(*comp, "OnCollisionStay", [&] { comp->OnCollisionStay(c); });
                    break;
                case EventKind::Exit:
                    if (trigger)
                        Guarded(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(*other); });
                    else
                        Guarded(*comp, "OnCollisionExit", [&] { comp->OnCollisionExit(c); });
                    break;
            }
        }
    }
    --w.dispatchDepth;
}

// Called when a collider leaves the world, to close its open pairs at once while both sides can
// still be found. Records of one pair are adjacent, so i moves on by whole groups.
void PhysicsWorld::SendExitsFor(uint64_t colliderId) {
    WorldState& w = *state_;
    for (size_t i = 0; i < w.pairs.size();) {
        size_t e = i + 1;
        while (e < w.pairs.size() && w.pairs[e].a == w.pairs[i].a && w.pairs[e].b == w.pairs[i].b)
            ++e;
        if ((w.pairs[i].a == colliderId || w.pairs[i].b == colliderId) && !w.pairs[i].ended) {
            // A pair whose enter is still to be dispatched was never heard of: no exit.
            bool enterPending = false;
            // During dispatch the event at the cursor is already being delivered, so the search
            // for a pending enter begins after it: with the cursor at 2, events from 3 on count as
            // unsent. Outside dispatch the whole list is still unsent.
            const size_t from = w.dispatching ? w.dispatchCursor + 1 : 0;
            for (size_t k = from; k < w.events.size(); ++k) {
                const ContactEvent& ev = w.events[k];
                if (!ev.fromPrevious && ev.kind == EventKind::Enter && ev.first == i)
                    enterPending = true;
            }
            // Set before the exit goes out, so that a hook removing the other side does not send
            // it again, and an outer DispatchPair for this pair stops at its next check.
            for (size_t k = i; k < e; ++k) w.pairs[k].ended = true;
            if (!enterPending)
                DispatchPair(i, static_cast<uint32_t>(e - i), false,
                             static_cast<int>(EventKind::Exit), true);
        }
        i = e;
    }
}

}  // namespace engine
