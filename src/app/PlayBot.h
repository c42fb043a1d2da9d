// PlayBot: plays the game the way a person would, through the pointer alone, and reports how
// each level went. Headless runs use it to play many levels quickly and check that they can be
// won; in a window it is something to watch.
//
// Each frame, before the scene ticks, it may press, move or release the pointer in Input, just
// as the window or an input script does. It never calls game code to fight; the only shortcut
// is at a level's end, where it stands in for the end-of-level screens: after a win it asks for
// the next level (LevelManager::ShowLevelAndAds, the "next" button), after a loss for the same
// level again (LevelManager::ShowLevel(-1), the "retry" button).
//
// How it plays a level:
//   - while the heroine waits for the first tap, it taps once (on an enemy when one is on
//     screen, else on a spot with no interface element under it), again every 0.5 s if that
//     tap was not taken;
//   - then, whenever she may fire, it taps the head of the nearest living enemy on screen,
//     preferring the enemies of the position she fights at (while the tutorial hint shows,
//     the enemy nearest the point it shows on screen: it taps where the hint points); on the
//     first two levels she may fire only once the hint has shown; every third shot goes for the
//     chest instead and keeps the finger down, and when the web catches the enemy it drags the
//     finger up and to the side for a moment and lets go, which throws the enemy away;
//   - when the skill button's charge ring is full and the button takes taps, it taps it (the
//     web volley at every head in reach);
//   - when an ad covers the screen it plays nothing: it waits for the ad's close button to take
//     a tap (for a rewarded video, until the video has paid), waits a moment as a person
//     would, and taps it through the pointer (down, then up the next frame);
//   - when a win brings the treasure boxes (three keys held), it taps one closed box per key
//     once the boxes take taps; with the keys used up it takes the three extra keys by video
//     on every other showing (the first, third, ...) and opens more, and otherwise presses
//     "No thanks" (or the close button); the level's end goes on once the boxes are gone;
//   - when the level is over it waits 2 s of game time (after the pause around the publisher's
//     notice), prints the level's line and moves on.
//
// One line per level on `out`:
//     level 1: won in 31.2 s, 3 enemies defeated, 60 coins
// ("lost in ...", or "stalled after 120.0 s" when nothing moved on for kStallSeconds; a stall
// ends the run, and a scene that never starts a level stalls as "no level"). Seconds are game time
// from the level's start to its end; coins are what the level added to
// GameManager::currentLevelAward; an enemy counts as defeated once it is seen dead. After the last
// level, or when the run ends early, Finish() prints the totals: levels played, won, lost; frames,
// game and real seconds and the frame rate; shots and throws; the ads it closed.
//
// Depends on: Input, Camera, ActiveRagdoll, EventSystem, AdMediation, Time, Screen, Scene; the
// game's LevelManager, GameManager, LevelBehaviour, PlayerControl, SilkBehaviour, Enemy,
// UIManager (the hint panel), GameingPannel.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

class Enemy;
class GameManager;
class LevelBehaviour;
class LevelManager;
class PlayerControl;

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace silk {

class PlayBot {
public:
    /// Exit code of a run in which a level stalled.
    static constexpr int kExitStalled = 3;
    /// Seconds (frame time, whatever the time scale) without progress that count as a stall.
    static constexpr float kStallSeconds = 120.0f;
    /// Game seconds between the end of a level and the bot moving on.
    static constexpr float kEndPauseSeconds = 2.0f;
    /// Seconds between two tries of the first tap.
    static constexpr float kStartTapGapSeconds = 0.5f;
    /// Every this many shots, the shot is held and the catch dragged.
    static constexpr int kDragEvery = 3;
    /// Seconds the finger waits for a held web to hit before it lets go (32 m of flight).
    static constexpr float kMaxHoldSeconds = 2.0f;
    /// Seconds of a drag and the pixels it travels.
    static constexpr float kDragSeconds = 0.3f;
    static constexpr float kDragRise = 220.0f;
    static constexpr float kDragSide = 120.0f;
    /// Real seconds between an ad's close button enabling and the bot's tap on it.
    static constexpr float kAdCloseDelaySeconds = 0.4f;

    /// Plays `levels` levels (> 0; a retry counts as one) in `scene`, printing to `out`.
    PlayBot(engine::Scene& scene, int levels, std::ostream& out);

    /// Call once per frame after Input::BeginFrame and before the scene ticks: the bot's
    /// pointer events of this frame, and its bookkeeping. `frameSeconds` is the frame's
    /// unscaled length; every wait of the bot is counted in it, never in frames, so it plays
    /// alike at any frame rate.
    void Update(float frameSeconds);
    /// The levels are played, or a level stalled: the run should end.
    bool IsFinished() const { return finished_; }
    /// Prints the totals line (once); call when the run ends, finished or not.
    void Finish();
    /// 0, or kExitStalled.
    int ExitCode() const { return stalled_ ? kExitStalled : 0; }

    int LevelsPlayed() const { return played_; }
    int LevelsWon() const { return won_; }
    int AdsClosed() const { return adsClosed_; }
    /// Treasure boxes the bot opened, and the showings it played through.
    int BoxesOpened() const { return boxesOpened_; }
    int TreasureShowings() const { return treasureShowings_; }

private:
    struct Tracked {
        engine::Ref<Enemy> enemy;
        bool counted = false;
    };
    enum class Finger { Up, Holding, Dragging };
    enum class Treasure { None, Coming, Up };

    /// The frame's step while an ad is up.
    void HandleAd(float frameSeconds);
    void BeginLevel(LevelBehaviour& level, LevelManager& levels, GameManager& game);
    void CountDefeated(LevelBehaviour& level);
    void Play(PlayerControl& heroine, GameManager& game, float frameSeconds);
    void HandleFinger(PlayerControl& heroine, float frameSeconds);
    void EndOfLevel(LevelManager& levels, GameManager& game);
    void Report(const char* outcome, const GameManager* game);
    /// The treasure boxes at a won level's end: true while they hold the end (coming or up).
    bool TreasureBoxTurn(const GameManager& game);
    /// The centre of `button` while a tap there would reach it (shown, interactable, nothing
    /// over it).
    static std::optional<engine::Vector2> TapPoint(const engine::Button& button);
    /// The pixel of the head (or the chest) of the enemy to shoot at, if one is on screen.
    bool PickTarget(PlayerControl& heroine, bool chest, engine::Vector2* pixel) const;
    /// A pixel with no interface element under it, for the first tap.
    /// The centre of the HUD's skill button while it is ready to press (charge ring full,
    /// interactable, nothing over it).
    static std::optional<engine::Vector2> ReadySkillButton();
    static bool FreeSpot(engine::Vector2* pixel);
    static bool OnScreen(engine::Vector2 pixel);
    static bool OverInterface(engine::Vector2 pixel);
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Release();

    engine::Scene& scene_;
    std::ostream& out_;
    const int levels_;

    // The run.
    int played_ = 0;
    int won_ = 0;
    int lost_ = 0;
    bool finished_ = false;
    bool stalled_ = false;
    bool finishPrinted_ = false;
    long long frames_ = 0;
    double gameSeconds_ = 0;
    std::chrono::steady_clock::time_point startedAt_;

    // The level being played.
    engine::Ref<LevelBehaviour> level_;
    int levelNumber_ = 0;
    int awardAtStart_ = 0;
    /// The level award when the level ended: a win pays it out (and takes it back) before the
    /// bot reports.
    int awardAtEnd_ = 0;
    double levelSeconds_ = 0;
    std::vector<Tracked> enemies_;
    int defeated_ = 0;
    bool over_ = false;
    float overSeconds_ = 0;
    float startTapWait_ = 0;

    // Progress watch: what changed last, and for how long nothing has.
    int lastPosition_ = -2;
    int lastDefeated_ = -1;
    bool lastFirst_ = true;
    // Summed in double: 3600 float steps of 1/30 s fall short of 120 s by a frame.
    double stillSeconds_ = 0;

    // The finger.
    Finger finger_ = Finger::Up;
    engine::Vector2 fingerAt_;
    engine::Vector2 dragFrom_;
    /// Frame time since the finger went down, or since the drag began.
    float fingerSeconds_ = 0;
    int shots_ = 0;
    int totalShots_ = 0;
    int throws_ = 0;

    // An ad on the screen: seconds its close button has been ready, the finger on it.
    float adReadySeconds_ = 0;
    bool adPressed_ = false;
    int adsClosed_ = 0;

    // The treasure boxes of a level's end: for which end (played_) they were looked for, the
    // game seconds since the last step, whether the bot's tap is down.
    int treasureEnd_ = -1;
    Treasure treasure_ = Treasure::None;
    float treasureSeconds_ = 0;
    bool treasurePressed_ = false;
    int treasureShowings_ = 0;
    int boxesOpened_ = 0;
};

}  // namespace silk
