// LevelManager: level number, level building and the publisher notices; see LevelManager.h.
#include "managers/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/VideoManager.h"
#include "economy/GoldManager.h"
#include "managers/DeviceInfo.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelOrder.h"
#include "managers/ObjectPoolManager.h"
#include "managers/TimeManager.h"
#include "persistence/SaveKeys.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/PublisherSdk.h"
#include "platform/ui/EventSystem.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"

SILK_COMPONENT(LevelManager);

namespace {

constexpr const char* kTag = "LevelManager";
// The super-power choice screen, shown on every third level; a scene without it warns once.
constexpr const char* kChooseSuperPowerPanel = "ChooseSuperPowerPanel";
constexpr const char* kWeightlessTheme = "Spacecraft";

}  // namespace

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("levelParent", &LevelManager::levelParent)
        .Field("levelOrder", &LevelManager::levelOrder);
}

void LevelManager::Start() {
    ShowLevel(-1);
}

void LevelManager::Update() {
    if (!DeviceInfo::IsEditor()) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::N)) {
        LevelCompleted();
        ShowLevelAndAds();
    }
    if (Input::GetKeyDown(KeyCode::M)) GameManager::KelInstance()->SetGameOver(true, true);
    if (Input::GetKeyDown(KeyCode::R)) ShowLevel(-1);
    if (Input::GetKeyDown(KeyCode::L)) {
        SetLevelNumber(std::max(1, levelNumber() - 1));
        ShowLevel(-1);
    }
}

int LevelManager::levelNumber() {
    if (_levelNumber == 0) _levelNumber = SaveKeys::Level.Read();
    return _levelNumber;
}

void LevelManager::SetLevelNumber(int value) {
    _levelNumber = SaveKeys::Level.Write(value);
    if (_onLevelNumberAltered.empty()) return;
    const std::string text = std::to_string(_levelNumber);
    // A copy: a listener may add another.
    const std::vector<CallBack<std::string>> listeners = _onLevelNumberAltered;
    for (const CallBack<std::string>& listener : listeners) listener(text);
}

void LevelManager::OnLevelNumberAltered(CallBack<std::string> action) {
    // Listeners whose owner is gone would only pile up.
    std::erase_if(_onLevelNumberAltered, [](const auto& l) { return !l.IsAlive(); });
    _onLevelNumberAltered.push_back(action);
    action(std::to_string(levelNumber()));
}

engine::Transform& LevelManager::Staging() {
    if (engine::Transform* staging = staging_.Get()) return *staging;
    // A root of its own: a child of the managers would show up among their children.
    engine::SceneObject* holder = gameObject().scene()->CreateObject("LevelStaging");
    holder->SetActive(false);
    staging_ = engine::Ref<engine::Transform>(&holder->transform());
    return holder->transform();
}

void LevelManager::ShowLevel(int number) {
    ObjectPoolManager::KelInstance()->DeSpawnAllPool();
    GameManager* game = GameManager::KelInstance();
    game->SetI(0);
    Playing = true;
    VideoManager::KelInstance()->isInGaming = false;
    if (number == -1) number = levelNumber();
    if (LevelBehaviour* running = currentLevel.Get()) {
        // The camera rides under the heroine during play; it comes home before her level goes.
        engine::Camera* cam = game->camera.Get();
        if (cam && game->cameraPare && cam->transform().IsChildOf(running->transform()))
            cam->transform().SetParent(game->cameraPare.Get(), true);
        engine::Scene::Destroy(&running->gameObject());
    }
    currentLevel = nullptr;

    const LevelOrder* order = levelOrder.Get();
    if (!order) {
        engine::Log::Error(kTag, "'" + name() + "' has no levelOrder; no level is built");
        return;
    }
    std::shared_ptr<const engine::Template> level = order->GetLevelObj(number);
    if (!level) return;  // logged by the order or the resource cache
    // Copied under an inactive holder, renamed, then moved under the level parent: the level's
    // components wake with the running name.
    engine::SceneObject* root = level->Instantiate(&Staging());
    root->SetName(level->root().name() + "(Clone)");
    root->transform().SetParent(levelParent.Get(), false);
    LevelBehaviour* behaviour = root->GetComponent<LevelBehaviour>();
    if (!behaviour) {
        engine::Log::Error(kTag, "level template '" + level->path() + "' has no LevelBehaviour");
        return;
    }
    currentLevel = behaviour->Init();
    engine::Log::Info(kTag, "level " + std::to_string(number) + ": " + level->root().name());

    GALevelStart();
    game->SetGameOver(false, false);
    GameingPannel::ShowPanel();
    game->isWeightlessness = LevelBehaviour::ThemeOf(root->name()) == kWeightlessTheme;
    if (!GoldManager::KelInstance()->IsGoldOpen()) game->SetSuperPower(SuperPower::Null);
    const int current = levelNumber();
    if (current % 3 == 0) {
        // A scene without the choice screen plays the level without a new power.
        if (UIPanel* choice = UIManager::FindPanel(kChooseSuperPowerPanel)) {
            choice->Show({current > 6});
        } else {
            static bool told = false;
            if (!told) {
                told = true;
                engine::Log::Warning(kTag, std::string("no ") + kChooseSuperPowerPanel +
                                               " in this scene; levels play without a new power");
            }
        }
    }
}

void LevelManager::ShowLevelAndAds() {
    VideoManager::KelInstance()->PlayInterstitialAds();
    ShowLevel(-1);
}

void LevelManager::StartGameShowLevel() {
    ShowLevel(-1);
}

void LevelManager::LevelCompleted() {
    // The next number is stored before the notice goes out: if the app dies in between, the
    // player resumes past the level, never replays one the publisher was told is completed.
    const int completed = levelNumber();
    Playing = false;
    SetLevelNumber(SaveKeys::Level.Clamp(std::int64_t{completed} + 1));
    GALevelComplete(completed);
}

void LevelManager::LevelFailed() {
    GALevelFail();
    Playing = false;
}

void LevelManager::GamePause() {
    TimeManager::KelInstance()->SetTimeImmediate(0);
    engine::EventSystem::SetInputEnabled(false);
}

void LevelManager::GameContinue() {
    TimeManager::KelInstance()->SetTimeImmediate(1);
    engine::EventSystem::SetInputEnabled(true);
}

void LevelManager::GALevelStart() {
    engine::PublisherSdk::LevelStarted(levelNumber());
}

void LevelManager::GALevelComplete(int level) {
    GamePause();
    engine::PublisherSdk::LevelCompleted(level, [self = engine::Ref<LevelManager>(this)] {
        if (LevelManager* levels = self.Get()) levels->GameContinue();
    });
}

void LevelManager::GALevelFail() {
    const int level = levelNumber();
    GamePause();
    engine::PublisherSdk::LevelFailed(level, [self = engine::Ref<LevelManager>(this)] {
        if (LevelManager* levels = self.Get()) levels->GameContinue();
    });
}
