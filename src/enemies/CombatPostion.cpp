// CombatPostion: finding the heroine and the placed enemies, the start of the fight, the
// countdown and moving her on; see CombatPostion.h.
#include "enemies/CombatPostion.h"

#include <algorithm>

#include "core/DelayExtend.h"
#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "player/PlayerControl.h"
#include "ui/UIManager.h"

SILK_COMPONENT(CombatPostion);

namespace {

constexpr const char* kHintPannel = "HintPannel";

// The root of the level this position is in: the ancestor placed under the level manager's
// level parent or, outside a managed level (a level opened on its own), the topmost ancestor.
// The manager is looked up, not created: a scene without one has no level parent.
engine::Transform& LevelRoot(engine::Transform& from) {
    engine::Scene* scene = engine::Scene::Current();
    LevelManager* levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    engine::Transform* levelParent = levels ? levels->levelParent.Get() : nullptr;
    engine::Transform* node = &from;
    while (engine::Transform* parent = node->parent()) {
        if (parent == levelParent) break;
        node = parent;
    }
    return *node;
}

// Hides the hint panel when it is up; a UI without one has no hint to hide.
void HideHint() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    auto it = ui->_panelDict.find(kHintPannel);
    if (it == ui->_panelDict.end()) return;
    if (UIPanel* hint = it->second.Get(); hint && hint->isShowIng) hint->Hide();
}

}  // namespace

void CombatPostion::Describe(engine::TypeBuilder<CombatPostion>& t) {
    t.Field("enemyNumber", &CombatPostion::enemyNumber)
        .Field("playing", &CombatPostion::playing)
        .Field("isNeedJump", &CombatPostion::isNeedJump)
        .Field("playerJumpStartPos", &CombatPostion::playerJumpStartPos)
        .Field("playerJumpEndPos", &CombatPostion::playerJumpEndPos)
        .Field("playerPos", &CombatPostion::playerPos)
        .Field("enemyList", &CombatPostion::enemyList)
        .Field("onEnterCombatPosition", &CombatPostion::onEnterCombatPosition)
        .Field("onCombatComplete", &CombatPostion::onCombatComplete)
        .Field("pauseTimeForTheNextPos", &CombatPostion::pauseTimeForTheNextPos)
        .Field("playerController", &CombatPostion::playerController);
}

void CombatPostion::Start() {
    if (engine::Transform* player = LevelRoot(transform()).Find("Player")) {
        playerController = player->gameObject().GetComponent<PlayerControl>();
    }
    isNeedJump = playerJumpStartPos && playerJumpEndPos;

    // Enemies placed in the template, in child order.
    enemyList.clear();
    for (engine::Transform* child : transform().children()) {
        if (Enemy* enemy = child->gameObject().GetComponent<Enemy>()) enemyList.emplace_back(enemy);
    }
    // Aircraft among the children count here too, the stored enemies of the level's theme are
    // created and added to the list, the prop among the children is found and the enemies
    // paired in bindEnemy are tied with ropes, once those pieces exist.
    enemyNumber += static_cast<int>(enemyList.size());
}

void CombatPostion::Trigger() {
    playing = true;
    // Here the enemies start walking and attacking, hell specters wake, aircraft take off
    // towards playerPos, the heroine turns to the nearest enemy and the prop is armed, once
    // enemies, specters, aircraft and props have their behaviour.
    onEnterCombatPosition.Invoke();
}

void CombatPostion::Update() {
    if (!playing || enemyNumber > 0) return;
    playing = false;
    HideHint();
    DelayExtend::NewDelay(this, pauseTimeForTheNextPos, [this] {
        onCombatComplete.Invoke();
        PlayerControl* player = playerController.Get();
        if (!player) return;
        const auto& list = player->CombatList;
        const bool inChain = std::any_of(list.begin(), list.end(),
                                         [this](const auto& pos) { return pos.Get() == this; });
        // The hints of the position's hell specters are hidden here once specters exist.
        if (inChain) player->NextCombatPos();
    });
}

void CombatPostion::ReduceEnemyNumber() {
    enemyNumber -= 1;
}
