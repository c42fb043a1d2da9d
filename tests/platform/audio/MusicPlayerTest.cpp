// The music channel on the silent device: tracks loop, a new track replaces the old one after
// its fade-out, and the volume reaching the mixer follows music volume, master volume and mute.
// Lengths and fades are measured in seconds of mixed sound, not on the machine's clock.
#include "platform/audio/MusicPlayer.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/MixerClock.h"

using namespace engine;

namespace {

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::SetDriver("dummy");
        AudioSystem::SetMasterVolume(1);
        AudioSystem::SetMuted(false);
        ASSERT_TRUE(AudioSystem::Open());
        shortTrack = Resources::Load<AudioClip>("Sounds/ButtonDown");
        theme = Resources::Load<AudioClip>("Sounds/BGM");
        ASSERT_TRUE(shortTrack && theme);
    }
    void TearDown() override {
        MusicPlayer::SetVolume(1);
        AudioSystem::SetDriver("");
    }

    // Calls AudioSystem::Update as a frame would until `done`; false if it never came.
    static bool UpdateUntil(const std::function<bool()>& done) {
        return testsupport::MixerClock::PollUntil(done, [] { AudioSystem::Update(); });
    }

    std::shared_ptr<const AudioClip> shortTrack, theme;
};

}  // namespace

TEST_F(MusicPlayerTest, TracksLoopUnlessToldNotTo) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        const testsupport::MixerClock mixed;
        MusicPlayer::Play(shortTrack, 1, loop);
        EXPECT_TRUE(MusicPlayer::isPlaying());
        if (loop) {
            ASSERT_TRUE(UpdateUntil([&] { return mixed.Seconds() > 5 * shortTrack->length(); }))
                << "the device stopped mixing";
            EXPECT_TRUE(MusicPlayer::isPlaying()) << "a loop outlasts five lengths";
        } else {
            ASSERT_TRUE(UpdateUntil([] { return !MusicPlayer::isPlaying(); }))
                << "a single play never ended";
            EXPECT_GE(mixed.Seconds(), shortTrack->length() * 0.8)
                << "it ended before its length was mixed";
        }
        EXPECT_EQ(MusicPlayer::clip() == shortTrack, loop);
        MusicPlayer::Stop(0);
    }
}

TEST_F(MusicPlayerTest, ANewTrackReplacesTheOldOneAfterItsFade) {
    const testsupport::MixerClock mixed;
    MusicPlayer::Play(theme);
    ASSERT_TRUE(MusicPlayer::isPlaying());
    // Past its fade-in (a track cut short while fading in fades out from where it got to).
    ASSERT_TRUE(UpdateUntil([&] { return mixed.Seconds() > 2 * MusicPlayer::kFadeInSeconds; }));
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_IN);
    const double fadeStart = mixed.Seconds();
    MusicPlayer::Play(shortTrack);
    EXPECT_EQ(MusicPlayer::clip(), shortTrack) << "the new track is the one asked for at once";
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << "the old track fades, it is not cut";

    ASSERT_TRUE(UpdateUntil([] { return Mix_FadingMusic() != MIX_FADING_OUT; }))
        << "the fade never ended";
    AudioSystem::Update();
    EXPECT_GE(mixed.Seconds() - fadeStart, MusicPlayer::kFadeOutSeconds * 0.8)
        << "the fade ended before its length was mixed";
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(MusicPlayer::clip(), shortTrack);

    // Asking again for what plays keeps it going rather than starting over with a fade.
    MusicPlayer::Play(shortTrack);
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_OUT);
    MusicPlayer::Stop(0);
    EXPECT_FALSE(MusicPlayer::isPlaying());
    EXPECT_FALSE(MusicPlayer::clip());
}

TEST_F(MusicPlayerTest, TheMixerGetsMusicVolumeTimesMasterUnlessMuted) {
    struct Case {
        float music;
        float master;
        bool muted;
        int mixer;
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, 128}, {0.5f, 1.0f, false, 64},  {0.5f, 0.5f, false, 32},
        {1.0f, 1.0f, true, 0},    {2.0f, 1.0f, false, 128},
    };
    MusicPlayer::Play(theme);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.music << " x " << c.master << (c.muted ? " muted" : ""));
        MusicPlayer::SetVolume(c.music);
        AudioSystem::SetMasterVolume(c.master);
        AudioSystem::SetMuted(c.muted);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    }
    AudioSystem::SetMuted(false);
    EXPECT_TRUE(MusicPlayer::isPlaying()) << "muting keeps the music's place";
    MusicPlayer::Stop(0);
}

TEST_F(MusicPlayerTest, AMusicSourceOwnsTheTrackItStarted) {
    Time::Reset();
    Scene scene;
    Scene::SetCurrent(&scene);
    auto make = [&](std::shared_ptr<const AudioClip> clip) {
        SceneObject* object = scene.CreateObject("Music");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->isMusic = true;
        source->volume = 0.5f;
        object->SetActive(true);
        return source;
    };
    AudioSource* menu = make(theme);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0) << "music takes no effect channel";

    AudioSource* level = make(shortTrack);
    EXPECT_TRUE(level->isPlaying());
    EXPECT_FALSE(menu->isPlaying()) << "only one music plays";
    menu->Stop();  // no longer its track: must not stop the level's
    EXPECT_TRUE(level->isPlaying());
    level->gameObject().SetActive(false);
    EXPECT_FALSE(MusicPlayer::isPlaying() && MusicPlayer::clip() == shortTrack);
    MusicPlayer::Stop(0);
}
