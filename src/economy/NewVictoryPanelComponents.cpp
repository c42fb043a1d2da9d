// NewVictoryPanelComponents: the victory screen's controls; see NewVictoryPanelComponents.h.
#include "economy/NewVictoryPanelComponents.h"

#include <string>

namespace {
// Pairs seven label paths with the cached references slot by slot, so the order of this table
// decides which label an index of StripLabelText returns.
constexpr const char* kStripLabels[7] = {"Down/PointerBG/Double1",   "Down/PointerBG/Triple1",
                                         "Down/PointerBG/Fourfold1", "Down/PointerBG/Quintuple",
                                         "Down/PointerBG/Fourfold2", "Down/PointerBG/Triple2",
                                         "Down/PointerBG/Double2"};
}  // namespace

engine::Text* NewVictoryPanelComponents::StripLabelText(int index) {
    // An index outside 0..6 gives null before either array is read.
    if (index < 0 || index >= 7) return nullptr;
    return LazyChild(stripLabels_[index], kStripLabels[index]);
}
