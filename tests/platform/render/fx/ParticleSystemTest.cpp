// Particle systems: emission counts (bursts, rate, caps), seeded repeatability, restarts of
// pooled effects, stopping, stop actions, the scaled clock, simulation spaces, child systems,
// the quads they draw and how content authors them.
#include "platform/render/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/content/TemplateReader.h"
#include "platform/foundation/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/fx/ParticleTextures.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Drives particle systems by hand in fixed steps of a sixtieth of a second and checks counts,
// positions, playback state and the meshes they build. Make configures a system on an inactive
// object and then activates it, which starts playback but emits nothing yet; the first particles
// appear on the next tick, draw or Simulate call. Run turns seconds into whole ticks, so the times
// in the tests are chosen to fall clearly before or after an event. The tests share the global
// clock and current scene, which SetUp renews each time. A fixed seed keeps random values
// repeatable.
constexpr float kFrame = 1.0f / 60.0f;

ParticleBurst Burst(float count, float time = 0.0f, int cycles = 1, float interval = 0.1f) {
    ParticleBurst b;
    b.time = time;
    // Both ends of the range are the same, so a burst emits an exact number and tests can compare
    // counts without tolerance.
    b.count = {count, count};
    b.cycles = cycles;
    b.interval = interval;
    return b;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is global and a test may leave its time scale changed, as the freeze test does
        // with 0.5; without the reset, later tests would run at that speed.
        Time::Reset();
        Scene::SetCurrent(&scene);
    }

    // A system set up before its object first becomes active, as a template copy is: its
    // OnEnable (and playOnAwake) sees the finished fields.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup,
                         Transform* parent = nullptr) {
        SceneObject* o = scene.CreateObject("Effect", parent);
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        // These defaults come before the setup call so that a test can override them. With no rate
        // and a fixed 5 s lifetime, a short test sees only the particles it asked for, and none
        // die unexpectedly.
        ps->randomSeed = 1;
        ps->emission.rateOverTime = 0.0f;
        ps->startLifetime = {5.0f, 5.0f};
        setup(*ps);
        // Activation must come last: it starts the system and checks its fields, so values written
        // afterwards would miss both.
        o->SetActive(true);
        return ps;
    }

    void Run(float seconds) {
        // Rounds to the nearest frame instead of cutting off: 0.43 s is 25.8 frames and becomes
        // 26. It also absorbs float error when the quotient lands just under a whole number.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
            scene.Tick(kFrame);
        }
    }

    // Holds the objects behind the raw pointers that Make returns, so a pointer is good only until
    // its object is destroyed or the fixture goes away.
    Scene scene;
};

}  // namespace

// --- emission ------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, BurstAtTimeZeroComesOutAtOnceAndAllDieByTheLongestLifetime) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.emission.bursts = {Burst(30)};
        s.startLifetime = {0.5f, 1.0f};
    });
    // One tick plus the 26 of the next run make 27 frames, or 0.45 s, just short of the shortest
    // lifetime.
    scene.Tick(kFrame);
    EXPECT_EQ(ps->particleCount(), 30);
    Run(0.43f);
    EXPECT_EQ(ps->particleCount(), 30) << "none lives shorter than 0.5 s";
    // Now at 57 frames, 0.95 s: lifetimes are spread between 0.5 and 1 s, so some particles must
    // be gone. Six more frames reach 1.05 s, past the longest lifetime.
    Run(0.5f);
    EXPECT_LT(ps->particleCount(), 30);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmittedCountFollowsRateAndBursts) {
    struct Case {
        const char* what;
        bool looping;
        float duration;
        float rate;
        std::vector<ParticleBurst> bursts;
        float seconds;
        float expected;
    };
    // Expected values are rate times emitting time, or burst size times repeats. A rate of 25 for
    // 2.3 s gives 57.5; a one-shot of 0.5 s at rate 20 stops at 10 although it runs for 2 s; a
    // burst of 5 in a 0.5 s loop fires at 0, 0.5 and 1 s, giving 15.
    const Case cases[] = {
        {"rate for one second", true, 1.0f, 10.0f, {}, 1.0f, 10.0f},
        {"rate for half a second", true, 1.0f, 60.0f, {}, 0.5f, 30.0f},
        {"rate across loop cycles", true, 1.0f, 25.0f, {}, 2.3f, 57.5f},
        {"fractional rate", true, 0.4f, 7.5f, {}, 3.0f, 22.5f},
        {"rate ends with a one-shot's duration", false, 0.5f, 20.0f, {}, 2.0f, 10.0f},
        {"burst repeats by cycles", false, 1.0f, 0.0f, {Burst(4, 0.0f, 3, 0.1f)}, 0.35f, 12.0f},
        {"a later burst waits its time", false, 1.0f, 0.0f, {Burst(7, 0.5f)}, 0.45f, 0.0f},
        {"bursts come again each loop", true, 0.5f, 0.0f, {Burst(5)}, 1.2f, 15.0f},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& s) {
            s.looping = c.looping;
            s.duration = c.duration;
            s.emission.rateOverTime = c.rate;
            s.emission.bursts = c.bursts;
            // Nothing dies and the cap is never reached, so the live count equals the number
            // emitted.
            s.startLifetime = {100.0f, 100.0f};
            s.maxParticles = 100000;
        });
        Run(c.seconds);
        // A tolerance of one particle covers the fractional expectations and emission that falls
        // on a frame boundary.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1.0) << c.what;
    }
}

TEST_F(ParticleSystemTest, StartDelayHoldsBackTheFirstEmission) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.startDelay = 0.3f;
        s.emission.bursts = {Burst(8)};
    });
    EXPECT_EQ(ps->particleCount(), 0);
    // 15 frames are 0.25 s, still inside the 0.3 s delay; the six frames after that reach 0.35 s
    // and let the burst out.
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive()) << "waiting to emit is still alive";
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBurstsRateAndEmit) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.looping = true;
        s.maxParticles = 40;
        s.emission.bursts = {Burst(100)};
        s.emission.rateOverTime = 100.0f;
    });
    // The burst asks for 100 and gets 40. Half a second at rate 100 would add 50 more, but with 5
    // s lifetimes no slot becomes free, so the count must not move.
    scene.Tick(kFrame);
    EXPECT_EQ(ps->particleCount(), 40);
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 40);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, SpawnersMayPlaceAWorldEffectBeforeItsFirstBurst) {
    // An effect taken from a pool is activated, then turned to face the hit.
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.simulationSpace = ParticleSimulationSpace::World;
        s.emission.bursts = {Burst(8)};
        s.shape.angle = 10.0f;
    });
    // The pose changes after activation but before the first tick. A burst emitted on activation
    // would start at the old place and fly up, since the half turn around z is what points it
    // down.
    ps->transform().SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 0, 180));
    scene.Tick(kFrame);
    ASSERT_EQ(ps->particleCount(), 8);
    for (const Particle& p : ps->particles()) {
        EXPECT_LT(p.velocity.y, -4.0f) << "emitted along the final, upside-down pose";
        EXPECT_NEAR(p.position.x, 3.0f, 1.2f);
    }
}

TEST_F(ParticleSystemTest, EmitOnAStoppedSystemPlaysUntilThoseParticlesDie) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.startLifetime = {0.2f, 0.2f};
    });
    EXPECT_FALSE(ps->isPlaying());
    // Emit adds particles at once, without a tick. It makes the system count as playing but does
    // not start regular emission, so the system falls idle when the six die after 0.2 s.
    ps->Emit(6);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticles) {
    auto setup = [](int seed) {
        return [seed](ParticleSystem& s) {
            s.randomSeed = seed;
            s.looping = true;
            s.emission.rateOverTime = 30.0f;
            s.emission.bursts = {Burst(10)};
            s.shape.shapeType = ParticleShapeType::Sphere;
            s.startSpeed = {1.0f, 3.0f};
            s.startLifetime = {1.0f, 2.0f};
        };
    };
    ParticleSystem* a = Make(setup(7));
    ParticleSystem* b = Make(setup(7));
    ParticleSystem* c = Make(setup(8));
    // Half a second at rate 30 adds about 15 particles to the burst of 10, so the comparison
    // covers both kinds of emission.
    Run(0.5f);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 10);
    bool differs = false;
    // The loop also indexes the third system. That holds because all three have the same emission
    // settings and the shortest lifetime is 1 s, so their counts do not depend on the seed.
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position) << i;
        EXPECT_EQ(a->particles()[i].lifetime, b->particles()[i].lifetime) << i;
        differs = differs || a->particles()[i].position != c->particles()[i].position;
    }
    EXPECT_TRUE(differs) << "another seed gives other particles";
}

// --- playback ------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, ReenablingAPooledEffectRestartsItFromTimeZero) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.emission.bursts = {Burst(12)};
        s.emission.rateOverTime = 10.0f;
        s.duration = 2.0f;
    });
    Run(0.5f);
    // 12 from the burst and 0.5 s at rate 10 make 17, give or take one for the frame boundary.
    EXPECT_NEAR(ps->particleCount(), 17, 1);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);

    ps->gameObject().SetActive(false);  // back to the pool, particles still alive
    Run(0.2f);
    ps->gameObject().SetActive(true);  // handed out again
    EXPECT_EQ(ps->particleCount(), 0) << "the old particles are gone";
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_TRUE(ps->isEmitting());
    scene.Tick(kFrame);
    // One frame at rate 10 is only a sixth of a particle, so the count is exactly the burst.
    EXPECT_EQ(ps->particleCount(), 12) << "the burst is back";

    // The flag is read at each activation, not just the first. Without it the system still drops
    // its old particles but stays idle.
    ps->playOnAwake = false;
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.looping = true;
        s.emission.rateOverTime = 100.0f;
        s.startLifetime = {0.5f, 0.5f};
    });
    Run(0.3f);
    ps->Stop();
    // 0.3 s at rate 100 gives about 30 particles, none of them old enough to die yet.
    const int atStop = ps->particleCount();
    EXPECT_GT(atStop, 20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    int last = atStop;
    // With emission off the count may only stay or fall. After these 20 frames, 0.33 s, the
    // youngest particles are still under their 0.5 s lifetime; the 15 frames that follow take them
    // past it.
    for (int i = 0; i < 20; ++i) {
        scene.Tick(kFrame);
        EXPECT_LE(ps->particleCount(), last) << "frame " << i << " after Stop";
        last = ps->particleCount();
    }
    EXPECT_GT(last, 0) << "the youngest are still alive a third of a second later";
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    EXPECT_TRUE(ps->isEmitting()) << "a stopped system plays again";
}

TEST_F(ParticleSystemTest, StopActionRunsWhenTheLastParticleDies) {
    for (ParticleStopAction action : {ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
        ParticleSystem* ps = Make([&](ParticleSystem& s) {
            s.duration = 0.2f;
            s.emission.bursts = {Burst(5)};
            s.startLifetime = {0.3f, 0.3f};
            s.stopAction = action;
        });
        // The reference turns false once the object is destroyed, so the result can be checked
        // without touching a dead pointer.
        Ref<SceneObject> effect(&ps->gameObject());
        // At 0.25 s the 0.2 s duration is over but the particles live until about 0.3 s, so the
        // action must wait. Nine more frames reach 0.4 s, when it must have run.
        Run(0.25f);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->activeSelf()) << "particles are still alive";
        Run(0.15f);
        if (action == ParticleStopAction::Disable) {
            ASSERT_TRUE(effect);
            EXPECT_FALSE(effect->activeSelf());
        } else {
            EXPECT_FALSE(effect) << "destroyed";
        }
    }
}

TEST_F(ParticleSystemTest, ChildSystemsKeepTheRootAliveUntilTheyFinish) {
    ParticleSystem* root = Make([](ParticleSystem& s) {
        s.duration = 0.1f;
        s.emission.bursts = {Burst(3)};
        s.startLifetime = {0.2f, 0.2f};
        s.stopAction = ParticleStopAction::Destroy;
    });
    // The child outlives the root's particles: 0.6 s against 0.2 s. It has no stop action of its
    // own, so destroying the effect is left to the root.
    Make(
        [](ParticleSystem& s) {
            s.duration = 0.1f;
            s.emission.bursts = {Burst(3)};
            s.startLifetime = {0.6f, 0.6f};
        },
        &root->transform());
    Ref<SceneObject> effect(&root->gameObject());
    // At 0.4 s only the child still has particles; at 0.7 s both are done and the root's action
    // removes the whole effect.
    Run(0.4f);
    EXPECT_TRUE(effect) << "the root's own particles are gone, the child's are not";
    Run(0.3f);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleSystemTest, PlayAndStopOnTheRootReachChildSystems) {
    // With playOnAwake off, only a call on the root can start these systems, and looping keeps
    // them emitting until they are stopped.
    auto quiet = [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.looping = true;
        s.emission.bursts = {Burst(4)};
    };
    ParticleSystem* root = Make(quiet);
    // The object between has no particle system, so the calls must search the whole subtree and
    // not stop at a child without one.
    SceneObject* middle = scene.CreateObject("Middle", &root->transform());
    ParticleSystem* grandchild = Make(quiet, &middle->transform());
    EXPECT_FALSE(grandchild->isPlaying());

    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    scene.Tick(kFrame);
    EXPECT_EQ(grandchild->particleCount(), 4);

    // Stop and Clear include children by default, as Play does; Stop alone leaves live particles,
    // so Clear is what empties the grandchild.
    root->Stop();
    EXPECT_FALSE(grandchild->isEmitting());
    root->Clear();
    EXPECT_EQ(grandchild->particleCount(), 0);

    root->Play(false);
    EXPECT_TRUE(root->isEmitting());
    EXPECT_FALSE(grandchild->isEmitting()) << "without children only the root plays";
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesTheSimulation) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.looping = true;
        s.emission.rateOverTime = 50.0f;
        s.startLifetime = {0.4f, 0.4f};
        s.gravityModifier = 1.0f;
    });
    Run(0.2f);
    // This is a copy, not a reference, because the system's own list is what would change during
    // the freeze.
    const std::vector<Particle> before = ps->particles();
    const float timeBefore = ps->time();
    Time::SetTimeScale(0.0f);
    // A full second is more than twice the 0.4 s lifetime, so if any time leaked through,
    // particles would age, move or die.
    Run(1.0f);
    ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }
    EXPECT_EQ(ps->time(), timeBefore);

    Time::SetTimeScale(0.5f);  // a slow-motion hit stop: half the time passes
    // 12 frames of 1/60 s at half speed advance the system by 0.1 s.
    Run(0.2f);
    EXPECT_NEAR(ps->time(), timeBefore + 0.1f, 1e-3f);
}

// --- space and motion ----------------------------------------------------------------------

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    for (ParticleSimulationSpace space :
         {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem* ps = Make([&](ParticleSystem& s) {
            s.simulationSpace = space;
            s.emission.bursts = {Burst(10)};
            s.shape.shapeType = ParticleShapeType::Sphere;
            s.startSpeed = {0.0f, 0.0f};
        });
        // The burst comes out on the tick after this move, so particles start around (1, 2, 3) in
        // both spaces.
        ps->transform().SetPosition({1, 2, 3});
        scene.Tick(kFrame);
        std::vector<Vector3> before;
        // Positions are compared in world space through WorldPosition, because a local particle's
        // stored position does not change when its emitter moves.
        for (const Particle& p : ps->particles()) before.push_back(ps->WorldPosition(p));

        const Vector3 move(5, 0, -2);
        ps->transform().SetPosition(Vector3(1, 2, 3) + move);
        scene.Tick(kFrame);
        // Start speed is zero, so any shift comes from the emitter: (5, 0, -2) for local particles
        // and nothing for world ones.
        const Vector3 expected = space == ParticleSimulationSpace::Local ? move : Vector3::zero();
        for (size_t i = 0; i < before.size(); ++i) {
            Vector3 moved = ps->WorldPosition(ps->particles()[i]) - before[i];
            EXPECT_NEAR(moved.x, expected.x, 1e-4f) << static_cast<int>(space);
            EXPECT_NEAR(moved.z, expected.z, 1e-4f) << static_cast<int>(space);
        }
    }
}

TEST_F(ParticleSystemTest, GravityPullsTowardsWorldDownInEitherSpace) {
    for (ParticleSimulationSpace space :
         {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem* ps = Make([&](ParticleSystem& s) {
            s.simulationSpace = space;
            s.emission.bursts = {Burst(1)};
            s.shape.enabled = false;
            s.startSpeed = {0.0f, 0.0f};
            s.gravityModifier = 1.0f;
        });
        // On its side, the emitter's own down points along world x. Local particles would drift
        // sideways if gravity were applied without turning it into local space, which the x check
        // catches.
        ps->transform().SetEulerAngles({0, 0, 90});  // turned on its side
        Run(1.0f);
        const Vector3 start = ps->transform().position();
        Vector3 fall = ps->WorldPosition(ps->particles()[0]) - start;
        // Falling from rest for 1 s covers half of 9.81, about 4.9 units; the tolerance leaves
        // room for the error of stepping in frames.
        EXPECT_NEAR(fall.y, -0.5f * 9.81f, 0.15f) << static_cast<int>(space);
        EXPECT_NEAR(fall.x, 0.0f, 1e-3f) << static_cast<int>(space);
    }
}

TEST_F(ParticleSystemTest, DragSlowsParticlesIndependentlyOfTheFrameRate) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.emission.bursts = {Burst(1)};
        s.shape.enabled = false;
        s.startSpeed = {10.0f, 10.0f};
        s.velocityOverLifetime.drag = 2.0f;
    });
    ps->Simulate(1.0f);
    // Expects true exponential decay: 10 * e^-2 is about 1.353. Subtracting drag step by step at
    // 60 frames per second would give about 1.308, outside the tolerance, and the result would
    // change with the step size.
    EXPECT_NEAR(ps->particles()[0].velocity.y, 10.0f * std::exp(-2.0f), 1e-3f);
}

// --- drawing -------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, DrawsOneColouredQuadPerParticleBackToFront) {
    SceneObject* camObject = scene.CreateObject("Camera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.simulationSpace = ParticleSimulationSpace::World;
        s.emission.bursts = {Burst(20)};
        s.shape.shapeType = ParticleShapeType::Sphere;
        s.shape.radius = 3.0f;
        s.startSpeed = {0.0f, 0.0f};
        s.startSize = {0.5f, 0.5f};
        s.colorOverLifetime.colorKeys = {{0.0f, Color(1, 0, 0, 0.5f)}};
    });
    DrawList list;
    // No tick has run yet, so collecting the draws must itself bring out the waiting burst;
    // otherwise an effect would be missing from its first frame.
    ps->CollectDraws(list, *camera);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    ASSERT_TRUE(item.mesh && item.material);
    EXPECT_EQ(item.material->shaderName(), "Particles");
    EXPECT_EQ(item.material->mainTexture(), ParticleTextures::Get("SoftDot"));
    EXPECT_FALSE(item.castShadows);

    const Mesh& mesh = *item.mesh;
    // Each particle takes four vertices and two triangles, so 20 particles make 80 vertices and
    // 120 indices.
    ASSERT_EQ(mesh.vertices.size(), 80u);
    ASSERT_EQ(mesh.uv.size(), 80u);
    ASSERT_EQ(mesh.triangles.size(), 120u);
    EXPECT_TRUE(mesh.IsValid());
    float lastDepth = 1e9f;
    for (size_t q = 0; q < 20; ++q) {
        const Vector3* v = &mesh.vertices[q * 4];
        Vector3 centre = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
        // The camera sits at z = -10 and looks along +z, so farther means larger z and the quad
        // centres must never increase. Blending needs this order, as nearer quads are drawn over
        // farther ones.
        EXPECT_LE(centre.z, lastDepth + 1e-5f) << "quad " << q << " is nearer than the next";
        lastDepth = centre.z;
        // Vertices 0 and 2 are opposite corners, so a square of side 0.5 has them about 0.707
        // apart.
        EXPECT_NEAR(Vector3::Distance(v[0], v[2]), 0.5f * std::sqrt(2.0f), 1e-4f);
        EXPECT_EQ(mesh.colors[q * 4], Color(1, 0, 0, 0.5f));
    }

    // Steady state: the same count next frame reuses the arrays.
    const Vector3* storage = mesh.vertices.data();
    // Clearing the list makes item 0 below the new frame's draw; an unchanged vertex address shows
    // that the array was refilled and not allocated again.
    list.Clear();
    scene.Tick(kFrame);
    ps->CollectDraws(list, *camera);
    EXPECT_EQ(list.items()[0].mesh->vertices.data(), storage);
}

TEST_F(ParticleSystemTest, RenderModesOrientTheQuads) {
    SceneObject* camObject = scene.CreateObject("Camera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    struct Case {
        ParticleRenderMode mode;
        Vector3 extent;  // size of the quad's box
    };
    // One particle of size 0.2 rising along +y at 1 unit/s, seen from -z.
    const Case cases[] = {
        {ParticleRenderMode::Billboard, {0.2f, 0.2f, 0.0f}},
        {ParticleRenderMode::Stretched, {0.2f, 0.2f * 3.0f + 1.0f * 0.5f, 0.0f}},
        {ParticleRenderMode::HorizontalBillboard, {0.2f, 0.0f, 0.2f}},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& s) {
            s.renderMode = c.mode;
            s.emission.bursts = {Burst(1)};
            s.shape.enabled = false;
            s.startSpeed = {1.0f, 1.0f};
            s.startSize = {0.2f, 0.2f};
            s.lengthScale = 3.0f;
            s.velocityScale = 0.5f;
        });
        DrawList list;
        ps->CollectDraws(list, *camera);
        ASSERT_EQ(list.items().size(), 1u);
        Bounds box;
        // The box starts at a real vertex, so it measures the quad alone and does not stretch to
        // some default point.
        box.SetMinMax(list.items()[0].mesh->vertices[0], list.items()[0].mesh->vertices[0]);
        for (const Vector3& v : list.items()[0].mesh->vertices) box.Encapsulate(v);
        Vector3 size = box.size();
        EXPECT_NEAR(size.x, c.extent.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(size.y, c.extent.y, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(size.z, c.extent.z, 1e-4f) << static_cast<int>(c.mode);
    }
}

// --- content -------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, ATemplateAuthorsEveryModule) {
    // Gives values for the modules, ranges, colours and enum names in one object, so a field the
    // reader does not know or cannot parse shows up as an error below.
    const char* json = R"({
      "name": "Spark",
      "components": [{ "ParticleSystem": {
        "duration": 0.5, "looping": false, "startDelay": 0,
        "startLifetime": [0.3, 0.6], "startSpeed": [4, 8], "startSize": [0.1, 0.2],
        "startRotation": [0, 360], "startColors": ["#FFFFFF", "#80F0FF"],
        "startColorMode": "RandomBetween", "gravityModifier": 0.5,
        "simulationSpace": "World", "maxParticles": 64, "randomSeed": 3,
        "emission": { "rateOverTime": 0, "bursts": [{ "time": 0, "count": [12, 12] }] },
        "shape": { "shapeType": "Hemisphere", "radius": 0.2, "rotation": [90, 0, 0] },
        "velocityOverLifetime": { "drag": 3 },
        "colorOverLifetime": { "alphaKeys": [[0, 1], [1, 0]] },
        "sizeOverLifetime": { "keys": [[0, 1], [1, 0.2]] },
        "rotationOverLifetime": [-90, 90],
        "renderMode": "Stretched", "lengthScale": 4, "velocityScale": 0.02,
        "texture": "Sparkle", "blendMode": "Additive", "stopAction": "Destroy"
      }}]
    })";
    LogCapture log;
    TemplateReader reader("Effects/Spark.json");
    std::unique_ptr<SceneObject> prototype = reader.Read(json);
    ASSERT_TRUE(prototype);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reader.errors().empty()) << reader.errors().front();

    // The prototype only serves as a source; the copy placed in the scene is the one that becomes
    // active and plays.
    SceneObject* copy = scene.Instantiate(*prototype);
    auto* ps = copy->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    scene.Tick(kFrame);
    EXPECT_EQ(ps->particleCount(), 12) << "played on awake with its burst";
    EXPECT_EQ(ps->startSpeed, Vector2(4, 8));
    EXPECT_EQ(ps->startColors.size(), 2u);
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Hemisphere);
    EXPECT_EQ(ps->velocityOverLifetime.drag, 3.0f);
    // Halfway between alpha 1 and 0 gives 0.5, which shows that the key pairs were read as time
    // and value.
    EXPECT_NEAR(ps->colorOverLifetime.Evaluate(0.5f).a, 0.5f, 1e-6f);
    EXPECT_NEAR(ps->sizeOverLifetime.Evaluate(1.0f), 0.2f, 1e-6f);
    EXPECT_EQ(ps->renderMode, ParticleRenderMode::Stretched);
    EXPECT_EQ(ps->blendMode, ParticleBlendMode::Additive);
    EXPECT_EQ(ps->stopAction, ParticleStopAction::Destroy);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ParticleSystemTest, BrokenFieldsAreFixedUpWithOneWarningEach) {
    // Must exist before Make, since the warnings are written while the system is activated.
    LogCapture log;
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.maxParticles = -5;
        s.texture = "Sparkel";
        s.sizeOverLifetime.keys = {{1, 0}, {0, 1}};
        s.emission.bursts = {Burst(3)};
    });
    // Exactly three: the negative cap, the unknown texture name and the size keys out of time
    // order. The valid burst adds none.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("maxParticles"));
    EXPECT_TRUE(log.Contains("Sparkel"));
    EXPECT_TRUE(log.Contains("sizeOverLifetime"));
    scene.Tick(kFrame);
    // A negative cap ends up allowing no particles, so even the burst of 3 emits nothing; the
    // unknown texture is replaced by the default dot.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->texture, "SoftDot");
}
