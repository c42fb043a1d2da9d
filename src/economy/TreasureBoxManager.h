// TreasureBoxManager: the grid of treasure boxes of one showing. InitBox deals every box a coin
// amount, reveals three heroine skins not yet owned (of the Random way of earning) on one of
// five patterns, and shuffles 1.5 s later. It counts the boxes opened and not yet paid; the
// sixth opened box ends the showing by itself 0.3 s later, and running out of keys offers three
// more by video, once a showing. The payout pays the opened boxes in grid order, 0.1 s apart.
//
// The reveal only shows skins: every box is dealt coins, and the one skin a showing can pay is
// the sixth box's (see TreasureBox::OpenBox), the last skin revealed so far.
//
// Depends on: TreasureBox, TreasureBoxPannel, SkinDataManager, SaveManager, VideoManager,
// VideoButtonHop, DelayExtend, KelRandom, Button, RectTransform.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "skins/SpiderSkinName.h"

class TreasureBox;

namespace engine {
class Button;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class TreasureBoxManager : public engine::Component {
public:
    /// Boxes opened in a showing that ends it by itself.
    static constexpr int kBoxesPerShowing = 6;
    /// Where the extra-keys button shows.
    static constexpr engine::Vector2 kVideoButtonAt{0, -418};
    /// The box indices of the five reveal patterns.
    static constexpr int kPatterns[5][3] = {{0, 2, 5}, {1, 3, 5}, {1, 6, 8}, {2, 3, 6}, {0, 5, 7}};

    /// Coin piles by amount: [1] up to 149, [2] up to 174, [3] up to 199 ([0] is never shown).
    std::vector<std::shared_ptr<const engine::Sprite>> coinSprites;
    /// The boxes in grid order (at least nine).
    std::vector<engine::Ref<TreasureBox>> treasureBoxes;
    /// Boxes may be opened: from InitBox until the payout starts.
    bool isCanOpenBox = false;
    engine::Ref<engine::Button> GetKeyVideoButton;
    engine::Ref<engine::Button> noThankButton;
    /// The boxes' places, recorded at InitBox and used up by the shuffle.
    std::vector<engine::Vector2> boxPosList;
    /// The skin the sixth box pays: the last one revealed (kept between showings).
    SpiderSkinName spiderSkinName = SpiderSkinName::Normal_normal;
    /// Times the extra-keys offer was shown in this showing (0 or 1).
    int rVButtonShowNum = 0;

    static void Describe(engine::TypeBuilder<TreasureBoxManager>& t);

    /// Keeps the extra-keys button's availability up to date while it is offered.
    void Update() override;

    /// Boxes opened and not yet paid in this showing.
    int openBoxNum() const { return _openBoxNum; }
    /// Stores the count; 6 ends the showing 0.3 s later; with no key left, offers the extra
    /// keys.
    void SetOpenBoxNum(int value);

    /// Starts a showing: coins dealt, skins revealed, the shuffle 1.5 s later.
    void InitBox();
    /// Every box to a random one of the recorded places.
    void Shuffle();
    /// The extra-keys offer (once a showing) and, 2 s later, "No thanks".
    void ShowGetKeyRVButton();
    /// Starts the payout; `action` runs once the last box has paid.
    void GetAward(std::function<void()> action);
    engine::Routine IEGetAward(std::function<void()> action);

private:
    int _openBoxNum = 0;
};
