// RopeController: the rope that ties two enemies of a combat position by the hands. When one
// of them falls and the rope is pulled taut, it drags the other down too.
//
// The rope object has two end markers, "Left" and "Right", which the combat position attaches
// to the enemies' hands.
//
// Depends on: Rope, Enemy, ActiveRagdoll.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Rope;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class RopeController : public engine::Component {
public:
    engine::Ref<engine::Rope> rope;
    engine::Ref<Enemy> enemyLeft;
    engine::Ref<Enemy> enemyRight;

    static void Describe(engine::TypeBuilder<RopeController>& t);

    void Start() override;
    void Update() override;
};
