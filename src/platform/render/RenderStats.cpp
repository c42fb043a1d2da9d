// Counters of the GL submission points; see RenderStats.h.
#include "platform/render/RenderStats.h"

namespace engine {
namespace {
// Keeps one set of running totals for the whole program, which grow until Reset zeroes them; Reset
// leaves the draw observer installed.
RenderStats::Counts gCounts;
RenderStats::DrawObserver gObserver = nullptr;
}  // namespace

void RenderStats::CountDraw(int64_t triangles) {
    ++gCounts.drawCalls;
    gCounts.triangles += triangles;
    // The totals already include this draw when the observer runs.
    if (gObserver) gObserver(triangles);
}

void RenderStats::SetDrawObserver(DrawObserver observer) {
    gObserver = observer;
}

void RenderStats::CountProgramSwitch() {
    ++gCounts.programSwitches;
}

void RenderStats::CountTextureBind() {
    ++gCounts.textureBinds;
}

const RenderStats::Counts& RenderStats::counts() {
    return gCounts;
}

void RenderStats::Reset() {
    gCounts = Counts();
}

}  // namespace engine
