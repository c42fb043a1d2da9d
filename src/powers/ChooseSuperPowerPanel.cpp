// ChooseSuperPowerPanel: the super-power choice screen; see ChooseSuperPowerPanel.h.
#include "powers/ChooseSuperPowerPanel.h"

#include <any>
#include <array>
#include <utility>

#include "ads/VideoManager.h"
#include "economy/GoldManager.h"
#include "helpers/KelRandom.h"
#include "managers/CallBack.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITweens.h"

// Shows three super powers as cards and turns a tap on one into the current power. Each show first
// writes an offer to the WillGiveSuperPower key, and SetSuperPower reads it back to choose
// pictures and labels, so the key has to be written before the cards are filled. A pick is worked
// out from the picture on the tapped card and not from the offer, which keeps the granted power
// equal to the one on view. Tweens started here share one id, so a new show or a hide can stop
// them together.
SILK_COMPONENT(ChooseSuperPowerPanel);

using engine::Vector3;

namespace {

constexpr const char* kTag = "ChooseSuperPowerPanel";
// The eight powers in enumeration order (Null is no offer).
constexpr int kPowers = 8;
// Where the title sits on a short (tablet-shaped) screen.
constexpr engine::Vector2 kShortScreenTitlePos{0, 348};

// Sets one scale on all three axes; a control that was not found is passed over.
void SetScale(engine::Component* c, float s) {
    if (c) c->transform().SetLocalScale(Vector3(s, s, s));
}

// An empty text gives one empty part, and a separator at the end gives an empty last part.
// "Ice_Fire" splits at index 3 into "Ice" and "Fire".
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(by, start);
        // On the last part `at` is npos, so the count is larger than what is left and substr stops
        // at the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The show's first argument as a boolean: a bool, or its text ("true" / "True").
bool NeedsVideo(const PanelArgs& args) {
    if (args.empty()) return false;
    const std::any& a = args[0];
    // The pointer form of any_cast gives null on another type instead of throwing, so the types
    // can be tried in turn. An argument of any other type leaves the text empty and counts as
    // false.
    if (const bool* b = std::any_cast<bool>(&a)) return *b;
    std::string text;
    if (const std::string* s = std::any_cast<std::string>(&a)) text = *s;
    if (const char* const* s = std::any_cast<const char*>(&a)) text = *s ? *s : "";
    return text == "true" || text == "True" || text == "TRUE";
}

}  // namespace

void ChooseSuperPowerPanel::Describe(engine::TypeBuilder<ChooseSuperPowerPanel>& t) {
    t.Field("superPowerUI", &ChooseSuperPowerPanel::superPowerUI)
        .Field("isNeedShowVideo", &ChooseSuperPowerPanel::isNeedShowVideo);
}

void ChooseSuperPowerPanel::Awake() {
    // Has to come first: the base finds the buttons and then calls BindButtonEvent, which lands in
    // this class's override.
    ChooseSuperPowerPanelComponents::Awake();
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = NormalTextText()) t->SetText(texts->GetString(texts->NoThanks));
    if (engine::Text* t = TitleTextText()) {
        t->SetText(texts->GetString(texts->superPowerPanelTitle));
    }
}

void ChooseSuperPowerPanel::BindButtonEvent() {
    for (int i = 1; i <= kCards; ++i) {
        if (engine::Button* b = PowerBtn(i)) {
            // The card number is captured by value, so each listener keeps its own i after the
            // loop has moved on.
            b->onClick.AddListener(*this, [this, i] { OnPowerButton(i); });
        }
    }
    if (engine::Button* b = NormalButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnNormalButtonBtnEvent(); });
    }
}

// The table holds pointers to the language fields, so only the matching label is copied. "Null"
// has no row and gives none, as does an unknown name.
std::optional<std::string> ChooseSuperPowerPanel::LabelOf(const std::string& memberName) {
    const LanguageManager* texts = LanguageManager::KelInstance();
    const std::array<std::pair<const char*, const std::string*>, kPowers> labels{{
        {"Venom", &texts->Venom},
        {"ElasticWeb", &texts->ElasticWeb},
        {"HeadShot", &texts->HeadShot},
        {"Parachute", &texts->Parachute},
        {"Ice", &texts->Ice},
        {"Fire", &texts->Fire},
        {"Explosion", &texts->Explosion},
        {"BlackHole", &texts->BlackHole},
    }};
    for (const auto& [name, label] : labels) {
        if (memberName == name) return *label;
    }
    return std::nullopt;
}

std::optional<SuperPower> ChooseSuperPowerPanel::Parse(const std::string& memberName) {
    // The bound is inclusive because Null takes value 0: the loop tries 0 to 8, and "Null" parses
    // to a power as well.
    for (int v = 0; v <= kPowers; ++v) {
        const auto power = static_cast<SuperPower>(v);
        if (engine::EnumName(power) == memberName) return power;
    }
    return std::nullopt;
}

std::string ChooseSuperPowerPanel::GoldOffer(int turn) {
    std::string offer;
    for (int k = 0; k < kCards; ++k) {
        // The remainder wraps the index within 0..7 and the added 1 skips Null. Turn 2 gives (6,
        // 7, 8) % 8 + 1 = 7, 8, 1: Explosion_BlackHole_Venom.
        const int value = (turn * kCards + k) % kPowers + 1;
        if (k > 0) offer += "_";
        offer += engine::EnumName(static_cast<SuperPower>(value));
    }
    return offer;
}

void ChooseSuperPowerPanel::LShow() {
    // Testers in gold mode walk through all eight powers; players always get the same three.
    if (GoldManager::KelInstance()->IsGoldOpen()) {
        SaveKeys::WillGiveSuperPower.Write(GoldOffer(goldTurn_));
        // Wrapping at eight keeps the rotation unbroken: turn 7 ends on value 8, and turn 0 starts
        // again at 1.
        goldTurn_ = (goldTurn_ + 1) % kPowers;
    } else {
        SaveKeys::WillGiveSuperPower.Write(kOffer);
    }
    SetSuperPower();
    // Set before the card loop below, which uses it for both the tap lock and the video badge.
    isNeedShowVideo = NeedsVideo(Args);
    Adaptive(GameManager::KelInstance()->adaptiveType);
    UIPanel::LShow();

    auto& tweens = engine::TweenManager::Get();
    // Tweens left from an earlier show would go on driving the same controls, so they end before
    // the start values are set.
    tweens.Kill(kTweenId);
    if (engine::Image* bg = BGImg()) {
        bg->SetColor(engine::Color(0, 0, 0, 0));
        engine::UITweens::Fade(*bg, kBackdropAlpha, kEntrySeconds).SetId(kTweenId);
    }

    engine::Image* title = TitleBGImg();
    SetScale(title, 0);
    for (int i = 1; i <= kCards; ++i) {
        SetScale(PowerBtn(i), 0);
        // In video mode the cards start locked, and Update unlocks them; otherwise they take taps
        // while still growing.
        if (engine::Button* card = PowerBtn(i)) card->SetInteractable(!isNeedShowVideo);
        if (engine::Image* badge = VideoImg(i)) badge->SetEnabled(isNeedShowVideo);
    }
    if (title) engine::Tweens::Scale(title->transform(), 1.0f, kEntrySeconds).SetId(kTweenId);
    for (int i = 1; i <= kCards; ++i) {
        if (engine::Button* card = PowerBtn(i)) {
            engine::Tweens::Scale(card->transform(), 1.0f, kEntrySeconds)
                .SetEase(engine::Ease::OutBack)
                .SetId(kTweenId);
        }
    }

    HideButton();
    // The wait is far longer than the 0.2 s shrink started by HideButton, and OpenButton checks
    // for itself whether the panel is still showing.
    DelayExtend::Delay(this, kNormalButtonDelaySeconds, [this] { OpenButton(); });
}

void ChooseSuperPowerPanel::LHide() {
    engine::TweenManager::Get().Kill(kTweenId);
    UIPanel::LHide();
}

void ChooseSuperPowerPanel::Update() {
    // Without video mode the cards are already unlocked, so the loop below changes nothing.
    if (!isShowIng || !VideoManager::KelInstance()->isHaveRewardedAds) return;
    for (int i = 1; i <= kCards; ++i) {
        engine::Button* card = PowerBtn(i);
        if (card && !card->interactable()) card->SetInteractable(true);
    }
}

// Matches the sprites against the offered names, then fills all three cards or none.
void ChooseSuperPowerPanel::SetSuperPower() {
    const std::vector<std::string> offered = Split(SaveKeys::WillGiveSuperPower.Read(), '_');
    std::vector<std::shared_ptr<const engine::Sprite>> cards;
    // The outer loop runs over the sprites, which is why the cards take the sprites' order. With
    // sprites Venom, ElasticWeb, HeadShot and the offer "ElasticWeb_HeadShot_Venom", card 1 shows
    // Venom.
    for (const std::shared_ptr<const engine::Sprite>& sprite : superPowerUI) {
        if (!sprite) continue;
        for (const std::string& name : offered) {
            if (sprite->name == name) {
                cards.push_back(sprite);
                // One match is enough: a name repeated in the offer does not add the same sprite
                // twice.
                break;
            }
        }
    }

    // Every card's label is looked up before any card changes: a failure leaves them as they
    // were.
    std::vector<std::string> labels;
    // Matches beyond the third are ignored, and a missing label ends the loop with too few labels,
    // which leads to the failure branch.
    for (size_t i = 0; i < cards.size() && i < static_cast<size_t>(kCards); ++i) {
        const std::optional<std::string> label = LabelOf(cards[i]->name);
        if (!label) break;
        labels.push_back(*label);
    }
    // Three labels also prove that `cards` has at least three entries, so the indexing below stays
    // in range.
    if (labels.size() == static_cast<size_t>(kCards)) {
        const LanguageManager* texts = LanguageManager::KelInstance();
        for (int i = 1; i <= kCards; ++i) {
            const size_t at = static_cast<size_t>(i - 1);
            if (engine::Image* picture = ChooseImg(i)) {
                picture->SetSprite(cards[at]);
                picture->SetNativeSize();
            }
            if (engine::Text* name = PowerNameText(i)) name->SetText(texts->GetString(labels[at]));
        }
        return;
    }

    // The message quotes the stored offer, so it is built before the key is cleared.
    engine::Log::Warning(kTag, "the cards of \"" + SaveKeys::WillGiveSuperPower.Read() +
                                   "\" cannot be filled from " +
                                   std::to_string(superPowerUI.size()) +
                                   " sprites; a random offer is stored");
    SaveKeys::LastChooseSuperPower.Write("");
    SaveKeys::WillGiveSuperPower.Write("");
    GetSuperPower();
}

// Draws without putting back: with eight sprites the three draws choose among 8, 7 and 6. Null
// entries are dropped first, and with fewer than three left the key is not written.
void ChooseSuperPowerPanel::GetSuperPower() {
    std::vector<std::shared_ptr<const engine::Sprite>> left;
    for (const auto& sprite : superPowerUI) {
        if (sprite) left.push_back(sprite);
    }
    if (left.size() < static_cast<size_t>(kCards)) {
        engine::Log::Warning(kTag, "fewer than three card sprites: no random offer");
        return;
    }
    std::string offer;
    for (int k = 0; k < kCards; ++k) {
        const int at = KelRandom::Range(0, static_cast<int>(left.size()));
        if (k > 0) offer += "_";
        offer += left[static_cast<size_t>(at)]->name;
        // Removing the drawn entry keeps it from being drawn again; `left` is a local copy, so
        // superPowerUI stays whole.
        left.erase(left.begin() + at);
    }
    SaveKeys::WillGiveSuperPower.Write(offer);
}

void ChooseSuperPowerPanel::OnPowerButton(int i) {
    GameManager::KelInstance()->ButtonTrigger(true);
    const engine::Text* name = PowerNameText(i);
    // The placement name uses the text shown on the card, while the power comes from the picture.
    // A missing text leaves just the prefix.
    GetOnPower(kPlacementPrefix + (name ? name->text() : std::string()), ChooseImg(i));
}

void ChooseSuperPowerPanel::GetOnPower(const std::string& videoName, engine::Image* image) {
    // A missing picture or sprite gives an empty name, which Parse rejects: no power is set, but
    // the screen still closes.
    const std::string member = image && image->sprite() ? image->sprite()->name : std::string();
    const std::optional<SuperPower> power = Parse(member);
    if (!power) engine::Log::Warning(kTag, "card picture \"" + member + "\" names no power");
    if (isNeedShowVideo) {
        // The power arrives with the reward, possibly after the screen is gone.
        VideoManager::KelInstance()->PlayRewardedAds(
            videoName, CallBack<>(*GameManager::KelInstance(), [power] {
                if (power) GameManager::KelInstance()->SetSuperPower(*power);
            }));
    } else if (power) {
        GameManager::KelInstance()->SetSuperPower(*power);
    }
    SaveKeys::LastChooseSuperPower.Write(member);
    HidePanel();
}

void ChooseSuperPowerPanel::OnNormalButtonBtnEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    SaveKeys::LastChooseSuperPower.Write("");
    HidePanel();
}

void ChooseSuperPowerPanel::Adaptive(float type) {
    // Only the value 1 moves the title; every other type keeps the authored position.
    if (type != 1) return;
    if (engine::Image* title = TitleBGImg()) {
        if (auto* rect = title->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(kShortScreenTitlePos);
        }
    }
}

void ChooseSuperPowerPanel::HideButton() {
    engine::Button* button = NormalButtonBtn();
    if (!button) return;
    // Locked before the shrink starts, so a tap during those 0.2 s does nothing.
    button->SetInteractable(false);
    engine::Tweens::Scale(button->transform(), 0.0f, kNormalButtonGrowSeconds).SetId(kTweenId);
}

void ChooseSuperPowerPanel::OpenButton() {
    engine::Button* button = NormalButtonBtn();
    // This runs from a delay, so the panel may have been closed in the meantime.
    if (!button || !isShowIng) return;
    // Ends a shrink still running on the button, which would pull against the growth started
    // below.
    engine::TweenManager::Get().KillTarget(button->transform());
    SetScale(button, 0);
    button->SetInteractable(false);
    // The completion holds a Ref and not the raw pointer, as the button may be gone by the time
    // the tween ends.
    engine::Ref<engine::Button> held(button);
    engine::Tweens::Scale(button->transform(), 1.0f, kNormalButtonGrowSeconds)
        .SetId(kTweenId)
        .OnComplete([held] {
            if (engine::Button* b = held.Get()) b->SetInteractable(true);
        });
}
