// RenderSummary: the render figures of a run, one entry per drawn frame, and the line the run
// prints at exit:
//   render: <frames> frames drawn; draws p50 <a> p99 <b>; triangles p50 <c> p99 <d>;
//   program switches p50 <e>
// (one line). A percentile is the frame at rank floor(q * (frames - 1)) of the frames sorted by
// that figure, as the benchmarks take theirs.
//
// Depends on: engine RenderStats.
#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderStats.h"

namespace silk {

class RenderSummary {
public:
    /// Records one drawn frame.
    void Add(const engine::RenderStats::Counts& frame) { frames_.push_back(frame); }
    int FramesDrawn() const { return static_cast<int>(frames_.size()); }
    /// The summary line, without a line end; empty when no frame was drawn.
    std::string Line() const;

private:
    std::vector<engine::RenderStats::Counts> frames_;
};

}  // namespace silk
