// Cost of the scene's hook dispatch in one frame: 50 holders, each with one busy component (it
// overrides FixedUpdate, Update and LateUpdate) and 20 children with one idle component each
// (no frame hook): 1000 idle components and 50 busy ones. One iteration is one Scene::Tick of
// 1/60 s with exactly one physics step.
//   EveryHookCalled   the idle type is unregistered, so every pass calls every component, and
//                     a sibling reorder before each frame makes every pass walk the tree: the
//                     dispatch as it was before hooks were chosen by type.
//   OnlyOverridden    the idle type is registered without frame hooks, nothing changes: a
//                     steady frame calls the 50 busy components from the kept lists.
//   OnlyOverriddenReordered  as OnlyOverridden with the reorder: every pass walks the tree
//                     again (a frame in which something starts, is enabled or moves).
// Every frame is timed on its own with a steady clock after a warm-up. Counters, microseconds
// per frame: p50_us, p99_us, calls_per_frame (components called by the three passes); on the
// later two also "ratio" (EveryHookCalled p50 / this p50, the speed-up). Run in the default
// order. Depends on Scene, TypeRegistry, benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "BenchPercentiles.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace {

using namespace engine;

constexpr int kHolders = 50;
constexpr int kIdlePerHolder = 20;
constexpr int kWarmUpFrames = 200;
constexpr int kTimedFrames = 5000;
constexpr float kFrame = 1.0f / 60.0f;

float gSink = 0;  // keeps the busy work from being optimised away

class BenchBusy : public Component {
public:
    void FixedUpdate() override { gSink += 0.5f; }
    void Update() override { gSink += 1.0f; }
    void LateUpdate() override { gSink -= 1.0f; }
};
class BenchIdle : public Component {};
class BenchIdleUnregistered : public Component {};

SILK_COMPONENT(BenchBusy);
SILK_COMPONENT(BenchIdle);

// The holders with their parts, and a holder of two children whose order a frame may swap.
template <class Idle>
Transform* Build(Scene& scene) {
    for (int h = 0; h < kHolders; ++h) {
        SceneObject* holder = scene.CreateObject("Holder" + std::to_string(h));
        holder->AddComponent<BenchBusy>();
        for (int i = 0; i < kIdlePerHolder; ++i)
            scene.CreateObject("Part" + std::to_string(i), &holder->transform())
                ->AddComponent<Idle>();
    }
    Transform* pair = &scene.CreateObject("Pair")->transform();
    scene.CreateObject("First", pair);
    scene.CreateObject("Second", pair);
    return pair;
}

std::optional<bench::Percentiles> gBefore;

void RunFrames(benchmark::State& state, bool registeredIdle, bool reorder) {
    Log::SetEcho(false);
    Time::Reset();
    Time::SetFixedDeltaTime(kFrame);
    Scene scene;
    Scene::SetCurrent(&scene);
    Transform* pair =
        registeredIdle ? Build<BenchIdle>(scene) : Build<BenchIdleUnregistered>(scene);
    auto frame = [&] {
        // Moving the first child last marks every pass list for a rebuild.
        if (reorder) pair->GetChild(0)->SetAsLastSibling();
        scene.Tick(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::vector<double> samples;
    samples.reserve(kTimedFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const bench::Percentiles p = bench::Summarize(std::move(samples));
    bench::Report(state, p);
    state.counters["calls_per_frame"] =
        double(scene.lastPassCalls(FrameHook::FixedUpdate) +
               scene.lastPassCalls(FrameHook::Update) + scene.lastPassCalls(FrameHook::LateUpdate));
    if (!registeredIdle) {
        gBefore = p;
    } else if (gBefore) {
        state.counters["ratio"] = gBefore->p50 / p.p50;
    }
}

void BM_EveryHookCalled(benchmark::State& state) {
    RunFrames(state, false, true);
}
void BM_OnlyOverridden(benchmark::State& state) {
    RunFrames(state, true, false);
}
void BM_OnlyOverriddenReordered(benchmark::State& state) {
    RunFrames(state, true, true);
}
BENCHMARK(BM_EveryHookCalled)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnlyOverridden)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnlyOverriddenReordered)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
