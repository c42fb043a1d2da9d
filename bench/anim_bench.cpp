// Cost of the animation pass for a full level: 15 characters of 19 bones, each cross-fading
// between two looping clips that key every bone (rotation everywhere, position on the hips, one
// event per clip), with root motion on half of them. One iteration is one 1/60 s frame of
// AnimationSystem::Run. Counters: "allocs_per_frame" counts operator new calls during the timed
// frames (the steady state must make none); the time per iteration is the frame's cost.
// Depends on Animator, AnimationSystem, Scene, benchmark.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Scene.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counting replacements of the global allocator. GCC sees the malloc / free pairing through the
// inlined operators and warns that it does not match new / delete; here it is the definition.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

const char* const kBones[] = {"hips",        "spine",     "spine.001", "spine.002",   "face",
                              "upper_arm.L", "forearm.L", "hand.L",    "upper_arm.R", "forearm.R",
                              "hand.R",      "thigh.L",   "shin.L",    "foot.L",      "toe.L",
                              "thigh.R",     "shin.R",    "foot.R",    "toe.R"};
const int kParents[] = {-1, 0, 1, 2, 3, 3, 5, 6, 3, 8, 9, 0, 11, 12, 13, 0, 15, 16, 17};

std::shared_ptr<AnimationClip> MakeClip(float phase) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Bench";
    clip->length = 1;
    clip->loop = true;
    for (int b = 0; b < 19; ++b) {
        BoneTrack t;
        t.bone = kBones[b];
        for (int k = 0; k <= 8; ++k) {
            const float time = k / 8.0f;
            t.rotation.push_back(
                {time, Quaternion::Euler(30 * std::sin(6.283f * (time + phase) + b), 5.0f * b, 0)});
        }
        if (b == 0) {
            for (int k = 0; k <= 4; ++k)
                t.position.push_back({k / 4.0f, Vector3(0, 0.02f * (k % 2), 0.5f * k)});
        }
        clip->tracks.push_back(std::move(t));
    }
    AnimationEvent e;
    e.time = 0.5f;
    e.function = "_Footstep";
    clip->events.push_back(e);
    return clip;
}

void BM_AnimationFrame(benchmark::State& state) {
    Scene scene;
    Scene::SetCurrent(&scene);
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters.push_back({"isWalk", AnimatorParameterType::Bool, 0});
    AnimatorState idle, walk;
    idle.name = "Idle";
    idle.clip = MakeClip(0);
    walk.name = "Walk";
    walk.clip = MakeClip(0.3f);
    controller->states = {idle, walk};
    AnimatorTransition go, back;
    go.from = 0, go.to = 1, go.duration = 0.25f;
    go.conditions.push_back({0, AnimatorConditionMode::If, 0});
    back.from = 1, back.to = 0, back.duration = 0.25f;
    back.conditions.push_back({0, AnimatorConditionMode::IfNot, 0});
    controller->transitions = {go, back};

    std::vector<Animator*> animators;
    for (int c = 0; c < 15; ++c) {
        SceneObject* root = scene.CreateObject("Character" + std::to_string(c));
        root->SetActive(false);
        std::vector<Transform*> bones;
        for (int b = 0; b < 19; ++b) {
            Transform* parent = kParents[b] < 0 ? &root->transform() : bones[kParents[b]];
            bones.push_back(&scene.CreateObject(kBones[b], parent)->transform());
            bones.back()->SetLocalPosition({0, 0.1f, 0});
        }
        auto* a = root->AddComponent<Animator>();
        a->controller = controller;
        a->applyRootMotion = c % 2 == 0;
        root->SetActive(true);
        animators.push_back(a);
    }
    // Warm up: every fade and event path once, so buffers have their size.
    for (int f = 0; f < 120; ++f) {
        if (f % 40 == 0)
            for (Animator* a : animators) a->SetBool("isWalk", (f / 40) % 2 == 0);
        AnimationSystem::Run(scene, 1.0f / 60);
    }
    const long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        // Toggle walking every 40 frames so fades are part of the steady state.
        if (frames % 40 == 0)
            for (Animator* a : animators) a->SetBool("isWalk", (frames / 40) % 2 == 0);
        AnimationSystem::Run(scene, 1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? double(gAllocations.load() - before) / double(frames) : 0.0;
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
