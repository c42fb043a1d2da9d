// GameManager: game state, saved switches and the end-of-level branching; see GameManager.h.
#include "managers/GameManager.h"

#include <functional>
#include <set>
#include <string>

#include "managers/DelayExtend.h"
#include "managers/EventManager.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundEffectControl.h"
#include "persistence/VibratorManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"

SILK_COMPONENT(GameManager);

namespace {

// The panels that follow a level's end, by class name. A scene without one goes on by itself
// (see ShowEndScreen).
constexpr const char* kConfettiPannel = "ConfettiPannel";
constexpr const char* kTreasureBoxPannel = "TreasureBoxPannel";
constexpr const char* kFailPannel = "FailPannel";
constexpr const char* kHintPannel = "HintPannel";
constexpr const char* kGameingPannel = "GameingPannel";
// Scaled seconds after which a level whose end screen is missing moves on by itself: longer
// than a player (or the bot) takes to press on, when the screen is there.
constexpr float kGoOnSeconds = 3.0f;

}  // namespace

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("collectCoinIsHaulBack", &GameManager::collectCoinIsHaulBack)
        .Field("enemyWeaponIsCanAttackEnemy", &GameManager::enemyWeaponIsCanAttackEnemy)
        .Field("soundEffectControl", &GameManager::soundEffectControl)
        .Field("skillNeed", &GameManager::skillNeed)
        .Field("cameraPare", &GameManager::cameraPare)
        .Field("camera", &GameManager::camera);
}

void GameManager::Start() {
    _audioIsOpen = SaveKeys::AudioIsOpen.Read();
    adaptiveType = AdaptiveTypeFor(engine::Screen::width(), engine::Screen::height());
    EventManager::Broadcast<int>(EventID::CoinNum, coinNum());
}

void GameManager::ShowEndScreen(std::string_view panel, bool won) {
    if (UIPanel* screen = UIManager::FindPanel(std::string(panel))) {
        screen->Show();
        return;
    }
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(panel)).second) {
        engine::Log::Warning("GameManager", "no " + std::string(panel) +
                                                " in this scene; a level's end goes on by itself");
    }
    // Unless someone moved on meanwhile (a debug key, the bot), the next level or the retry.
    const engine::Ref<LevelManager> levelsRef(LevelManager::KelInstance());
    const int level = levelsRef->levelNumber();
    DelayExtend::NewDelay(this, kGoOnSeconds, [this, levelsRef, level, won] {
        LevelManager* levels = levelsRef.Get();
        if (!levels || !gameOver || levels->levelNumber() != level) return;
        if (won) {
            levels->ShowLevelAndAds();
        } else {
            levels->ShowLevel(-1);
        }
    });
}

float GameManager::AdaptiveTypeFor(int width, int height) {
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (ratio >= 2.0f) return 0;
    if (ratio < 1.4f) return 1;
    return -1;
}

void GameManager::SetAudioIsOpen(bool value) {
    _audioIsOpen = value;
    SaveKeys::AudioIsOpen.Write(value);
}

int GameManager::skillProgress() {
    if (_skillProgress == 0) _skillProgress = SaveKeys::SkillProgress.Read(skillNeed);
    return _skillProgress;
}

void GameManager::SetSkillProgress(int value) {
    if (!isCollectSkillProgress) return;
    const int previous = skillProgress();
    // Saved before the gauge shows it; points past a full gauge are not kept.
    _skillProgress = SaveKeys::SkillProgress.Write(value, skillNeed);
    const float need = static_cast<float>(skillNeed);
    // The gauge only shows the points: a scene without the in-game panel (a level opened on
    // its own, a tool) still keeps and saves them.
    if (auto* gauge = dynamic_cast<GameingPannel*>(UIManager::FindPanel(kGameingPannel))) {
        gauge->SkillRateAdd(static_cast<float>(previous) / need,
                            static_cast<float>(_skillProgress) / need);
    }
    if (_skillProgress == 0) {
        isCollectSkillProgress = false;
        DelayExtend::NewDelay(this, 2.0f, [this] { isCollectSkillProgress = true; });
    }
}

void GameManager::SetI(int value) {
    _i = value;
    // Hiding a hint that is not there changes nothing, so a missing hint panel is skipped
    // rather than stopping the caller (every level start comes through here).
    if (UIPanel* hint = UIManager::FindPanel(kHintPannel)) hint->Hide();
}

bool GameManager::firstGame() {
    return LevelManager::KelInstance()->levelNumber() <= 2 && i() <= 2;
}

int GameManager::coinNum() {
    if (_coinNum == 0) _coinNum = SaveKeys::CoinNumber.Read();
    return _coinNum;
}

void GameManager::SetCoinNum(int value) {
    _coinNum = SaveKeys::CoinNumber.Write(value);
    EventManager::Broadcast<int>(EventID::CoinNum, _coinNum);
}

void GameManager::PlayerAudio(SoundName audioName) {
    if (!AudioIsOpen()) return;
    if (SoundEffectControl* player = soundEffectControl.Get()) player->Play(audioName);
}

void GameManager::ButtonTrigger(bool isPlayerAudio) {
    if (isPlayerAudio) PlayerAudio(SoundName::ButtonDown);
    VibratorManager::Trigger(0);
}

void GameManager::SetGameOver(bool isOver, bool isSuccess) {
    if (isOver == gameOver) return;
    gameOver = isOver;
    if (!isOver) {
        _success = false;
        _fail = false;
        return;
    }
    // The camera may hang under the level, which goes when the next one is built.
    if (engine::Camera* cam = camera.Get(); cam && cameraPare) {
        cam->transform().SetParent(cameraPare.Get(), true);
    }
    _success = isSuccess;
    _fail = !isSuccess;
    if (isSuccess) {
        LevelManager::KelInstance()->LevelCompleted();
        VibratorManager::Trigger(4);
        EventManager::Broadcast(EventID::Celebrate);
        if (SaveManager::KelInstance()->keyNum() < 3) {
            ShowEndScreen(kConfettiPannel, true);
        } else {
            DelayExtend::NewDelay(this, 1.5f, [this] { ShowEndScreen(kTreasureBoxPannel, true); });
        }
    } else {
        VibratorManager::Trigger(5);
        DelayExtend::NewDelay(this, 1.0f, [this] { ShowEndScreen(kFailPannel, false); });
    }
}
