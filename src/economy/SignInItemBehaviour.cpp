// SignInItemBehaviour: one day of the sign-in calendar; see SignInItemBehaviour.h.
#include "economy/SignInItemBehaviour.h"

#include <optional>

#include "economy/CoinTweenPanel.h"
#include "economy/SignInManager.h"
#include "managers/EventID.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "skins/NetSkinName.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinName.h"
#include "ui/CoinPannel.h"
#include "ui/UIManager.h"

// Draws one calendar day from its week entry and state, and pays that day's reward on a claim.
// Init has to come first, since it stores the entry and the day and settles _award, which Coins
// and GetAward then read. SignIn wraps GetAward with the change of markers; GetAward branches on
// the reward kind and sends coins either through the counter's flight or straight to the game
// manager. The authored reward kind and coin pictures are captured once, so the same item can be
// drawn again for another week.
SILK_COMPONENT(SignInItemBehaviour);
// These names and numbers mirror the enum in the header, so a change to one needs the same change
// here.
SILK_ENUM(SignInItemState, {{"HaveReceive", 0}, {"Lost", 1}, {"WillReceive", 2}, {"NoReceive", 3}});

namespace {

constexpr const char* kTag = "SignInItemBehaviour";
// The coin flight of the sign-in rewards.
constexpr int kCoinFlightType = 6;

// Turns a member name into its enum value through the type registry. The result is empty when the
// enum is not registered or has no such member, so callers test it before giving a skin.
template <class E>
std::optional<E> MemberNamed(const std::string& name) {
    const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(E));
    if (!info) return std::nullopt;
    const std::optional<int> value = info->ValueOf(name);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

// An authored field wins over the child of that name. When neither exists the field stays empty,
// which is why the code below tests each reference before use.
template <class T>
void FindIfEmpty(const engine::Transform& root, engine::Ref<T>& field, const char* child) {
    if (field.Get()) return;
    if (engine::Transform* t = root.Find(child))
        field = engine::Ref<T>(t->gameObject().template GetComponent<T>());
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// Shows `sprite` in the picture's authored box (the skin icons are square, as the coin
// stacks' boxes are drawn to fit).
void ShowPicture(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
    // A null sprite leaves the picture as it was instead of blanking it.
    if (image && sprite) image->SetSprite(std::move(sprite));
}

std::shared_ptr<const engine::Sprite> Gift(bool gray) {
    return engine::Resources::Load<engine::Sprite>(gray ? "UI/SignIn/GiftGray" : "UI/SignIn/Gift");
}

}  // namespace

void SignInItemBehaviour::Describe(engine::TypeBuilder<SignInItemBehaviour>& t) {
    t.Field("sta", &SignInItemBehaviour::sta)
        .Field("_award", &SignInItemBehaviour::_award)
        .Field("signInItemBG", &SignInItemBehaviour::signInItemBG)
        .Field("signInItemBGGray", &SignInItemBehaviour::signInItemBGGray)
        .Field("signInItemLight", &SignInItemBehaviour::signInItemLight)
        .Field("signInItemLightWhite", &SignInItemBehaviour::signInItemLightWhite)
        .Field("dayNum", &SignInItemBehaviour::dayNum)
        .Field("award", &SignInItemBehaviour::award)
        .Field("awardNum", &SignInItemBehaviour::awardNum)
        .Field("awardGray", &SignInItemBehaviour::awardGray)
        .Field("now", &SignInItemBehaviour::now)
        .Field("isGet", &SignInItemBehaviour::isGet);
}

void SignInItemBehaviour::Awake() {
    FindChildren();
}

void SignInItemBehaviour::FindChildren() {
    // Awake and Init both call this, and whichever comes first does the work. A second run after
    // Init could take an already changed _award and a skin's icon for the authored values.
    if (found_) return;
    found_ = true;
    const engine::Transform& root = transform();
    FindIfEmpty(root, signInItemBG, "BG");
    FindIfEmpty(root, signInItemBGGray, "BGGray");
    FindIfEmpty(root, signInItemLight, "Light");
    FindIfEmpty(root, signInItemLightWhite, "LightWhite");
    FindIfEmpty(root, dayNum, "DayNum");
    FindIfEmpty(root, award, "Award");
    FindIfEmpty(root, awardNum, "AwardNum");
    FindIfEmpty(root, awardGray, "AwardGray");
    FindIfEmpty(root, now, "Now");
    if (!isGet.Get()) {
        if (engine::Transform* t = root.Find("IsGet"))
            isGet = engine::Ref<engine::SceneObject>(&t->gameObject());
    }
    // Init overwrites _award and the pictures, so the originals are kept here for later redraws.
    authoredAward_ = _award;
    if (engine::Image* picture = award.Get()) coinSprite_ = picture->sprite();
    if (engine::Image* picture = awardGray.Get()) coinGraySprite_ = picture->sprite();
}

void SignInItemBehaviour::Update() {
    if (engine::Image* light = signInItemLight.Get()) {
        // Scaled by the frame time so the speed does not depend on the frame rate: a frame of 0.02
        // s turns the light by 30 * 0.02 = 0.6 degrees.
        light->transform().Rotate(
            engine::Vector3(0, 0, -kLightTurnSpeed * engine::Time::deltaTime()));
    }
}

int SignInItemBehaviour::Coins() const {
    // Follows _award as Init left it, so a skin day turned into a coin day by its entry returns an
    // amount. The claim's multiple is not included; GetAward applies it.
    return _award == Award::Coin ? SignInManager::CoinsOfDay(day_) : 0;
}

void SignInItemBehaviour::Init(const std::string& entry, int day, SignInItemState state) {
    // Everything below needs the fields and the authored values, even if Awake has not run yet.
    FindChildren();
    sta = state;
    entry_ = entry;
    day_ = day;
    gameObject().SetActive(true);
    // The markers first go back to the plain look, because an earlier draw may have left the grey
    // look or the tick on. The switch then changes just what the state needs.
    SetShown(now.Get(), false);
    SetShown(signInItemBG.Get(), true);
    SetShown(signInItemLight.Get(), true);
    SetShown(signInItemBGGray.Get(), false);
    SetShown(signInItemLightWhite.Get(), false);
    if (engine::SceneObject* tick = isGet.Get()) tick->SetActive(false);
    SetShown(award.Get(), true);
    SetShown(awardGray.Get(), false);
    switch (state) {
        case SignInItemState::WillReceive:
            SetShown(now.Get(), true);
            break;
        case SignInItemState::Lost:
            SetShown(signInItemBG.Get(), false);
            SetShown(signInItemLight.Get(), false);
            SetShown(signInItemBGGray.Get(), true);
            SetShown(signInItemLightWhite.Get(), true);
            SetShown(award.Get(), false);
            SetShown(awardGray.Get(), true);
            break;
        case SignInItemState::HaveReceive:
            if (engine::SceneObject* tick = isGet.Get()) tick->SetActive(true);
            break;
        // The plain look set above already fits this state.
        case SignInItemState::NoReceive:
            break;
    }
    if (engine::Text* label = dayNum.Get()) label->SetText("天数 " + std::to_string(day));

    // A week's "Coin" entry makes a skin day a coin day; a later week's skin comes back.
    _award = entry == SignInManager::kCoin ? Award::Coin : authoredAward_;
    SaveManager* saves = SaveManager::KelInstance();
    switch (_award) {
        case Award::NetSkin:
        case Award::SpiderSkin: {
            // A skin has no amount to show; the coin case turns this label on again.
            SetShown(awardNum.Get(), false);
            const bool net = _award == Award::NetSkin;
            auto icon = net ? saves->GetNetSkinSprite(entry) : saves->GetSpiderSkinSprite(entry);
            // A skin without its icon shows the gift.
            ShowPicture(award.Get(), icon ? icon : Gift(false));
            ShowPicture(awardGray.Get(), icon ? icon : Gift(true));
            break;
        }
        case Award::Coin:
            // A skin week may have put an icon here, so the authored coin pictures are restored.
            ShowPicture(award.Get(), coinSprite_);
            ShowPicture(awardGray.Get(), coinGraySprite_);
            SetShown(awardNum.Get(), true);
            // Coins() reads _award and day_, so both must be set before this point.
            if (engine::Text* amount = awardNum.Get()) amount->SetText(std::to_string(Coins()));
            break;
    }
}

// Pays on each call whatever sta holds, so the caller decides whether the day may be claimed. For
// a skin, or for coins paid without a flight, onDone runs inside GetAward, before the tick is on
// and sta is HaveReceive; the callback must not rely on either.
void SignInItemBehaviour::SignIn(int awardMultiple, std::function<void()> onDone) {
    SetShown(now.Get(), false);
    GetAward(awardMultiple, std::move(onDone));
    if (engine::SceneObject* tick = isGet.Get()) tick->SetActive(true);
    sta = SignInItemState::HaveReceive;
}

// Skins only distinguish a multiple of 1 from the rest, so 2 and 3 give the same whole skin, while
// coins are really multiplied.
void SignInItemBehaviour::GetAward(int awardMultiple, std::function<void()> onDone) {
    SkinDataManager* skins = SkinDataManager::KelInstance();
    switch (_award) {
        case Award::NetSkin: {
            // The item keeps its entry's name, so a skin without an icon is still known.
            const std::optional<NetSkinName> skin = MemberNamed<NetSkinName>(entry_);
            // An unknown name gives nothing but still reaches onDone below, so a caller waiting
            // for the claim to finish is not left hanging.
            if (!skin) {
                engine::Log::Error(kTag, "no web skin named '" + entry_ + "': nothing given");
            } else {
                if (awardMultiple == 1) {
                    skins->SetOneNetSkinToGetHalf(*skin);
                } else {
                    skins->GetNetSkin(*skin);
                    // The web is put on by setting the saved name directly, unlike the heroine
                    // skin, whose change is broadcast as an event.
                    SaveManager::KelInstance()->netSkinName = *skin;
                }
            }
            // Calling an empty std::function throws, hence the test.
            if (onDone) onDone();
            return;
        }
        case Award::SpiderSkin: {
            const std::optional<SpiderSkinName> skin = MemberNamed<SpiderSkinName>(entry_);
            if (!skin) {
                engine::Log::Error(kTag, "no heroine skin named '" + entry_ + "': nothing given");
            } else if (awardMultiple == 1) {
                skins->SetOneSpiderSkinToGetHalf(*skin);
            } else {
                skins->GetSpiderSkin(*skin);
                EventManager::Broadcast<SpiderSkinName>(EventID::ChangeSkin, *skin);
            }
            if (onDone) onDone();
            return;
        }
        case Award::Coin:
            break;
    }
    // For example, a day worth 100 coins claimed with a multiple of 3 pays 300.
    const int coins = SignInManager::CoinsOfDay(day_) * awardMultiple;
    // Looked up by name: a scene without the counter pays at once instead of failing.
    auto* counter = dynamic_cast<CoinPannel*>(UIManager::FindPanel("CoinPannel"));
    // The cast gives null both for a missing panel and for one of another type. A null counter,
    // flight or target leads to the direct payment at the end.
    CoinTweenPanel* flight = counter ? counter->coinTweenPanel() : nullptr;
    engine::Transform* target = flight ? flight->tarTran.Get() : nullptr;
    if (flight && target) {
        engine::Image* from = award.Get();
        // The coins leave from the reward picture, or from the item itself when it has none.
        const engine::Vector3 start = from ? from->transform().position() : transform().position();
        // The flight takes over the coins and the callback. Without the return the direct payment
        // would run as well, with an onDone that has already been moved from.
        flight->ShowCoins(start, target, coins, kCoinFlightType, std::move(onDone));
        return;
    }
    // No coin counter to fly to: the coins are paid all the same.
    GameManager* game = GameManager::KelInstance();
    // The total is raised before onDone runs, so the callback already sees it: 500 held and 300
    // won are set as 800.
    game->SetCoinNum(game->coinNum() + coins);
    if (onDone) onDone();
}
