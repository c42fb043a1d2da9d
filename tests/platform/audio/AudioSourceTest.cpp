// AudioSource on SDL's silent "dummy" device: sounds start, overlap, end after their length,
// follow volume and mute, and every call is harmless without a device. The mixer is asked
// directly what it is doing, and how long a sound lasts is measured in seconds of mixed sound,
// not on the machine's clock.
#include "platform/audio/AudioSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/MixerClock.h"

using namespace engine;

namespace {

// Exercises AudioSource and the AudioSystem beneath it by making a change through one of them and
// then reading the result back from SDL_mixer's own channel state. The fixture opens a silent
// device, loads two clips and gives each test a fresh scene, but driver, master volume and mute
// are static state shared with other tests, so they are set before and reset after each one.
// Sources are built inactive and then activated. Waiting for a sound means ticking the scene until
// a condition holds, while a mixer clock measures how much sound was mixed.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        AudioSystem::SetDriver("dummy");
        AudioSystem::SetMasterVolume(1);
        AudioSystem::SetMuted(false);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // missing device or a null clip.
        ASSERT_TRUE(AudioSystem::Open());
        pop = Resources::Load<AudioClip>("Sounds/ButtonDown");
        boom = Resources::Load<AudioClip>("Sounds/Explode");
        ASSERT_TRUE(pop && boom);
    }
    void TearDown() override {
        // TearDown runs even after a failed ASSERT has left a test early, so a mute or master
        // volume set halfway cannot leak into the next test.
        AudioSystem::SetMuted(false);
        AudioSystem::SetMasterVolume(1);
        AudioSystem::SetDriver("");
    }

    // A source on an object that is activated after the fields are set, as a template would.
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool loop = false,
                            bool playOnAwake = false) {
        SceneObject* object = scene.CreateObject("Speaker");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        // With playOnAwake set, this line starts the sound, so the clip must already be in place
        // and a test may check isPlaying as soon as MakeSource returns.
        object->SetActive(true);
        return source;
    }

    // Runs frames until `done`; false if it never came (a stuck device).
    bool RunUntil(const std::function<bool()>& done) {
        // Each poll advances game time by a fixed 1/60 s, whatever the real wait was, so
        // assertions on length have to use the mixer clock instead.
        return testsupport::MixerClock::PollUntil(done, [this] { scene.Tick(1.0f / 60.0f); });
    }

    // The volumes (0..128) of the channels that have a sound on them.
    static std::vector<int> BusyChannelVolumes() {
        std::vector<int> out;
        for (int i = 0; i < AudioSystem::kChannelCount; ++i) {
            // Mix_Playing also counts paused channels, and passing -1 to Mix_Volume reads the
            // volume without changing it. Results come in channel order, which the expected lists
            // below depend on.
            if (Mix_Playing(i)) out.push_back(Mix_Volume(i, -1));
        }
        return out;
    }

    Scene scene;
    std::shared_ptr<const AudioClip> pop, boom;
};

}  // namespace

TEST_F(AudioSourceTest, PlayLastsAsLongAsTheClip) {
    AudioSource* source = MakeSource(pop);
    const testsupport::MixerClock mixed;  // running before the sound starts: it sees all of it
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return !source->isPlaying(); })) << "the sound never ended";
    // Polling can only notice the end late, so just a lower bound is checked, with a fifth of
    // slack: a 0.5 s clip must have had at least 0.4 s mixed.
    EXPECT_GE(mixed.Seconds(), pop->length() * 0.8) << "it ended before its length was mixed";
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPauseHoldsIt) {
    AudioSource* source = MakeSource(pop, /*loop=*/true);
    const testsupport::MixerClock mixed;
    source->Play();
    // Four lengths is well past the end of a single play, so a source that ignored `loop` would
    // have stopped by now.
    ASSERT_TRUE(RunUntil([&] { return mixed.Seconds() > 4 * pop->length(); }))
        << "the device stopped mixing";
    EXPECT_TRUE(source->isPlaying()) << "four lengths in";

    source->Pause();
    // isPlaying and the busy count part ways here: a paused source reports false while its channel
    // stays taken, which is what lets UnPause go on with it.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::busyChannelCount(), 1) << "a paused sound keeps its channel";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainSound) {
    // The main sound loops so that it cannot end by itself while the channels are being counted:
    // one loop plus two one-shots makes 3.
    AudioSource* source = MakeSource(boom, /*loop=*/true);
    source->Play();
    source->PlayOneShot(boom);
    source->PlayOneShot(boom, 0.5f);
    EXPECT_EQ(AudioSystem::busyChannelCount(), 3);
    EXPECT_TRUE(source->isPlaying()) << "one-shots must not cut the main sound";

    source->Stop();
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, WhenEveryChannelIsBusyTheOldestOneShotMakesWay) {
    const AudioVoice loop = AudioSystem::Play(boom, 1, /*loop=*/true, false);
    std::vector<AudioVoice> shots;
    // Counting from 1 leaves room for the loop, so the loop and kChannelCount - 1 one-shots fill
    // the mixer exactly.
    for (int i = 1; i < AudioSystem::kChannelCount; ++i) {
        shots.push_back(AudioSystem::Play(boom, 1, false, false));
    }
    ASSERT_EQ(AudioSystem::busyChannelCount(), AudioSystem::kChannelCount);

    const AudioVoice extra = AudioSystem::Play(boom, 1, false, false);
    EXPECT_TRUE(AudioSystem::IsPlaying(extra));
    EXPECT_FALSE(AudioSystem::IsPlaying(shots[0])) << "the oldest one-shot is cut";
    // Old and new voice share a channel number, yet only the new one reads as playing, so a voice
    // must be told apart by more than its channel.
    EXPECT_EQ(extra.channel, shots[0].channel);
    EXPECT_TRUE(AudioSystem::IsPlaying(shots[1]));
    EXPECT_TRUE(AudioSystem::IsPlaying(loop)) << "loops go last";

    AudioSystem::Stop(shots[0]);  // a stale voice: must not touch the new sound
    EXPECT_TRUE(AudioSystem::IsPlaying(extra));
    // These voices were started directly on AudioSystem and no AudioSource owns them, so closing
    // the device is what ends them all.
    AudioSystem::Shutdown();
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterReachTheMixer) {
    AudioSource* source = MakeSource(boom, /*loop=*/true);
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(boom, 0.5f);
    // SDL_mixer's full volume is 128. The main sound gets 0.5 x 128 = 64, and the one-shot's own
    // 0.5 multiplies the source's: 0.5 x 0.5 x 128 = 32.
    EXPECT_EQ(BusyChannelVolumes(), (std::vector<int>{64, 32}));

    source->volume = 1.0f;  // changes apply at the next frame
    scene.Tick(1.0f / 60.0f);
    // The one-shot keeps its own scale when the source's volume changes: 1.0 x 0.5 x 128 = 64.
    EXPECT_EQ(BusyChannelVolumes(), (std::vector<int>{128, 64}));

    source->mute = true;
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(BusyChannelVolumes(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(source->isPlaying()) << "a muted source keeps playing unheard";
    source->PlayOneShot(boom);
    // The two are the loop and the first one-shot, both still on their channels at volume 0; a
    // third would mean the muted one-shot had taken a channel.
    EXPECT_EQ(AudioSystem::busyChannelCount(), 2) << "muted one-shots are skipped";
    // The source is unmuted before the master checks, so that the one-shot skipped further down is
    // skipped because of AudioSystem's mute alone.
    source->mute = false;
    scene.Tick(1.0f / 60.0f);

    AudioSystem::SetMasterVolume(0.25f);
    // 0.25 x 128 = 32. Master volume and the global mute are read back with no tick in between,
    // unlike a source's fields.
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    AudioSystem::SetMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    source->PlayOneShot(boom);
    EXPECT_EQ(AudioSystem::busyChannelCount(), 2) << "the sound switch skips one-shots";
    AudioSystem::SetMuted(false);
    // Back to 32 rather than 128: muting must not overwrite the stored master volume.
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    source->Stop();
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
    AudioSource* source = MakeSource(boom, /*loop=*/true, /*playOnAwake=*/true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
}

TEST_F(AudioSourceTest, TemplatesAuthorTheClipAsAResourcePath) {
    std::vector<std::string> errors;
    auto t = Template::FromJson(R"({ "name": "Jukebox", "components": [ { "AudioSource": {
        "clip": "Sounds/BGM", "volume": 0.6, "pitch": 1.2, "loop": true,
        "playOnAwake": false, "mute": false, "isMusic": true } } ] })",
                                "Jukebox.json", &errors);
    ASSERT_TRUE(t);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    const auto* source = t->root().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // This compares pointers, so it passes only if the template and this call get the same shared
    // clip for the path.
    EXPECT_EQ(source->clip, Resources::Load<AudioClip>("Sounds/BGM"));
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_TRUE(source->isMusic);
    EXPECT_FALSE(source->playOnAwake);
}

TEST_F(AudioSourceTest, WithoutADeviceEveryCallIsAQuietNoOp) {
    // SetUp has already opened the dummy device, so this also checks that changing the driver
    // drops an open one.
    AudioSystem::SetDriver("no-such-audio-driver");
    LogCapture log;
    // Activation already tries to play, and the explicit calls below try again; together they may
    // log just one warning.
    AudioSource* effects = MakeSource(pop, /*loop=*/true, /*playOnAwake=*/true);
    effects->Play();
    effects->PlayOneShot(boom);
    effects->Pause();
    effects->UnPause();
    effects->volume = 0.3f;
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(effects->isPlaying());
    effects->Stop();

    AudioSource* music = MakeSource(boom, true, true);
    // Set after MakeSource has activated the object, so the on-awake start ran before the source
    // was marked as music and the Play below is the music attempt.
    music->isMusic = true;
    music->Play();
    EXPECT_FALSE(music->isPlaying());
    AudioSystem::SetMasterVolume(0.5f);
    AudioSystem::SetMuted(true);
    AudioSystem::SetPaused(true);
    AudioSystem::SetPaused(false);
    MusicPlayer::Stop();

    EXPECT_FALSE(AudioSystem::available());
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "one warning, then silence";
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    AudioSystem::SetDriver("dummy");  // a device again: sound comes back
    AudioSystem::SetMuted(false);
    effects->Play();
    EXPECT_TRUE(effects->isPlaying());
    effects->Stop();
}

TEST_F(AudioSourceTest, AFocusPauseHoldsEverythingAndKeepsOwnPauses) {
    AudioSource* held = MakeSource(boom, true);
    AudioSource* running = MakeSource(boom, true);
    held->Play();
    running->Play();
    held->Pause();

    // With -1, Mix_Paused returns how many channels are paused: first only `held`, then both
    // during the focus pause, then only `held` again.
    EXPECT_EQ(Mix_Paused(-1), 1);
    AudioSystem::SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_TRUE(running->isPlaying()) << "held, not ended";
    AudioSystem::SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(running->isPlaying());
    EXPECT_FALSE(held->isPlaying()) << "the focus coming back must not resume a paused source";
    AudioSystem::Shutdown();
}

TEST_F(AudioSourceTest, SdlShutDownElsewhereIsNoticedAndTheDeviceReopens) {
    AudioSource* source = MakeSource(boom, /*loop=*/true);
    source->Play();
    ASSERT_TRUE(source->isPlaying());

    // SDL_Quit shuts the audio subsystem down without AudioSystem being told, so the state has to
    // be checked afresh on the next query.
    SDL_Quit();  // what closing the last window does
    EXPECT_FALSE(source->isPlaying()) << "a dead device's channels must not read as playing";
    EXPECT_FALSE(AudioSystem::available());

    // No Open call comes first: Play itself has to bring the device back.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(AudioSystem::available());
    source->Stop();
}
