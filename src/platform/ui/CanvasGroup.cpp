// Group alpha and switches multiplied down the tree; see CanvasGroup.h.
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {

// Visits the enabled groups from `object` up; `visit` returns false to stop.
template <class F>
void ForEachGroupUp(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!visit(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float a = 1;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    bool allow = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return allow = g.interactable; });
    return allow;
}

}  // namespace engine
