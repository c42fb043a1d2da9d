// GoldManager: the hidden test switch "gold mode". While it is on, the debug overlay shows,
// a chosen super power stays from level to level, rewarded videos pay at once without an ad,
// interstitials and banners are skipped, and the HUD offers its test buttons. Every reader of
// the saved "isGold" asks IsGoldOpen().
//
// The switch is flipped by a hidden sequence of taps on the overlay, in three runs: each run is
// a number of taps on one element, at most `interval` apart (0.5 s; 3 s after the last tap of
// the first and the second run, to reach the next element). A longer pause starts over. The
// element of a tap is the nearest selectable control at or above the topmost touchable graphic
// under the finger (what the press selects), or that graphic's object when none is.
//
// Depends on: SaveKeys (Prefs), EventSystem, Input, Selectable, Time.
#pragma once

#include <string>

#include "managers/MonoSingleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class GoldManager : public VornFramework::MonoSingleton<GoldManager> {
public:
    /// Seconds allowed between the taps of a run, and after the last tap of runs 1 and 2.
    static constexpr float kTapInterval = 0.5f;
    static constexpr float kNextRunInterval = 3.0f;

    /// The debug overlay, shown while gold mode is on (authored).
    engine::Ref<engine::SceneObject> inGameDebug;
    float interval = kTapInterval;
    float timer = 0;
    /// Taps counted so far in the sequence.
    int operation = 0;
    /// The cumulative tap counts at which the three runs end.
    int operation1Need = 4;
    int operation2Need = 8;
    int operation3Need = 12;
    /// The object names of the three runs' elements: the coin counter's icon, its number,
    /// its icon again.
    std::string operation1Element = "CoinIcon";
    std::string operation2Element = "CoinText";
    std::string operation3Element = "CoinIcon";

    static void Describe(engine::TypeBuilder<GoldManager>& t);

    /// Loads the switch from "isGold" and shows the overlay to match.
    void Awake() override;
    /// Watches the hidden sequence.
    void Update() override;

    /// Gold mode is on (read from "isGold" the first time).
    bool IsGoldOpen();
    /// Stores the switch, saves "isGold" (1 / 0) and shows or hides the overlay.
    void SetIsGoldOpen(bool open);
    /// Flips the switch.
    void SwitchGoldMode();
    /// The pointer is over a touchable overlay graphic.
    static bool IsPointerOverUIObject();
    /// The name of the element a tap at the pointer lands on ("" when none).
    static std::string TappedElement();

private:
    void Load();
    void ShowOverlay();
    const std::string& RunElement() const;
    bool isGoldOpen_ = false;
    bool loaded_ = false;
};
