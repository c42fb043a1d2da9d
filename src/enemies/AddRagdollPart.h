// AddRagdollPart: puts a RagdollPartBehaviour, bound to the enemy and its ragdoll, on every
// object under it that has a rigid body (the ragdoll's parts). Enemies call Add once their
// ragdoll is built.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class ActiveRagdoll;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class AddRagdollPart : public engine::Component {
public:
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::ActiveRagdoll> ragdoll;

    static void Describe(engine::TypeBuilder<AddRagdollPart>& t);

    void Add();
};
