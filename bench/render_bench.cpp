// Cost of submitting one drawn frame of a level, through the engine and bare on GL.
//
// The scene: the game scene at level 4 (the heroine, five enemies at their positions, the
// level's props and effects, the in-level screen), on a 540 x 960 offscreen EGL surface as the
// tests draw. It plays 2 s of game time untouched, then stays frozen: every frame draws the
// same picture. Side by side in one run:
//   Engine  the app's drawn frame: clear, RenderPipeline::RenderFrame, UIRenderer::Render, with
//           the pipeline's culling, sorting, uniform and state work and the overlay's batching.
//   Bare    the same draws in the same order, recorded once from an engine frame (program,
//           vertex array, framebuffer, viewport, blend, culling and depth state, the textures of
//           units 0-3 and the shadow map's, every uniform's value), replayed straight to GL:
//           only what changes from one draw to the next is set, with no scene, sorting or
//           lookups. The meshes, particles and overlay vertices stay as the recorded frame
//           uploaded them, so the engine's per-frame vertex uploads count on its side only.
// Every frame is timed on its own with a steady clock from before the clear to the return of
// the last GL call; glFinish before and after keeps the driver's queue out of the timing.
// Counters per frame: p50_us, p99_us (microseconds), draws, triangles, program_switches,
// texture_binds (RenderStats on the engine side, the calls made on the bare side); on the bare
// benchmark also "ratio" (engine p50 / bare p50) and "ratio_p99". Run the engine benchmark
// before the bare one (the default order). A third, EngineApart, draws the engine's frame with
// each draw sent alone and gives "joined_ratio" (engine p50 / apart p50) and its p99 twin.
// On a software driver (Mesa's llvmpipe, as here) the vertex work runs inside the draw calls, so
// both sides carry it and the ratio sits near 1; the call counts show the redundant binds.
// Depends on: the engine (window, scene, content, render, overlay), the game's scene, GL ES 3,
// benchmark.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchPercentiles.h"
#include "enemies/Enemy.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/Window.h"

namespace {

using bench::Percentiles;
using bench::Report;
using bench::Summarize;

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevel = 4;
constexpr int kPlayFrames = 120;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 300;
constexpr int kShadowUnit = 7;  // the pipeline's shadow map unit
constexpr std::array<int, 5> kUnits = {0, 1, 2, 3, kShadowUnit};

double Microseconds(std::chrono::steady_clock::time_point a,
                    std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// The frozen level, made once for both benchmarks.
struct Level {
    std::unique_ptr<Window> window;
    Scene scene;
    int enemies = 0;
    std::filesystem::path data;

    Level() {
        Log::SetEcho(false);
        data = std::filesystem::temp_directory_path() /
               ("silk-render-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        DataDirectory::SetOverride(data);
        Prefs::SetInt("Level", kLevel);
        window = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
        if (!window) return;
        Screen::SetSize(kWidth, kHeight);
        Scene::SetCurrent(&scene);
        if (auto start = Resources::Load<Template>("Scenes/Game")) start->Instantiate();
        for (int i = 0; i < kPlayFrames; ++i) {
            Resources::ProcessAsyncLoads();
            scene.Tick(kFrameSeconds);
        }
        enemies = static_cast<int>(scene.FindObjectsOfType<Enemy>().size());
    }

    ~Level() {
        // Scene and overlay objects go while the context still exists.
        scene.Clear();
        UIRenderer::Shutdown();
    }

    void Draw() {
        window->Clear(0.53f, 0.81f, 0.98f, 1.0f);
        RenderPipeline::RenderFrame(kWidth, kHeight);
        UIRenderer::Render(kWidth, kHeight);
    }
};

// Made at first use, gone before the engine's own statics are (see main).
std::unique_ptr<Level> gLevel;

Level& TheLevel() {
    if (!gLevel) gLevel = std::make_unique<Level>();
    return *gLevel;
}

// One uniform of a recorded draw: its location, GL type, element count and values.
struct Uniform {
    GLint location = -1;
    GLenum type = 0;
    GLint count = 0;
    std::vector<float> floats;
    std::vector<GLint> ints;
    bool operator==(const Uniform&) const = default;
};

struct RecordedDraw {
    GLuint program = 0, vertexArray = 0, framebuffer = 0;
    bool indexed = true;
    GLsizei vertices = 0;
    std::array<GLint, 4> viewport{};
    bool blend = false, cull = false, depthTest = false;
    GLboolean depthMask = GL_TRUE;
    GLint cullFace = GL_BACK;
    std::array<GLuint, kUnits.size()> textures{};
    std::vector<Uniform> uniforms;
    // What differs from the draw before it (precomputed, so the replay only issues calls).
    bool newFramebuffer = true, newState = true, newProgram = true, newVertexArray = true;
    std::array<bool, kUnits.size()> newTexture{};
    std::vector<size_t> newUniforms;
};

std::vector<RecordedDraw> gRecorded;

int ElementsOf(GLenum type) {
    switch (type) {
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            return 4;
        case GL_FLOAT_MAT4:
            return 16;
        case GL_FLOAT_MAT3x4:
            return 12;
        default:
            return 1;
    }
}

bool IsIntegral(GLenum type) {
    return type == GL_INT || type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW ||
           type == GL_BOOL;
}

void ReadUniforms(GLuint program, std::vector<Uniform>& out) {
    GLint active = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &active);
    for (GLint i = 0; i < active; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                           name);
        std::string base(name);
        if (base.ends_with("[0]")) base.resize(base.size() - 3);
        Uniform u;
        u.location = glGetUniformLocation(program, name);
        if (u.location < 0) continue;  // in a uniform block
        u.type = type;
        u.count = size;
        const int n = ElementsOf(type);
        for (GLint e = 0; e < size; ++e) {
            const GLint at =
                size == 1
                    ? u.location
                    : glGetUniformLocation(program, (base + "[" + std::to_string(e) + "]").c_str());
            if (IsIntegral(type)) {
                GLint v = 0;
                glGetUniformiv(program, at, &v);
                u.ints.push_back(v);
            } else {
                float v[16] = {};
                glGetUniformfv(program, at, v);
                u.floats.insert(u.floats.end(), v, v + n);
            }
        }
        out.push_back(std::move(u));
    }
}

void Record(int64_t triangles) {
    RecordedDraw d;
    GLint value = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    d.program = static_cast<GLuint>(value);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    d.vertexArray = static_cast<GLuint>(value);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
    d.indexed = value != 0;
    d.vertices = static_cast<GLsizei>(triangles * 3);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
    d.framebuffer = static_cast<GLuint>(value);
    glGetIntegerv(GL_VIEWPORT, d.viewport.data());
    d.blend = glIsEnabled(GL_BLEND);
    d.cull = glIsEnabled(GL_CULL_FACE);
    d.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &d.depthMask);
    glGetIntegerv(GL_CULL_FACE_MODE, &d.cullFace);
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    for (size_t k = 0; k < kUnits.size(); ++k) {
        glActiveTexture(GL_TEXTURE0 + kUnits[k]);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        d.textures[k] = static_cast<GLuint>(value);
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    ReadUniforms(d.program, d.uniforms);
    gRecorded.push_back(std::move(d));
}

// Marks in each draw what the one before it left different.
void FindChanges() {
    const RecordedDraw* previous = nullptr;
    for (RecordedDraw& d : gRecorded) {
        if (previous) {
            d.newFramebuffer =
                d.framebuffer != previous->framebuffer || d.viewport != previous->viewport;
            d.newState = d.blend != previous->blend || d.cull != previous->cull ||
                         d.depthTest != previous->depthTest || d.depthMask != previous->depthMask ||
                         d.cullFace != previous->cullFace;
            d.newProgram = d.program != previous->program;
            d.newVertexArray = d.vertexArray != previous->vertexArray;
            for (size_t k = 0; k < kUnits.size(); ++k)
                d.newTexture[k] = d.textures[k] != previous->textures[k];
        } else {
            d.newTexture.fill(true);
        }
        for (size_t u = 0; u < d.uniforms.size(); ++u) {
            // Uniforms are program state: compare with the last draw of the same program.
            const RecordedDraw* last = nullptr;
            for (const RecordedDraw* p = &d; p != gRecorded.data();) {
                --p;
                if (p->program == d.program) {
                    last = p;
                    break;
                }
            }
            if (!last || u >= last->uniforms.size() || !(last->uniforms[u] == d.uniforms[u]))
                d.newUniforms.push_back(u);
        }
        previous = &d;
    }
}

void SetUniform(const Uniform& u) {
    const float* f = u.floats.data();
    switch (u.type) {
        case GL_FLOAT:
            glUniform1fv(u.location, u.count, f);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(u.location, u.count, f);
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(u.location, u.count, f);
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(u.location, u.count, f);
            break;
        case GL_FLOAT_MAT4:
            glUniformMatrix4fv(u.location, u.count, GL_FALSE, f);
            break;
        case GL_FLOAT_MAT3x4:
            glUniformMatrix3x4fv(u.location, u.count, GL_FALSE, f);
            break;
        default:
            if (!u.ints.empty()) glUniform1iv(u.location, u.count, u.ints.data());
            break;
    }
}

void Toggle(GLenum cap, bool on) {
    if (on) {
        glEnable(cap);
    } else {
        glDisable(cap);
    }
}

// The recorded frame, straight to GL; counts the programs and textures it binds.
void Replay(RenderStats::Counts& calls) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.53f, 0.81f, 0.98f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<GLuint> cleared;
    for (const RecordedDraw& d : gRecorded) {
        if (d.newFramebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
            glViewport(d.viewport[0], d.viewport[1], d.viewport[2], d.viewport[3]);
            if (d.framebuffer != 0 &&
                std::find(cleared.begin(), cleared.end(), d.framebuffer) == cleared.end()) {
                cleared.push_back(d.framebuffer);
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
            }
        }
        if (d.newState) {
            Toggle(GL_BLEND, d.blend);
            Toggle(GL_CULL_FACE, d.cull);
            Toggle(GL_DEPTH_TEST, d.depthTest);
            glDepthMask(d.depthMask);
            glCullFace(static_cast<GLenum>(d.cullFace));
        }
        if (d.newProgram) {
            glUseProgram(d.program);
            ++calls.programSwitches;
        }
        if (d.newVertexArray) glBindVertexArray(d.vertexArray);
        for (size_t k = 0; k < kUnits.size(); ++k) {
            if (!d.newTexture[k]) continue;
            glActiveTexture(GL_TEXTURE0 + kUnits[k]);
            glBindTexture(GL_TEXTURE_2D, d.textures[k]);
            ++calls.textureBinds;
        }
        for (size_t u : d.newUniforms) SetUniform(d.uniforms[u]);
        if (d.indexed) {
            glDrawElements(GL_TRIANGLES, d.vertices, GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(GL_TRIANGLES, 0, d.vertices);
        }
        ++calls.drawCalls;
        calls.triangles += d.vertices / 3;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void ReportCounts(benchmark::State& state, const RenderStats::Counts& c) {
    state.counters["draws"] = c.drawCalls;
    state.counters["triangles"] = static_cast<double>(c.triangles);
    state.counters["program_switches"] = c.programSwitches;
    state.counters["texture_binds"] = c.textureBinds;
}

std::optional<Percentiles> gEngine;

template <typename Frame>
std::vector<double> TimeFrames(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::vector<double> samples;
    samples.reserve(kTimedFrames);
    for (auto _ : state) {
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        glFinish();
        samples.push_back(Microseconds(start, end));
    }
    return samples;
}

void BM_EngineFrame(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.window) {
        state.SkipWithError("no headless GL context");
        return;
    }
    RenderStats::Counts last;
    const Percentiles p = Summarize(TimeFrames(state, [&] {
        RenderStats::Reset();
        level.Draw();
        last = RenderStats::counts();
    }));
    gEngine = p;
    Report(state, p);
    ReportCounts(state, last);
    state.counters["enemies"] = level.enemies;
}

void BM_BareGlFrame(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.window) {
        state.SkipWithError("no headless GL context");
        return;
    }
    gRecorded.clear();
    RenderStats::SetDrawObserver(&Record);
    level.Draw();
    RenderStats::SetDrawObserver(nullptr);
    FindChanges();
    while (glGetError() != GL_NO_ERROR) {
    }
    RenderStats::Counts last;
    const Percentiles p = Summarize(TimeFrames(state, [&] {
        last = RenderStats::Counts();
        Replay(last);
    }));
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("the replay raised a GL error");
    Report(state, p);
    ReportCounts(state, last);
    if (gEngine) {
        state.counters["ratio"] = gEngine->p50 / p.p50;
        state.counters["ratio_p99"] = gEngine->p99 / p.p99;
    }
}

// The engine's frame with every draw sent alone, as before neighbouring small draws were
// joined: "joined_ratio" is the joined frame's time over this one's (below 1: joining pays).
void BM_EngineFrameApart(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.window) {
        state.SkipWithError("no headless GL context");
        return;
    }
    RenderSettings::mergeSmallDraws = false;
    RenderStats::Counts last;
    const Percentiles p = Summarize(TimeFrames(state, [&] {
        RenderStats::Reset();
        level.Draw();
        last = RenderStats::counts();
    }));
    RenderSettings::mergeSmallDraws = true;
    Report(state, p);
    ReportCounts(state, last);
    if (gEngine) {
        state.counters["joined_ratio"] = gEngine->p50 / p.p50;
        state.counters["joined_ratio_p99"] = gEngine->p99 / p.p99;
    }
}

BENCHMARK(BM_EngineFrame)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGlFrame)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameApart)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gLevel) {
        // The scene may still save as it goes: the store closes and its folder goes after it.
        const std::filesystem::path data = gLevel->data;
        gLevel.reset();
        Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    return 0;
}
