// The system's lifecycle events, sent as a phone's SDL would (SDL_PushEvent), reach a headless
// frame loop: in the background no game time passes, sound and input wait and the store is on
// disk; back in the foreground play and sound go on. Low memory and termination sync the store.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"
#include "support/TempDir.h"

namespace silk {
namespace {

namespace fs = std::filesystem;

// The tests push SDL events into the queue and let a headless Application pick them up, either in
// its whole frame loop or by polling its window directly. The scene ticks inside the frame
// callback, so played_ counts the frames the game saw, not those the loop went through. What the
// store has synced is judged from a copy of its database file. Prefs, Time, Scene and AudioSystem
// are static, so the fixture prepares them before an app exists and undoes them in a fixed order.
// MakeApp must come before Run.
void Send(std::initializer_list<SDL_EventType> types) {
    for (SDL_EventType type : types) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
}

// Window changes share one SDL event type and carry their kind in window.event, so Send, which
// fills in only the type, cannot express them.
void SendWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

class ApplicationLifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(data_.Path());
        engine::Prefs::Close();
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        engine::AudioSystem::SetDriver("dummy");
    }
    void TearDown() override {
        // The device goes before the window, whose end shuts SDL down.
        engine::AudioSystem::SetPaused(false);
        engine::AudioSystem::SetDriver("");
        app_.reset();
        engine::Prefs::Close();
        engine::Scene::SetCurrent(nullptr);
    }

    // The frame limit holds for each Run, not for the app's whole life: a limit of 10 gives a
    // second Run ten more frames.
    void MakeApp(int frames, const char* script = nullptr) {
        ApplicationOptions options;
        options.headless = true;
        options.frameLimit = frames;
        options.render = false;
        if (script) options.inputScript = engine::InputScript::Parse(script, nullptr);
        app_ = Application::Create(std::move(options));
        ASSERT_TRUE(app_);
    }

    // Runs the loop; `atFrame` runs inside the frame callback after the scene's tick.
    int Run(const std::function<void(int frame)>& atFrame = nullptr) {
        played_ = 0;
        return app_->Run(
            [&](float dt) {
                scene_.Tick(dt);
                ++played_;
                // An event pushed from here is picked up by a later poll, so the frame that sends
                // it still counts: sent in frame 4, it leaves played_ at 5, for frames 0 to 4.
                if (atFrame) atFrame(app_->FrameCount());
            },
            nullptr);
    }

    // What a power cut would leave: the database file without the WAL beside it.
    std::unique_ptr<engine::KeyValueStore> MainFileOnly() {
        const fs::path copy = data_ / "survivor.db";
        // A test may look more than once, and the copy left by the earlier look must not make this
        // one fail.
        fs::copy_file(engine::Prefs::File(), copy, fs::copy_options::overwrite_existing);
        return engine::KeyValueStore::Open(copy);
    }

    // Members are destroyed in reverse order, so being first keeps the directory in place until
    // the app and the scene are gone.
    testsupport::TempDir data_{"silk-lifecycle"};
    engine::Scene scene_;
    std::unique_ptr<Application> app_;
    int played_ = 0;
};

TEST_F(ApplicationLifecycleTest, TheBackgroundPausesPlaySoundAndInputAndSyncsTheStore) {
    // The finger is down when the app leaves; what the script does meanwhile never arrives.
    MakeApp(10, "1 down 100 100\n6 up 100 100\n7 down 50 50\n");
    auto loop = engine::Resources::Load<engine::AudioClip>("Sounds/Jet");
    ASSERT_TRUE(loop);
    const engine::AudioVoice voice = engine::AudioSystem::Play(loop, 1, true, false);
    ASSERT_TRUE(engine::AudioSystem::IsPlaying(voice));

    bool heldWhenLeaving = false;
    Run([&heldWhenLeaving](int frame) {
        if (frame == 4) {
            // Read before the events go out: the script pressed in frame 1 and would not release
            // until frame 6.
            heldWhenLeaving = engine::Input::GetMouseButton(0);
            // Written just before the app leaves, so the main file can hold 120 only if the store
            // was synced after this point.
            engine::Prefs::SetInt("CoinNumber", 120);
            Send({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
        }
    });
    EXPECT_EQ(played_, 5) << "frames 5 to 9 were in the background";
    EXPECT_EQ(engine::Time::frameCount(), 5u);
    EXPECT_TRUE(app_->GetWindow().IsInBackground());
    EXPECT_TRUE(engine::AudioSystem::paused());
    // Asks SDL_mixer about the channel itself, as the engine's paused flag alone would not prove
    // that the sound stopped.
    EXPECT_EQ(Mix_Paused(voice.channel), 1) << "the mixer still plays the loop";
    EXPECT_TRUE(engine::AudioSystem::IsActive(voice)) << "held, not stopped";
    EXPECT_TRUE(heldWhenLeaving) << "the script's press reached the game before it left";
    EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "released on leaving, nothing since";
    EXPECT_EQ(MainFileOnly()->GetInt("CoinNumber"), 120) << "the store was not synced";

    // These wait in the queue before the loop starts, so its first poll takes them and all ten
    // frames are played.
    Send({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
    const double timeBefore = engine::Time::time();
    Run();
    EXPECT_EQ(played_, 10);
    EXPECT_FALSE(app_->GetWindow().IsInBackground());
    EXPECT_FALSE(engine::AudioSystem::paused());
    EXPECT_EQ(Mix_Paused(voice.channel), 0);
    EXPECT_TRUE(engine::AudioSystem::IsPlaying(voice)) << "the loop goes on where it was";
    // Time grows by ten fixed steps and no more; the stay in the background is not handed to the
    // game as one long frame.
    EXPECT_NEAR(engine::Time::time() - timeBefore, 10 * ApplicationOptions{}.headlessFrameSeconds,
                1e-4);
    engine::AudioSystem::Stop(voice);
}

TEST_F(ApplicationLifecycleTest, SoundWaitsUntilTheAppIsNeitherMinimisedNorAway) {
    MakeApp(1);
    engine::Window& window = app_->GetWindow();
    // Handles one frame's events without the loop, so the sound can be checked between one event
    // and the next.
    const auto poll = [&window] {
        engine::Input::BeginFrame();
        return window.PollEvents();
    };
    SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Send({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
    ASSERT_TRUE(poll());
    EXPECT_TRUE(engine::AudioSystem::paused());
    SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(poll());
    EXPECT_TRUE(engine::AudioSystem::paused()) << "restored, but still in the background";
    Send({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
    ASSERT_TRUE(poll());
    EXPECT_FALSE(engine::AudioSystem::paused());
}

TEST_F(ApplicationLifecycleTest, LowMemoryAndTerminationSyncTheStore) {
    struct Case {
        const char* name;
        SDL_EventType event;
        int framesPlayed;  // of 6; the event comes in frame 2
    };
    // Low memory lets all six frames run; termination sent in frame 2 leaves three, frames 0 to 2.
    for (const Case c : {Case{"low memory", SDL_APP_LOWMEMORY, 6},
                         Case{"terminating ends the loop", SDL_APP_TERMINATING, 3}}) {
        SCOPED_TRACE(c.name);
        engine::Prefs::Close();
        MakeApp(6);
        Run([&c](int frame) {
            if (frame != 2) return;
            engine::Prefs::SetString("Name", "Ada");
            Send({c.event});
        });
        EXPECT_EQ(played_, c.framesPlayed);
        EXPECT_EQ(MainFileOnly()->GetString("Name"), "Ada");
        // Both cases save the same name, so the first one's must go or the second could pass on a
        // value already there.
        engine::Prefs::DeleteAll();
        // Without this, the next MakeApp would create the new app before the assignment destroyed
        // the old one, whose window would then shut SDL down under it.
        app_.reset();
    }
}

}  // namespace
}  // namespace silk
