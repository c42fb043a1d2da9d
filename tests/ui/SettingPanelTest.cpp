// The settings screen of the game scene: opened from the in-game screen it gives the button
// feedback twice and grows in; its audio row switches the game's effects, the vibration toggle
// the vibration, and both choices outlive a restart; tablets get no vibration toggle; the
// privacy and data buttons reach the publisher; a show during a hide keeps the screen up.
#include "ui/SettingPanel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/VibratorManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Prefs.h"
#include "platform/services/PublisherSdk.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "support/RecordingHaptics.h"
#include "ui/GameingPannel.h"
#include "ui/VibratorBtnUI.h"

namespace flowtest {
namespace {

constexpr const char* kGameScene = "Scenes/Game";
// One recorded pulse in the text form that haptics_ collects. Tests compare the played list with
// this single entry, or with two copies of it where two button presses or a doubled feedback are
// expected.
const std::vector<std::string> kLight{"20 ms at 40"};

// Every test builds the real game scene through StartGame, opens the screen through the in-game
// button and then presses the panel's own buttons. Calling StartGame twice in one test stands for
// a restart, because the saved store is kept between the two runs.
class SettingPanelTest : public GameFlowTest {
protected:
    // The driver has to be chosen before Open, which starts the audio system with it. A failed
    // assertion here is fatal, so the test body is then skipped instead of counting channels on a
    // closed system.
    void SetUp() override {
        GameFlowTest::SetUp();
        engine::AudioSystem::SetDriver("dummy");
        ASSERT_TRUE(engine::AudioSystem::Open());
    }
    // The audio driver and the device model are static settings that outlive the fixture. Without
    // this step the tablet test's last model would carry over into whichever test runs next in the
    // process.
    void TearDown() override {
        GameFlowTest::TearDown();
        engine::AudioSystem::SetDriver("");
        engine::SystemInfo::SetDeviceModelOverride(std::nullopt);
    }
    /// A new run over the saved store: nothing of the last run is left.
    void StartGame() {
        // A root marked to survive scene changes would outlast the clearing below and meet its
        // twin from the new scene, so the mark is taken off first.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        // With the store closed, the next run has to read its choices back from what was saved,
        // which is what makes the restart test meaningful.
        engine::Prefs::Close();
        InstantiateScene(kGameScene);
        Frames(1);
    }
    /// The in-game screen's settings button, then the show's half second.
    SettingPanel& OpenSettings() {
        // The returned reference is good only until the next StartGame, which clears the scene and
        // the panel with it. Tests that restart must call this again.
        PressSettingButton();
        Frames(30);
        return *SettingPanel::Panel();
    }
    // It returns void because a fatal gtest assertion needs a void function. A missing button ends
    // only this helper, and the calling test carries on.
    static void PressSettingButton() {
        engine::Button* button = GameingPannel::Panel()->SettingButtonBtn();
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    // Reads the publisher's event log from the test's data folder, one entry per line in file
    // order, so the newest events are at the end. If the file can't be opened the first getline
    // fails and the list is empty.
    std::vector<std::string> EventLogLines() const {
        std::ifstream in(data_.Path() / "publisher_events.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Collects the pulses played since the test began or since the last clear. Tests clear it
    // after opening the screen, since the opening press leaves two entries of its own.
    testsupport::RecordingHaptics haptics_;
};

TEST_F(SettingPanelTest, OpeningFromTheInGameScreenGivesTheButtonFeedbackTwiceAndGrowsIn) {
    StartGame();
    // The scene may already have sounds playing, so the clicks are counted as a difference from
    // this number.
    const int busy = engine::AudioSystem::busyChannelCount();
    PressSettingButton();
    // The list was not cleared after StartGame, so the exact match also shows that starting the
    // game plays no pulse.
    EXPECT_EQ(haptics_.played, std::vector<std::string>(2, kLight[0]));
    EXPECT_EQ(engine::AudioSystem::busyChannelCount(), busy + 2) << "two clicks";

    SettingPanel& panel = *SettingPanel::Panel();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    // No frame has run since the press, so this is the state in which the show begins: the object
    // is active but the card is still close to zero size.
    EXPECT_LT(panel.SettingPanelBGImg()->transform().localScale().x, 0.01f)
        << "the card waits for the background";
    Frames(30);
    EXPECT_FLOAT_EQ(panel.PannelBGImg()->color().a, SettingPanel::kDimAlpha);
    EXPECT_FLOAT_EQ(panel.SettingPanelBGImg()->transform().localScale().x, 1.0f);
    EXPECT_EQ(panel.TitleText()->text(), "SETTINGS");
    EXPECT_EQ(panel.ExplainText()->text(), "Privacy Settings");

    // The press only starts the hide. The object is switched off at the end of the animation, so
    // the frames must run before the state is checked.
    panel.EscBtn()->Press();
    Frames(30);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "closed after shrinking and fading";
    EXPECT_FALSE(panel.isShowIng);
}

TEST_F(SettingPanelTest, BothSwitchesAreSavedAndShownAgainAfterARestart) {
    StartGame();
    // A pointer and not a reference, because it has to be moved to the new panel after the restart
    // below.
    SettingPanel* panel = &OpenSettings();
    haptics_.played.clear();

    panel->AudioBtnBtn()->Press();
    EXPECT_FALSE(game().AudioIsOpen());
    EXPECT_EQ(haptics_.played, kLight) << "the click is the feedback of a button";
    // The list still holds the one pulse from the audio button, so an unchanged list means this
    // press added nothing.
    panel->VibratorBtnBtn()->Press();
    EXPECT_FALSE(VibratorManager::VibratorEnable());
    EXPECT_EQ(haptics_.played, kLight) << "switched off, the toggle vibrates no more";

    StartGame();
    // Both states are read before the screen is opened, so they come from the store and not from
    // anything the panel does when shown.
    EXPECT_FALSE(game().AudioIsOpen());
    EXPECT_FALSE(VibratorManager::VibratorEnable());
    panel = &OpenSettings();
    EXPECT_EQ(panel->AudioBtnImg()->sprite(), panel->audioBtnOffSprite);
    EXPECT_EQ(panel->AudioBtnIconImg()->sprite(), panel->audioBtnOffBGSprite);
    const auto* toggle = panel->VibratorBtnImg()->gameObject().GetComponent<VibratorBtnUI>();
    // The sprites are checked for presence first, since two null pointers would compare equal
    // below and the test would pass without a picture.
    ASSERT_TRUE(toggle && toggle->vibratorOffSprite && toggle->vibratorOffSprite2);
    EXPECT_EQ(panel->VibratorBtnImg()->sprite(), toggle->vibratorOffSprite);
    EXPECT_EQ(panel->ButtonIconImg()->sprite(), toggle->vibratorOffSprite2);

    haptics_.played.clear();
    panel->VibratorBtnBtn()->Press();
    // One pulse here means the setting is already on when the feedback is given. If the feedback
    // came before the switch, the list would be empty.
    EXPECT_EQ(haptics_.played, kLight) << "switched on, the toggle vibrates once";
    panel->AudioBtnBtn()->Press();
    EXPECT_TRUE(game().AudioIsOpen());
    // The saved values are read directly, as the live state alone would not show that the choice
    // reached the store.
    EXPECT_TRUE(SaveKeys::AudioIsOpen.Read());
    EXPECT_TRUE(SaveKeys::VibratorEnable.Read());
    EXPECT_EQ(panel->AudioBtnImg()->sprite(), panel->audioBtnOnSprite);
}

TEST_F(SettingPanelTest, TabletsGetNoVibrationToggle) {
    const struct {
        const char* model;
        bool toggleShown;
    } cases[] = {{"iPad8,1", false}, {"iPod touch", false}, {"Pixel 7", true}, {"Linux", true}};
    for (const auto& c : cases) {
        // The model is set before the scene is built, so the panel sees it from its creation on.
        // Each case gets a fresh scene for the same reason.
        engine::SystemInfo::SetDeviceModelOverride(std::string(c.model));
        StartGame();
        SettingPanel& panel = OpenSettings();
        EXPECT_EQ(panel.VibratorBtnImg()->gameObject().activeSelf(), c.toggleShown) << c.model;
    }
}

TEST_F(SettingPanelTest, PrivacyAndDataButtonsAskThePublisher) {
    // The order of the two values matters: the round with true comes last and leaves its panel
    // open with the data button showing, and the presses after the loop use that panel.
    for (const bool required : {false, true}) {
        engine::PublisherSdk::Reset();
        engine::PublisherSdk::Settings settings = sdkSettings;
        settings.trackingPermissionRequired = required;
        engine::PublisherSdk::Configure(settings);
        engine::PublisherSdk::Start();
        StartGame();
        SettingPanel& panel = OpenSettings();
        EXPECT_EQ(panel.DataSettingImg()->gameObject().activeSelf(), required)
            << "the data button shows only when the publisher asks for it";
    }
    SettingPanel& panel = *SettingPanel::Panel();
    haptics_.played.clear();
    panel.PrivacyPolicyButtonBtn()->Press();
    panel.DataSettingBtn()->Press();
    EXPECT_EQ(haptics_.played, std::vector<std::string>(2, kLight[0]));
    const std::vector<std::string> lines = EventLogLines();
    // Guards the index below: the size is unsigned, so with fewer than two lines the subtraction
    // would wrap round. With exactly two lines the entries checked are 0 and 1, in the order of
    // the presses.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("\"privacy_settings_opened\""), std::string::npos);
    EXPECT_NE(lines.back().find("\"tracking_permission_requested\""), std::string::npos);
}

TEST_F(SettingPanelTest, AShowDuringTheHideKeepsThePanelUp) {
    StartGame();
    SettingPanel& panel = OpenSettings();
    SettingPanel::HidePanel();
    // Six frames are a tenth of a second, which leaves the hide partway through. The sixty frames
    // after the new show outlast both animations, so a leftover end of the hide would have
    // switched the panel off by then.
    Frames(6);
    SettingPanel::ShowPanel();
    Frames(60);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(panel.isShowIng);
    EXPECT_FLOAT_EQ(panel.SettingPanelBGImg()->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace flowtest
