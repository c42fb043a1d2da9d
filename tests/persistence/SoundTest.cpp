// Sound in the game scene: the game's effects follow the settings' switch while the music plays
// on, the sound package's master switch silences its music and effect channels and is kept over
// a restart, a button's feedback plays its click, and the package's sound button switches and
// shows the master switch.
#include <gtest/gtest.h>

#include <vector>

#include "managers/CallBack.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "persistence/AudioManager.h"
#include "persistence/BGMManager.h"
#include "persistence/SFXManager.h"
#include "persistence/SaveKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/content/Resources.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "support/RecordingHaptics.h"
#include "ui/SoundBtnUI.h"

namespace flowtest {
namespace {

constexpr const char* kGameScene = "Scenes/Game";

// Runs the real game scene on the driver named "dummy". The tests judge sound by busy channels and
// volumes, not by what is heard. The driver is reset only after the base fixture has torn the game
// down.
class SoundTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        engine::AudioSystem::SetDriver("dummy");
        ASSERT_TRUE(engine::AudioSystem::Open());
    }
    void TearDown() override {
        GameFlowTest::TearDown();
        engine::AudioSystem::SetDriver("");
    }
    /// The game as a new run starts it over the saved store: nothing of the last run is left,
    /// not even what is kept across scene loads.
    void StartGame() {
        // Clears the keep-across-loads mark first, since marked objects are meant to outlast a
        // scene change. Closing the store afterwards makes the new run read its settings from the
        // saved file.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        engine::Prefs::Close();
        InstantiateScene(kGameScene);
        Frames(1);
    }
    testsupport::RecordingHaptics haptics_;
};

TEST_F(SoundTest, EffectsOffInTheSettingsLeaveTheMusicPlaying) {
    StartGame();
    ASSERT_TRUE(engine::MusicPlayer::isPlaying());
    EXPECT_EQ(engine::MusicPlayer::clip()->name, "Sounds/BGM");

    game().SetAudioIsOpen(false);
    // Effects are measured as the change from this count, so it doesn't matter how many channels
    // are already in use.
    const int busy = engine::AudioSystem::busyChannelCount();
    game().PlayerAudio(SoundName::Explode);
    EXPECT_EQ(engine::AudioSystem::busyChannelCount(), busy) << "effects are off";
    Frames(2);
    EXPECT_TRUE(engine::MusicPlayer::isPlaying()) << "the music follows the master switch";
    EXPECT_GT(engine::MusicPlayer::volume(), 0.0f);

    game().SetAudioIsOpen(true);
    game().PlayerAudio(SoundName::Explode);
    game().PlayerAudio(SoundName::Explode);
    // Playing the same effect twice must take two channels: the second play neither restarts nor
    // cuts off the first.
    EXPECT_EQ(engine::AudioSystem::busyChannelCount(), busy + 2) << "two plays overlap";
}

TEST_F(SoundTest, ButtonFeedbackClicksOnlyWithSoundButAlwaysVibrates) {
    StartGame();
    // A click needs both the setting and the caller's request, so only the first case expects one.
    // The vibration is expected in all three.
    const struct {
        bool audioIsOpen;
        bool isPlayerAudio;
        int clicks;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        game().SetAudioIsOpen(c.audioIsOpen);
        // Emptied for each case, so the single entry expected below can only come from this press.
        haptics_.played.clear();
        const int busy = engine::AudioSystem::busyChannelCount();
        game().ButtonTrigger(c.isPlayerAudio);
        EXPECT_EQ(engine::AudioSystem::busyChannelCount(), busy + c.clicks)
            << "sound " << c.audioIsOpen << ", asked " << c.isPlayerAudio;
        EXPECT_EQ(haptics_.played, std::vector<std::string>{"20 ms at 40"})
            << "sound " << c.audioIsOpen << ", asked " << c.isPlayerAudio;
    }
}

TEST_F(SoundTest, TheMasterSwitchSilencesItsChannelsAndIsKeptOverARestart) {
    StartGame();
    // These pointers belong to the first run. After the restart below the channels are new
    // objects, so they are fetched again through Instance().
    engine::AudioSource* music = BGMManager::Instance()->audiosource.Get();
    engine::AudioSource* effects = SFXManager::Instance()->audiosource.Get();
    ASSERT_TRUE(music && effects);
    // Taken before the switch is turned off, as the level to return to. The check for more than 0
    // matters because a silent channel would pass the mute checks without proving anything.
    const float authored = music->volume;
    EXPECT_GT(authored, 0.0f);

    std::vector<bool> told;
    engine::SceneObject* button = scene.CreateObject("SoundButton");
    // Binding reports the current state at once, which is the first true in the list; the false
    // comes from the Switch that follows. The callback refers to a local list and is tied to the
    // button object, which the restart below clears away.
    AudioManager::BindEvent(CallBack<bool>(*button, [&told](bool on) { told.push_back(on); }));
    AudioManager::Switch();
    Frames(1);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(effects->volume, 0.0f);
    EXPECT_FALSE(SaveKeys::SoundOn.Read());
    EXPECT_TRUE(SaveKeys::AudioIsOpen.Read()) << "the settings' effect switch is another one";

    StartGame();
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_EQ(BGMManager::Instance()->audiosource->volume, 0.0f)
        << "the saved switch reaches channels made after the manager";
    EXPECT_EQ(SFXManager::Instance()->audiosource->volume, 0.0f);

    AudioManager::Switch();
    // The channel came up muted in this run, so the right volume has to be remembered separately
    // from the current one.
    EXPECT_EQ(BGMManager::Instance()->audiosource->volume, authored)
        << "on is the authored volume, not full";
}

TEST_F(SoundTest, TheSoundButtonSwitchesTheMasterSwitchAndShowsIt) {
    StartGame();
    engine::SceneObject* object = scene.CreateObject("SoundBtn");
    // Kept inactive while it is put together, so the toggle starts only once its image, button and
    // both sprites are in place.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>();
    auto* toggle = object->AddComponent<SoundBtnUI>();
    toggle->soundOnSprite = engine::Resources::Load<engine::Sprite>("UI/Settings/SoundOn");
    toggle->soundOffSprite = engine::Resources::Load<engine::Sprite>("UI/Settings/SoundOff");
    // Two sprites that failed to load would both be null and could match an empty image, so the
    // comparisons below need real ones.
    ASSERT_TRUE(toggle->soundOnSprite && toggle->soundOffSprite);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(image->sprite(), toggle->soundOnSprite) << "it shows the switch from the start";

    auto* button = object->GetComponent<engine::Button>();
    // The switch starts on in a fresh store, so the first press turns it off and the second back
    // on. The picture must have changed by the time Press returns, as no frame runs in between.
    button->Press();
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_EQ(image->sprite(), toggle->soundOffSprite);
    button->Press();
    EXPECT_TRUE(AudioManager::SoundOn());
    EXPECT_EQ(image->sprite(), toggle->soundOnSprite);
}

}  // namespace
}  // namespace flowtest
