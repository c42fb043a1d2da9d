// The humanoid clips as data: each loads, animates only rig bones, loops close on themselves,
// the attacks carry their hit event, the demo controller holds them all, and no sampled pose
// pushes the body into the floor (or, for clips that stay on the ground, lifts it off).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/rig/ClipPoser.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine::rigtest {
namespace {

struct ClipCase {
    const char* name;
    bool loop;
    bool grounded;  ///< the body's lowest point stays on the floor all the time
};

const ClipCase kClips[] = {
    {"Idle", true, true},      {"Walk", true, true},        {"Walking", true, false},
    {"Attack", false, true},   {"Boxing", true, true},      {"Hit", false, true},
    {"FlyOut", true, false},   {"Getting Up", false, true}, {"Stand Up", false, true},
    {"Taunt1", false, true},   {"Taunt2", false, true},     {"Spat In Face", false, true},
    {"ReadyFire", true, true}, {"Dance", true, false},      {"Jump", false, false},
    {"Damage", false, true},   {"Death", false, true},      {"Drag", true, true},
    {"Shoot", false, true},    {"Defend", true, true},      {"NoFace", true, true},
};

std::shared_ptr<const AnimationClip> Load(const char* name) {
    return Resources::Load<AnimationClip>(std::string("Anim/Humanoid/") + name);
}

TEST(HumanoidClips, LoadAnimateOnlyRigBonesAndLoopsClose) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        auto clip = Load(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->loop, c.loop);
        EXPECT_GT(clip->length, 0.1f);
        EXPECT_LT(clip->length, 4.0f) << "a casual game's moves are short";
        ASSERT_FALSE(clip->tracks.empty());
        for (const BoneTrack& track : clip->tracks) {
            SCOPED_TRACE(track.bone);
            EXPECT_GE(HumanoidRig::BoneIndex(track.bone), 0) << "not a rig bone";
            for (const RotationKey& k : track.rotation) {
                EXPECT_GE(k.time, 0.0f);
                EXPECT_LE(k.time, clip->length + 1e-4f);
            }
            if (!c.loop) continue;
            if (!track.rotation.empty()) {
                EXPECT_NEAR(track.rotation.front().time, 0.0f, 1e-4f);
                EXPECT_NEAR(track.rotation.back().time, clip->length, 1e-4f);
                EXPECT_LT(Quaternion::Angle(track.rotation.front().rotation,
                                            track.rotation.back().rotation),
                          0.05f);
            }
            if (!track.position.empty()) {
                EXPECT_NEAR(track.position.back().time, clip->length, 1e-4f);
                EXPECT_LT(
                    Vector3::Distance(track.position.front().offset, track.position.back().offset),
                    1e-4f);
            }
        }
        // The clips play in place: no horizontal hips travel to turn into root motion.
        const int hips = clip->FindTrack("hips");
        if (hips >= 0) {
            for (const PositionKey& k : clip->tracks[hips].position) {
                EXPECT_NEAR(k.offset.x, 0.0f, 1e-4f);
                EXPECT_NEAR(k.offset.z, 0.0f, 1e-4f);
            }
        }
    }
}

// The enemies' walk carries them by root motion: the hips travel straight forward, 0.9 m a
// pass, evenly, and never sideways; one pass ends where the next begins, 0.9 m on.
TEST(HumanoidClips, TheForwardWalkTravelsStraightAheadAtAnEvenPace) {
    auto clip = Load("WalkForward");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    const int hips = clip->FindTrack("hips");
    ASSERT_GE(hips, 0);
    const auto& keys = clip->tracks[hips].position;
    ASSERT_GE(keys.size(), 2u);
    EXPECT_NEAR(keys.front().offset.z, 0.0f, 1e-4f);
    EXPECT_NEAR(keys.back().offset.z, 0.9f, 1e-3f);
    for (const PositionKey& k : keys) {
        EXPECT_NEAR(k.offset.x, 0.0f, 1e-4f);
        EXPECT_NEAR(k.offset.z, 0.9f * k.time / clip->length, 1e-3f) << "at " << k.time;
    }
}

TEST(HumanoidClips, AttacksFireTheirHitEventMidSwing) {
    for (const char* name : {"Attack", "Boxing"}) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr);
        const auto hit = std::find_if(clip->events.begin(), clip->events.end(),
                                      [](const auto& e) { return e.function == "_AttackEvent"; });
        ASSERT_NE(hit, clip->events.end());
        EXPECT_GT(hit->time, clip->length * 0.15f) << "after the wind-up";
        EXPECT_LT(hit->time, clip->length * 0.8f) << "before the recovery";
    }
}

TEST(HumanoidClips, DemoControllerHasEveryClipAsAState) {
    auto demo = Resources::Load<AnimatorController>("Anim/Demo");
    ASSERT_NE(demo, nullptr);
    for (const ClipCase& c : kClips) {
        const int state = demo->FindState(c.name);
        ASSERT_GE(state, 0) << c.name;
        EXPECT_EQ(demo->states[state].clip, Load(c.name)) << c.name;
    }
}

// Every clip sampled at 30 Hz on a built character: the skinned body's lowest vertex never
// goes more than 3 cm below the floor, and clips that stay on the ground also never float.
TEST(HumanoidClips, NoPoseSinksIntoTheFloor) {
    Scene scene;
    Scene::SetCurrent(&scene);
    SceneObject* o = scene.CreateObject("Character");
    auto* humanoid = o->AddComponent<HumanoidCharacter>();
    ASSERT_NE(humanoid->bodyRenderer(), nullptr);
    ClipPoser poser(*humanoid->rig(), humanoid->proportions);
    const Mesh& mesh = *humanoid->bodyRenderer()->sharedMesh;
    Mesh baked;
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        auto clip = Load(c.name);
        ASSERT_NE(clip, nullptr);
        const int samples = static_cast<int>(clip->length * 30.0f);
        for (int i = 0; i <= samples; ++i) {
            const float t = clip->length * static_cast<float>(i) / static_cast<float>(samples);
            poser.Pose(*clip, t);
            humanoid->bodyRenderer()->BakeMesh(baked);
            size_t lowest = 0;
            for (size_t v = 1; v < baked.vertices.size(); ++v) {
                if (baked.vertices[v].y < baked.vertices[lowest].y) lowest = v;
            }
            const float y = baked.vertices[lowest].y;
            const char* bone =
                HumanoidRig::BoneNames()[mesh.boneWeights[lowest].boneIndex[0]].c_str();
            EXPECT_GT(y, -0.03f) << "t " << t << ": " << bone << " is under the floor";
            if (c.grounded) {
                EXPECT_LT(y, 0.03f) << "t " << t << ": floats, lowest is " << bone;
            }
        }
    }
}

}  // namespace
}  // namespace engine::rigtest
