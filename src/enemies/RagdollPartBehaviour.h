// RagdollPartBehaviour: on every physical part of an enemy's ragdoll (head, limbs, chest, hips):
// it ties the part to its Enemy, so a web or a prop that touches a part knows whose it is.
//
// Depends on: Enemy.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class RagdollPartBehaviour : public engine::Component {
public:
    /// The enemy this part belongs to.
    engine::Ref<Enemy> enemy;
    /// The part's own web wrapping (authored), shown when a web glues it.
    engine::Ref<engine::SceneObject> partNet;

    static void Describe(engine::TypeBuilder<RagdollPartBehaviour>& t);
};
