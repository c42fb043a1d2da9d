// Cost of one physics step of a crowd of active ragdolls, through the engine and bare on Bullet.
//
// Two scenes, each 15 humanoid ragdolls and 30 loose boxes on a floor:
//   standing  the ragdolls are alive and pinned, following an idle animation (a slow sway);
//   heaped    the ragdolls are dead and limp, dropped onto one another with the boxes on top.
// A third, engine only: waiting, the standing crowd told to sleep (enemies of a position not
// yet fighting), timed once it has settled.
// For each scene, side by side in one run:
//   Engine  one Scene::Tick of exactly one fixed step: FixedUpdate (the ragdolls' pins and
//           drives), transforms pushed to the bodies, the Bullet step, poses written back,
//           contacts collected and dispatched, then the frame's Update, animators, the ragdolls'
//           pose recording and mapping, LateUpdate.
//   Bare    the same bodies, shapes, masses and joints built directly on Bullet (read once from
//           the engine's ragdolls), the same pin forces and joint drives toward a fixed standing
//           pose, and stepSimulation, with no scene objects, transforms or dispatch.
// Every step is timed on its own with a steady clock after a warm-up. Counters, microseconds
// per step: p50_us, p99_us; on the bare benchmark also "ratio" (engine p50 / bare p50) and
// "ratio_p99". Run the engine benchmark of a scene before its bare one (the default order).
// Depends on: the engine (scene, physics, anim, rig, ragdoll), Bullet, benchmark.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchPercentiles.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointFrames.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using bench::Percentiles;
using bench::Report;
using bench::Summarize;

using namespace engine;

constexpr int kRagdolls = 15;
constexpr int kBoxes = 30;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
constexpr int kTimedSteps = 1000;

enum class Layout { Standing, Heaped, Waiting };

std::map<Layout, Percentiles> gEngine;

double Microseconds(std::chrono::steady_clock::time_point a,
                    std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// A slow idle: the body sways and the arms swing a little (every limb keeps moving, so the
// pins and drives always have work).
constexpr const char* kIdleClip = R"({ "name": "BenchIdle", "length": 2.0, "loop": true,
  "bones": {
    "spine":       { "rotation": [[0, 0, 0, 0], [1, 6, 4, 2], [2, 0, 0, 0]] },
    "face":        { "rotation": [[0, 0, 0, 0], [1, -5, -8, 0], [2, 0, 0, 0]] },
    "upper_arm.L": { "rotation": [[0, -10, 0, -4], [1, 12, 0, -8], [2, -10, 0, -4]] },
    "upper_arm.R": { "rotation": [[0, 12, 0, 8], [1, -10, 0, 4], [2, 12, 0, 8]] },
    "forearm.L":   { "rotation": [[0, -15, 0, 0], [1, -30, 0, 0], [2, -15, 0, 0]] },
    "forearm.R":   { "rotation": [[0, -30, 0, 0], [1, -15, 0, 0], [2, -30, 0, 0]] },
    "thigh.L":     { "rotation": [[0, -4, 0, 0], [1, 2, 0, 0], [2, -4, 0, 0]] },
    "thigh.R":     { "rotation": [[0, 2, 0, 0], [1, -4, 0, 0], [2, 2, 0, 0]] } } })";

// Where ragdoll i and box i start.
Vector3 RagdollSpot(Layout layout, int i) {
    if (layout != Layout::Heaped) return {(i % 5 - 2) * 1.6f, 0, (i / 5 - 1) * 1.8f};
    // A heap: dropped in layers over a small patch, turned every which way.
    return {(i % 3 - 1) * 0.45f, 0.3f + (i / 3) * 0.55f, ((i * 7) % 3 - 1) * 0.4f};
}
Vector3 BoxSpot(Layout layout, int i) {
    if (layout != Layout::Heaped) {
        float angle = i * (6.2831853f / kBoxes);
        return {std::cos(angle) * 5.5f, 0.25f + (i % 3) * 0.42f, std::sin(angle) * 4.5f};
    }
    return {((i % 5) - 2) * 0.45f, 3.5f + (i / 5) * 0.45f, ((i / 5) % 3 - 1) * 0.45f};
}

// The engine's scene: floor, ragdolls (skeleton, animator, active ragdoll), boxes.
struct EngineScene {
    Scene scene;
    std::vector<ActiveRagdoll*> ragdolls;
    std::vector<RigidBody*> boxes;

    explicit EngineScene(Layout layout) {
        Time::Reset();
        Time::SetFixedDeltaTime(kStep);
        Scene::SetCurrent(&scene);
        SceneObject* floor = scene.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {30, 1, 30};

        std::shared_ptr<const AnimationClip> idle(AnimationClip::Parse(kIdleClip, "bench idle"));
        for (int i = 0; i < kRagdolls; ++i) {
            SceneObject* enemy = scene.CreateObject("Enemy");
            enemy->transform().SetPosition(RagdollSpot(layout, i));
            if (layout == Layout::Heaped) {
                enemy->transform().SetRotation(
                    Quaternion::Euler(i % 2 ? 90.0f : -80.0f, i * 47.0f, 0));
            }
            HumanoidRig::BuildSkeleton(scene, HumanoidProportions{}, &enemy->transform());
            auto* animator = enemy->AddComponent<Animator>();
            animator->PlayClip(idle);
            auto* ragdoll = enemy->AddComponent<ActiveRagdoll>();
            if (layout == Layout::Heaped) {
                ragdoll->state = RagdollState::Dead;
                ragdoll->pinWeight = 0;
                ragdoll->muscleWeight = 0.4f;
                ragdoll->mappingWeight = 1;
                animator->SetEnabled(false);
            }
            if (layout == Layout::Waiting) ragdoll->Sleep();
            ragdolls.push_back(ragdoll);
        }
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject* box = scene.CreateObject("Box");
            box->transform().SetPosition(BoxSpot(layout, i));
            box->transform().SetRotation(Quaternion::Euler(0, i * 23.0f, 0));
            box->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
            auto* body = box->AddComponent<RigidBody>();
            body->SetMass(5);
            boxes.push_back(body);
        }
        scene.Tick(kStep);  // Start: the ragdolls build their parts
    }
};

// --- the bare loop ---------------------------------------------------------------------------

struct BarePart {
    btRigidBody* body = nullptr;
    int parent = -1;
    btVector3 target;        // standing pose of the part, world
    btQuaternion targetRot;  // world
};

struct BareJoint {
    btGeneric6DofSpring2Constraint* constraint = nullptr;
    int own = 0, parent = 0;   // part indices
    btQuaternion restInverse;  // (parent⁻¹ × own at build)⁻¹
    btQuaternion frame;        // the constraint frame in the own body
};

// Bullet objects mirroring the engine scene's bodies and joints.
class BareWorld {
public:
    explicit BareWorld(EngineScene& source, Layout layout);
    ~BareWorld();
    void Step();

private:
    /// A dynamic body on `layer` (group and mask from the engine's layer matrix).
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& pose, int layer);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btMotionState>> motions_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<std::vector<BarePart>> ragdolls_;
    std::vector<std::vector<BareJoint>> joints_;
    bool alive_ = true;
    float pinStrength_ = 30, pinMaxAcceleration_ = 200, pinWeight_ = 1;
    btVector3 gravity_;
};

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform Pose(const Transform& t) {
    return btTransform(Bt(t.rotation()), Bt(t.position()));
}

btCollisionShape* ShapeOf(const Collider& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return new btBoxShape(Bt(box->size * 0.5f));
    if (auto* ball = dynamic_cast<const SphereCollider*>(&c))
        return new btSphereShape(ball->radius);
    auto* cap = dynamic_cast<const CapsuleCollider*>(&c);
    return new btCapsuleShape(cap->radius, std::max(cap->height - 2 * cap->radius, 0.0f));
}

BareWorld::BareWorld(EngineScene& source, Layout layout) : alive_(layout == Layout::Standing) {
    gravity_ = Bt(Physics::gravity());
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(gravity_);
    const ActiveRagdoll& first = *source.ragdolls.front();
    pinStrength_ = first.pinStrength;
    pinMaxAcceleration_ = first.pinMaxAcceleration;
    pinWeight_ = first.pinWeight;

    // The floor.
    shapes_.emplace_back(new btBoxShape(btVector3(15, 0.5f, 15)));
    auto floor = std::make_unique<btRigidBody>(0, nullptr, shapes_.back().get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_.addRigidBody(floor.get(), 1 << 0, static_cast<int>(Physics::GetLayerCollisionMask(0)));
    bodies_.push_back(std::move(floor));

    for (ActiveRagdoll* ragdoll : source.ragdolls) {
        std::vector<BarePart>& parts = ragdolls_.emplace_back();
        std::vector<BareJoint>& joints = joints_.emplace_back();
        for (const RagdollMuscle& m : ragdoll->muscles()) {
            shapes_.emplace_back(ShapeOf(*m.collider));
            btRigidBody* body = AddBody(shapes_.back().get(), m.rigidbody->mass(),
                                        Pose(*m.transform), m.gameObject->layer());
            body->setDamping(1.0f - std::exp(-m.rigidbody->drag()),
                             1.0f - std::exp(-m.rigidbody->angularDrag()));
            parts.push_back(
                {body, m.parent, Bt(m.transform->position()), Bt(m.transform->rotation())});
        }
        for (const RagdollMuscle& m : ragdoll->muscles()) {
            const CharacterJoint* j = m.joint.Get();
            if (!j) continue;
            const Transform& own = *m.transform;
            const Transform& conn = *ragdoll->muscles()[static_cast<size_t>(m.parent)].transform;
            // The engine's own joint set-up (its bodies' centres of mass are their origins
            // here too), with the connected anchor configured onto the own one.
            const btQuaternion rest = Bt(conn.rotation()).inverse() * Bt(own.rotation());
            const JointFrames::Pose ownPose{Bt(own.position()), Bt(own.rotation())};
            const JointFrames::Pose connPose{Bt(conn.position()), Bt(conn.rotation())};
            const btVector3 anchor = Bt(own.TransformPoint(j->anchor));
            const JointFrames frames =
                JointFrames::Build(ownPose, &connPose, anchor, anchor, rest, j->axis, j->swingAxis);
            auto* c = new btGeneric6DofSpring2Constraint(*parts[static_cast<size_t>(m.parent)].body,
                                                         *parts[static_cast<size_t>(m.index)].body,
                                                         frames.inConnected, frames.inOwn, RO_XYZ);
            constraints_.emplace_back(c);
            c->setLinearLowerLimit(btVector3(0, 0, 0));
            c->setLinearUpperLimit(btVector3(0, 0, 0));
            constexpr float kDeg = 3.14159265f / 180.0f;
            c->setAngularLowerLimit(btVector3(j->lowTwistLimit, -j->swing1Limit, -j->swing2Limit) *
                                    kDeg);
            c->setAngularUpperLimit(btVector3(j->highTwistLimit, j->swing1Limit, j->swing2Limit) *
                                    kDeg);
            for (int axis = 3; axis < 6; ++axis) {
                c->enableSpring(axis, true);
                c->setStiffness(axis, j->driveStrength());
                c->setDamping(axis, j->driveDamping());
            }
            world_.addConstraint(c, true);
            joints.push_back({c, m.index, m.parent, rest.inverse(), frames.axes});
        }
    }
    for (RigidBody* box : source.boxes) {
        shapes_.emplace_back(new btBoxShape(btVector3(0.2f, 0.2f, 0.2f)));
        AddBody(shapes_.back().get(), box->mass(), Pose(box->transform()),
                box->gameObject().layer());
    }
}

BareWorld::~BareWorld() {
    for (auto& c : constraints_) world_.removeConstraint(c.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
}

btRigidBody* BareWorld::AddBody(btCollisionShape* shape, float mass, const btTransform& pose,
                                int layer) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
    body->setWorldTransform(pose);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(gravity_);
    body->setSleepingThresholds(0.15f, 0.25f);
    body->setDamping(0, 1.0f - std::exp(-0.05f));
    world_.addRigidBody(body.get(), 1 << layer,
                        static_cast<int>(Physics::GetLayerCollisionMask(layer)));
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

// The ragdolls' work of a step: pins toward the standing pose (alive) and the drives' targets.
void BareWorld::Step() {
    const float dt = kStep;
    const float pin = alive_ ? pinWeight_ : 0.0f;
    const float pull = pin * pin;
    const float rate = std::min(pinStrength_, 1.0f / dt);
    const float maxChange = pinMaxAcceleration_ * pull * dt;
    for (size_t r = 0; r < ragdolls_.size(); ++r) {
        std::vector<BarePart>& parts = ragdolls_[r];
        for (const BareJoint& j : joints_[r]) {
            // Target relative rotation (rest-relative here: the standing pose), as equilibrium
            // angles of the constraint's frame.
            const btQuaternion target = parts[static_cast<size_t>(j.parent)].targetRot.inverse() *
                                        parts[static_cast<size_t>(j.own)].targetRot;
            const btQuaternion local = j.frame.inverse() * j.restInverse * target * j.frame;
            btVector3 angles;
            btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(local), angles);
            for (int i = 0; i < 3; ++i) j.constraint->setEquilibriumPoint(3 + i, angles[i]);
        }
        if (pull <= 0) continue;
        for (BarePart& part : parts) {
            btRigidBody& b = *part.body;
            const btVector3 velocity = b.getLinearVelocity();
            const btVector3 wanted = (part.target - b.getCenterOfMassPosition()) * rate;
            btVector3 change = (wanted - velocity) * pull;
            const float length = change.length();
            if (length > maxChange) change *= maxChange / length;
            b.setLinearVelocity(velocity + change);
            b.applyCentralForce(-gravity_ * (pin / b.getInvMass()));
            b.activate(true);
        }
    }
    world_.stepSimulation(dt, 0, dt);
}

void WarmUpAndTime(benchmark::State& state, auto&& step, std::vector<double>& samples) {
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    samples.reserve(kTimedSteps);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(Microseconds(start, end));
    }
}

void EngineStep(benchmark::State& state, Layout layout) {
    Log::SetEcho(false);
    EngineScene scene(layout);
    std::vector<double> samples;
    WarmUpAndTime(
        state, [&] { scene.scene.Tick(kStep); }, samples);
    gEngine[layout] = Summarize(std::move(samples));
    Report(state, gEngine[layout]);
}

void BareStep(benchmark::State& state, Layout layout) {
    Log::SetEcho(false);
    EngineScene source(layout);  // read once for the shapes, masses and joints
    BareWorld bare(source, layout);
    std::vector<double> samples;
    WarmUpAndTime(
        state, [&] { bare.Step(); }, samples);
    const Percentiles p = Summarize(std::move(samples));
    Report(state, p);
    if (auto it = gEngine.find(layout); it != gEngine.end()) {
        state.counters["ratio"] = it->second.p50 / p.p50;
        state.counters["ratio_p99"] = it->second.p99 / p.p99;
    }
}

void BM_EngineStepStanding(benchmark::State& state) {
    EngineStep(state, Layout::Standing);
}
void BM_BareBulletStanding(benchmark::State& state) {
    BareStep(state, Layout::Standing);
}
void BM_EngineStepHeaped(benchmark::State& state) {
    EngineStep(state, Layout::Heaped);
}
void BM_BareBulletHeaped(benchmark::State& state) {
    BareStep(state, Layout::Heaped);
}
// The standing crowd told to sleep (enemies whose fight has not begun): once settled it costs
// the step next to nothing. Engine only: bare Bullet has no such crowd to compare with.
void BM_EngineStepWaiting(benchmark::State& state) {
    EngineStep(state, Layout::Waiting);
}
BENCHMARK(BM_EngineStepStanding)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStanding)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepHeaped)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletHeaped)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepWaiting)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
