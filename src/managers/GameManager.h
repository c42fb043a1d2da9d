// GameManager: the state of the running game — whether the level is over and how it ended, the
// coin total, the sound switch, the skill gauge, the chosen super power, the level-wide flags
// other components consult, and the screen-shape class the panels lay out by.
//
// SetGameOver is the one place where a level is declared won or lost; it picks the panel that
// follows. A level ends once: a second report (a death after the win, a win after the death) is
// ignored until the next level start re-arms it with SetGameOver(false, false).
//
// The overlay's input dispatcher (switched off during a pause, asked whether the finger is over
// the interface) is the engine's static engine::EventSystem, so it needs no field here.
//
// Saved values: "AudioIsOpen" (read once before the first frame), "CoinNumber" and
// "SkillProgress" (read while the cached field is 0, so a stored 0 is read again each time).
// Each is saved before it is shown or announced. The coin total is held within
// 0..SaveKeys::CoinCap and the skill points within 0..skillNeed: a full gauge stays full.
//
// Depends on: LevelManager, SaveManager, GameingPannel, UIManager, EventManager, DelayExtend,
// SoundEffectControl, VibratorManager, Prefs.
#pragma once

#include <string_view>

#include "managers/MonoSingleton.h"
#include "persistence/SoundName.h"
#include "platform/scene/Ref.h"
#include "powers/SuperPower.h"

class SoundEffectControl;

namespace engine {
class Camera;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class GameManager : public VornFramework::MonoSingleton<GameManager> {
public:
    /// Coins pulled back by the web are collected on contact (authored).
    bool collectCoinIsHaulBack = true;
    /// An enemy's dropped weapon may hurt other enemies (authored).
    bool enemyWeaponIsCanAttackEnemy = true;
    SuperPower _superPower = SuperPower::Null;
    bool _audioIsOpen = true;
    /// Plays the game's sound effects (authored: the game's audio object).
    engine::Ref<SoundEffectControl> soundEffectControl;
    /// Skill points that fill the gauge (authored, > 0).
    int skillNeed = 10;
    int _skillProgress = 0;
    /// Skill points are accepted; off for 2 s after the skill is spent.
    bool isCollectSkillProgress = true;
    /// Where the main camera goes when a level ends, so it outlives the level (authored).
    engine::Ref<engine::Transform> cameraPare;
    /// The main camera (authored).
    engine::Ref<engine::Camera> camera;
    /// Screen-shape class of the panel layouts: 0 tall (height / width >= 2), 1 wide
    /// (< 1.4), -1 in between. Computed before the first frame.
    float adaptiveType = -1;
    bool _firstGame = false;
    /// Tutorial step of the level: + 1 at each enemy coin drop, 1 -> 2 at the first drag of a
    /// grabbed enemy; the first two levels' hints read it.
    int _i = 0;
    int _coinNum = 0;
    /// Coins earned in this level; the victory screens read and clear it.
    int currentLevelAward = 0;
    /// A boss entrance cut-in is running.
    bool bossShow = false;
    /// The player may fire now.
    bool playerIsCanAttack = false;
    /// The level has no gravity for bodies (set at each level start).
    bool isWeightlessness = false;
    /// The level has ended.
    bool gameOver = false;
    bool _success = false;
    bool _fail = false;

    static void Describe(engine::TypeBuilder<GameManager>& t);

    /// Reads the sound switch, classifies the screen and shows the stored coin total.
    void Start() override;

    bool AudioIsOpen() const { return _audioIsOpen; }
    /// Stores the switch and saves it as 1 / 0.
    void SetAudioIsOpen(bool value);

    SuperPower superPower() const { return _superPower; }
    void SetSuperPower(SuperPower value) { _superPower = value; }

    /// Current skill points (read from the store while the field is 0).
    int skillProgress();
    /// Saves the points (held within 0..skillNeed), then animates the gauge from the old to the
    /// new share of skillNeed. Ignored while isCollectSkillProgress is off; 0 (the skill was
    /// spent) turns collection off for 2 s of scaled time, and points reported then are lost.
    void SetSkillProgress(int value);

    int i() const { return _i; }
    /// Stores the step and hides the hint panel, every time.
    void SetI(int value);

    /// True on the first two levels while the tutorial step is at most 2 (the stored field
    /// is not read).
    bool firstGame();
    void SetFirstGame(bool value) { _firstGame = value; }

    /// The coin total (read from the store while the field is 0).
    int coinNum();
    /// Stores and saves the total (held within 0..SaveKeys::CoinCap), then broadcasts CoinNum
    /// with it.
    void SetCoinNum(int value);

    bool success() const { return _success; }
    bool fail() const { return _fail; }
    bool GetGameOver() const { return gameOver; }

    /// Plays the effect once while AudioIsOpen; nothing otherwise (or without a player).
    void PlayerAudio(SoundName audioName);

    /// The feedback of every overlay button: its sound when `isPlayerAudio` and sound is on,
    /// then a light vibration.
    void ButtonTrigger(bool isPlayerAudio);

    /// Ends the level (`isOver`, won when `isSuccess`) or re-arms it (false). Nothing happens
    /// when `isOver` equals the current state. A win counts the level as completed, vibrates
    /// (level 4), cheers,
    /// and shows the celebration at once (fewer than 3 keys) or the treasure box after 1.5 s;
    /// a loss vibrates (level 5) and shows the fail panel after 1 s. Both delays run on scaled
    /// time. Without that panel the level moves on by itself 3 s later.
    void SetGameOver(bool isOver, bool isSuccess);

    /// The screen-shape class for a width × height screen (see adaptiveType).
    static float AdaptiveTypeFor(int width, int height);

    /// Shows the screen `panel` that the end of a level leads to (the celebration, the boxes,
    /// a victory screen, the fail screen). A scene without it (one warning a run per screen)
    /// goes on by itself 3 s (scaled) later: the next level after a win, the retry after a
    /// loss, unless the level was moved on meanwhile.
    void ShowEndScreen(std::string_view panel, bool won);
};
