// ChooseSuperPowerPanel: the full-screen offer of three super powers as cards, and a "No Thanks"
// button. LevelManager opens it on every third level with one argument, true when a pick costs
// a rewarded video (from level 9 on); the HUD's gold-mode button opens it with false. A pick
// sets GameManager's super power at once, or when the video pays ("SuperPower_" + the card's
// name text); either way "LastChooseSuperPower" names the card and the screen closes at once.
// "No Thanks" writes "" there and closes; the power stays as the level start left it.
//
// The offer is kept in "WillGiveSuperPower" (three member names joined by "_"). In normal play
// it is always ElasticWeb, HeadShot and Venom. In gold mode (the testers' switch) each show
// offers the next three powers in enumeration order instead, so a tester meets all eight in
// three shows. The cards follow the order of `superPowerUI`, not the order of the key.
//
// When the cards cannot be filled (fewer than three sprites match, or a sprite whose name has no
// label), both keys are cleared and a random offer of three different sprites is stored; the
// cards keep what they showed before.
//
// Entry: the backdrop fades to 0.9 (0.6 s), the title and the cards pop in (0.6 s, the cards
// OutBack); "No Thanks" is hidden, and 2 s later pops in (0.2 s) and takes taps when it is
// grown. In video mode the cards take taps as soon as a rewarded video is available.
//
// Depends on: ChooseSuperPowerPanelComponents, GameManager, GoldManager, VideoManager,
// LanguageManager, SaveKeys, KelRandom, DelayExtend, the tween library.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "powers/ChooseSuperPowerPanelComponents.h"
#include "powers/SuperPower.h"
#include "ui/UIManager.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class ChooseSuperPowerPanel : public ChooseSuperPowerPanelComponents,
                              public PanelStatics<ChooseSuperPowerPanel> {
public:
    static constexpr const char* kTweenId = "ChooseSuperPowerPanelTween";
    static constexpr const char* kPlacementPrefix = "SuperPower_";
    /// The offer of normal play.
    static constexpr const char* kOffer = "ElasticWeb_HeadShot_Venom";
    static constexpr float kBackdropAlpha = 0.9f;
    static constexpr float kEntrySeconds = 0.6f;
    static constexpr float kNormalButtonDelaySeconds = 2.0f;
    static constexpr float kNormalButtonGrowSeconds = 0.2f;

    /// One card picture per power, each named exactly after a SuperPower member (authored).
    std::vector<std::shared_ptr<const engine::Sprite>> superPowerUI;
    /// A pick costs a rewarded video (the show's first argument).
    bool isNeedShowVideo = false;

    static void Describe(engine::TypeBuilder<ChooseSuperPowerPanel>& t);

    /// Runs the components' creation, then sets the title and the decline caption.
    void Awake() override;
    /// In video mode, unlocks the cards once a rewarded video is available.
    void Update() override;

    /// The label in the language table of a power's member name; none for a name outside it.
    static std::optional<std::string> LabelOf(const std::string& memberName);
    /// The power whose member name is `memberName`; none for a name that is not a member.
    static std::optional<SuperPower> Parse(const std::string& memberName);
    /// The gold-mode offer of show `turn` (0-based): three powers in enumeration order starting
    /// at the (3 × turn)-th of the eight, wrapping round, joined by "_".
    static std::string GoldOffer(int turn);

    /// Fills the cards from "WillGiveSuperPower"; on a failure resets both keys and stores a
    /// random offer.
    void SetSuperPower();
    /// Stores a random offer of three different sprites of superPowerUI.
    void GetSuperPower();
    /// Takes the pick of the card whose picture is `image`, paid by the video `videoName` in
    /// video mode.
    void GetOnPower(const std::string& videoName, engine::Image* image);
    void Adaptive(float type);
    /// "No Thanks" out of sight and not taking taps.
    void HideButton();
    /// "No Thanks" pops in and takes taps once grown.
    void OpenButton();

    void OnPower1ButtonBtnEvent() { OnPowerButton(1); }
    void OnPower2ButtonBtnEvent() { OnPowerButton(2); }
    void OnPower3ButtonBtnEvent() { OnPowerButton(3); }
    void OnNormalButtonBtnEvent();

    /// Gold-mode shows so far (where the rotation stands).
    int goldTurn() const { return goldTurn_; }

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;

private:
    void OnPowerButton(int i);

    int goldTurn_ = 0;
};
