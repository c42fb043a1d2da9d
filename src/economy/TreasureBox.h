// TreasureBox: one box of the treasure grid. It shows its content for the reveal (a coin pile
// with its amount, or a heroine skin on a turning glow), flips shut and slides to its place in
// the shuffle, wobbles while it waits, opens when tapped (a key spent), and pays what it holds
// when the showing ends: coins by a coin flight into the counter, a skin into the catalogue.
//
// Children as authored: `boxObject` is the closed box with the Button the tap goes to (bound
// here, at Start); `awardObject` the open box holding `spiderBg` (the glow; its second child
// turns), `icon` and `coinNumText`.
//
// Depends on: TreasureBoxManager, CoinTweenPanel, CoinPannel, SaveManager (key count, skin
// icons), SkinDataManager, GameManager, VideoManager, SaveKeys, the tween library.
#pragma once

#include <functional>
#include <memory>

#include "economy/Award.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

class CoinTweenPanel;
class TreasureBoxManager;
enum class SpiderSkinName : int;

namespace engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class TreasureBox : public engine::Component {
public:
    /// The glow's second child turns this many degrees per second while shown.
    static constexpr float kGlowTurnPerSecond = 30;
    /// Where the icon sits for a coin pile and for a skin, and the skin icon's scale.
    static constexpr engine::Vector2 kCoinIconAt{0, 26};
    static constexpr engine::Vector2 kSkinIconAt{0, 7};
    static constexpr float kSkinIconScale = 0.2f;
    /// Where every box passes through in the shuffle.
    static constexpr engine::Vector2 kShuffleMiddle{0, 13};

    Award award = Award::Coin;
    /// For coins, how many.
    int skinIddOrCoinNum = 0;
    /// Opened in this showing.
    bool isOpen = false;
    /// The coin pile shown for the amount.
    std::shared_ptr<const engine::Sprite> coinIcon;
    engine::Ref<engine::SceneObject> boxObject;
    engine::Ref<engine::SceneObject> awardObject;
    engine::Ref<engine::SceneObject> spiderBg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> coinNumText;
    engine::Ref<CoinTweenPanel> coinTweenPanel;
    /// The coin counter's icon the coins fly to.
    engine::Ref<engine::Transform> getCoinEndPos;
    /// Authored with the box; the box does not use it.
    engine::Ref<engine::SceneObject> videoButton;
    /// Set by the manager at every showing.
    engine::Ref<TreasureBoxManager> treasureBoxManager;
    /// The idle wobble.
    engine::Sequence _seq;

    static void Describe(engine::TypeBuilder<TreasureBox>& t);

    /// Binds the closed box's button to BoxButtonDown.
    void Start() override;
    /// Turns the glow while it shows.
    void Update() override;

    /// A fresh closed box holding `coinNum` coins shown by `coinSprite`.
    void Init(Award what, int coinNum, std::shared_ptr<const engine::Sprite> coinSprite);
    /// The reveal: the box shows its content; a skin other than 0 is shown instead of the coins
    /// and remembered by the manager.
    void ShowReward(SpiderSkinName skin);
    /// The shuffle: flips shut, passes through the middle and settles at `newPos`, then waits
    /// for a tap with its wobble.
    void EndShowReward(engine::Vector2 newPos);
    /// A tap: with a key left and boxes still to open, spends the key and opens the box.
    void BoxButtonDown();
    void OpenBox();
    /// Pays what the box holds; `action` runs once the last unpaid box has paid.
    void GetAward(const std::function<void()>& action);
    void CoinAward(const std::function<void()>& action);
    void SkinAward(const std::function<void()>& action);

    /// The closed box's button, or null.
    engine::Button* BoxButton() const;

private:
    void StartWobble();
    void KillWobble();
    void ShowCoinContent();
    void PlaceIcon(const std::shared_ptr<const engine::Sprite>& sprite, engine::Vector2 at,
                   float scale);
    bool bound_ = false;
};
