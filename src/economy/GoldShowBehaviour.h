// GoldShowBehaviour: the coin burst over a defeated enemy (the GoldShow pool's object). On
// spawn its pieces, rigid bodies at rest, drop their kinematic hold; 0.05 s later they are blown
// apart from the centre piece and each starts homing in on the heroine (GoldShowGoToPlayer).
// When the pool takes the burst back, every piece is shown again, stopped and put back where
// the author placed it.
//
// The coins themselves are not paid here: the enemy adds its share to the level award, which
// the end of a won level pays into the balance.
//
// Depends on: IPoolObjectBehaviour, GoldShowGoToPlayer, RigidBody, KelRandom, Time.
#pragma once

#include <any>
#include <vector>

#include "managers/IPoolObjectBehaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

class GoldShowBehaviour : public engine::Component, public IPoolObjectBehaviour {
public:
    /// Seconds from spawn to the blast.
    static constexpr float kBlastDelay = 0.05f;
    /// The blast's strength is a whole number in [kBlastMin, kBlastMax] per piece.
    static constexpr int kBlastMin = 100;
    static constexpr int kBlastMax = 199;
    static constexpr float kBlastRadius = 50.0f;
    /// The piece whose position is the blast's centre (the fifth).
    static constexpr int kCentrePiece = 4;

    /// The coin pieces (authored; at least five, the fifth is the centre).
    std::vector<engine::Ref<engine::RigidBody>> childer;
    /// The pieces' local positions and Euler angles, recorded at the first spawn.
    std::vector<engine::Vector3> childerInitialPosition;
    std::vector<engine::Vector3> childerInitialRotation;

    static void Describe(engine::TypeBuilder<GoldShowBehaviour>& t);

    void OnInstant() override;
    void OnSpawn(const std::vector<std::any>& args) override;
    void OnDeSpawn() override;
    /// Counts down to the blast of a spawn.
    void Update() override;

private:
    void Blast();
    bool blastPending_ = false;
    float sinceSpawn_ = 0;
    bool warnedFewPieces_ = false;
};
