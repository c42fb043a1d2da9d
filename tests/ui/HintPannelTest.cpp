// The hints and tutorials of the game scene: the hint's caption size and the hand's gesture by
// level, tutorial step and caption; the hurt flash restarting on a second hurt; the drag
// tutorial's OK button and clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "player/PlayerControl.h"
#include "ui/HintPannel.h"
#include "ui/SpiderInjuredPanel.h"
#include "ui/SpriteFramePlayer.h"
#include "ui/VideoTutorialPanel.h"

namespace flowtest {
namespace {

using engine::Vector3;

// Drives the real game scene through its hint, hurt flash and drag tutorial, and reads back what a
// player would see: font sizes, hand movement, alpha, active flags. The fixture loads the scene
// and runs one frame before each test, so the panels and the current level can be reached. Tests
// then call a panel, advance by counted frames and check the state at chosen moments, so the
// timings are exact frame counts at 60 a second. Panels are kept between the cases of a loop,
// which is why each case hides the hint before the next one shows it.
class HintsTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
        Frames(1);
    }
    // Rounds to the nearest frame, so a product just under a whole number does not lose one: 0.15
    // s gives 9 frames.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    void ShowHint(const std::string& caption) {
        HintPannel::ShowPanel({Vector3{0, 1, 100}, caption, std::string("3D"), 0.94f});
    }
    // Returns null when there is no current level or it has no "Player" child, so callers assert
    // on the result before using it.
    PlayerControl* player() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        return t ? t->gameObject().GetComponent<PlayerControl>() : nullptr;
    }
};

TEST_F(HintsTest, ACaptionPastTwentyThreeCharactersIsSetSmaller) {
    const struct {
        const char* caption;
        int fontSize;
    } cases[] = {
        {"Twenty-three characters", 55},
        {"Twenty-four characters!!", 42},
        // Only the shown half counts: 23 in English, though the whole argument is longer.
        {"Twenty-three characters_二十三个字", 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ShowHint(c.caption);
        engine::Text* text = HintPannel::Panel()->HintTextText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontSize(), c.fontSize);
        HintPannel::HidePanel();
    }
    // Characters, not bytes: 23 Chinese characters are 69 bytes.
    EXPECT_EQ(HintPannel::CaptionFontSize("一二三四五六七八九十一二三四五六七八九十一二三"), 55);
    // One character more, 24 characters in 72 bytes, crosses the limit and takes the smaller size.
    EXPECT_EQ(HintPannel::CaptionFontSize("一二三四五六七八九十一二三四五六七八九十一二三四"), 42);
}

// Over 4 s: how far the hand turned and slid, and whether it came back to rest in between
// (the press-and-drag gesture starts over).
TEST_F(HintsTest, TheHandsGestureFollowsLevelStepAndCaption) {
    const struct {
        const char* what;
        int level, step;
        const char* caption;
        // What the measurements below must show: presses means a turn past 19 degrees, drags means
        // a slide past x 179.
        bool presses, drags;
    } cases[] = {
        {"level 1 before the first kill: a tapping hand", 1, 0, "Tap_点", true, false},
        {"level 2 before the first kill: press and drag", 2, 0, "Hold_按", true, true},
        {"level 2 later: a still hand", 2, 1, "Hold_按", false, false},
        {"a prop's hint: a rocking hand", 4, 0, " ", true, false},
        {"the drag caption: press and drag", 4, 0, "  ", true, true},
        {"any other caption: a still hand", 4, 0, "Shoot first_先", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and step are put in place before the show, so the hint comes up with both already
        // set for this case.
        levels().SetLevelNumber(c.level);
        game().SetI(c.step);
        ShowHint(c.caption);
        engine::Image* hand = HintPannel::Panel()->HandImg();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->gameObject().activeSelf());
        float maxTurn = 0, maxX = 0;
        int restarts = 0;
        bool away = false;
        for (int f = 0; f < 240; ++f) {
            Frames(1);
            const float z = hand->transform().localEulerAngles().z;
            const float x = hand->rectTransform()->anchoredPosition().x;
            // Angles past 180 are read as negative turns, so 350 counts as 10 degrees and a rock
            // to either side measures alike.
            maxTurn = std::max(maxTurn, std::fabs(z > 180 ? z - 360 : z));
            maxX = std::max(maxX, x);
            // A restart needs a slide beyond 170 first and then a return to rest. Clearing the
            // flag on the return makes a hand that waits at rest for many frames count once.
            if (x > 170) away = true;
            if (away && std::fabs(x - HintPannel::kHandRestX) < 1e-3f) {
                ++restarts;
                away = false;
            }
        }
        // Comparing with the expected flag checks both directions: a still hand must stay under
        // the limit just as a pressing hand must pass it.
        EXPECT_EQ(maxTurn > 19.0f, c.presses) << maxTurn;
        EXPECT_EQ(maxX > 179.0f, c.drags) << maxX;
        if (c.drags) {
            EXPECT_GE(restarts, 2) << "the gesture repeats";
        }

        // Hidden, the hand stops where it is.
        HintPannel::HidePanel();
        // Sampled after the hide, so the 90 frames that follow must leave both values unchanged.
        const float x = hand->rectTransform()->anchoredPosition().x;
        const float z = hand->transform().localEulerAngles().z;
        Run(1.5f);
        EXPECT_FLOAT_EQ(hand->rectTransform()->anchoredPosition().x, x);
        EXPECT_FLOAT_EQ(hand->transform().localEulerAngles().z, z);
    }
}

TEST_F(HintsTest, ShowingAndHidingTheHintBothLetTheHeroineFire) {
    game().playerIsCanAttack = false;
    ShowHint("Tap_点");
    EXPECT_TRUE(game().playerIsCanAttack);
    // Cleared again so that the hide has to set the flag itself and cannot pass on what the show
    // did.
    game().playerIsCanAttack = false;
    HintPannel::HidePanel();
    EXPECT_TRUE(game().playerIsCanAttack);
}

// Two hurts 0.3 s apart: the second starts the flash again at 0.6, and it ends 0.6 s after it.
TEST_F(HintsTest, ASecondHurtRestartsTheBloodFlash) {
    PlayerControl* heroine = player();
    ASSERT_NE(heroine, nullptr);
    heroine->hp = 10;
    SpiderInjuredPanel* panel = SpiderInjuredPanel::Panel();
    engine::Image* blood = panel->BloodImg();
    ASSERT_NE(blood, nullptr);
    EXPECT_FALSE(panel->isShowIng);

    heroine->ReduceHp(1);
    EXPECT_TRUE(panel->isShowIng);
    EXPECT_TRUE(blood->enabled());
    EXPECT_NEAR(blood->color().a, 0.6f, 1e-4f);
    // Halfway through the 0.6 s fade, where alpha must lie strictly between its start and zero.
    Run(0.3f);
    EXPECT_GT(blood->color().a, 0.05f) << "fading, not gone";
    EXPECT_LT(blood->color().a, 0.5f) << "fading";

    heroine->ReduceHp(1);
    EXPECT_NEAR(blood->color().a, 0.6f, 1e-4f) << "back to full";
    // This is 0.8 s after the first hurt. A flash still timed from that one would have ended at
    // 0.6 s, so being shown here proves the restart.
    Run(0.5f);
    EXPECT_TRUE(panel->isShowIng) << "0.5 s after the second hurt";
    EXPECT_GT(blood->color().a, 0.0f);
    Run(0.15f);
    EXPECT_FALSE(panel->isShowIng) << "0.65 s after it";
    EXPECT_FALSE(blood->enabled());
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(HintsTest, TheDragTutorialPlaysItsClipAndOffersOkAfterTwoAndAHalfSeconds) {
    VideoTutorialPanel::ShowPanel();
    VideoTutorialPanel* panel = VideoTutorialPanel::Panel();
    engine::Image* ok = panel->OKButtonImg();
    ASSERT_NE(ok, nullptr);
    SpriteFramePlayer* clip = panel->hintDragVideo.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_FALSE(ok->gameObject().activeSelf());

    // The clip runs through its pictures on the video's image, and round again.
    auto* screen = clip->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(screen, nullptr);
    int wraps = 0, last = clip->frame();
    for (int f = 0; f < 144; ++f) {  // 2.4 s
        Frames(1);
        // The frame number drops only when the clip starts over. Eight pictures at 6 a second take
        // about 1.33 s, so 2.4 s holds one full round.
        if (clip->frame() < last) ++wraps;
        last = clip->frame();
        ASSERT_EQ(screen->sprite(), clip->frames.at(static_cast<size_t>(last)));
    }
    EXPECT_GE(wraps, 1) << "8 pictures at 6 a second loop within 2.4 s";
    EXPECT_FALSE(ok->gameObject().activeSelf()) << "not yet at 2.4 s";
    // Nine more frames bring the total to 153, or 2.55 s, just past the 2.5 s delay.
    Run(0.15f);
    EXPECT_TRUE(ok->gameObject().activeSelf()) << "there at 2.55 s";

    // A show soon after a hide waits its own 2.5 s.
    game().playerIsCanAttack = false;
    panel->OnOKButtonClick();
    EXPECT_FALSE(panel->isShowIng);
    EXPECT_TRUE(game().playerIsCanAttack) << "closing lets her fire";
    EXPECT_FALSE(clip->isPlaying());
    VideoTutorialPanel::ShowPanel();
    Run(1.0f);
    VideoTutorialPanel::HidePanel();
    VideoTutorialPanel::ShowPanel();
    // Now 3 s after the earlier show but only 2 s after the latest. A delay left over from the
    // earlier show would have brought the button up by now; the next 0.6 s reaches 2.6 s and
    // passes the new delay.
    Run(2.0f);
    EXPECT_FALSE(ok->gameObject().activeSelf()) << "the earlier show's delay does not count";
    Run(0.6f);
    EXPECT_TRUE(ok->gameObject().activeSelf());
}

}  // namespace
}  // namespace flowtest
