// The run's render summary line; see RenderSummary.h.
#include "app/RenderSummary.h"

#include <algorithm>
#include <cstdint>

namespace silk {
namespace {

// The value at rank floor(q * (n - 1)) of one figure over all frames.
template <typename Figure>
int64_t Percentile(const std::vector<engine::RenderStats::Counts>& frames, double q,
                   Figure figure) {
    // Works on a copy, so sorting one figure leaves the frames in the order they were recorded.
    std::vector<int64_t> values;
    values.reserve(frames.size());
    for (const auto& f : frames) values.push_back(static_cast<int64_t>(figure(f)));
    std::sort(values.begin(), values.end());
    // The cast drops the fraction: with 10 frames, q 0.50 gives 4.5 and picks index 4, and q 0.99
    // gives 8.91 and picks index 8, not the largest. The list must not be empty, as size() - 1
    // would wrap around.
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

}  // namespace

std::string RenderSummary::Line() const {
    // Keeps Percentile from ever seeing an empty list.
    if (frames_.empty()) return {};
    using Counts = engine::RenderStats::Counts;
    const auto draws = [](const Counts& c) { return c.drawCalls; };
    const auto triangles = [](const Counts& c) { return c.triangles; };
    const auto switches = [](const Counts& c) { return c.programSwitches; };
    // Sorts afresh for each figure and rank, so the numbers in one line may come from different
    // frames.
    const auto text = [this](double q, auto figure) {
        return std::to_string(Percentile(frames_, q, figure));
    };
    return "render: " + std::to_string(frames_.size()) + " frames drawn; draws p50 " +
           text(0.50, draws) + " p99 " + text(0.99, draws) + "; triangles p50 " +
           text(0.50, triangles) + " p99 " + text(0.99, triangles) + "; program switches p50 " +
           text(0.50, switches);
}

}  // namespace silk
