// IceToEnemy: the ice block that closes around a frozen enemy. Its cubes start hidden, appear
// one after another (Show) and, when the enemy shatters, drop to the floor as loose pieces
// (Splintering), after which onSplintering runs.
//
// The cubes are kinematic rigid bodies. When the block splinters they fall under gravity, burst
// outwards and topple, and come to rest on the floor below the block, moved by the block
// itself rather than by the physics world: the enemy's body stays inside the block, and
// loose boxes overlapping a limp ragdoll and each other would jam or fly apart. The block's
// root may draw the cubes in one batch, so a freeze costs one draw however many cubes it has.
#pragma once

#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

class IceToEnemy : public engine::Component {
public:
    /// The ice cubes, in the order they appear (authored).
    std::vector<engine::Ref<engine::RigidBody>> iceCube;
    /// Runs once the cubes have been let go.
    std::function<void()> onSplintering;

    /// Seconds between two cubes appearing, and the grow of each.
    static constexpr float kCubeInterval = 0.07f;
    static constexpr float kCubeGrowSeconds = 0.2f;
    /// Speed at which a splintering cube leaves the block's centre, m/s: enough to break the
    /// block apart, not to throw pieces across the level.
    static constexpr float kBurstSpeed = 1.2f;
    /// Seconds the fallen pieces lie before they shrink away.
    static constexpr float kPiecesLinger = 1.6f;
    /// How far below the block's top the floor is looked for, m.
    static constexpr float kFloorSearch = 4.0f;
    /// How fast a landed piece loses its speed, per second.
    static constexpr float kFloorFriction = 3.0f;

    static void Describe(engine::TypeBuilder<IceToEnemy>& t);

    void Awake() override;
    void FixedUpdate() override;

    /// Starts the cubes appearing, one every kCubeInterval.
    void Show();
    /// Lets every cube fall under gravity, then calls onSplintering.
    void Splintering();

    /// The cubes have been let go.
    bool isSplintered() const { return splintered_; }

private:
    /// One falling cube.
    struct Piece {
        engine::Vector3 velocity;
        /// Axis and speed of its tumble, degrees per second about that axis.
        engine::Vector3 spinAxis;
        float spinSpeed = 0.0f;
        /// Height of its centre when it lies on the floor.
        float restY = 0.0f;
        bool landed = false;
        /// Landed and skidded to a stop.
        bool resting = false;
    };

    engine::Routine ShowCubes();
    engine::RoutineHandle show_;
    std::vector<Piece> pieces_;
    bool splintered_ = false;
};
