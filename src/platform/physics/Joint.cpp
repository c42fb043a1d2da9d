// Joints: authored fields, registration, and the Bullet constraints behind them.
//
// Fixed, hinge and character joints are one six-degree constraint each, between the connected
// body (or the world) as its first body and the joint's own body as its second, so that its
// angles read as "this body relative to the connected one". Its frame: x along the joint's
// axis, y along the swing axis, z their cross product, all at the anchor. Hinge springs and
// the character joint's drive are the constraint's own angular springs (solved with it, so
// stiff drives stay stable). Spring joints are forces applied before each step.
//
// Depends on: Bullet, RigidBody, PhysicsWorld, the type registry, Log.
#include "platform/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/JointFrames.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(Joint);
SILK_COMPONENT(FixedJoint);
SILK_COMPONENT(HingeJoint);
SILK_COMPONENT(CharacterJoint);
SILK_COMPONENT(SpringJoint);

void Joint::Describe(TypeBuilder<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody);
    t.Field("anchor", &Joint::anchor);
    t.Field("connectedAnchor", &Joint::connectedAnchor);
    t.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    t.Field("breakForce", &Joint::breakForce);
    t.Field("breakTorque", &Joint::breakTorque);
    t.Field("enableCollision", &Joint::enableCollision);
}
void FixedJoint::Describe(TypeBuilder<FixedJoint>& t) {
    t.Base<Joint>();
}
void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
    t.Base<Joint>();
    t.Field("axis", &HingeJoint::axis);
    t.Field("useLimits", &HingeJoint::useLimits);
    t.Field("minLimit", &HingeJoint::minLimit);
    t.Field("maxLimit", &HingeJoint::maxLimit);
    t.Field("useSpring", &HingeJoint::useSpring);
    t.Field("spring", &HingeJoint::spring);
    t.Field("damper", &HingeJoint::damper);
    t.Field("targetPosition", &HingeJoint::targetPosition);
    t.Field("useMotor", &HingeJoint::useMotor);
    t.Field("motorTargetVelocity", &HingeJoint::motorTargetVelocity);
    t.Field("motorForce", &HingeJoint::motorForce);
}
void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& t) {
    t.Base<Joint>();
    t.Field("axis", &CharacterJoint::axis);
    t.Field("swingAxis", &CharacterJoint::swingAxis);
    t.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    t.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    t.Field("swing1Limit", &CharacterJoint::swing1Limit);
    t.Field("swing2Limit", &CharacterJoint::swing2Limit);
    t.Field("enableLimits", &CharacterJoint::enableLimits);
    t.Field("driveStrength", &CharacterJoint::driveStrength_);
    t.Field("driveDamping", &CharacterJoint::driveDamping_);
}
void SpringJoint::Describe(TypeBuilder<SpringJoint>& t) {
    t.Base<Joint>();
    t.Field("spring", &SpringJoint::spring);
    t.Field("damper", &SpringJoint::damper);
    t.Field("minDistance", &SpringJoint::minDistance);
    t.Field("maxDistance", &SpringJoint::maxDistance);
}

Joint::Joint(Kind kind) : kind_(kind), state_(std::make_unique<JointState>()) {}
FixedJoint::FixedJoint() : Joint(Kind::Fixed) {}
HingeJoint::HingeJoint() : Joint(Kind::Hinge) {}
CharacterJoint::CharacterJoint() : Joint(Kind::Character) {}
SpringJoint::SpringJoint() : Joint(Kind::Spring) {}

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (Scene* scene = gameObject().scene()) PhysicsWorld::For(*scene).AddJoint(*this);
}
void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

RigidBody* Joint::body() const {
    return GetComponent<RigidBody>();
}
Vector3 Joint::currentForce() const {
    return state_->built ? state_->lastForce : Vector3::zero();
}
Vector3 Joint::currentTorque() const {
    return state_->built ? state_->lastTorque : Vector3::zero();
}
bool Joint::isBuilt() const {
    return state_->built;
}

float HingeJoint::angle() const {
    JointState& s = physicsState();
    if (!s.built || !s.constraint) return 0;
    s.constraint->calculateTransforms();
    return -s.constraint->getAngle(0) * Mathf::Rad2Deg;  // see ApplyTunables on the sign
}

void CharacterJoint::SetTargetRotation(Quaternion localTarget) {
    target_ = localTarget.normalized();
    hasTarget_ = true;
    physicsState().targetDirty = true;
}
Quaternion CharacterJoint::targetRotation() const {
    return hasTarget_ ? target_ : physicsState().restRelative;
}
void CharacterJoint::SetDrive(float strength, float damping) {
    driveStrength_ = std::max(strength, 0.0f);
    driveDamping_ = std::max(damping, 0.0f);
}

// --- world side ------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
    joint.world_ = this;
    joint.state_->broken = false;
    state_->joints.push_back(&joint);
    state_->structureDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    TearDownJoint(joint, *this);
    auto& list = state_->joints;
    list.erase(std::remove(list.begin(), list.end(), &joint), list.end());
    joint.world_ = nullptr;
}

namespace {

constexpr float kDeg = Mathf::Deg2Rad;
// Axis ranges the constraint treats as free (lower above upper).
constexpr float kFreeLo = 1.0f, kFreeHi = -1.0f;

// Structural values first (changing them rebuilds the joint), then the tunable ones.
constexpr int kStructuralValues = 12;
constexpr int kStructuralFlags = 2;

JointParams Gather(const Joint& j) {
    JointParams p;
    p.connected = PackId(j.connectedBody.id());
    auto put3 = [&](int at, const Vector3& v) {
        p.values[at] = v.x, p.values[at + 1] = v.y, p.values[at + 2] = v.z;
    };
    put3(0, j.anchor);
    put3(3, j.connectedAnchor);
    p.flags[0] = j.enableCollision;
    p.flags[1] = j.autoConfigureConnectedAnchor;
    p.values[12] = j.breakForce;
    p.values[13] = j.breakTorque;
    if (auto* h = dynamic_cast<const HingeJoint*>(&j)) {
        put3(6, h->axis);
        p.values[14] = h->minLimit, p.values[15] = h->maxLimit;
        p.values[16] = h->spring, p.values[17] = h->damper, p.values[18] = h->targetPosition;
        p.values[19] = h->motorTargetVelocity, p.values[20] = h->motorForce;
        p.flags[2] = h->useLimits, p.flags[3] = h->useSpring, p.flags[4] = h->useMotor;
    } else if (auto* c = dynamic_cast<const CharacterJoint*>(&j)) {
        put3(6, c->axis);
        put3(9, c->swingAxis);
        p.values[14] = c->lowTwistLimit, p.values[15] = c->highTwistLimit;
        p.values[16] = c->swing1Limit, p.values[17] = c->swing2Limit;
        p.values[18] = c->driveStrength(), p.values[19] = c->driveDamping();
        p.flags[2] = c->enableLimits;
    } else if (auto* s = dynamic_cast<const SpringJoint*>(&j)) {
        p.values[14] = s->spring, p.values[15] = s->damper;
        p.values[16] = s->minDistance, p.values[17] = s->maxDistance;
    }
    return p;
}

bool StructureDiffers(const JointParams& a, const JointParams& b) {
    if (a.connected != b.connected) return true;
    for (int i = 0; i < kStructuralValues; ++i) {
        // The anchor written back by auto-configuration is not a change.
        if (i >= 3 && i < 6 && a.flags[1] && b.flags[1]) continue;
        if (a.values[i] != b.values[i]) return true;
    }
    for (int i = 0; i < kStructuralFlags; ++i) {
        if (a.flags[i] != b.flags[i]) return true;
    }
    return false;
}

void SetFree(btGeneric6DofSpring2Constraint& c, int axis, bool isFree, float lo, float hi) {
    btVector3 lower, upper;
    c.getAngularLowerLimit(lower);
    c.getAngularUpperLimit(upper);
    lower[axis] = isFree ? kFreeLo : lo;
    upper[axis] = isFree ? kFreeHi : hi;
    c.setAngularLowerLimit(lower);
    c.setAngularUpperLimit(upper);
}

// A sleeping body does not notice a new target or limit by itself.
void WakeBodies(JointState& s) {
    s.constraint->getRigidBodyA().activate(true);
    s.constraint->getRigidBodyB().activate(true);
}

void ApplyDriveTarget(CharacterJoint& j, JointState& s) {
    // The constraint measures the own frame relative to the connected one; the target is the
    // own object's rotation relative to the connected object's, so the frame rotation J and
    // the rest rotation R0 are taken out: J⁻¹ R0⁻¹ T J.
    s.targetDirty = false;
    if (!s.constraint) return;
    // Without a target the rest pose is the target (targetRotation() is then R0).
    const btQuaternion t = ToBt(j.targetRotation());
    const btQuaternion rel =
        s.jointFrame.inverse() * ToBt(s.restRelative).inverse() * t * s.jointFrame;
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(rel), angles);
    // A muscle cannot pull past the joint's limits; a target beyond them is held at them
    // (a spring and a limit pulling against each other leave the limit soft).
    btVector3 lower, upper;
    s.constraint->getAngularLowerLimit(lower);
    s.constraint->getAngularUpperLimit(upper);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        if (lower[i] <= upper[i]) angles[i] = std::clamp(angles[i], lower[i], upper[i]);
        btRotationalLimitMotor2& motor = *s.constraint->getRotationalLimitMotor(i);
        moved = moved || std::fabs(motor.m_equilibriumPoint - angles[i]) > 1e-4f;
        s.constraint->setEquilibriumPoint(3 + i, angles[i]);
    }
    if (moved) WakeBodies(s);
}

void ApplyTunables(Joint& j, JointState& s) {
    btGeneric6DofSpring2Constraint* c = s.constraint.get();
    if (!c) return;
    WakeBodies(s);
    // The constraint's angles run the other way round from a turn about the axis (it reads
    // them off the transposed rotation), so limits, targets and speeds are mirrored.
    if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
        SetFree(*c, 0, !h->useLimits, -h->maxLimit * kDeg, -h->minLimit * kDeg);
        c->enableSpring(3, h->useSpring);
        c->setStiffness(3, std::max(h->spring, 0.0f));
        c->setDamping(3, std::max(h->damper, 0.0f));
        c->setEquilibriumPoint(3, -h->targetPosition * kDeg);
        c->enableMotor(3, h->useMotor);
        c->setTargetVelocity(3, -h->motorTargetVelocity * kDeg);
        c->setMaxMotorForce(3, std::max(h->motorForce, 0.0f));
    } else if (auto* ch = dynamic_cast<CharacterJoint*>(&j)) {
        const bool isFree = !ch->enableLimits;
        SetFree(*c, 0, isFree, -ch->highTwistLimit * kDeg, -ch->lowTwistLimit * kDeg);
        SetFree(*c, 1, isFree, -ch->swing1Limit * kDeg, ch->swing1Limit * kDeg);
        SetFree(*c, 2, isFree, -ch->swing2Limit * kDeg, ch->swing2Limit * kDeg);
        const bool drive = ch->driveStrength() > 0 || ch->driveDamping() > 0;
        for (int i = 3; i < 6; ++i) {
            c->enableSpring(i, drive);
            c->setStiffness(i, ch->driveStrength());
            c->setDamping(i, ch->driveDamping());
        }
        ApplyDriveTarget(*ch, s);
    }
}

bool Breakable(const Joint& j) {
    return std::isfinite(j.breakForce) || std::isfinite(j.breakTorque);
}

}  // namespace

bool BuildJoint(Joint& j, PhysicsWorld& world) {
    JointState& s = j.physicsState();
    RigidBody* own = j.body();
    if (!own || own->physicsWorld() != &world || !own->physicsState().body) return false;
    RigidBody* conn = j.connectedBody.Get();
    if (j.connectedBody.id() && !conn) return false;  // its body is gone: nothing to hold
    if (conn && (conn->physicsWorld() != &world || !conn->physicsState().body)) return false;
    if (conn == own) return false;

    const Transform& to = own->transform();
    const Vector3 anchorWorld = to.TransformPoint(j.anchor);
    const Quaternion ro = to.rotation();
    const Quaternion rc = conn ? conn->transform().rotation() : Quaternion::identity();
    if (!s.restKnown) {
        s.restRelative = Quaternion::Inverse(rc) * ro;
        s.restKnown = true;
    }
    if (j.autoConfigureConnectedAnchor) {
        j.connectedAnchor =
            conn ? conn->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
    }
    const Vector3 connAnchorWorld =
        conn ? conn->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;

    s.own = own;
    s.connected = conn;
    s.params = Gather(j);
    s.built = true;
    s.lastForce = s.lastTorque = Vector3::zero();
    if (dynamic_cast<SpringJoint*>(&j)) {
        s.restLength = (connAnchorWorld - anchorWorld).magnitude();
        return true;
    }

    Vector3 axis{1, 0, 0}, secondary{0, 1, 0};
    if (auto* h = dynamic_cast<HingeJoint*>(&j)) axis = h->axis, secondary = {0, 1, 0};
    if (auto* c = dynamic_cast<CharacterJoint*>(&j)) axis = c->axis, secondary = c->swingAxis;
    const JointFrames::Pose ownPose{ToBt(to.position()), ToBt(ro)};
    JointFrames::Pose connPose;
    if (conn) connPose = {ToBt(conn->transform().position()), ToBt(rc)};
    const JointFrames frames =
        JointFrames::Build(ownPose, conn ? &connPose : nullptr, ToBt(anchorWorld),
                           ToBt(connAnchorWorld), ToBt(s.restRelative), axis, secondary);
    s.jointFrame = frames.axes;

    // Frames in each body's centre-of-mass frame.
    const BodyState& ob = own->physicsState();
    const btTransform frameB = ob.com.inverse() * frames.inOwn;
    btTransform frameA = frames.inConnected;
    btRigidBody* bodyA = &btTypedConstraint::getFixedBody();
    if (conn) {
        frameA = conn->physicsState().com.inverse() * frameA;
        bodyA = conn->physicsState().body.get();
    }
    s.constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *ob.body, frameA, frameB, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *s.constraint;
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    c.setAngularLowerLimit(btVector3(0, 0, 0));
    c.setAngularUpperLimit(btVector3(0, 0, 0));
    c.setJointFeedback(&s.feedback);
    c.enableFeedback(true);
    s.targetDirty = true;
    ApplyTunables(j, s);
    world.state().world->addConstraint(&c, conn && !j.enableCollision);
    ob.body->activate(true);
    if (conn) conn->physicsState().body->activate(true);
    return true;
}

void TearDownJoint(Joint& j, PhysicsWorld& world) {
    JointState& s = j.physicsState();
    if (s.constraint) world.state().world->removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.built = false;
    s.own = s.connected = nullptr;
}

void UpdateJoint(Joint& j, PhysicsWorld& world, float /*dt*/) {
    JointState& s = j.physicsState();
    const JointParams p = Gather(j);
    if (!(p == s.params)) {
        if (StructureDiffers(p, s.params)) {
            if (p.connected != s.params.connected) s.restKnown = false;
            TearDownJoint(j, world);
            if (!BuildJoint(j, world)) world.state().structureDirty = true;
            return;
        }
        s.params = p;
        ApplyTunables(j, s);
    }
    if (s.targetDirty) {
        if (auto* c = dynamic_cast<CharacterJoint*>(&j)) ApplyDriveTarget(*c, s);
    }
    auto* spring = dynamic_cast<SpringJoint*>(&j);
    if (!spring || !s.own) return;

    btRigidBody& a = *s.own->physicsState().body;
    btRigidBody* b = s.connected ? s.connected->physicsState().body.get() : nullptr;
    const Vector3 pa = s.own->transform().TransformPoint(j.anchor);
    const Vector3 pb = s.connected ? s.connected->transform().TransformPoint(j.connectedAnchor)
                                   : j.connectedAnchor;
    Vector3 d = pb - pa;
    const float dist = d.magnitude();
    float lo = spring->minDistance, hi = spring->maxDistance;
    if (lo == 0 && hi == 0) lo = hi = s.restLength;
    if (hi < lo) hi = lo;
    const float stretch = dist > hi ? dist - hi : (dist < lo ? dist - lo : 0.0f);
    if (stretch == 0 || dist < 1e-6f) {
        s.lastForce = Vector3::zero();
        return;
    }
    const Vector3 dir = d / dist;
    const Vector3 va = s.own->GetPointVelocity(pa);
    const Vector3 vb = s.connected ? s.connected->GetPointVelocity(pb) : Vector3::zero();
    const float stretching = Vector3::Dot(vb - va, dir);
    const Vector3 force = dir * (spring->spring * stretch + spring->damper * stretching);
    s.lastForce = force;
    a.applyForce(ToBt(force), ToBt(pa) - a.getCenterOfMassPosition());
    a.activate(true);
    if (b && !s.connected->isKinematic()) {
        b->applyForce(ToBt(-force), ToBt(pb) - b->getCenterOfMassPosition());
        b->activate(true);
    }
}

bool CheckJointBreak(Joint& j, PhysicsWorld& world, float& force) {
    JointState& s = j.physicsState();
    if (s.constraint && s.own) {
        // The constraint's force and torque on this body; the torque is taken about the
        // anchor, not the centre of mass, so a heavy limb on a long arm does not count twice.
        const Vector3 f = FromBt(s.feedback.m_appliedForceBodyB);
        const Vector3 tCom = FromBt(s.feedback.m_appliedTorqueBodyB);
        const Vector3 r = s.own->transform().TransformPoint(j.anchor) - s.own->worldCenterOfMass();
        s.lastForce = f;
        s.lastTorque = tCom - Vector3::Cross(r, f);
    }
    if (!Breakable(j)) return false;
    const float f = s.lastForce.magnitude();
    const float t = s.lastTorque.magnitude();
    if (f <= j.breakForce && t <= j.breakTorque) return false;
    force = f;
    TearDownJoint(j, world);
    s.broken = true;
    Log::Info("Physics", "joint on '" + j.name() + "' broke (" + std::to_string(f) + " N)");
    return true;
}

}  // namespace engine
