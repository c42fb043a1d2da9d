// Finding and tapping the slots of a skin shop's grid, for the tests of either shop.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace shoptest {

/// The slot on `grid` that shows `name`, or null when no shown slot does.
template <class Grid, class Name>
auto* ShownSlot(Grid& grid, Name name) {
    decltype(grid.skinItemsList.front().Get()) found = nullptr;
    for (const auto& ref : grid.skinItemsList) {
        auto* item = ref.Get();
        if (item && item->gameObject().activeSelf() && item->skinName == name) {
            found = item;
            break;
        }
    }
    return found;
}

/// Presses the use button of the slot showing `name`; a test failure when there is none.
template <class Grid, class Name>
void PressSlot(Grid& grid, Name name) {
    auto* item = ShownSlot(grid, name);
    ASSERT_NE(item, nullptr) << engine::EnumName(name) << " has no slot";
    item->useButton->Press();
}

}  // namespace shoptest
