// GameingPannel: the in-game screen; see GameingPannel.h.
#include "ui/GameingPannel.h"

#include <cmath>

#include "ads/VideoManager.h"
#include "economy/SignInManager.h"
#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "helpers/TransformExtend.h"
#include "managers/EventID.h"
#include "managers/EventManager.h"
#include "managers/GameConfig.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "managers/ObjectPoolName.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundName.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITweens.h"
#include "player/PlayerControl.h"
#include "props/PropBase.h"
#include "skins/SkinDataManager.h"
#include "ui/SettingPanel.h"

// Runs the in-game screen around three children, each looked up when needed, so a missing one only
// skips its own part. LShow brings the prompt back and starts its pulse; Update polls for the
// first press, which hides the prompt and ends the pulse. The pulse and the gauge each keep a
// tween handle that is killed before a new tween starts, so repeated calls don't stack.
SILK_COMPONENT(GameingPannel);

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kMilestoneShowY = -355.0f;
constexpr float kMilestoneRestY = -234.0f;
constexpr float kMilestonePopScale = 1.3f;
constexpr float kMilestonePopSeconds = 0.5f;
constexpr float kMilestoneFillSeconds = 0.6f;
constexpr float kMilestoneFillLead = 0.22f;
constexpr float kLevelHintSeconds = 0.4f;
constexpr float kPunchSeconds = 1.0f;
constexpr float kBackMoveSeconds = 0.5f;
constexpr float kBackScaleSeconds = 0.8f;
constexpr float kButtonSlideSeconds = 0.2f;
constexpr float kBarHideSeconds = 0.2f;
constexpr float kPromptPulseSeconds = 0.5f;
constexpr float kBadgePulseSeconds = 0.3f;
constexpr float kSkillRingSeconds = 0.5f;
constexpr float kSkillPopSeconds = 0.1f;
constexpr float kSkillPulseSeconds = 0.3f;
constexpr float kSkillRestScale = 0.7f;
constexpr float kHandRockSeconds = 0.5f;
constexpr int kTutorialSkillCharge = 10;
constexpr int kShopBadgeCoins = 2000;
constexpr float kExplosionSeconds = 2.0f;
const Vector2 kKeyHintBossPos{162.6f, -61.0f};
const Vector2 kKeyHintNormalPos{142.74f, -61.0f};
const Vector2 kBossHintPos{10.0f, 0.0f};
const Vector2 kParked{9999.0f, 9999.0f};

int Level() {
    return LevelManager::KelInstance()->levelNumber();
}

void SetShown(engine::Component* c, bool shown) {
    if (c && c->gameObject().activeSelf() != shown) c->gameObject().SetActive(shown);
}

bool Shown(const engine::Component* c) {
    return c && c->gameObject().activeSelf();
}

bool Registered(const char* panelName) {
    return UIManager::FindPanel(panelName) != nullptr;
}

// The level's heroine: the "Player" child of the running level root.
PlayerControl* Heroine() {
    LevelBehaviour* level = LevelManager::KelInstance()->currentLevel.Get();
    if (!level) return nullptr;
    engine::Transform* player = level->transform().Find("Player");
    return player ? player->gameObject().GetComponent<PlayerControl>() : nullptr;
}

}  // namespace

// --- child lookups ----------------------------------------------------------------------------

engine::Text* GameingPannelComponents::LevelText(int slot) {
    if (slot < 1 || slot > 5) return nullptr;
    return LazyChild(levelText_[slot - 1], "Milestone/MilestoneBG/Level" + std::to_string(slot));
}

engine::Image* GameingPannelComponents::LevelHintImg(int slot) {
    if (slot < 1 || slot > 5) return nullptr;
    const std::string level = "Level" + std::to_string(slot);
    return LazyChild(levelHintImg_[slot - 1],
                     "Milestone/MilestoneBG/" + level + "/" + level + "Hint");
}

void GameingPannelComponents::Awake() {
    UIPanel::Awake();
    auto button = [this](engine::Ref<engine::Button>& field, const char* path) {
        field = engine::Ref<engine::Button>(FindChildComponent<engine::Button>(path));
    };
    button(skillButtonBtn_, "SkillButton");
    button(spiderShopBTBtn_, "SpiderShopBT");
    button(netShopBTBtn_, "NetShopBT");
    button(signInPanelButtonBtn_, "SignInPanelButton");
    button(settingButtonBtn_, "SettingButton");
    button(chooseLevelButtonBtn_, "ChooseLevelButton");
    button(skipLevelButtonBtn_, "SkipLevelButton");
    button(chooseSuperPowerButtonBtn_, "ChooseSuperPowerButton");
    BindButtonEvent();
}

// --- the panel --------------------------------------------------------------------------------

void GameingPannel::Describe(engine::TypeBuilder<GameingPannel>& t) {
    t.Field("normalHint", &GameingPannel::normalHint)
        .Field("bossHint", &GameingPannel::bossHint)
        .Field("spiderSkinShopHidePos", &GameingPannel::spiderSkinShopHidePos)
        .Field("netSkinShopHidePos", &GameingPannel::netSkinShopHidePos)
        .Field("signInSkinShopHidePos", &GameingPannel::signInSkinShopHidePos)
        .Field("spiderSkinShopShowPos", &GameingPannel::spiderSkinShopShowPos)
        .Field("netSkinShopShowPos", &GameingPannel::netSkinShopShowPos)
        .Field("signInSkinShopShowPos", &GameingPannel::signInSkinShopShowPos)
        .Field("crossPromo", &GameingPannel::crossPromo)
        .Field("coinEndPos", &GameingPannel::coinEndPos);
}

float GameingPannel::MilestoneFill(int slot) {
    static constexpr float kFill[] = {0.13f, 0.35f, 0.56f, 0.78f, 1.0f};
    return slot >= 1 && slot <= 5 ? kFill[slot - 1] : 0.0f;
}

int GameingPannel::SlotOf(int level) {
    return ((level - 1) % 5 + 5) % 5 + 1;
}

std::optional<NetSkinName> GameingPannel::NextPassLevelNetSkin() {
    const NetSkinName next =
        SkinDataManager::KelInstance()->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
    if (next == NetSkinName::Normal_normal) return std::nullopt;
    return next;
}

bool GameingPannel::RandomSpiderSkinLeft() {
    return SkinDataManager::KelInstance()->GetOneNoHaveSpiderSkinName(1, GetMethod::Random) !=
           SpiderSkinName::Normal_normal;
}

// Gold mode is read where the ads read it until the gold manager owns the switch.
bool GameingPannel::IsGoldOpen() {
    return VideoManager::IsGoldOpen();
}

void GameingPannel::BindButtonEvent() {
    auto bind = [this](engine::Button* b, void (GameingPannel::*handler)()) {
        if (b) b->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(SkillButtonBtn(), &GameingPannel::SliderButtonEvent);
    bind(SpiderShopBTBtn(), &GameingPannel::SpiderShopButtonEvent);
    bind(NetShopBTBtn(), &GameingPannel::NetShopButtonEvent);
    bind(SettingButtonBtn(), &GameingPannel::SettingButtonEvent);
    bind(ChooseLevelButtonBtn(), &GameingPannel::OnChooseLevelButtonEvent);
    bind(SignInPanelButtonBtn(), &GameingPannel::SignInPanelButtonEvent);
    bind(SkipLevelButtonBtn(), &GameingPannel::SkipLevelButtonEvent);
    bind(ChooseSuperPowerButtonBtn(), &GameingPannel::OnChooseSuperPowerBtnEvent);
}

void GameingPannel::Start() {
    if (engine::Text* prompt = TapToStartText()) {
        SetShown(prompt, false);
        LanguageManager* texts = LanguageManager::KelInstance();
        prompt->SetText(texts->GetString(texts->tapToStart));
    }
    SetShown(HeadshotHintImg(), false);
    UpdateLevelText();
    levelHint.clear();
    for (int slot = 1; slot <= 5; ++slot) {
        levelHint.emplace_back(LevelHintImg(slot));
    }
}

void GameingPannel::LShow() {
    UIPanel::LShow();
    Adaptive(GameManager::KelInstance()->adaptiveType);
    StartGameShowMilestone();
    ShowMilestoneChange();
    const int level = Level();
    WebSkinRewardIcon(level);
    if (level % 5 == 1) UpdateLevelText();
}

void GameingPannel::WebSkinRewardIcon(int level) {
    engine::Image* icon = NetSkinHintImg();
    if (!icon) return;
    const std::optional<NetSkinName> next = NextPassLevelNetSkin();
    if (!next) {
        SetShown(icon, false);
        return;
    }
    std::optional<Vector2> at;
    if (level > 9 && (level % 10 == 1 || level % 10 == 2)) {
        at = Vector2(-76.8f, -61.0f);
    } else if (level <= 9 && level < GameConfig::KelInstance()->freeGiveNetSkinLevel) {
        at = Vector2(-2.2f, -61.0f);
    }
    if (!at) {
        SetShown(icon, false);
        return;
    }
    const auto sprite = SaveManager::KelInstance()->GetNetSkinSprite(engine::EnumName(*next));
    if (!sprite) {
        SetShown(icon, false);
        return;
    }
    icon->SetSprite(sprite);
    if (engine::RectTransform* rect = icon->rectTransform()) rect->SetAnchoredPosition(*at);
    SetShown(icon, true);
}

// --- the milestone bar ------------------------------------------------------------------------

void GameingPannel::UpdateLevelText() {
    const int level = Level();
    if (engine::Image* fifth = Level5HintImg()) {
        const bool boss = level > 5;
        if (const auto& sprite = boss ? bossHint : normalHint) fifth->SetSprite(sprite);
        fifth->SetNativeSize();
        if (engine::RectTransform* rect = fifth->rectTransform()) {
            rect->SetAnchoredPosition(boss ? kBossHintPos : Vector2());
        }
    }
    const int base = (level / 5 - (level % 5 == 0 ? 1 : 0)) * 5;
    // Three-digit slot numbers take a smaller font to stay inside their slots.
    const int fontSize = base + 1 > 99 ? 20 : 30;
    for (int slot = 1; slot <= 5; ++slot) {
        if (engine::Text* text = LevelText(slot)) text->SetFontSize(fontSize);
    }
    for (int slot = 1; slot <= 4; ++slot) {
        if (engine::Text* text = LevelText(slot)) text->SetText(std::to_string(base + slot));
    }
    if (engine::Text* fifth = Level5Text()) fifth->SetText("");
}

void GameingPannel::ChooseLevelUpdateLevel() {
    const int level = Level();
    if (engine::Image* fifth = Level5HintImg()) {
        const bool boss = level > 5;
        if (const auto& sprite = boss ? bossHint : normalHint) fifth->SetSprite(sprite);
        fifth->SetNativeSize();
        if (engine::RectTransform* rect = fifth->rectTransform()) {
            rect->SetAnchoredPosition(boss ? kBossHintPos : Vector2());
        }
    }
    const int base = (level - (level % 5 == 0 ? 1 : 0)) / 5 * 5;
    for (int slot = 1; slot <= 4; ++slot) {
        if (engine::Text* text = LevelText(slot)) text->SetText(std::to_string(base + slot));
    }
    if (engine::Text* fifth = Level5Text()) fifth->SetText("");
}

void GameingPannel::StartGameShowMilestone() {
    playerCanMove = false;
    HideSkinButton();
    SlideButton(SpiderShopBTBtn(), kSpiderShopPanel, spiderSkinShopHidePos, true);
    SlideButton(NetShopBTBtn(), kNetShopPanel, netSkinShopHidePos, true);
    SlideButton(SignInPanelButtonBtn(), kSignInPanel, signInSkinShopHidePos, true);
    for (int slot = 1; slot <= 5; ++slot) {
        if (engine::Image* marker = LevelHintImg(slot)) marker->SetEnabled(false);
    }
    const int level = Level();
    engine::Image* fifthBg = Level5BGImg();
    engine::Image* keyHint = GetKeyHintImg();
    if (level > 5 && fifthBg && !Shown(fifthBg)) {
        SetShown(fifthBg, true);
        SetShown(keyHint, true);
        if (keyHint) keyHint->rectTransform()->SetAnchoredPosition(kKeyHintBossPos);
    } else if (Shown(fifthBg) && level <= 5) {
        SetShown(fifthBg, false);
        if (keyHint) keyHint->rectTransform()->SetAnchoredPosition(kKeyHintNormalPos);
        UpdateLevelText();
    }
}

void GameingPannel::ShowMilestoneChange() {
    if (MilestoneChangeing) return;
    engine::RectTransform* bar = MilestoneRect();
    if (!bar) {
        // Without the bar nothing would ever end the entry: the start screen is ready at once.
        TapToStartShow();
        return;
    }
    MilestoneChangeing = true;
    const int slot = SlotOf(Level());
    const float fill = MilestoneFill(slot);

    engine::TweenManager::Get().KillTarget(bar->transform());
    SetShown(bar, true);
    bar->SetAnchoredPosition({0, kMilestoneShowY});
    engine::Image* fillImg = MilestoneFillImg();
    if (fillImg) {
        engine::TweenManager::Get().KillTarget(*fillImg);
        if (fillImg->fillAmount() == 1.0f) fillImg->SetFillAmount(0);
        fillImg->SetFillAmount(fill - kMilestoneFillLead);
    }
    bar->transform().SetLocalScale(Vector3::zero());
    const engine::Ref<engine::Image> fillRef(fillImg);
    engine::Tweens::Scale(bar->transform(), kMilestonePopScale, kMilestonePopSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, fill, fillRef] {
            TapToStartShow();
            engine::Image* f = fillRef.Get();
            if (!f) {
                ShowLevelHint();
                MilestoneBack();
                return;
            }
            engine::UITweens::FillAmount(*f, fill, kMilestoneFillSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] {
                    ShowLevelHint();
                    const int level = Level();
                    const int s = SlotOf(level);
                    engine::Image* icon = NetSkinHintImg();
                    engine::Image* punched = nullptr;
                    if (Shown(icon) && ((level >= 10 && s == 2) || level == 3)) {
                        punched = icon;
                    } else if (!Shown(icon) && s == 5 && level != 5) {
                        punched = Level5HintImg();
                    }
                    if (!punched) {
                        MilestoneBack();
                        return;
                    }
                    engine::Tweens::PunchScale(punched->transform(), Vector3::one(), kPunchSeconds,
                                               5, 0)
                        .OnComplete([this] { MilestoneBack(); });
                });
        });
}

void GameingPannel::ShowLevelHint() {
    const int level = Level();
    const int slot = SlotOf(level);
    if (engine::Image* marker = LevelHintImg(slot)) {
        marker->SetEnabled(true);
        marker->SetFillAmount(0);
        engine::UITweens::FillAmount(*marker, 1, kLevelHintSeconds);
    }
    engine::Image* fifthBg = Level5BGImg();
    if (slot == 5) {
        SetShown(fifthBg, false);
    } else if (!Shown(fifthBg) && level > 5) {
        SetShown(fifthBg, true);
    } else if (Shown(fifthBg) && level <= 5) {
        SetShown(fifthBg, false);
    }
}

void GameingPannel::MilestoneBack() {
    engine::RectTransform* bar = MilestoneRect();
    if (!bar) return;
    engine::UITweens::AnchorPos(*bar, {0, kMilestoneRestY}, kBackMoveSeconds)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::Scale(bar->transform(), 1.0f, kBackScaleSeconds).SetEase(engine::Ease::OutBack);
}

// --- the start screen -------------------------------------------------------------------------

void GameingPannel::TapToStartShow() {
    MilestoneChangeing = false;
    playerCanMove = true;

    engine::TweenManager::Get().Kill(kTapToStartAni);
    if (engine::Text* prompt = TapToStartText()) {
        SetShown(prompt, true);
        prompt->transform().SetLocalScale(Vector3::one());
        engine::Tweens::Scale(prompt->transform(), 1.1f, kPromptPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kTapToStartAni);
    }
    if (engine::Image* marker = HeadshotHintImg()) {
        marker->rectTransform()->SetAnchoredPosition(kParked);
        SetShown(marker, true);
    }

    SlideButton(SpiderShopBTBtn(), kSpiderShopPanel, spiderSkinShopShowPos, false);
    if (GameManager::KelInstance()->coinNum() >= kShopBadgeCoins && RandomSpiderSkinLeft()) {
        PulseBadge(ShopHintImg(), kShopSkinHintTween);
    } else {
        SetShown(ShopHintImg(), false);
    }
    SlideButton(NetShopBTBtn(), kNetShopPanel, netSkinShopShowPos, false);
    if (Level() > 2) {
        SlideButton(SignInPanelButtonBtn(), kSignInPanel, signInSkinShopShowPos, false);
        // The badge pulses while a sign-in day can be claimed (the calendar reads the date
        // again: the day may have changed since the last level).
        SignInManager* calendar = SignInManager::KelInstance();
        calendar->Init();
        if (Registered(kSignInPanel) && calendar->IsNewDay()) {
            PulseBadge(SignInHintImg(), kSignInHintTween);
        } else {
            engine::TweenManager::Get().Kill(kSignInHintTween);
            SetShown(SignInHintImg(), false);
        }
    }
    SetShown(AirWallImg(), false);
}

void GameingPannel::TapToStartHide() {
    SetCrossPromo(false);
    engine::TweenManager::Get().Kill(kTapToStartAni);
    SetShown(TapToStartText(), false);
    if (engine::RectTransform* bar = MilestoneRect()) {
        // The entry may still be settling: its moves would pull the bar back up.
        engine::TweenManager::Get().KillTarget(bar->transform());
        const engine::Ref<engine::RectTransform> barRef(bar);
        engine::Tweens::Scale(bar->transform(), 0.0f, kBarHideSeconds).OnComplete([barRef] {
            if (engine::RectTransform* b = barRef.Get()) b->gameObject().SetActive(false);
        });
    }
    SlideButton(SpiderShopBTBtn(), kSpiderShopPanel, spiderSkinShopHidePos, false);
    SlideButton(NetShopBTBtn(), kNetShopPanel, netSkinShopHidePos, false);
    SlideButton(SignInPanelButtonBtn(), kSignInPanel, signInSkinShopHidePos, false);
}

bool GameingPannel::startTipShowing() {
    return Shown(TapToStartText());
}

void GameingPannel::Adaptive(float type) {
    if (type != 1.0f) return;
    // A short, wide screen: the "hidden" side buttons stay in reach at a smaller size.
    spiderSkinShopHidePos = {-57.1f, 450.9f};
    netSkinShopHidePos = {-57.105f, 346.0f};
    // The sign-in button parks flush with the edge, whole on the screen, as the shop buttons do.
    signInSkinShopHidePos = {0.0f, 477.0f};
    for (engine::Button* b : {SpiderShopBTBtn(), NetShopBTBtn(), SignInPanelButtonBtn()}) {
        if (b) b->transform().SetLocalScale(Vector3::one() * 0.7f);
    }
}

void GameingPannel::SlideButton(engine::Button* button, const char* panelName, Vector2 to,
                                bool instant) {
    if (!button) return;
    // A button whose screen is not in the scene would open nothing.
    const bool present = Registered(panelName);
    SetShown(button, present);
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!present || !rect) return;
    engine::TweenManager::Get().KillTarget(*rect);
    if (instant) {
        rect->SetAnchoredPosition(to);
    } else {
        engine::UITweens::AnchorPos(*rect, to, kButtonSlideSeconds);
    }
}

void GameingPannel::PulseBadge(engine::Image* badge, const char* id) {
    if (!badge) return;
    engine::TweenManager::Get().Kill(id);
    SetShown(badge, true);
    badge->transform().SetLocalScale(Vector3::one());
    engine::Tweens::Scale(badge->transform(), 1.2f, kBadgePulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(id);
}

void GameingPannel::SetCrossPromo(bool shown) {
    if (engine::SceneObject* widget = crossPromo.Get()) widget->SetActive(shown);
}

// --- every frame ------------------------------------------------------------------------------

void GameingPannel::Update() {
    engine::Button* skill = SkillButtonBtn();
    if (Shown(skill) && !skill->interactable()) {
        engine::Image* ring = SkillCompleteImg();
        if (ring && ring->fillAmount() == 1.0f) {
            skill->SetInteractable(true);
            engine::TweenManager::Get().Kill(kSkillAni);
            const engine::Ref<engine::Button> ref(skill);
            engine::Tweens::Scale(skill->transform(), 1.0f, kSkillPopSeconds)
                .SetId(kSkillAni)
                .OnComplete([ref] {
                    engine::Button* b = ref.Get();
                    if (!b) return;
                    engine::Tweens::Scale(b->transform(), 1.1f, kSkillPulseSeconds)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetId(kSkillAni);
                });
            ring->SetColor(engine::Color::white());
            SetShown(SKillEffectRect(), true);
        } else {
            SetShown(SKillEffectRect(), false);
        }
    }

    if (HeadshotFollowTran.Get()) HeadshotFollowEnemy();

    // The test buttons follow gold mode; the two that open a screen also wait for it.
    const bool gold = IsGoldOpen();
    SetShown(ChooseLevelButtonBtn(), gold && Registered(kChooseLevelPanel));
    SetShown(SkipLevelButtonBtn(), gold);
    SetShown(ChooseSuperPowerButtonBtn(), gold && Registered(kChooseSuperPowerPanel));
}

// --- the skill button -------------------------------------------------------------------------

void GameingPannel::SliderButtonEvent() {
    GameManager* game = GameManager::KelInstance();
    if (game->GetGameOver()) return;
    if (!SaveKeys::FirstSkill.Read()) {
        SaveKeys::FirstSkill.Write(true);
        game->playerIsCanAttack = true;
    }
    if (UIPanel* hint = UIManager::FindPanel(kHintPannel); hint && hint->isShowIng) hint->Hide();
    if (engine::Image* ring = SkillCompleteImg()) ring->SetColor(engine::Color::white());
    engine::TweenManager::Get().Kill(kSkillAni);
    if (engine::Button* skill = SkillButtonBtn()) {
        skill->transform().SetLocalScale(Vector3::one() * kSkillRestScale);
        skill->SetInteractable(false);
    }
    EventManager::Broadcast(EventID::PlayerSkill);
    HideHand();
}

void GameingPannel::SkillRateAdd(float start, float end) {
    engine::TweenManager::Get().Complete(kSkillRateAddTween);
    engine::Image* ring = SkillCompleteImg();
    if (!ring) return;
    if (end == 0.0f) {
        ring->SetFillAmount(0);
        return;
    }
    ring->SetFillAmount(start);
    engine::UITweens::FillAmount(*ring, end, kSkillRingSeconds)
        .SetEase(engine::Ease::Linear)
        .SetId(kSkillRateAddTween);
}

void GameingPannel::ShowSKinButton() {
    const int level = Level();
    if (level == 1) return;
    GameManager* game = GameManager::KelInstance();
    if (level == 2 && !SaveKeys::FirstSkill.Read()) {
        // The first-skill tutorial shows the button with its charge full.
        game->SetSkillProgress(game->skillNeed);
        return;
    }
    engine::Button* skill = SkillButtonBtn();
    if (!skill) return;
    const float need = static_cast<float>(game->skillNeed);
    const float share = need > 0 ? static_cast<float>(game->skillProgress()) / need : 0.0f;
    if (engine::Image* ring = SkillCompleteImg()) ring->SetFillAmount(share);
    SetShown(skill, true);
    if (share >= 1.0f) {
        engine::Tweens::Scale(skill->transform(), 1.0f, kSkillPopSeconds);
    } else {
        skill->transform().SetLocalScale(Vector3::zero());
        engine::Tweens::Scale(skill->transform(), kSkillRestScale, kSkillPopSeconds);
    }
}

void GameingPannel::HideSkinButton() {
    SetShown(SkillButtonBtn(), false);
}

void GameingPannel::HintPlayerSkinReady() {
    if (SaveKeys::FirstSkill.Read()) return;
    if (engine::Button* skill = SkillButtonBtn()) {
        SetShown(skill, true);
        engine::Tweens::Scale(skill->transform(), 1.0f, kSkillPopSeconds);
    }
    if (engine::Image* hand = HandImg()) {
        engine::TweenManager::Get().KillTarget(hand->transform());
        engine::Tweens::LocalRotate(hand->transform(), {0, 0, 20}, kHandRockSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
        SetShown(hand, true);
    }
    GameManager::KelInstance()->SetSkillProgress(kTutorialSkillCharge);
}

void GameingPannel::HideHand() {
    engine::Image* hand = HandImg();
    if (!hand) return;
    engine::TweenManager::Get().KillTarget(hand->transform());
    hand->transform().SetLocalEulerAngles({});
    SetShown(hand, false);
}

// --- the headshot marker ----------------------------------------------------------------------

void GameingPannel::ShowHeadshotHint() {
    PlayerControl* heroine = Heroine();
    CombatPostion* first =
        heroine && !heroine->CombatList.empty() ? heroine->CombatList.front().Get() : nullptr;
    engine::TweenManager::Get().Kill(kTapToStartAni);
    if (!first) return;
    engine::SceneObject* target = nullptr;
    for (const engine::Ref<Enemy>& e : first->enemyList) {
        if (Enemy* enemy = e.Get()) {
            target = enemy->head.Get();
            break;
        }
    }
    if (!target) return;
    if (PropBase* prop = first->prop.Get(); prop && prop->hintAttack.Get()) {
        // The position's prop is the thing to shoot first.
        target = prop->hintAttack.Get();
    } else {
        // An enemy carrying explosives is: the last such in the list.
        for (const engine::Ref<Enemy>& e : first->enemyList) {
            Enemy* enemy = e.Get();
            if (enemy && enemy->explosion.Get() && enemy->head.Get()) target = enemy->head.Get();
        }
    }
    HeadshotFollowTran = engine::Ref<engine::SceneObject>(target);
    if (engine::Image* marker = HeadshotHintImg()) {
        SetShown(marker, true);
        HeadshotFollowEnemy();
        RestartHeadshotAnimation(*marker->rectTransform());
    }
}

void GameingPannel::HeadshotFollowEnemy() {
    engine::SceneObject* target = HeadshotFollowTran.Get();
    engine::Image* marker = HeadshotHintImg();
    engine::RectTransform* hud = panelRect.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!target || !marker || !hud || !camera) return;
    const Vector3 world = target->transform().position();
    // Behind the camera the screen point would mirror onto the screen: park the marker.
    if (camera->WorldToScreenPoint(world).z <= 0) {
        marker->rectTransform()->SetAnchoredPosition(kParked);
        return;
    }
    const engine::RectTransform::Rect r = hud->rect();
    marker->rectTransform()->SetAnchoredPosition(
        VornFramework::TransformExtend::WorldToGUI(world, *camera, {r.width, r.height}));
}

void GameingPannel::RestartHeadshotAnimation(engine::RectTransform& marker) {
    engine::TweenManager::Get().Kill(kTapToStartAni);
    engine::Transform& t = marker.transform();
    t.SetLocalScale(Vector3::one() * 0.9f);
    t.SetLocalEulerAngles({});
    if (auto* image = marker.gameObject().GetComponent<engine::Image>()) {
        image->SetColor(engine::Color(1, 0, 0, 1));
        engine::UITweens::Fade(*image, 0, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kTapToStartAni);
    }
    engine::Tweens::Scale(t, 1.1f, 1.0f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(kTapToStartAni);
    engine::Tweens::LocalRotate(t, {0, 0, 180}, 2.0f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetId(kTapToStartAni);
}

void GameingPannel::HideHeadshotHint() {
    HeadshotFollowTran = {};
    engine::Image* marker = HeadshotHintImg();
    if (Shown(marker)) SetShown(marker, false);
}

// --- buttons ----------------------------------------------------------------------------------

void GameingPannel::SpiderShopButtonEvent() {
    GameManager* game = GameManager::KelInstance();
    game->ButtonTrigger(false);
    game->PlayerAudio(SoundName::OpenShop);
    SetCrossPromo(false);
    if (UIPanel* shop = UIManager::FindPanel(kSpiderShopPanel)) {
        shop->Show()->OnPanelHide(CallBack<>(*this, [this] { SetCrossPromo(true); }));
    }
    SetShown(ShopHintImg(), false);
    engine::TweenManager::Get().Kill(kShopSkinHintTween);
}

void GameingPannel::NetShopButtonEvent() {
    GameManager* game = GameManager::KelInstance();
    game->PlayerAudio(SoundName::OpenShop);
    game->ButtonTrigger(false);
    SetCrossPromo(false);
    if (UIPanel* shop = UIManager::FindPanel(kNetShopPanel)) {
        shop->Show()->OnPanelHide(CallBack<>(*this, [this] { SetCrossPromo(true); }));
    }
}

void GameingPannel::SettingButtonEvent() {
    SetCrossPromo(false);
    GameManager::KelInstance()->ButtonTrigger(true);
    if (UIPanel* settings = UIManager::FindPanel("SettingPanel")) {
        settings->Show()->OnPanelHide(CallBack<>(*this, [this] {
            if (startTipShowing()) SetCrossPromo(true);
        }));
    }
}

void GameingPannel::SignInPanelButtonEvent() {
    engine::TweenManager::Get().Kill(kSignInHintTween);
    GameManager::KelInstance()->ButtonTrigger(true);
    SetShown(SignInHintImg(), false);
    SetCrossPromo(false);
    if (UIPanel* signIn = UIManager::FindPanel(kSignInPanel)) {
        signIn->Show()->OnPanelHide(CallBack<>(*this, [this] { SetCrossPromo(true); }));
    }
}

void GameingPannel::OnChooseLevelButtonEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    if (UIPanel* choose = UIManager::FindPanel(kChooseLevelPanel)) choose->Show();
}

void GameingPannel::OnChooseSuperPowerBtnEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    if (UIPanel* choose = UIManager::FindPanel(kChooseSuperPowerPanel)) {
        choose->Show({std::any(false)});
    }
}

void GameingPannel::SkipLevelButtonEvent() {
    GameManager* game = GameManager::KelInstance();
    if (game->GetGameOver()) return;
    if (PlayerControl* heroine = Heroine()) {
        for (const engine::Ref<CombatPostion>& p : heroine->CombatList) {
            CombatPostion* position = p.Get();
            if (!position) continue;
            // The list changes as enemies die: walk a copy.
            const std::vector<engine::Ref<Enemy>> enemies = position->enemyList;
            for (const engine::Ref<Enemy>& e : enemies) {
                Enemy* enemy = e.Get();
                if (!enemy || !enemy->living || !enemy->isShowGold) continue;
                const engine::RigidBody* body = enemy->myRigidbody.Get();
                const Vector3 at =
                    body ? body->transform().position() : enemy->transform().position();
                ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::ExplosionEffect, at,
                                                        kExplosionSeconds);
                enemy->Die();
            }
        }
    }
    game->SetGameOver(true, true);
}

// --- Pick-ups: keys and coin bags flown into the HUD. ---

#include <string>

#include "economy/CoinTween.h"
#include "economy/CoinTweenPanel.h"
#include "persistence/SaveManager.h"
#include "persistence/VibratorManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinPannel.h"

namespace {
constexpr float kPopSeconds = 0.5f;
constexpr float kFlySeconds = 1.0f;
constexpr float kGiveKeySwell = 1.8f;
const engine::Vector2 kGiveKeyRise{0, 170};
}  // namespace

engine::Transform* GameingPannel::KeySlot(int held) {
    engine::Image* slot = FindChildComponent<engine::Image>("Key/Key" + std::to_string(held + 1));
    return slot ? &slot->transform() : nullptr;
}

engine::TweenHandle GameingPannel::FlyTo(engine::Transform& picture, engine::Transform& target,
                                         float seconds) {
    const engine::Vector3 from = picture.position();
    engine::Ref<engine::Transform> pictureRef(&picture), targetRef(&target);
    return engine::Tweens::Float(picture, 0, 1, seconds, [from, pictureRef, targetRef](float t) {
        engine::Transform* p = pictureRef.Get();
        engine::Transform* to = targetRef.Get();
        if (p && to) CoinTween::PlaceAt(*p, engine::Vector3::Lerp(from, to->position(), t));
    });
}

void GameingPannel::KeyAdd() {
    VibratorManager::Trigger(1);
    SaveManager* save = SaveManager::KelInstance();
    save->SetKeyNum(save->keyNum() + 1);
}

void GameingPannel::GetKeyOrCoin(engine::Vector3 worldPos, keyOrCoin kind) {
    engine::Vector3 start = worldPos;
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 screen = cam->WorldToScreenPoint(worldPos);
        start = {screen.x, screen.y, 0};
    }
    engine::Transform* slot = nullptr;
    if (kind == keyOrCoin::Key) {
        const int held = SaveManager::KelInstance()->keyNum();
        if (held >= 3) return;
        slot = KeySlot(held);
    }
    CoinTweenPanel* flight = nullptr;
    if (CoinPannel* counter = static_cast<CoinPannel*>(UIManager::FindPanel("CoinPannel"))) {
        flight = counter->coinTweenPanel();
    }
    engine::Ref<CoinTweenPanel> flightRef(flight);
    // The coin bag's three coins, from the pick-up's point into the counter.
    auto payCoins = [flightRef, start] {
        CoinTweenPanel* f = flightRef.Get();
        if (!f) {
            GameManager* game = GameManager::KelInstance();
            game->SetCoinNum(game->coinNum() + kCoinBagCoins * kCoinBagCoinValue);
            return;
        }
        if (engine::RectTransform* marker = f->startTran.Get()) {
            CoinTween::PlaceAt(marker->transform(), start);
        }
        for (int i = 0; i < kCoinBagCoins; ++i) {
            f->ShowSingleCoin(start, f->tarTran.Get(), kCoinBagCoinValue, 1, 1);
        }
    };

    engine::Image* picture =
        FindChildComponent<engine::Image>(kind == keyOrCoin::Key ? "GetKey" : "GetCoin");
    if (!picture) {
        if (kind == keyOrCoin::Key) {
            KeyAdd();
        } else {
            payCoins();
        }
        return;
    }
    engine::Transform& pic = picture->transform();
    picture->gameObject().SetActive(true);
    CoinTween::PlaceAt(pic, start);
    pic.SetLocalScale(engine::Vector3::one());
    engine::Ref<engine::Transform> picRef(&pic), slotRef(slot);
    engine::Tweens::PunchScale(pic, engine::Vector3::one(), kPopSeconds, 10, 1)
        .OnComplete([this, kind, picRef, slotRef, payCoins] {
            VibratorManager::Trigger(1);
            engine::Transform* p = picRef.Get();
            if (kind == keyOrCoin::Coin) {
                if (p) p->gameObject().SetActive(false);
                payCoins();
                return;
            }
            engine::Transform* to = slotRef.Get();
            if (!p || !to) {
                if (p) p->gameObject().SetActive(false);
                KeyAdd();
                return;
            }
            FlyTo(*p, *to, kFlySeconds).OnComplete([this, picRef] {
                if (engine::Transform* q = picRef.Get()) q->gameObject().SetActive(false);
                KeyAdd();
            });
        });
}

void GameingPannel::GiveKey() {
    const int held = SaveManager::KelInstance()->keyNum();
    if (held >= 3) return;
    engine::Image* picture = FindChildComponent<engine::Image>("GetKey");
    engine::Transform* slot = KeySlot(held);
    if (!picture || !slot) {
        KeyAdd();
        return;
    }
    engine::Transform& pic = picture->transform();
    if (engine::Image* marker =
            FindChildComponent<engine::Image>("Milestone/MilestoneBG/GetKeyHint")) {
        CoinTween::PlaceAt(pic, marker->transform().position());
        marker->gameObject().SetActive(false);
    }
    picture->gameObject().SetActive(true);
    pic.SetLocalScale(engine::Vector3::one());
    engine::Ref<engine::Transform> picRef(&pic), slotRef(slot);
    if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
        engine::UITweens::AnchorPos(*rect, kGiveKeyRise, kFlySeconds);
    }
    engine::Tweens::Scale(pic, kGiveKeySwell, kFlySeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, picRef, slotRef] {
            engine::Transform* p = picRef.Get();
            engine::Transform* to = slotRef.Get();
            if (!p || !to) {
                KeyAdd();
                return;
            }
            engine::Tweens::Scale(*p, 1.0f, kFlySeconds);
            FlyTo(*p, *to, kFlySeconds).OnComplete([this, picRef] {
                if (engine::Transform* q = picRef.Get()) q->gameObject().SetActive(false);
                KeyAdd();
            });
        });
}
