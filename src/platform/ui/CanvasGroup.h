// CanvasGroup: fades and switches a whole subtree of the overlay.
//
// alpha multiplies into every graphic below (groups multiply down the tree); interactable
// false makes the selectables below (buttons, toggles...) not react; blocksRaycasts false lets
// touches pass through the subtree as if it were not there. ignoreParentGroups stops the
// walk up at this group.
//
// Depends on: Component.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1;  ///< 0..1, multiplied into every graphic below
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups on `object` and above it.
    static float GroupAlpha(const SceneObject& object);
    /// False when an enabled group on `object` or above it is not interactable.
    static bool GroupsAllowInteraction(const SceneObject& object);
};

}  // namespace engine
