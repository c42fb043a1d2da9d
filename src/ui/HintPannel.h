// HintPannel: the tutorial hint — a pointing hand and a caption placed over a point of the level
// (or of the overlay) that teaches the first moves: tap an enemy, hold to drag, shoot the bomb
// carrier first, set a prop off. While it shows, enemies hold still and combat positions wait;
// it has no button of its own and stays until a caller hides it (a shot, a grab, a cleared
// position, the tutorial step counter).
//
// Child paths: "Aim" (the group placed on the target point) with "Aim/Hand" (Image) and
// "Aim/AimPoint" (Image, the spinning red ring), and "HintText" (Text, the caption).
//
// Show arguments: 0 the target (Vector3: a world point, or an overlay position when argument 2
// is "UI"), 1 the caption in both languages ("English_中文", shown in the player's; " " and
// "  " pick a rocking hand and a press-and-drag hand without text), 2 "3D" or "UI", 3 a float
// the callers pass and the panel does not read.
//
// Showing lets the heroine fire (GameManager::playerIsCanAttack) and keeps it so when hidden:
// on the first two levels the hint, not the first tap, opens the fire gate.
//
// Depends on: UIPanel, HoleMaskPanel, GameManager, LevelManager, TransformExtend, engine Image,
// Text, Camera, tweens.
#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class HoleMaskPanel;

class HintPannelComponents : public UIPanel {
public:
    engine::Image* AimImg() { return LazyChild(aimImg_, "Aim"); }
    engine::Image* HandImg() { return LazyChild(handImg_, "Aim/Hand"); }
    engine::Image* AimPointImg() { return LazyChild(aimPointImg_, "Aim/AimPoint"); }
    engine::Text* HintTextText() { return LazyChild(hintTextText_, "HintText"); }

    void Awake() override;

private:
    engine::Ref<engine::Image> aimImg_;
    engine::Ref<engine::Image> handImg_;
    engine::Ref<engine::Image> aimPointImg_;
    engine::Ref<engine::Text> hintTextText_;
};

class HintPannel : public HintPannelComponents, public PanelStatics<HintPannel> {
public:
    static constexpr const char* kHandTweenId = "handAni";
    static constexpr const char* kAimPointTweenId = "AimPointTween";
    static constexpr const char* kCaptionTweenId = "HintTextAni";
    /// A caption longer than this many characters is set smaller.
    static constexpr int kLongCaption = 23;
    static constexpr int kLongCaptionFontSize = 42;
    static constexpr int kCaptionFontSize = 55;
    /// Where the hand rests on the aim group before each gesture.
    static constexpr float kHandRestX = 83.1f;
    static constexpr float kHandRestY = -46.7f;
    /// The drag gesture's end, in the aim group's units.
    static constexpr float kHandDragX = 180.0f;
    static constexpr float kHandPressDegrees = 20.0f;
    static constexpr float kHandPressSeconds = 0.8f;
    static constexpr float kHandDragSeconds = 0.5f;
    /// Seconds after showing before isCanHide is set.
    static constexpr float kCanHideSeconds = 3.0f;

    /// The hand's current gesture.
    engine::TweenHandle tweener;
    /// The tutorial's spotlight cover (authored, optional).
    engine::Ref<HoleMaskPanel> holeMaskPanel;
    /// True from 3 s after a show.
    bool isCanHide = false;

    static void Describe(engine::TypeBuilder<HintPannel>& t);

    /// The hand's gesture for the level, the tutorial step and the caption; restarts itself for
    /// the press-and-drag gestures. (It hides UIPanel::Show(args): show the panel through a
    /// UIPanel pointer or ShowPanel.)
    void Show();
    /// Shows the spinning, blinking red ring on the target.
    void ShowAimPoint();
    /// Takes the tutorial's spotlight cover away.
    void HintMask();

    /// Font size for a caption: smaller past kLongCaption characters (code points, not bytes).
    static int CaptionFontSize(const std::string& caption);

protected:
    void LShow() override;
    void LHide() override;

private:
    void PlaceAim();
    /// The caption argument as given (both languages).
    std::string caption_;
    int showGeneration_ = 0;
};
