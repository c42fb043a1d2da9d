// RenderStats: what the renderer hands to GL, counted at the few places that make the calls
// (mesh draws, the sky, the overlay's batches, shader program use, texture binds for drawing).
// The app reads and resets the counts once per drawn frame; the render benchmark reads them too.
//
// Every call made is counted, redundant ones included, so skipping a redundant bind shows in the
// figures. Uploads (a texture's first bind to fill it) and unbinds are not counted.
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace engine {

class RenderStats {
public:
    struct Counts {
        int drawCalls = 0;        ///< glDraw* calls of every pass: shadow, surfaces, sky, overlay.
        int64_t triangles = 0;    ///< Triangles those draws submit.
        int programSwitches = 0;  ///< glUseProgram calls with a program.
        int textureBinds = 0;     ///< glBindTexture calls of a texture to draw with.
    };

    static void CountDraw(int64_t triangles);
    static void CountProgramSwitch();
    static void CountTextureBind();

    /// Called right after each counted draw call with its triangles, while the GL state it
    /// drew with is still bound (the render benchmark records draws through it). Null: none.
    using DrawObserver = void (*)(int64_t triangles);
    static void SetDrawObserver(DrawObserver observer);

    /// Counts since the last Reset.
    static const Counts& counts();
    static void Reset();
};

}  // namespace engine
