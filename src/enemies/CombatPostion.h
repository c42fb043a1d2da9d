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

#include <array>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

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
class PropBase;

class CombatPostion : public engine::Component {
public:
    /// The stored enemies have been created.
    bool hadCreatEnemy = false;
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
    float minDistance = 0.0f;
    /// The enemy she should face; see minDistanceIdex().
    int _minDistanceIdex = 0;
    /// Stored enemies: "Enemy/" + template name, and their world positions (authored).
    std::vector<std::string> enemyDateNameList;
    std::vector<engine::Vector3> enemyDatePosList;
    /// Pairs of enemyList indices tied together by a rope.
    std::vector<int> bindEnemy;
    /// Theme groups sharing one enemy folder: each is a folder name under "Enemy/" and the
    /// "_"-separated words of the themes that use it.
    std::array<std::string, 13> levelN = {
        "1_Meadow_2_Grid_8_Corsair_19_RedInterior",
        "3_Indoor_4_HighTech_20_Indoor2",
        "5_ArmyBase",
        "6_Spacecraft",
        "7_WaitingRoom_21_Indoor3",
        "9_WaterPark_12_Snowfield",
        "10_Hawaii_13_HotAirBalloon",
        "11_Desert",
        "14_Hell",
        "15_Paradise",
        "16_Tower_18_Drawing_23_School",
        "17_Wharf",
        "22_Court",
    };
    /// Level-scripting hooks: the position starts, the position is cleared.
    engine::EventList onEnterCombatPosition;
    engine::EventList onCombatComplete;
    /// Seconds between clearing and moving on.
    float pauseTimeForTheNextPos = 0.5f;
    /// The level's heroine (the level root's child "Player").
    engine::Ref<PlayerControl> playerController;
    /// The position's prop: that of its last direct child with one (found before the first
    /// frame); Init() runs on it when the fight here starts.
    engine::Ref<PropBase> prop;

    static void Describe(engine::TypeBuilder<CombatPostion>& t);

    /// Finds the heroine, the jump, and the enemies placed under it.
    void Start() override;
    /// Clears the position once nothing is left to defeat.
    void Update() override;

    /// Starts the fight here; while the tutorial hint shows, the start waits until it hides.
    void Trigger();
    /// A trigger is waiting for the hint to hide.
    bool isWaitingForHint() const { return waitingForHint_; }
    /// One enemy fewer.
    void ReduceEnemyNumber();
    /// Creates the stored enemies from the theme's folder; the enemy list, or null when they
    /// were created already.
    std::vector<engine::Ref<Enemy>>* CreatEnemy();
    /// The enemy folder of a level theme: the first group listing it, else the theme itself.
    std::string FolderFor(const std::string& theme) const;
    /// Tells the heroine which enemy to face (none while that enemy is grabbed).
    void ChangePlayerLook();
    int minDistanceIdex() const { return _minDistanceIdex; }
    /// Sets the index and re-aims the heroine.
    void SetMinDistanceIdex(int value);

    /// Authoring: records each child enemy as "Enemy/" + its name and its position into the
    /// stored lists, then empties enemyList.
    void UpdateEnemyDateList();
    /// Authoring: instantiates the stored enemies under the position, named without the
    /// instance suffix.
    void EditorCreatEnemy();

private:
    /// Ties the pairs of bindEnemy with ropes.
    void BindEnemies();
    bool waitingForHint_ = false;
};
