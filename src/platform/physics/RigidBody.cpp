// RigidBody: authored settings, registration with the scene's physics world, and the force and
// velocity API over the Bullet body the world keeps for it.
//
// Depends on: Bullet, PhysicsWorld, the type registry.
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Holds a body's authored settings and passes them, with forces, velocities and poses, to the
// Bullet body kept in `state_`. Setters such as SetMass store the value first and then call
// RefreshBody, so they work with or without a world. Readers reach Bullet through Live and fall
// back to the transform or the pending velocities. Forces go through Pushable, which turns away
// kinematic bodies, and then wake the body. Bullet places a body by its centre of mass, so pose
// reads undo the offset in `com`.
SILK_COMPONENT(RigidBody);
SILK_ENUM(ForceMode, {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass_);
    t.Field("drag", &RigidBody::drag_);
    t.Field("angularDrag", &RigidBody::angularDrag_);
    t.Field("useGravity", &RigidBody::useGravity_);
    t.Field("isKinematic", &RigidBody::isKinematic_);
    t.Field("constraints", &RigidBody::constraints_);
    t.Field("detectCollisions", &RigidBody::detectCollisions_);
    t.Field("maxAngularVelocity", &RigidBody::maxAngularVelocity_);
}

RigidBody::RigidBody() : state_(std::make_unique<BodyState>()) {}

RigidBody::~RigidBody() {
    // Covers a body destroyed while still in a world. `state_` is still alive here, since members
    // are destroyed only after this block has run.
    if (world_) world_->RemoveBody(*this);
}

void RigidBody::OnEnable() {
    if (Scene* scene = gameObject().scene()) PhysicsWorld::For(*scene).AddBody(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

namespace {

// Null both outside a world and while the world holds no Bullet body for this component, so
// callers need just one check.
btRigidBody* Live(const RigidBody& b) {
    return b.physicsWorld() ? b.physicsState().body.get() : nullptr;
}
// Forces on kinematic bodies do nothing, as pushing them by hand would undo their motion.
btRigidBody* Pushable(const RigidBody& b) {
    btRigidBody* body = Live(b);
    return body && !b.isKinematic() ? body : nullptr;
}

}  // namespace

void RigidBody::SetMass(float kg) {
    // The floor matters because Bullet treats mass 0 as a static body: SetMass(0) stores 0.0001
    // and the body stays dynamic.
    mass_ = std::max(kg, 1e-4f);
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetConstraints(int constraints) {
    constraints_ = constraints;
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetDetectCollisions(bool detect) {
    detectCollisions_ = detect;
    if (world_) world_->RefreshBody(*this);
}
void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

Vector3 RigidBody::velocity() const {
    const btRigidBody* b = Live(*this);
    return b ? FromBt(b->getLinearVelocity()) : state_->pendingVelocity;
}
void RigidBody::SetVelocity(Vector3 v) {
    if (btRigidBody* b = Pushable(*this)) {
        // Bullet stores a velocity as given, so the axis factor is applied here: with factor (1,
        // 0, 1), a request of (3, 5, 2) becomes (3, 0, 2).
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        b->activate(true);
    } else if (!world_) {
        // Kept only while outside a world; a kinematic body inside one ignores the call.
        state_->pendingVelocity = v;
    }
}
Vector3 RigidBody::angularVelocity() const {
    const btRigidBody* b = Live(*this);
    return b ? FromBt(b->getAngularVelocity()) : state_->pendingAngularVelocity;
}
void RigidBody::SetAngularVelocity(Vector3 w) {
    if (btRigidBody* b = Pushable(*this)) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    } else if (!world_) {
        state_->pendingAngularVelocity = w;
    }
}
Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
    const btRigidBody* b = Live(*this);
    if (!b) return velocity();
    // Computes v + w × r, with r taken from the centre of mass along world axes. A body at rest
    // but spinning at (0, 2, 0) gives (0, 0, -2) for a point 1 m along x.
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

Vector3 RigidBody::position() const {
    const btRigidBody* b = Live(*this);
    if (!b) return transform().position();
    // Bullet's transform equals object pose × `com`, so multiplying by the inverse recovers the
    // object's origin. With `com` 1 m up and no rotation, a Bullet height of 3 gives 2.
    return FromBt((b->getWorldTransform() * state_->com.inverse()).getOrigin());
}
Quaternion RigidBody::rotation() const {
    const btRigidBody* b = Live(*this);
    if (!b) return transform().rotation();
    return FromBt((b->getWorldTransform() * state_->com.inverse()).getRotation());
}

void RigidBody::MovePosition(Vector3 p) {
    if (!world_) {
        transform().SetPosition(p);
        return;
    }
    // The target is a whole pose. The first call since the last target fills the other half from
    // the current pose; a later one leaves it alone, so MovePosition and MoveRotation can be
    // combined in either order.
    if (!state_->moveTarget) state_->targetRotation = rotation();
    state_->moveTarget = true;
    state_->targetPosition = p;
}
void RigidBody::MoveRotation(Quaternion r) {
    if (!world_) {
        transform().SetRotation(r);
        return;
    }
    if (!state_->moveTarget) state_->targetPosition = position();
    state_->moveTarget = true;
    state_->targetRotation = r.normalized();
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = Pushable(*this);
    if (!b) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass when it integrates: 3 m/s² on a 4 kg body is applied as 12 N
            // and comes out as 3 again.
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor inside Bullet; setting the
            // velocity does not, so frozen axes are masked here.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void RigidBody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = Pushable(*this);
    if (!b) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration: I × a (world inertia).
            const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
            // A zero determinant means the body cannot turn about some axis, so the inverse tensor
            // has no inverse itself and the torque is skipped.
            if (inv.determinant() != 0) b->applyTorque(inv.inverse() * t);
            break;
        }
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    btRigidBody* b = Pushable(*this);
    if (!b) return;
    // Bullet wants the offset from the centre of mass, not a world point; the torque is this
    // offset × force.
    const btVector3 rel = ToBt(worldPosition) - b->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaling by mass makes the linear change equal to `force` whatever the body weighs.
            // The spin it adds still depends on the inertia.
            b->applyImpulse(f * mass_, rel);
            break;
    }
    b->activate(true);
}

void RigidBody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = Pushable(*this);
    if (!b) return;
    btVector3 lo, hi;
    b->getAabb(lo, hi);
    // The point of the body's box nearest the blast; falloff is measured to it.
    const Vector3 closest = Vector3::Min(Vector3::Max(centre, FromBt(lo)), FromBt(hi));
    const float distance = (closest - centre).magnitude();
    if (radius > 0 && distance > radius) return;
    // With radius 10 and distance 4, the falloff is 0.6, so a force of 100 pushes with 60.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the apparent centre tilts every push upwards.
    const Vector3 apparent = centre - Vector3::up() * upwardsModifier;
    Vector3 dir = closest - apparent;
    // A blast inside the box makes `closest` equal to the centre, which leaves no direction when
    // there is no upwards shift. The push then goes towards the centre of mass, or straight up if
    // that coincides too.
    if (dir.sqrMagnitude() < 1e-8f) dir = worldCenterOfMass() - apparent;
    if (dir.sqrMagnitude() < 1e-8f) dir = Vector3::up();
    AddForceAtPosition(dir.normalized() * (force * falloff), closest, mode);
}

void RigidBody::Sleep() {
    btRigidBody* b = Pushable(*this);
    if (!b) return;
    // Velocities are cleared first, or the body would carry on with its old motion when next
    // woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}
void RigidBody::WakeUp() {
    if (btRigidBody* b = Pushable(*this)) b->activate(true);
}
bool RigidBody::IsSleeping() const {
    const btRigidBody* b = Live(*this);
    // Kinematic bodies and bodies without a Bullet side report false, so false does not prove that
    // the body is being simulated.
    return b && !isKinematic_ && !b->isActive();
}

Vector3 RigidBody::worldCenterOfMass() const {
    const btRigidBody* b = Live(*this);
    return b ? FromBt(b->getCenterOfMassPosition()) : transform().position();
}
Vector3 RigidBody::centerOfMass() const {
    return FromBt(state_->com.getOrigin());
}

}  // namespace engine
