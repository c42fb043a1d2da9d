// LevelManager: the level number and the one running level. ShowLevel builds a level from its
// template under levelParent and starts it; the manager tells the publisher's SDK when a level
// starts, is completed or fails, and applies the per-level rules that hang on the level number
// or the level's name (no gravity in "Spacecraft" levels, the super-power offer every third
// level).
//
// The level number is saved under "Level" (absent: 1, held within 1..SaveKeys::LevelCap). A win
// raises and stores it before the completed notice goes out and before any reward screen, so an
// app closed or killed after the notice resumes at the next level; a loss keeps it, so a retry
// rebuilds the same level. Between a completed or failed notice and the SDK's
// continuation the game is paused: time scale 0 and overlay input off.
//
// The running level's root is named "<template name>(Clone)" before its components wake, and
// its theme is the part of that name before the first "_" (see LevelBehaviour).
//
// A loading screen takes over the first build later: it calls StartGameShowLevel when it is
// done; until then Start builds the level of the saved number.
//
// Debug keys (desktop builds): N completes the level and builds the next, M wins at once, R
// rebuilds the level, L steps back one level (not below 1).
//
// Depends on: LevelOrder, LevelBehaviour, GameManager, ObjectPoolManager, TimeManager,
// GameingPannel, UIManager, VideoManager (the interstitial before the next level), PublisherSdk,
// EventSystem, Prefs.
#pragma once

#include <string>
#include <vector>

#include "managers/CallBack.h"
#include "managers/MonoSingleton.h"
#include "platform/scene/Ref.h"

class LevelBehaviour;
class LevelOrder;

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelManager : public VornFramework::MonoSingleton<LevelManager> {
public:
    /// Parent of the running level (authored).
    engine::Ref<engine::Transform> levelParent;
    /// The template list in use (authored).
    engine::Ref<LevelOrder> levelOrder;
    /// The running level's root component, or none.
    engine::Ref<LevelBehaviour> currentLevel;
    /// A level is in play: from ShowLevel or PlayStart until LevelCompleted, LevelFailed or
    /// PlayStop.
    bool Playing = false;
    /// Told the level number, as decimal text, at every change.
    std::vector<CallBack<std::string>> _onLevelNumberAltered;
    /// Cached level number; 0 means not read yet.
    int _levelNumber = 0;

    static void Describe(engine::TypeBuilder<LevelManager>& t);

    /// Builds the level of the saved number.
    void Start() override;
    /// The debug keys.
    void Update() override;

    /// The level the player is on (read from the store while the field is 0).
    int levelNumber();
    /// Stores and saves the number (held within 1..SaveKeys::LevelCap), then tells the
    /// listeners.
    void SetLevelNumber(int value);
    /// Adds a listener of level-number changes and calls it at once with the current number.
    void OnLevelNumberAltered(CallBack<std::string> action);

    /// Builds and starts level `number`; -1 is the current level number. The previous level
    /// goes at the end of the frame.
    void ShowLevel(int number);
    /// Shows an interstitial when one is due, then builds the current level (a reward, retry
    /// or skip screen closing).
    void ShowLevelAndAds();
    /// ShowLevel(-1): the entry point of the loading screen.
    void StartGameShowLevel();
    /// End of play, the level number + 1 (saturating at SaveKeys::LevelCap) saved, then the
    /// completion notice for the level just played.
    void LevelCompleted();
    /// The failure notice and end of play.
    void LevelFailed();
    void PlayStart() { Playing = true; }
    void PlayStop() { Playing = false; }
    /// Time scale 0 and overlay input off.
    void GamePause();
    /// Time scale 1 and overlay input on.
    void GameContinue();

    /// The level-started notice with the level number.
    void GALevelStart();
    /// Pauses and sends the level-completed notice for `level`; play goes on when the SDK
    /// continues.
    void GALevelComplete(int level);
    /// Pauses and sends the level-failed notice; play goes on when the SDK continues.
    void GALevelFail();

private:
    /// An inactive holder a new level is copied under, so that it can be renamed before its
    /// components wake.
    engine::Transform& Staging();
    engine::Ref<engine::Transform> staging_;
};
