// CombatPostion: one stage of a level — where the heroine stands to fight it, whether she jumps
// to get there, and the enemies that belong to it. The heroine walks to a position and triggers
// it; when its count of enemies still to defeat reaches zero it waits a short pause and sends
// her on. A position is never re-armed within its level.
//
// The chain order is the heroine's CombatList in the level template. A position reached with
// nothing to defeat clears at once and she leaves after the pause.
//
// Depends on: PlayerControl, Enemy, EventList, DelayExtend, UIManager (hint panel).
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;
class PlayerControl;

class CombatPostion : public engine::Component {
public:
    /// Enemies still to defeat here.
    int enemyNumber = 0;
    /// The fight here is running.
    bool playing = false;
    /// She reaches this position by a jump (both jump points exist).
    bool isNeedJump = false;
    /// Take-off and landing points of the jump (authored, optional).
    engine::Ref<engine::SceneObject> playerJumpStartPos;
    engine::Ref<engine::SceneObject> playerJumpEndPos;
    /// Where she stands; enemies walk toward it (authored).
    engine::Ref<engine::SceneObject> playerPos;
    std::vector<engine::Ref<Enemy>> enemyList;
    /// Level-scripting hooks: the position starts, the position is cleared.
    engine::EventList onEnterCombatPosition;
    engine::EventList onCombatComplete;
    /// Seconds between clearing and moving on.
    float pauseTimeForTheNextPos = 0.5f;
    /// The level's heroine (the level root's child "Player").
    engine::Ref<PlayerControl> playerController;

    static void Describe(engine::TypeBuilder<CombatPostion>& t);

    /// Finds the heroine, the jump, and the enemies placed under it.
    void Start() override;
    /// Clears the position once nothing is left to defeat.
    void Update() override;

    /// Starts the fight here.
    void Trigger();
    /// One enemy fewer.
    void ReduceEnemyNumber();
};
