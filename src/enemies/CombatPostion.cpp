// CombatPostion: finding the heroine and the enemies (placed in the template and created from the
// stored list by the level's theme), the start of the fight, the countdown, moving her on, the
// ropes between paired enemies and the authoring tools; see CombatPostion.h.
//
// Stored enemy positions are read in the level root's space, which is world space for a level
// built under a level parent at the origin (as in the game scene) and keeps the enemies in place
// for a level built anywhere else.
//
// The ropes come from the template "Rope/EnemyRope" (a Rope with a RopeController and the end
// markers "Left" and "Right"), under one "RopeSolver" holder at the level root; the markers go
// onto the enemies' hand parts, whose ragdolls are built here if their own start has not come.
#include "enemies/CombatPostion.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "managers/EventManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/ragdoll/RagdollMuscle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/PlayerControl.h"
#include "player/RopeController.h"
#include "props/PropBase.h"
#include "ui/UIManager.h"

SILK_COMPONENT(CombatPostion);

namespace {

constexpr const char* kTag = "CombatPostion";
constexpr const char* kHintPannel = "HintPannel";
constexpr const char* kEnemyFolder = "Enemy/";
constexpr const char* kRopeTemplate = "Rope/EnemyRope";
constexpr const char* kRopeSolverName = "RopeSolver";
// Stored enemies are put down a little above their recorded spot so they settle onto the
// ground instead of starting inside it.
constexpr float kSpawnLift = 0.1f;
// The muscles that choose the hand a rope is tied to: the upper chest and the left forearm;
// the hands are the left and right ones.
constexpr int kChestMuscle = 2;
constexpr int kLeftForearmMuscle = 5;
constexpr int kLeftHandMuscle = 6;
constexpr int kRightHandMuscle = 9;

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

bool HintShowing() {
    UIPanel* hint = UIManager::FindPanel(kHintPannel);
    return hint && hint->isShowIng;
}

// Hides the hint panel when it is up; a UI without one has no hint to hide.
void HideHint() {
    if (UIPanel* hint = UIManager::FindPanel(kHintPannel); hint && hint->isShowIng) hint->Hide();
}

// A name without the copy suffix the editor adds ("Thug (1)", "Thug(Clone)" -> "Thug").
std::string WithoutInstanceSuffix(const std::string& name) {
    std::string out = name.substr(0, name.find('('));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The template name of a stored entry: the part after the folder ("Enemy/Thug" -> "Thug").
std::string StoredTemplateName(const std::string& stored) {
    const size_t slash = stored.rfind('/');
    return slash == std::string::npos ? stored : stored.substr(slash + 1);
}

// True when `word` is one of the "_"-separated words of `group`.
bool GroupHasWord(const std::string& group, const std::string& word) {
    size_t start = 0;
    while (start <= group.size()) {
        const size_t end = std::min(group.find('_', start), group.size());
        if (group.compare(start, end - start, word) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The ragdoll of an enemy, built now if its own Start has not run yet (the ropes are tied
// before the enemies' first frame).
engine::ActiveRagdoll* BuiltRagdoll(Enemy& enemy) {
    engine::ActiveRagdoll* ragdoll = enemy.ragdoll.Get();
    if (!ragdoll) ragdoll = enemy.gameObject().GetComponentInChildren<engine::ActiveRagdoll>();
    if (ragdoll && !ragdoll->isBuilt()) ragdoll->Build();
    return ragdoll && ragdoll->isBuilt() ? ragdoll : nullptr;
}

// The hand a rope end is tied to, chosen from the midpoint of the pair: the right hand when the
// midpoint is farther from the chest than from the left forearm, else the left hand. An enemy
// without a ragdoll is tied by its root.
engine::Transform* HandFor(Enemy& enemy, const engine::Vector3& middle) {
    engine::ActiveRagdoll* ragdoll = BuiltRagdoll(enemy);
    if (!ragdoll) {
        engine::Log::Warning(kTag, "enemy '" + enemy.gameObject().name() +
                                       "' has no ragdoll; the rope is tied to its root");
        return &enemy.transform();
    }
    // muscle() logs an index the rig does not have; the rope then goes on the root.
    const auto part = [ragdoll](int index) -> engine::Transform* {
        engine::RagdollMuscle* m = ragdoll->muscle(index);
        return m ? m->transform.Get() : nullptr;
    };
    const engine::Transform* chest = part(kChestMuscle);
    const engine::Transform* forearm = part(kLeftForearmMuscle);
    const bool farFromChest =
        chest && forearm &&
        (middle - chest->position()).magnitude() > (middle - forearm->position()).magnitude();
    engine::Transform* hand = part(farFromChest ? kRightHandMuscle : kLeftHandMuscle);
    return hand ? hand : &enemy.transform();
}

}  // namespace

void CombatPostion::Describe(engine::TypeBuilder<CombatPostion>& t) {
    t.Field("hadCreatEnemy", &CombatPostion::hadCreatEnemy)
        .Field("enemyNumber", &CombatPostion::enemyNumber)
        .Field("playing", &CombatPostion::playing)
        .Field("isNeedJump", &CombatPostion::isNeedJump)
        .Field("playerJumpStartPos", &CombatPostion::playerJumpStartPos)
        .Field("playerJumpEndPos", &CombatPostion::playerJumpEndPos)
        .Field("playerPos", &CombatPostion::playerPos)
        .Field("enemyList", &CombatPostion::enemyList)
        .Field("minDistance", &CombatPostion::minDistance)
        .Field("_minDistanceIdex", &CombatPostion::_minDistanceIdex)
        .Field("enemyDateNameList", &CombatPostion::enemyDateNameList)
        .Field("enemyDatePosList", &CombatPostion::enemyDatePosList)
        .Field("bindEnemy", &CombatPostion::bindEnemy)
        .Field("onEnterCombatPosition", &CombatPostion::onEnterCombatPosition)
        .Field("onCombatComplete", &CombatPostion::onCombatComplete)
        .Field("pauseTimeForTheNextPos", &CombatPostion::pauseTimeForTheNextPos)
        .Field("playerController", &CombatPostion::playerController)
        .Field("prop", &CombatPostion::prop);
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
    // Aircraft among the children are added to their own list here and count one each, once
    // aircraft exist.
    CreatEnemy();
    for (engine::Transform* child : transform().children()) {
        if (PropBase* found = child->gameObject().GetComponent<PropBase>()) prop = found;
    }
    BindEnemies();
}

void CombatPostion::Trigger() {
    // Enemies hold still under the tutorial hint, so the fight starts once the hint hides
    // (Update tries again every frame).
    waitingForHint_ = HintShowing();
    if (waitingForHint_) return;
    playing = true;
    // Copy: an enemy's reaction must not disturb the walk over the list.
    const std::vector<engine::Ref<Enemy>> enemies = enemyList;
    for (const engine::Ref<Enemy>& enemy : enemies) {
        if (Enemy* e = enemy.Get()) e->FindPlayer();
    }
    // Hell specters under the position wake here and aircraft take off towards playerPos, once
    // they exist.
    if (!enemyList.empty()) ChangePlayerLook();
    if (PropBase* here = prop.Get()) here->Init();
    onEnterCombatPosition.Invoke();
}

void CombatPostion::Update() {
    if (waitingForHint_ && !HintShowing()) Trigger();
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

std::string CombatPostion::FolderFor(const std::string& theme) const {
    for (const std::string& group : levelN) {
        if (GroupHasWord(group, theme)) return group;
    }
    return theme;
}

std::vector<engine::Ref<Enemy>>* CombatPostion::CreatEnemy() {
    if (hadCreatEnemy) return nullptr;
    hadCreatEnemy = true;

    engine::Transform& level = LevelRoot(transform());
    const std::string folder = FolderFor(LevelBehaviour::ThemeOf(level.gameObject().name()));
    if (enemyDatePosList.size() != enemyDateNameList.size()) {
        engine::Log::Error(kTag, "'" + gameObject().name() + "' stores " +
                                     std::to_string(enemyDateNameList.size()) +
                                     " enemy names and " + std::to_string(enemyDatePosList.size()) +
                                     " positions; only the pairs are created");
    }
    const size_t count = std::min(enemyDateNameList.size(), enemyDatePosList.size());
    const engine::Quaternion facing =
        level.rotation() * engine::Quaternion::Euler(engine::Vector3(0, 180, 0));
    for (size_t i = 0; i < count; ++i) {
        const std::string path =
            kEnemyFolder + folder + "/" + StoredTemplateName(enemyDateNameList[i]);
        // A missing template is logged once by the loader; the position goes on without it.
        auto enemyTemplate = engine::Template::Load(path);
        if (!enemyTemplate) continue;
        const engine::Vector3 at =
            level.TransformPoint(enemyDatePosList[i]) + engine::Vector3::up() * kSpawnLift;
        engine::SceneObject* copy = enemyTemplate->Instantiate(at, facing, &transform());
        Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
        if (!enemy) {
            engine::Log::Error(kTag, "'" + path + "' has no Enemy on its root; removed");
            if (copy) engine::Scene::Destroy(copy);
            continue;
        }
        enemy->combatPostion = this;
        enemyList.emplace_back(enemy);
    }
    enemyNumber += static_cast<int>(enemyList.size());
    return &enemyList;
}

void CombatPostion::ChangePlayerLook() {
    Enemy* enemy = nullptr;
    if (_minDistanceIdex >= 0 && _minDistanceIdex < static_cast<int>(enemyList.size())) {
        enemy = enemyList[static_cast<size_t>(_minDistanceIdex)].Get();
    }
    engine::SceneObject* look = enemy && !enemy->beingControlled ? enemy->body.Get() : nullptr;
    EventManager::Broadcast<engine::SceneObject*>(EventID::ChangeLook, look);
}

void CombatPostion::SetMinDistanceIdex(int value) {
    _minDistanceIdex = value;
    ChangePlayerLook();
}

void CombatPostion::BindEnemies() {
    if (bindEnemy.size() < 2) return;
    if (bindEnemy.size() % 2 != 0) {
        engine::Log::Warning(kTag, "'" + gameObject().name() +
                                       "' has an odd bindEnemy list; its last index is unpaired");
    }
    auto ropeTemplate = engine::Template::Load(kRopeTemplate);
    if (!ropeTemplate) return;  // the loader has said why

    // One holder under the level root keeps the ropes of all its positions.
    engine::Transform& level = LevelRoot(transform());
    engine::Transform* solver = level.Find(kRopeSolverName);
    if (!solver) solver = &engine::SceneObject::Create(kRopeSolverName, &level)->transform();
    const int size = static_cast<int>(enemyList.size());
    for (size_t i = 0; i + 1 < bindEnemy.size(); i += 2) {
        const int ia = bindEnemy[i];
        const int ib = bindEnemy[i + 1];
        Enemy* a = ia >= 0 && ia < size ? enemyList[static_cast<size_t>(ia)].Get() : nullptr;
        Enemy* b = ib >= 0 && ib < size ? enemyList[static_cast<size_t>(ib)].Get() : nullptr;
        if (!a || !b || a == b) {
            engine::Log::Error(kTag, "'" + gameObject().name() + "' cannot tie enemies " +
                                         std::to_string(ia) + " and " + std::to_string(ib) +
                                         " (it has " + std::to_string(size) + ")");
            continue;
        }
        engine::SceneObject* rope = ropeTemplate->Instantiate(solver);
        RopeController* controller = rope ? rope->GetComponent<RopeController>() : nullptr;
        if (!controller) {
            engine::Log::Error(kTag, std::string("'") + kRopeTemplate + "' has no RopeController");
            if (rope) engine::Scene::Destroy(rope);
            continue;
        }
        controller->enemyLeft = a;
        controller->enemyRight = b;
        const engine::Vector3 middle =
            (a->transform().position() + b->transform().position()) * 0.5f;
        const struct {
            Enemy* enemy;
            const char* end;
        } ends[] = {{a, "Left"}, {b, "Right"}};
        for (const auto& e : ends) {
            engine::Transform* marker = rope->transform().Find(e.end);
            if (!marker) {
                engine::Log::Error(kTag, std::string("the rope has no end '") + e.end + "'");
                continue;
            }
            marker->SetParent(HandFor(*e.enemy, middle), false);
            marker->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion());
        }
    }
}

void CombatPostion::UpdateEnemyDateList() {
    engine::Transform& level = LevelRoot(transform());
    enemyDateNameList.clear();
    enemyDatePosList.clear();
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().GetComponent<Enemy>()) continue;
        enemyDateNameList.push_back(kEnemyFolder +
                                    WithoutInstanceSuffix(child->gameObject().name()));
        enemyDatePosList.push_back(level.InverseTransformPoint(child->position()));
    }
    enemyList.clear();
}

void CombatPostion::EditorCreatEnemy() {
    engine::Transform& level = LevelRoot(transform());
    const std::string theme = LevelBehaviour::ThemeOf(level.gameObject().name());
    // The editor picks the first group whose text contains the theme.
    std::string folder = theme;
    for (const std::string& group : levelN) {
        if (group.find(theme) != std::string::npos) {
            folder = group;
            break;
        }
    }
    const size_t count = std::min(enemyDateNameList.size(), enemyDatePosList.size());
    const engine::Quaternion facing =
        level.rotation() * engine::Quaternion::Euler(engine::Vector3(0, 180, 0));
    for (size_t i = 0; i < count; ++i) {
        const std::string name = WithoutInstanceSuffix(StoredTemplateName(enemyDateNameList[i]));
        auto enemyTemplate = engine::Template::Load(kEnemyFolder + folder + "/" + name);
        if (!enemyTemplate) continue;
        engine::SceneObject* copy = enemyTemplate->Instantiate(
            level.TransformPoint(enemyDatePosList[i]), facing, &transform());
        if (!copy) continue;
        copy->SetName(name);
        if (Enemy* enemy = copy->GetComponent<Enemy>()) enemy->combatPostion = this;
    }
}
