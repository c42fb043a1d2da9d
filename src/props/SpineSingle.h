// SpineSingle: one spiked wall of a SpineBehaviour. A living enemy whose body part it touches
// dies on the spikes and hangs there: its ragdoll moves under the wall and its hips are held
// still. TakeBack lets every impaled body go, so they drop to the floor.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Collision;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class SpineSingle : public engine::Component {
public:
    /// The enemies impaled on this wall.
    std::vector<engine::Ref<Enemy>> hitEnemyList;

    static void Describe(engine::TypeBuilder<SpineSingle>& t);

    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Turns the wall harmless and drops every body hanging on it.
    void TakeBack();
};
