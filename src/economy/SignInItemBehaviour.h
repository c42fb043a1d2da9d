// SignInItemBehaviour: one day of the sign-in calendar on the sign-in screen: its background
// and turning light (greyed for a missed day), its reward picture (a coin stack with the
// amount, or the skin's icon), the day label, today's frame and the claimed tick.
//
// Its pictures are authored fields; a field left empty takes the child of the same role by
// name: "BG", "BGGray", "Light", "LightWhite", "Award", "AwardGray", "AwardNum", "DayNum",
// "Now", "IsGet".
//
// Depends on: SignInManager (the coins of a day), SaveManager (skin icons), SkinDataManager,
// EventManager (ChangeSkin), CoinPannel / CoinTweenPanel (the coin flight), GameManager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/Award.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// How a day item is drawn.
enum class SignInItemState : int { HaveReceive = 0, Lost = 1, WillReceive = 2, NoReceive = 3 };

class SignInItemBehaviour : public engine::Component {
public:
    /// Degrees a second the light turns, clockwise.
    static constexpr float kLightTurnSpeed = 30.0f;

    SignInItemState sta = SignInItemState::NoReceive;
    /// What the item pays when its week entry names a skin (authored per item: days 2 and 7 a
    /// heroine skin, day 4 a web skin); a "Coin" entry makes it Coin.
    Award _award = Award::Coin;
    engine::Ref<engine::Image> signInItemBG;
    engine::Ref<engine::Image> signInItemBGGray;
    engine::Ref<engine::Image> signInItemLight;
    engine::Ref<engine::Image> signInItemLightWhite;
    engine::Ref<engine::Text> dayNum;
    engine::Ref<engine::Image> award;
    engine::Ref<engine::Text> awardNum;
    engine::Ref<engine::Image> awardGray;
    engine::Ref<engine::Image> now;
    engine::Ref<engine::SceneObject> isGet;

    static void Describe(engine::TypeBuilder<SignInItemBehaviour>& t);

    /// Finds the pictures not authored and keeps what was authored.
    void Awake() override;
    /// Turns the light.
    void Update() override;

    /// Draws the item: `entry` is its week entry ("Coin" or a skin's member name), `day` 1..7.
    void Init(const std::string& entry, int day, SignInItemState state);
    /// Today's claim: the marker off, the reward paid (GetAward), the tick on. `onDone` runs
    /// once the reward is in (the last coin landed, or the skin given).
    void SignIn(int awardMultiple, std::function<void()> onDone);
    /// Pays the reward, `awardMultiple` (1 or 3) times the coins; a skin is half-earned with 1,
    /// given whole (and worn) otherwise.
    void GetAward(int awardMultiple, std::function<void()> onDone);

    int day() const { return day_; }
    const std::string& entry() const { return entry_; }
    /// The coins the item pays on a plain claim (0 for a skin day).
    int Coins() const;

private:
    void FindChildren();
    std::string entry_ = "Coin";
    int day_ = 1;
    /// What the item pays on a skin week, and its coin pictures, as authored.
    Award authoredAward_ = Award::Coin;
    bool found_ = false;
    std::shared_ptr<const engine::Sprite> coinSprite_, coinGraySprite_;
};
