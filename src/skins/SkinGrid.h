// SkinGrid: what both shops' grid managers do alike to their list of slots: the grow-in when
// the grid opens, clearing the preview markers, finding the shown slot of a skin and moving the
// worn marker to it.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "skins/SkinItemSlot.h"

namespace skingrid {

/// Scales `slot` from nothing to its grid size after `delay` seconds; the tween is named `id`,
/// and one still running under that name is killed first.
void GrowSlot(SkinItemSlot& slot, float delay, const std::string& id);
/// Seconds between two slots' grow-ins.
float GrowStep();

/// The shown slots grow in one after another, in list order; each tween is named `idPrefix`
/// and the slot object's name.
template <class Item>
void GrowShownSlots(const std::vector<engine::Ref<Item>>& slots, const std::string& idPrefix) {
    float delay = 0;
    for (const auto& ref : slots) {
        Item* item = ref.Get();
        if (!item || !item->gameObject().activeSelf()) continue;
        GrowSlot(*item, delay, idPrefix + item->gameObject().name());
        delay += GrowStep();
    }
}

/// Every slot, shown or not, loses its preview marker.
template <class Item>
void ClearPreviews(const std::vector<engine::Ref<Item>>& slots) {
    for (const auto& ref : slots) {
        if (Item* item = ref.Get()) item->SetPreviewed(false);
    }
}

/// The first shown slot of `name`, or null.
template <class Item, class Name>
Item* ShownSlotOf(const std::vector<engine::Ref<Item>>& slots, Name name) {
    for (const auto& ref : slots) {
        Item* item = ref.Get();
        if (item && item->gameObject().activeSelf() && item->skinName == name) return item;
    }
    return nullptr;
}

/// Every shown slot drops its skin off, then every shown slot of `name` wears it.
template <class Item, class Name>
void WearOnly(const std::vector<engine::Ref<Item>>& slots, Name name) {
    for (const auto& ref : slots) {
        Item* item = ref.Get();
        if (item && item->gameObject().activeSelf()) item->DropOff();
    }
    for (const auto& ref : slots) {
        Item* item = ref.Get();
        if (item && item->gameObject().activeSelf() && item->skinName == name) item->Use();
    }
}

}  // namespace skingrid
