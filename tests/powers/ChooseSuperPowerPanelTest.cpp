// The super-power choice in the shipped game scene, with the ad stand-in: which levels open it
// and whether a pick costs a video, the offer and the order of its cards, a free pick, a pick by
// video that pays or does not, "No Thanks", cards that cannot be filled, the testers' rotation
// through all eight powers, and the title's place on a short screen.
#include "powers/ChooseSuperPowerPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsFlowFixture.h"
#include "ads/VideoManager.h"
#include "economy/GoldManager.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "platform/math/Vector3.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "powers/SuperPower.h"

namespace {

// Cuts a stored offer at its underscores: "Venom_Laser_Ice" gives three names. Text without an
// underscore comes back whole, and empty text gives one empty string, not an empty list, so a
// cleared key has size 1 here.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find('_', start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Each test writes the save, loads the game scene on top of it, works the panel by calls, button
// presses or screen taps, and then reads the outcome from the panel, the save keys and the game's
// current power. The helpers turn the three cards into plain lists so that their order can be
// compared.
class ChooseSuperPowerPanelTest : public adstest::AdsFlowTest {
protected:
    // A case of a table starts afresh, in an empty data directory.
    void Restart() {
        // The mark that keeps an object across scene loads is taken off the roots first, so that
        // they do not outlive the TearDown below.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        TearDown();
        // Emptied between TearDown and SetUp, so that the new start finds no save from the case
        // before. remove_all deletes the directory itself too, hence the line that makes it again.
        std::filesystem::remove_all(data_.Path());
        std::filesystem::create_directories(data_.Path());
        SetUp();
    }
    void StartAtLevel(int level, bool gold = false) {
        // Both keys must be written before the scene is made, so that its managers find them when
        // they start.
        SaveKeys::Level.Write(level);
        SaveKeys::isGold.Write(gold);
        InstantiateScene("Scenes/Game");
        // The tests compare English texts. The language is set after the scene has been made and
        // before the frames run.
        LanguageManager::KelInstance()->language = LanguageManager::Language::English;
        AdFrames(45);
        ASSERT_TRUE(levels().currentLevel);
    }
    ChooseSuperPowerPanel& panel() { return *ChooseSuperPowerPanel::Panel(); }
    std::vector<std::string> CardNames() {
        std::vector<std::string> names;
        for (int i = 1; i <= 3; ++i) {
            // A card without a picture or sprite adds an empty name, so the list stays three long
            // and each position still stands for its card.
            engine::Image* picture = panel().ChooseImg(i);
            names.push_back(picture && picture->sprite() ? picture->sprite()->name : "");
        }
        return names;
    }
    std::vector<std::string> CardTexts() {
        std::vector<std::string> texts;
        for (int i = 1; i <= 3; ++i) texts.push_back(panel().PowerNameText(i)->text());
        return texts;
    }
    static engine::Vector2 Centre(engine::Component& c) {
        engine::Vector3 corners[4];
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230), where a tap should land.
        c.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static engine::Vector2 Anchored(engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    static std::shared_ptr<engine::Sprite> Named(const std::string& name) {
        // No texture is needed, since these tests go by the sprite's name alone.
        auto sprite = engine::Sprite::Create(nullptr, {0, 0, 8, 8});
        sprite->name = name;
        return sprite;
    }
};

TEST_F(ChooseSuperPowerPanelTest, EveryThirdLevelOpensItFreeUntilLevelSixThenForAVideo) {
    struct Case {
        int level;
        bool shown;
        bool video;
    };
    // The multiples of three open the panel and 4 does not. Level 6 is still free and 9 asks for a
    // video, so the two pin the change between them.
    for (const Case c : {Case{3, true, false}, Case{4, false, false}, Case{6, true, false},
                         Case{9, true, true}, Case{12, true, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Restart();
        StartAtLevel(c.level);
        EXPECT_EQ(panel().isShowIng, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(panel().isNeedShowVideo, c.video);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(panel().VideoImg(i)->enabled(), c.video) << "badge " << i;
        }
    }
}

TEST_F(ChooseSuperPowerPanelTest, ThePowerOfALevelIsGoneOnTheNextUnlessGoldModeIsOn) {
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "gold mode" : "normal play");
        Restart();
        StartAtLevel(3, gold);
        ASSERT_TRUE(panel().isShowIng);
        // Press works the button directly, without a tap on the screen. Card 1 at level 3 is
        // Venom, as the order of the cards in the next test shows.
        panel().Power1Btn()->Press();
        ASSERT_EQ(game().superPower(), SuperPower::Venom);
        // Together these two calls take the level from 3 to 4. Level 4 opens no panel, so no new
        // pick can hide whether the old power was kept.
        levels().LevelCompleted();
        levels().ShowLevel(-1);
        AdFrames(2);
        EXPECT_EQ(levels().levelNumber(), 4);
        EXPECT_FALSE(panel().isShowIng) << "level 4 offers nothing";
        EXPECT_EQ(game().superPower(), gold ? SuperPower::Venom : SuperPower::Null);
    }
}

TEST_F(ChooseSuperPowerPanelTest, TheOfferIsElasticWebHeadShotAndVenomInTheOrderOfTheSprites) {
    StartAtLevel(3);
    EXPECT_EQ(SaveKeys::WillGiveSuperPower.Read(), "ElasticWeb_HeadShot_Venom");
    // The stored offer and the cards have different orders: the cards follow the sprite list. The
    // texts come from labels, so the sprite "ElasticWeb" reads "Elastic Web" on its card.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Venom", "ElasticWeb", "HeadShot"}));
    EXPECT_EQ(CardTexts(), (std::vector<std::string>{"Venom", "Elastic Web", "Head Shot"}));
    EXPECT_EQ(panel().TitleTextText()->text(), "GET A SUPER POWER!");
    EXPECT_EQ(panel().NormalTextText()->text(), "No Thanks");

    // Another order of the pictures gives another order of the cards, the same offer.
    panel().Hide();
    // Reversing the whole list turns round the three offered pictures too, wherever the others
    // stand between them. The panel is hidden first and shown again so that the cards are filled
    // anew.
    std::reverse(panel().superPowerUI.begin(), panel().superPowerUI.end());
    ChooseSuperPowerPanel::ShowPanel({false});
    EXPECT_EQ(SaveKeys::WillGiveSuperPower.Read(), "ElasticWeb_HeadShot_Venom");
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"HeadShot", "ElasticWeb", "Venom"}));
}

TEST_F(ChooseSuperPowerPanelTest, AFreePickTakesEffectAtOnceAndCloses) {
    StartAtLevel(3);
    ASSERT_TRUE(panel().isShowIng);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(panel().PowerBtn(i)->interactable()) << "card " << i;
        EXPECT_FALSE(panel().VideoImg(i)->enabled()) << "badge " << i;
    }
    RunSeconds(0.7);  // the cards have popped in, the backdrop has darkened
    EXPECT_NEAR(panel().BGImg()->color().a, 0.9f, 1e-3f);
    EXPECT_NEAR(panel().Power1Btn()->transform().localScale().x, 1.0f, 1e-3f);
    // A real tap at the centre of card 2, which holds ElasticWeb. It comes after the pop-in, when
    // the card has its full size.
    Tap(Centre(*panel().Power2Btn()));
    EXPECT_EQ(game().superPower(), SuperPower::ElasticWeb);
    EXPECT_EQ(SaveKeys::LastChooseSuperPower.Read(), "ElasticWeb");
    EXPECT_FALSE(panel().isShowIng);
    EXPECT_TRUE(AdEvents("rewarded", "shown").empty()) << "no video for a free pick";
}

// Level 9: the cards wait for a video; the pick asks for one named after the card and closes
// at once; the power comes only with the video's reward.
TEST_F(ChooseSuperPowerPanelTest, APickByVideoGivesThePowerOnlyWhenTheVideoPays) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        Restart();
        // Set after Restart and before the scene is loaded, so that the game starts with no video
        // to be had.
        adSettings.noFill = true;
        engine::AdMediation::Configure(adSettings);
        StartAtLevel(9);
        ASSERT_TRUE(panel().isShowIng);
        RunSeconds(2.5);
        // Checked before the cards, so that a locked card is known to go with a missing video.
        ASSERT_FALSE(video().isHaveRewardedAds);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FALSE(panel().PowerBtn(i)->interactable()) << "card " << i;
            EXPECT_TRUE(panel().VideoImg(i)->enabled()) << "badge " << i;
        }

        // A video comes in: the cards unlock within the frame.
        adSettings.noFill = false;
        engine::AdMediation::Configure(adSettings);
        // The test asks for no video itself; within these seconds the game must notice by its own
        // means that one can be had.
        RunSeconds(4);
        ASSERT_TRUE(video().isHaveRewardedAds);
        ASSERT_TRUE(panel().Power3Btn()->interactable());

        Tap(Centre(*panel().Power3Btn()));
        EXPECT_FALSE(panel().isShowIng) << "closed at once";
        EXPECT_EQ(SaveKeys::LastChooseSuperPower.Read(), "HeadShot");
        EXPECT_EQ(game().superPower(), SuperPower::Null) << "not before the reward";
        ASSERT_TRUE(engine::AdMediation::isShowingAd());
        const auto shown = AdEvents("rewarded", "shown");
        ASSERT_EQ(shown.size(), 1u);
        // The placement is "SuperPower_" and the card's text, with its space, whereas the save key
        // above holds the sprite's name "HeadShot".
        EXPECT_EQ(shown[0]["placement"], "SuperPower_Head Shot");

        // The two cases differ only in how long the video runs before the same close button is
        // tapped: 3.2 s earns the reward and 1.0 s does not.
        RunSeconds(watched ? 3.2 : 1.0);
        Tap(*engine::AdMediation::closeButtonCenter());
        RunSeconds(0.5);
        ASSERT_FALSE(engine::AdMediation::isShowingAd());
        EXPECT_EQ(game().superPower(), watched ? SuperPower::HeadShot : SuperPower::Null);
        EXPECT_EQ(SaveKeys::LastChooseSuperPower.Read(), "HeadShot")
            << "the card is remembered either way";
    }
}

TEST_F(ChooseSuperPowerPanelTest, NoThanksTakesTapsOnlyAfterTwoSecondsAndGivesNothing) {
    StartAtLevel(3);
    // Shown again: the wait starts over.
    RunSeconds(1.5);
    panel().Hide();
    ChooseSuperPowerPanel::ShowPanel({false});
    // Filled by hand, after the panel is shown, so that the empty key at the end can be put down
    // to "No Thanks" and not to a key that was empty all along.
    SaveKeys::LastChooseSuperPower.Write("Venom");
    engine::Button* no = panel().NormalButtonBtn();
    RunSeconds(1.9);
    EXPECT_FALSE(no->interactable());
    Tap(Centre(*no));
    EXPECT_TRUE(panel().isShowIng) << "a tap in the first two seconds does nothing";
    // 1.9 + 0.45 = 2.35 s, just past the 2.2 s that the wait and the growth take together.
    RunSeconds(0.45);  // 2 s, then its 0.2 s growth
    EXPECT_TRUE(no->interactable());
    EXPECT_NEAR(no->transform().localScale().x, 1.0f, 1e-4f);
    Tap(Centre(*no));
    EXPECT_FALSE(panel().isShowIng);
    EXPECT_EQ(SaveKeys::LastChooseSuperPower.Read(), "");
    EXPECT_EQ(game().superPower(), SuperPower::Null);
}

// Cards that cannot be filled clear both keys and store a random offer of three different
// pictures' names; the cards keep what they showed.
TEST_F(ChooseSuperPowerPanelTest, CardsThatCannotBeFilledStoreARandomOffer) {
    // Level 4 opens no panel of its own, so the first filling of the cards under test is the one
    // made below.
    StartAtLevel(4);
    struct Case {
        const char* name;
        std::vector<std::string> sprites;
        const char* offer;  // written before the cards are filled
    };
    // In the first case ShowPanel stores its usual offer, of which only Venom is among the
    // sprites. In the second all three names have a picture but Laser has no label, and
    // SetSuperPower is called directly on the offer written by hand.
    const std::vector<Case> cases = {
        {"one picture of the offer", {"Parachute", "Ice", "Fire", "Venom"}, nullptr},
        {"a picture with no label", {"Venom", "Laser", "Ice", "Fire"}, "Venom_Laser_Ice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh in each case and before the sprites are swapped, because the cases share
        // one scene and the failed filling must leave the cards as they were.
        const std::vector<std::string> before = CardNames();
        panel().superPowerUI.clear();
        for (const std::string& name : c.sprites) panel().superPowerUI.push_back(Named(name));
        // A value to be cleared: without it the empty key below would prove nothing.
        SaveKeys::LastChooseSuperPower.Write("Venom");
        if (c.offer) {
            SaveKeys::WillGiveSuperPower.Write(c.offer);
            panel().SetSuperPower();
        } else {
            ChooseSuperPowerPanel::ShowPanel({false});
            panel().Hide();
        }
        EXPECT_EQ(SaveKeys::LastChooseSuperPower.Read(), "");
        const std::vector<std::string> offer = Split(SaveKeys::WillGiveSuperPower.Read());
        ASSERT_EQ(offer.size(), 3u) << SaveKeys::WillGiveSuperPower.Read();
        // A set drops repeats, so Ice, Ice, Fire would count 2. The offer is random, so the checks
        // ask only for three different names out of the case's four sprites, not for particular
        // ones.
        EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), 3u) << "different";
        for (const std::string& name : offer) {
            EXPECT_NE(std::find(c.sprites.begin(), c.sprites.end(), name), c.sprites.end()) << name;
        }
        EXPECT_EQ(CardNames(), before);
    }
}

// Level 4 keeps the panel shut at the start even in gold mode, so the first ShowPanel here begins
// the rotation.
TEST_F(ChooseSuperPowerPanelTest, InGoldModeThreeShowsOfferAllEightPowers) {
    StartAtLevel(4, true);
    std::vector<std::string> offers;
    std::set<std::string> met;
    for (int show = 0; show < 3; ++show) {
        ChooseSuperPowerPanel::ShowPanel({false});
        offers.push_back(SaveKeys::WillGiveSuperPower.Read());
        for (const std::string& name : CardNames()) met.insert(name);
        panel().Hide();
    }
    // Three shows of three cards make nine places for eight powers, so after BlackHole the
    // rotation wraps and Venom comes a second time. The next show goes on from there with
    // ElasticWeb, HeadShot and Parachute.
    EXPECT_EQ(offers, (std::vector<std::string>{"Venom_ElasticWeb_HeadShot", "Parachute_Ice_Fire",
                                                "Explosion_BlackHole_Venom"}));
    EXPECT_EQ(met, (std::set<std::string>{"Venom", "ElasticWeb", "HeadShot", "Parachute", "Ice",
                                          "Fire", "Explosion", "BlackHole"}));
    // The cards name what they show, and a pick gives that power.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Venom", "Explosion", "BlackHole"}));
    // The fourth show. Its second card is HeadShot, so the press must give that power and not one
    // left from the show before.
    ChooseSuperPowerPanel::ShowPanel({false});
    panel().Power2Btn()->Press();
    EXPECT_EQ(SaveKeys::WillGiveSuperPower.Read(), "ElasticWeb_HeadShot_Parachute");
    EXPECT_EQ(game().superPower(), SuperPower::HeadShot);
}

TEST_F(ChooseSuperPowerPanelTest, OnAShortScreenTheTitleMovesDown) {
    StartAtLevel(4);
    // Read while the panel has not yet been shown, so this is the title's place as the scene has
    // it.
    const engine::Vector2 authored = Anchored(*panel().TitleBGImg());
    struct Case {
        float type;
        bool moved;
    };
    // Only type 1 moves the title; 0 and -1 leave it alone. The moving case runs first, so the
    // later ones also show that the place is not carried over by the test.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.type);
        // Puts the title back before each case; otherwise the cases after the first would start
        // from the moved place.
        panel()
            .TitleBGImg()
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->SetAnchoredPosition(authored);
        // Must be set before ShowPanel, since the title is placed while the panel is being shown.
        game().adaptiveType = c.type;
        ChooseSuperPowerPanel::ShowPanel({false});
        const engine::Vector2 at = Anchored(*panel().TitleBGImg());
        // (0, 348) is the title's full anchored position, not a shift added to the authored one.
        const engine::Vector2 expected = c.moved ? engine::Vector2(0, 348) : authored;
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        panel().Hide();
    }
}

}  // namespace
