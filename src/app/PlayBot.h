// PlayBot: plays the game the way a person would, through the pointer alone, and reports how
// each level went. Headless runs use it to play many levels quickly and check that they can be
// won; in a window it is something to watch.
//
// Each frame, before the scene ticks, it may press, move or release the pointer in Input, just
// as the window or an input script does. It never calls game code to fight; the only shortcut
// is at a level's end, where it stands in for the end-of-level screens that the scene lacks:
// after a win it asks for the next level (LevelManager::ShowLevelAndAds, the "next" button);
// after a loss it presses the fail screen's "Try again" through the pointer, or, in a scene
// without a fail screen, asks for the same level again (LevelManager::ShowLevel(-1)).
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
//   - at a position with an untriggered prop (or tank of bombs), it shoots the prop's aim point
//     once a living enemy of the position stands within the prop's reach (a tank's: its bombs'
//     blast radius), or when the prop's first-use hint points at it; until then, and on her
//     way there, it holds its fire on the enemies for up to kPropWaitSeconds of the fight,
//     unless one comes within kPropCloseFight of her (a prop off screen is not waited for);
//   - a floating key or coin bag on screen within kPickupReach of her is shot between enemies
//     (a tap on it), unless an enemy of her position is within kPickupEnemyClearance of her:
//     a fight close by comes first;
//   - when the skill button's charge ring is full and the button takes taps, it taps it (the
//     web volley at every head in reach);
//   - when an ad covers the screen it plays nothing: it waits for the ad's close button to take
//     a tap (for a rewarded video, until the video has paid), waits a moment as a person
//     would, and taps it through the pointer (down, then up the next frame);
//   - before the first tap of a level, while the HUD's sign-in badge pulses (a day is due, from
//     level 3 on), it opens the sign-in screen and claims the day: by video on its first,
//     third, ... claim (watched to the end), else plainly (also when no video is there or the
//     video did not pay); the screen closes once the reward is in, else the bot closes it;
//   - when a win brings the treasure boxes (three keys held), it taps one closed box per key
//     once the boxes take taps; with the keys used up it takes the three extra keys by video
//     on every other showing (the first, third, ...) and opens more, and otherwise presses
//     "No thanks" (or the close button); the level's end goes on once the boxes are gone;
//   - when the level is over it waits 2 s of game time (after the pause around the publisher's
//     notice) and moves on: after a loss, once the fail screen's "Try again" has been shown at
//     full size and taken taps for a moment, it taps it (a scene without that screen gets the
//     retry asked for); after a win, when the scene has the victory screen with the multiplier,
//     it leaves the going on to the end screens and plays the victory screen as a player (see
//     PlayVictoryScreen), else it asks for the next level itself;
//   - on the victory screen with the multiplier it takes, one win, the video button (the
//     multiplied award, watching the video to the end), the next win the lower button once it
//     has shown; a web offer it takes by video. A video turn with no video to watch, or a video
//     that did not pay, ends with the lower button;
//   - when the super-power choice is up at a level's start, it waits until its card takes taps
//     and has popped in, then taps card ((k - 1) mod 3) + 1 for the k-th offer of the run, so
//     it plays with different powers; from level 9 that pick is a video, watched to the end;
//   - on the classic victory screen it alternates the same way (video, then plain), and takes
//     a web offer and the free first reward by its video button; on the skin collection screen
//     it boosts by video on every other showing, else takes "No thanks", and takes a completed
//     skin with "GET SKIN" by video (see PlayEndScreens);
//   - after every third win (the 3rd, 6th, ...), once the next level's in-game screen is up and
//     before its first tap, it visits a skin shop through its in-game button: the heroine shop
//     and the web shop in turn (the heroine shop first). In the heroine shop, with 2000 coins or
//     more and a normal skin left to buy, it taps a locked normal skin and then the buy button;
//     otherwise it looks a moment. It closes the shop with its close button;
//   - on the first try of the loseLevel-th level it plays it holds its fire (after the tap that
//     starts the level, and but for following the tutorial hints, which hold the enemies back
//     until followed) until the heroine is beaten, so that a run goes through the fail screen;
//     the retry is played as any other level.
//
// One line per level on `out`, printed once the level's end screens are over (when the next
// level starts, or when the run ends):
//     level 1: won in 31.2 s, 3 enemies defeated, 60 coins, 180 paid
// (a level played with a super power names it at the end: "..., 80 coins, 747 paid, power
// Venom"; the try lost on purpose ends ", on purpose"; "lost in ...", or "stalled after 120.0 s"
// when nothing moved on for kStallSeconds; a stall ends the run, and a scene that never starts a
// level stalls as "no level"). Seconds are game time from the level's start to its end; coins are
// what the level added to GameManager::currentLevelAward; paid is what the balance gained (less
// what was spent) from the level's start to the end of its end screens, so over a run from a fresh
// save the paid numbers add up to the stored balance; an enemy counts as defeated once it is seen
// dead. After the last level, or when the run ends early, Finish() prints the totals: levels
// played, won, lost; frames, game and real seconds and the frame rate; shots and throws; the ads it
// closed.
//
// Depends on: Input, Camera, ActiveRagdoll, EventSystem, AdMediation, Time, Screen, Scene; the
// game's LevelManager, GameManager, LevelBehaviour, PlayerControl, SilkBehaviour, Enemy,
// UIManager (the hint panel), GameingPannel.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

class Enemy;
class GameManager;
class GoldOrKeyBehaviour;
class LevelBehaviour;
class LevelManager;
class PlayerControl;
class PropBase;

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
    /// Units from the heroine within which a floating key or coin is worth a shot.
    static constexpr float kPickupReach = 12.0f;
    /// An enemy of her position this close to her is fought before any pick-up.
    static constexpr float kPickupEnemyClearance = 4.5f;
    /// Seconds the bot waits at a position for its enemies to walk into the prop's reach,
    /// before it fights them plainly.
    static constexpr float kPropWaitSeconds = 6.0f;
    /// An enemy this close to her is fought even while the prop waits.
    static constexpr float kPropCloseFight = 3.0f;
    /// Seconds before the same prop is shot at again (the web may still be on its way).
    static constexpr float kPropRetrySeconds = 1.0f;
    /// Seconds before the same pick-up is shot at again.
    static constexpr float kPickupRetrySeconds = 1.0f;
    /// Real seconds between an ad's close button enabling and the bot's tap on it.
    static constexpr float kAdCloseDelaySeconds = 0.4f;
    /// Seconds between "Try again" taking taps at full size and the bot's tap on it.
    static constexpr float kTryAgainDelaySeconds = 0.4f;

    /// Plays `levels` levels (> 0; a retry counts as one) in `scene`, printing to `out`. The
    /// first try of the `loseLevel`-th level played (from 1) is lost on purpose; 0 never.
    PlayBot(engine::Scene& scene, int levels, std::ostream& out, int loseLevel = 0);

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
    /// Skin shop visits made (heroine and web shop in turn), and taps on the buy button.
    int ShopVisits() const { return shopVisits_; }
    int SkinsBought() const { return skinsBought_; }
    int TreasureShowings() const { return treasureShowings_; }

private:
    struct Tracked {
        engine::Ref<Enemy> enemy;
        bool counted = false;
    };
    enum class Finger { Up, Holding, Dragging };
    enum class Treasure { None, Coming, Up };
    enum class ShopStep { None, Opening, Looking, Buying, Closing };
    // One showing of an end screen with a video button over a lower button: seconds shown,
    // what the bot pressed (0 nothing, 1 the video button, 2 the lower button) and when.
    struct TwoButtonTurn {
        float seconds = 0;
        int pressed = 0;
        float pressedAt = 0;
        void Restart() { *this = TwoButtonTurn{}; }
    };

    /// The frame's step while an ad is up.
    void HandleAd(float frameSeconds);
    void BeginLevel(LevelBehaviour& level, LevelManager& levels, GameManager& game);
    void CountDefeated(LevelBehaviour& level);
    void Play(PlayerControl& heroine, GameManager& game, float frameSeconds);
    void HandleFinger(PlayerControl& heroine, float frameSeconds);
    void EndOfLevel(LevelManager& levels, GameManager& game, float frameSeconds);
    /// After a reported loss, every frame until the level is rebuilt: the fail screen's
    /// "Try again", or ShowLevel(-1) in a scene without one.
    void RetryAfterLoss(LevelManager& levels);
    /// Taps the fail screen's "Try again" once it takes taps. False when the scene has no fail
    /// screen up, or one without that button.
    bool TryAgainOnFailScreen();
    void Report(const char* outcome, GameManager* game);
    /// The pixel of a floating key or coin worth a shot now, if one is on screen and in reach
    /// and no enemy of her position is close to her (not the one just shot at, while that
    /// web may still be on its way).
    bool PickPickup(PlayerControl& heroine, engine::Vector2* pixel,
                    GoldOrKeyBehaviour** pickup) const;
    /// What the current position's untriggered prop asks: nothing (no prop, or it is no longer
    /// worth waiting for), a shot at `pixel` (its aim point), or holding fire on the enemies.
    enum class PropTurn { None, Shoot, Wait };
    PropTurn PropTurnNow(PlayerControl& heroine, engine::Vector2* pixel);
    /// The treasure boxes at a won level's end: true while they hold the end (coming or up).
    bool TreasureBoxTurn(const GameManager& game);
    /// The daily sign-in before a level's first tap: true while the bot opens the screen (the
    /// HUD's badge pulses: a day is due), claims (by video on every other claim) or waits for
    /// it to close.
    bool SignInTurn(float frameSeconds);
    /// The centre of `button` while a tap there would reach it (shown, interactable, nothing
    /// over it).
    static std::optional<engine::Vector2> TapPoint(const engine::Button& button);
    /// Prints the line of the level whose end screens are over (if one waits).
    void PrintPendingLine(GameManager* game);
    /// The super-power choice at a level's start: true while it holds the frame (the screen
    /// is up, or the bot's tap on a card lifts). The k-th offer of the run takes card
    /// ((k - 1) mod 3) + 1, once the cards take taps and have grown in.
    bool ChooseSuperPowerTurn(float frameSeconds);
    /// One frame on the victory screen with the multiplier, while it is shown.
    void PlayVictoryScreen(float frameSeconds);
    /// The visit to a skin shop before a level's first tap, when one is due; true while it
    /// has the finger (the level waits).
    bool ShopVisit(float frameSeconds);
    /// Whether the scene has a victory screen (either one), which then leads on to the next
    /// level.
    static bool VictoryScreenInScene();
    /// One frame of a two-button turn, `frameSeconds` already counted: by video it presses the
    /// video button once grown in; otherwise, or when no video came or it did not pay within
    /// 6 s, the lower button. `lifts` is set when the finger went down.
    void TakeTwoButtonTurn(TwoButtonTurn& turn, bool byVideo, engine::Button* video,
                           engine::Button* next, bool& lifts);
    /// One frame on the classic victory screen and the skin collection screen, while shown.
    void PlayEndScreens(float frameSeconds);
    void PlayClassicVictoryScreen(float frameSeconds);
    void PlayCollectSkinPanel(float frameSeconds);
    /// The pixel of the head (or the chest) of the enemy to shoot at, if one is on screen.
    bool PickTarget(PlayerControl& heroine, bool chest, engine::Vector2* pixel) const;
    /// The parry: the pixel of the fired bullet or thrown bomb flying at her that is nearest
    /// her, if one is on screen. It goes before any enemy.
    static bool PickThreat(const PlayerControl& heroine, engine::Vector2* pixel);
    /// A pixel with no interface element under it, for the first tap.
    /// The centre of the HUD's skill button while it is ready to press (charge ring full,
    /// interactable, nothing over it).
    static std::optional<engine::Vector2> ReadySkillButton();
    static bool FreeSpot(engine::Vector2* pixel);
    /// The tutorial hint is up (it waits for a shot).
    static bool HintShowing();
    static bool OnScreen(engine::Vector2 pixel);
    static bool OverInterface(engine::Vector2 pixel);
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Release();

    engine::Scene& scene_;
    std::ostream& out_;
    const int levels_;
    const int loseLevel_;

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
    /// The level's line is printed; the bot waits on the fail screen.
    bool reported_ = false;
    float tryAgainReadySeconds_ = 0;
    /// This try is the one lost on purpose: the bot does not fire.
    bool holdingFire_ = false;
    bool lostOnPurpose_ = false;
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
    /// The pick-up shot at last, and the frame time since.
    engine::Ref<GoldOrKeyBehaviour> pickupShot_;
    float pickupShotSeconds_ = 0;
    /// The position whose prop the bot is waiting on, the frame time it has waited, and the
    /// frame time since its last shot at the prop.
    int propPosition_ = -1;
    float propWaitSeconds_ = 0;
    float propShotSeconds_ = 0;

    // The level's line, waiting for its end screens; the balance at the level's start.
    std::string pendingLine_;
    /// ", power <member>" for a level played with a super power, else empty.
    std::string pendingPower_;
    int balanceAtStart_ = 0;
    bool movedOn_ = false;

    // The victory screen: the showings seen, the choice, the turn; a tap whose finger lifts
    // next frame.
    int victoriesSeen_ = 0;
    bool victoryByVideo_ = false;
    TwoButtonTurn victoryTurn_;
    bool tapLifts_ = false;

    // The classic victory screen and the skin collection screen, as the victory screen above
    // (the collection screen's turn starts again when its buttons change); a tap whose finger
    // lifts next frame.
    int classicSeen_ = 0;
    bool classicByVideo_ = false;
    TwoButtonTurn classicTurn_;
    int collectSeen_ = 0;
    bool collectShown_ = false;
    bool collectByVideo_ = false;
    bool collectOffering_ = false;
    TwoButtonTurn collectTurn_;
    bool endScreenTapLifts_ = false;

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
    bool treasureVideoTried_ = false;
    int treasureShowings_ = 0;
    int boxesOpened_ = 0;

    // The super-power choice: offers answered this run, seconds the cards have taken taps,
    // whether the bot's tap is down.
    int powerOffers_ = 0;
    float powerReadySeconds_ = 0;
    bool powerPressed_ = false;
    // The sign-in screen: the level (played_) it was opened for, seconds since the last step,
    // whether this showing's video was tried and its claim made, and the claims of the run.
    int signInFor_ = -1;
    float signInSeconds_ = 0;
    bool signInVideoTried_ = false;
    bool signInClaimed_ = false;
    int signInClaims_ = 0;

    // The skin shop visits: the wins counted at the last one, how many so far, the step of the
    // one under way and its game seconds, whether the bot's tap is down.
    int shopVisitWins_ = 0;
    int shopVisits_ = 0;
    ShopStep shopStep_ = ShopStep::None;
    float shopSeconds_ = 0;
    bool shopPressed_ = false;
    int skinsBought_ = 0;
};

}  // namespace silk
