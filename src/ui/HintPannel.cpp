// HintPannel: the tutorial hint; see HintPannel.h.
#include "ui/HintPannel.h"

#include <any>

#include "helpers/TransformExtend.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/HoleMaskPanel.h"

// Places a hand and a caption at a target and loops a hand gesture there until the panel hides.
// LShow resets what the last show left, positions the aim group through PlaceAim, arms the
// isCanHide timer and sets the caption, then calls Show, which picks the gesture. The tweens are
// found again by string id, so each new start can first kill its predecessor. ShowAimPoint and
// HintMask are separate steps for callers; LShow runs neither.
SILK_COMPONENT(HintPannel);

using engine::Vector2;
using engine::Vector3;

namespace {

// The level being played, without creating a level manager in a scene that has none.
int CurrentLevel() {
    engine::Scene* scene = engine::Scene::Current();
    LevelManager* levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    // 0 matches neither level test in Show, so without a level manager the caption alone picks the
    // gesture.
    return levels ? levels->levelNumber() : 0;
}

engine::Camera* GameCamera() {
    if (engine::Camera* cam = GameManager::KelInstance()->camera.Get()) return cam;
    return engine::Camera::main();
}

}  // namespace

void HintPannelComponents::Awake() {
    UIPanel::Awake();
    BindButtonEvent();
}

void HintPannel::Describe(engine::TypeBuilder<HintPannel>& t) {
    t.Field("holeMaskPanel", &HintPannel::holeMaskPanel);
}

int HintPannel::CaptionFontSize(const std::string& caption) {
    int characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "中文" is 6 bytes but 2 characters. A caption of 23 characters still gets size 55, one
    // of 24 gets 42.
    for (unsigned char c : caption) characters += (c & 0xC0) != 0x80;
    return characters > kLongCaption ? kLongCaptionFontSize : kCaptionFontSize;
}

void HintPannel::LShow() {
    UIPanel::LShow();
    engine::Image* aim = AimImg();
    if (aim) aim->gameObject().SetActive(true);
    engine::Text* caption = HintTextText();
    if (caption) caption->SetText("");
    // Cleared so that a show without a string as its second argument does not reuse the previous
    // caption, or the gesture that it picked.
    caption_.clear();
    if (engine::Image* hand = HandImg()) hand->gameObject().SetActive(false);
    // The ring stays off until ShowAimPoint turns it on. Its spin and its blink share one id, so a
    // single call by id reaches both.
    if (engine::Image* ring = AimPointImg()) ring->gameObject().SetActive(false);
    engine::TweenManager::Get().Complete(kAimPointTweenId);
    engine::TweenManager::Get().Kill(kAimPointTweenId);

    PlaceAim();

    // Only the latest show sets isCanHide: a hide and a new show within 3 s start the wait anew.
    isCanHide = false;
    const int generation = ++showGeneration_;
    DelayExtend::NewDelay(this, kCanHideSeconds, [this, generation] {
        // Shown at 0 s and again at 2 s, the first timer fires at 3 s holding generation 1 while
        // the counter is at 2, and does nothing; the second sets the flag at 5 s.
        if (generation == showGeneration_) isCanHide = true;
    });

    if (engine::Image* hand = HandImg()) hand->gameObject().SetActive(true);
    // Ends the pulse of an earlier show; otherwise two tweens would drive the caption's scale at
    // once.
    engine::TweenManager::Get().Kill(kCaptionTweenId);
    if (Args.size() > 1) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // match is exact: a caption passed as const char* is not taken and the caption stays
        // empty.
        if (const auto* text = std::any_cast<std::string>(&Args[1])) caption_ = *text;
    }
    if (caption) {
        // A caption with one language only (the gesture captions " " and "  ") shows as it is.
        if (caption_.find('_') != std::string::npos) {
            caption->SetText(LanguageManager::KelInstance()->GetString(caption_));
        } else {
            caption->SetText(caption_);
        }
        caption->transform().SetLocalScale(Vector3::one());
        engine::Tweens::Scale(caption->transform(), 1.1f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kCaptionTweenId);
    }

    GameManager::KelInstance()->playerIsCanAttack = true;
    // Must come last: Show measures the text already set on the caption and compares caption_ with
    // the gesture strings.
    Show();
}

// Leaves the aim group where it was when there are no arguments, the target is not a Vector3, or a
// world point has no camera or parent rect to be projected with.
void HintPannel::PlaceAim() {
    engine::Image* aim = AimImg();
    engine::RectTransform* aimRect = aim ? aim->rectTransform() : nullptr;
    if (!aimRect || Args.empty()) return;
    const auto* target = std::any_cast<Vector3>(&Args[0]);
    if (!target) {
        engine::Log::Warning("UI",
                             "HintPannel: the first argument is not a point; the hint "
                             "stays where it was");
        return;
    }
    const auto* space = Args.size() > 2 ? std::any_cast<std::string>(&Args[2]) : nullptr;
    // The overlay branch also needs a fourth argument to be present. With only three, the target
    // is projected as a world point even if the third is "UI".
    if (Args.size() > 3 && space && *space == "UI") {
        aimRect->SetAnchoredPosition({target->x, target->y});
        return;
    }
    engine::Camera* cam = GameCamera();
    engine::Transform* parent = transform().parent();
    auto* parentRect =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!cam || !parentRect) return;
    // The parent's size goes into the projection because the aim group's anchored position is
    // measured inside that parent.
    const engine::Rect area = parentRect->rect();
    aimRect->SetAnchoredPosition(
        VornFramework::TransformExtend::WorldToGUI(*target, *cam, {area.width, area.height}));
}

// Sizes the font by the text on screen, but picks the gesture by caption_, the argument as given.
// It runs once per show and again after each finished drag, so everything it changes has to be
// reset at the top.
void HintPannel::Show() {
    engine::Text* caption = HintTextText();
    if (caption) caption->SetFontSize(CaptionFontSize(caption->text()));
    const std::string& text = caption_;
    engine::TweenManager::Get().Kill(kHandTweenId);
    engine::Image* hand = HandImg();
    if (!hand) return;
    engine::Transform& handTransform = hand->transform();
    // After a drag the hand is still turned by 20 degrees and stands at x = 180; each gesture
    // starts again from the rest pose.
    handTransform.SetLocalEulerAngles(Vector3::zero());
    if (engine::RectTransform* rect = hand->rectTransform()) {
        rect->SetAnchoredPosition({kHandRestX, kHandRestY});
    }

    const int level = CurrentLevel();
    const int step = GameManager::KelInstance()->i();
    const Vector3 pressed{0, 0, kHandPressDegrees};
    // A press, held while the hand slides sideways, then the gesture again: press and drag.
    auto pressAndDrag = [this, &handTransform, pressed] {
        // The slide starts 0.8 s later, when the image may be gone, so the callback holds a Ref
        // and checks it instead of keeping a raw pointer.
        engine::Ref<engine::Image> handRef(HandImg());
        tweener = engine::Tweens::LocalRotate(handTransform, pressed, kHandPressSeconds)
                      .SetEase(engine::Ease::Linear)
                      .SetId(kHandTweenId)
                      .OnComplete([this, handRef] {
                          engine::Image* h = handRef.Get();
                          engine::RectTransform* r = h ? h->rectTransform() : nullptr;
                          if (!r) return;
                          tweener = engine::UITweens::AnchorPosX(*r, kHandDragX, kHandDragSeconds)
                                        .SetId(kHandTweenId)
                                        .OnComplete([this] {
                                            // This closes the loop: 0.8 s of press plus 0.5 s of
                                            // slide, then Show starts over. The isShowIng test
                                            // ends the cycle once the panel is no longer showing.
                                            if (isShowIng) Show();
                                        });
                      });
    };
    auto rock = [this, &handTransform, pressed] {
        tweener = engine::Tweens::LocalRotate(handTransform, pressed, kHandPressSeconds)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetId(kHandTweenId);
    };

    if (level == 1 && step == 0) {
        rock();
    } else if (level == 2 && step == 0) {
        pressAndDrag();
        // Returning here keeps a "  " caption from starting the same gesture a second time below.
        return;
    }
    // The match is on the exact string, two spaces here and one below. Other captions start no
    // gesture of their own.
    if (text == "  ") {
        pressAndDrag();
    } else if (text == " ") {
        rock();
    }
}

void HintPannel::ShowAimPoint() {
    engine::Image* ring = AimPointImg();
    if (!ring) return;
    ring->gameObject().SetActive(true);
    // Each relative turn of 360 degrees ends where it began, so the restart shows no jump.
    engine::Tweens::LocalRotate(ring->transform(), {0, 0, 360}, 8.0f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(kAimPointTweenId);
    // Full alpha is the fade's starting point: the ring goes from 1 to 0 in 0.5 s and back, one
    // blink per second.
    ring->SetColor(engine::Color(1, 0, 0, 1));
    engine::UITweens::Fade(*ring, 0.0f, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(kAimPointTweenId);
}

void HintPannel::HintMask() {
    HoleMaskPanel* mask = holeMaskPanel.Get();
    if (!mask) return;
    mask->HidePanel();
    // HidePanel only clears a flag, so deactivating the object is what removes the cover from the
    // screen.
    mask->gameObject().SetActive(false);
}

void HintPannel::LHide() {
    // Both parts of the press-and-drag chain carry the hand id, so whichever is running stops here
    // and cannot lead to another Show.
    tweener.Kill();
    engine::TweenManager::Get().Kill(kHandTweenId);
    GameManager::KelInstance()->playerIsCanAttack = true;
    UIPanel::LHide();
}
