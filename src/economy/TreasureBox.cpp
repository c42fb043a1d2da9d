// TreasureBox: one box of the treasure grid; see TreasureBox.h.
#include "economy/TreasureBox.h"

#include <string>

#include "ads/VideoManager.h"
#include "economy/CoinTweenPanel.h"
#include "economy/TreasureBoxManager.h"
#include "economy/TreasureBoxPannel.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/text/Text.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinName.h"
#include "ui/CoinPannel.h"

// Runs one box of the treasure grid from its preview to its payout. Init sets the content,
// ShowReward displays it, and EndShowReward turns the box shut, moves it and starts its wobble; a
// tap then spends a key and opens it, and GetAward pays what is inside. The boxes work through a
// manager: its spiderSkinName is the skin on offer, and its openBoxNum goes up as a box opens and
// down as a coin or skin award is paid, so the box that finds it at 1 is the last and reports
// completion.
SILK_ENUM(Award, {{"Coin", 0}, {"SpiderSkin", 1}, {"NetSkin", 2}});
SILK_COMPONENT(TreasureBox);

namespace {
constexpr float kFlipSeconds = 0.1f;
constexpr float kMovePause = 0.4f;
constexpr float kMoveSeconds = 0.4f;
constexpr float kWobblePause = 1.0f;
constexpr float kWobbleSeconds = 0.5f;
constexpr float kWobbleDegrees = 10.0f;
constexpr float kOpenSeconds = 0.1f;
constexpr float kOpenFrom = 0.4f;
constexpr int kCoinFlightType = 6;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void TreasureBox::Describe(engine::TypeBuilder<TreasureBox>& t) {
    t.Field("award", &TreasureBox::award)
        .Field("skinIddOrCoinNum", &TreasureBox::skinIddOrCoinNum)
        .Field("coinIcon", &TreasureBox::coinIcon)
        .Field("boxObject", &TreasureBox::boxObject)
        .Field("awardObject", &TreasureBox::awardObject)
        .Field("spiderBg", &TreasureBox::spiderBg)
        .Field("icon", &TreasureBox::icon)
        .Field("coinNumText", &TreasureBox::coinNumText)
        .Field("coinTweenPanel", &TreasureBox::coinTweenPanel)
        .Field("getCoinEndPos", &TreasureBox::getCoinEndPos)
        .Field("videoButton", &TreasureBox::videoButton);
}

// Looked up at every call; null when the box object or its button is missing, which the callers
// check for.
engine::Button* TreasureBox::BoxButton() const {
    engine::SceneObject* box = boxObject.Get();
    return box ? box->GetComponent<engine::Button>() : nullptr;
}

void TreasureBox::Start() {
    // bound_ turns true once a button was found, so a box that had none can still be bound by a
    // later call.
    if (bound_) return;
    if (engine::Button* button = BoxButton()) {
        button->onClick.AddListener(*this, [this] { BoxButtonDown(); });
        bound_ = true;
    }
}

void TreasureBox::Update() {
    engine::SceneObject* glow = spiderBg.Get();
    // The rays are child 1, so with fewer than two children there is nothing to turn.
    if (!glow || !glow->activeInHierarchy() || glow->transform().childCount() < 2) return;
    engine::Transform* rays = glow->transform().GetChild(1);
    engine::Vector3 euler = rays->localEulerAngles();
    euler.z += kGlowTurnPerSecond * engine::Time::deltaTime();
    rays->SetLocalEulerAngles(euler);
}

void TreasureBox::PlaceIcon(const std::shared_ptr<const engine::Sprite>& sprite, engine::Vector2 at,
                            float scale) {
    engine::Image* image = icon.Get();
    if (!image) return;
    // A skin without its picture (icons not rendered yet) leaves the glow alone rather than
    // a blank square.
    image->gameObject().SetActive(sprite != nullptr);
    image->SetSprite(sprite);
    // The native size comes from the sprite, so this follows SetSprite; the scale below multiplies
    // that size.
    if (sprite) image->SetNativeSize();
    if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(at);
    }
    image->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

// Undoes what ShowReward put in for a skin: the glow goes, the coin picture returns at scale 1 and
// the amount shows again.
void TreasureBox::ShowCoinContent() {
    SetActive(spiderBg, false);
    PlaceIcon(coinIcon, kCoinIconAt, 1);
    if (engine::Text* text = coinNumText.Get()) {
        text->gameObject().SetActive(true);
        text->SetText(std::to_string(skinIddOrCoinNum));
    }
}

// Makes a used box ready again. OpenBox shrinks the box to 0 and tweens the award part's scale, so
// both return to 1 or a reused box would stay invisible. A skin's picture is not placed here;
// ShowReward and OpenBox do that.
void TreasureBox::Init(Award what, int coinNum, std::shared_ptr<const engine::Sprite> coinSprite) {
    transform().SetLocalRotation(engine::Quaternion::identity());
    award = what;
    skinIddOrCoinNum = coinNum;
    coinIcon = std::move(coinSprite);
    isOpen = false;
    if (award == Award::Coin) ShowCoinContent();
    KillWobble();
    if (engine::SceneObject* box = boxObject.Get()) {
        box->SetActive(true);
        box->transform().SetLocalScale(engine::Vector3::one());
    }
    if (engine::SceneObject* content = awardObject.Get()) {
        content->SetActive(false);
        content->transform().SetLocalScale(engine::Vector3::one());
    }
}

// Only a preview: award does not change, so a coin box that shows a skin here still holds its
// coins. The skin goes to the manager, where OpenBox and SkinAward read it. Normal_normal means no
// skin, and the content already placed stays.
void TreasureBox::ShowReward(SpiderSkinName skin) {
    // Stays off until the last step of EndShowReward, so a tap cannot open the box while it shows
    // its content or moves.
    if (engine::Button* button = BoxButton()) button->SetInteractable(false);
    SetActive(boxObject, false);
    SetActive(awardObject, true);
    if (skin == SpiderSkinName::Normal_normal) return;
    if (TreasureBoxManager* manager = treasureBoxManager.Get()) manager->spiderSkinName = skin;
    SetActive(spiderBg, true);
    PlaceIcon(SaveManager::KelInstance()->GetSpiderSkinSprite(engine::EnumName(skin)), kSkinIconAt,
              kSkinIconScale);
    if (engine::Text* text = coinNumText.Get()) text->gameObject().SetActive(false);
}

// With a RectTransform the run takes 1.8 seconds: two turns of 0.1, then a pause, a move, a pause
// and a move of 0.4 each. Without one the moves drop out, and the last step still runs after 0.6.
void TreasureBox::EndShowReward(engine::Vector2 newPos) {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Transform& self = transform();
    engine::Sequence flip = engine::Tweens::NewSequence(*this);
    flip.Append(engine::Tweens::LocalRotate(self, engine::Vector3(0, 90, 0), kFlipSeconds))
        .AppendCallback([this] {
            // At 90 degrees the box is edge-on, so the swap from the award to the closed box is
            // not seen.
            SetActive(boxObject, true);
            SetActive(awardObject, false);
            ShowCoinContent();
        })
        .Append(engine::Tweens::LocalRotate(self, engine::Vector3(0, 180, 0), kFlipSeconds))
        .AppendCallback([this] { transform().SetLocalRotation(engine::Quaternion::identity()); })
        .AppendInterval(kMovePause);
    if (rect) {
        flip.Append(engine::UITweens::AnchorPos(*rect, kShuffleMiddle, kMoveSeconds))
            .AppendInterval(kMovePause)
            .Append(engine::UITweens::AnchorPos(*rect, newPos, kMoveSeconds));
    }
    flip.AppendCallback([this] {
        if (engine::Button* button = BoxButton()) button->SetInteractable(true);
        TreasureBoxPannel* panel = TreasureBoxPannel::Panel();
        // Cleared only while the panel is showing: a sequence that ends after it was closed leaves
        // the flag alone.
        if (panel && panel->isShowIng) VideoManager::KelInstance()->isInGaming = false;
        StartWobble();
    });
}

// A pause of 1 second and a punch of 0.5 make a loop of 1.5. An earlier wobble is ended first,
// since _seq holds just one sequence and KillWobble could not reach a replaced one.
void TreasureBox::StartWobble() {
    KillWobble();
    _seq = engine::Tweens::NewSequence(*this);
    _seq.AppendInterval(kWobblePause)
        .Append(engine::Tweens::PunchRotation(transform(), engine::Vector3(0, 0, kWobbleDegrees),
                                              kWobbleSeconds, 10, 1))
        .SetLoops(-1)
        .SetAutoKill(false)
        .SetId("BoxTween" + gameObject().name());
}

void TreasureBox::KillWobble() {
    if (_seq.IsActive()) _seq.Kill(true);
    _seq = engine::Sequence();
}

void TreasureBox::BoxButtonDown() {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    SaveManager* keys = SaveManager::KelInstance();
    // The refusals come before the key is taken, so a tap on an open box costs nothing. OpenBox
    // sets isOpen at once, which also stops a second tap during the shrink.
    if (!manager || !manager->isCanOpenBox || isOpen || keys->keyNum() < 1) return;
    keys->SetKeyNum(keys->keyNum() - 1);
    GameManager::KelInstance()->ButtonTrigger(true);
    OpenBox();
}

void TreasureBox::OpenBox() {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    if (!manager) return;
    // The count does not include this box yet: were kBoxesPerShowing 3, the skin would go to the
    // box opened with 2 already counted. Once the saved flag is set, later boxes keep the award
    // they were given.
    if (!SaveKeys::isGetSkinInTreasure.Read() &&
        manager->openBoxNum() == TreasureBoxManager::kBoxesPerShowing - 1) {
        // Stored before the box shows the skin: the skin is this installation's one.
        SaveKeys::isGetSkinInTreasure.Write(true);
        PlaceIcon(SaveManager::KelInstance()->GetSpiderSkinSprite(
                      engine::EnumName(manager->spiderSkinName)),
                  kSkinIconAt, kSkinIconScale);
        if (engine::Text* text = coinNumText.Get()) text->gameObject().SetActive(false);
        award = Award::SpiderSkin;
    }
    isOpen = true;
    // Counted before the animation, so another box tapped during it already sees this one.
    manager->SetOpenBoxNum(manager->openBoxNum() + 1);
    KillWobble();
    transform().SetLocalRotation(engine::Quaternion::identity());
    engine::SceneObject* box = boxObject.Get();
    if (!box) {
        SetActive(awardObject, true);
        return;
    }
    if (engine::Button* button = BoxButton()) button->SetInteractable(false);
    // The award part appears only when the box is gone, then grows from 0.4 to full size; each
    // half takes 0.1 seconds.
    engine::Tweens::Scale(box->transform(), 0.0f, kOpenSeconds).OnComplete([this] {
        SetActive(boxObject, false);
        if (engine::SceneObject* content = awardObject.Get()) {
            content->SetActive(true);
            content->transform().SetLocalScale(engine::Vector3(kOpenFrom, kOpenFrom, kOpenFrom));
            engine::Tweens::Scale(content->transform(), 1.0f, kOpenSeconds)
                .SetEase(engine::Ease::OutBack);
        }
    });
}

// The action belongs to the end of the whole payout, so the coin and skin branches pass it on or
// run it only for the last box.
void TreasureBox::GetAward(const std::function<void()>& action) {
    switch (award) {
        case Award::Coin:
            CoinAward(action);
            break;
        case Award::SpiderSkin:
            SkinAward(action);
            break;
        default:
            break;
    }
}

void TreasureBox::CoinAward(const std::function<void()>& action) {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    if (!manager || !isOpen || manager->openBoxNum() <= 0) return;
    // Read before the count drops: with three boxes open it is 3, 2, then 1, and just the third
    // hands action on.
    const bool last = manager->openBoxNum() == 1;
    std::function<void()> done = last ? action : nullptr;
    // The box's own flight panel comes first, then the coin counter's; the target likewise falls
    // back to that panel's tarTran.
    CoinTweenPanel* flight = coinTweenPanel.Get();
    if (!flight) {
        CoinPannel* counter = CoinPannel::Panel();
        flight = counter ? counter->coinTweenPanel() : nullptr;
    }
    engine::Transform* target = getCoinEndPos.Get();
    if (!target && flight) target = flight->tarTran.Get();
    if (flight && target) {
        const engine::Vector3 from = icon ? icon->transform().position() : transform().position();
        // done is handed to the flight instead of being called here.
        flight->ShowCoins(from, target, skinIddOrCoinNum, kCoinFlightType, done);
    } else {
        // No coin counter to fly to: the coins are paid all the same.
        GameManager* game = GameManager::KelInstance();
        game->SetCoinNum(game->coinNum() + skinIddOrCoinNum);
        if (done) done();
    }
    manager->SetOpenBoxNum(manager->openBoxNum() - 1);
}

void TreasureBox::SkinAward(const std::function<void()>& action) {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    if (!manager) return;
    // Taken before the count drops, as in CoinAward. The action below runs after the drop, once
    // the skin is owned.
    const bool last = manager->openBoxNum() == 1;
    // The skin is owned (and its file written) before the showing moves on.
    SkinDataManager::KelInstance()->GetSpiderSkin(manager->spiderSkinName);
    manager->SetOpenBoxNum(manager->openBoxNum() - 1);
    if (last && action) action();
}
