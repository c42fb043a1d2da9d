// Entry point: command line → data directory → window → frame loop.
//
// Exit codes: 0 clean run, 1 window/GL failure, 2 bad command line or input script, 3 the play
// bot got stuck in a level.
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/PlayBot.h"
#include "helpers/KelRandom.h"
#include "managers/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AdMediation.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Haptics.h"
#include "platform/services/PublisherSdk.h"
#include "platform/services/StoreReview.h"
#include "platform/services/SystemInfo.h"
#include "platform/time/WallClock.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/Window.h"
#include "ui/LoadingPannel.h"

namespace {
// The loading screen, which brings the game scene in; --scene starts any scene directly (the
// engine showcase: --scene Demo/DemoScene, the game without its loading screen: Scenes/Game).
constexpr const char* kStartScene = "Scenes/Loading";
// Headless runs (tests, bots) repeat draw for draw unless --seed says otherwise.
constexpr uint32_t kHeadlessSeed = 1;

// --seed, else the fixed headless seed, else a new game each time a window opens.
uint32_t ChooseSeed(const silk::CommandLineOptions& options) {
    if (options.seed) return *options.seed;
    if (options.headless) return kHeadlessSeed;
    return std::random_device{}();
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<silk::CommandLineOptions> options =
        silk::CommandLine::Parse(argc, argv, &error);
    if (!options) {
        std::cerr << "silkstrike: " << error << "\nTry 'silkstrike --help'.\n";
        return silk::CommandLine::kUsageExitCode;
    }
    if (options->help) {
        std::cout << silk::CommandLine::Usage();
        return 0;
    }

    silk::ApplicationOptions appOptions;
    appOptions.headless = options->headless;
    appOptions.headlessFrameSeconds = options->HeadlessFrameSeconds();
    appOptions.frameLimit = options->FrameLimit();
    appOptions.screenshot = options->screenshot;
    if (options->size) {
        appOptions.width = options->size->width;
        appOptions.height = options->size->height;
    }
    // Nobody watches a headless bot: it only needs the frames it plays (and a screenshot's),
    // unless --draw asks for every frame (for the render figures).
    appOptions.render = !(options->bot && options->headless) || options->draw;
    appOptions.loseContextAtFrame = options->loseContextAt;
    appOptions.backgroundAtFrame = options->backgroundAt;
    appOptions.backgroundFrames = options->backgroundFrames;
    if (options->inputScript) {
        // Script points are pixels of the screen the run asks for.
        const silk::ScreenSize screen = options->size.value_or(silk::ScreenSize{
            engine::InputScript::kScreenWidth, engine::InputScript::kScreenHeight});
        appOptions.inputScript = engine::InputScript::LoadFile(*options->inputScript, &error,
                                                               screen.width, screen.height);
        if (!appOptions.inputScript) {
            std::cerr << "silkstrike: " << error << "\n";
            return silk::CommandLine::kUsageExitCode;
        }
    }
    if (options->dataDir) engine::DataDirectory::SetOverride(*options->dataDir);
    if (options->assets) {
        engine::Resources::SetRoot(*options->assets);
        // Templates are what every scene is made of: a folder without any is not content.
        if (engine::Resources::List(".json").empty()) {
            std::cerr << "silkstrike: --assets " << options->assets->string()
                      << " holds no content (no templates found there)\n";
            return silk::CommandLine::kUsageExitCode;
        }
    }
    engine::Resources::LogSearchRoots();
    // Seeded once, before anything can draw; the line lets a window run be played again.
    const uint32_t seed = ChooseSeed(*options);
    KelRandom::Seed(seed);
    engine::Log::Info("Random", "seed " + std::to_string(seed) + " (--seed " +
                                    std::to_string(seed) + " repeats this run)");
    // Headless runs are silent but keep real playback timing (tests and bots).
    if (options->headless) engine::AudioSystem::SetDriver("dummy");
    // Nobody holds a headless run: it opens no vibrator.
    engine::Haptics::SetDeviceAllowed(!options->headless);
    if (options->language) engine::SystemInfo::SetLanguageOverride(*options->language);
    if (options->deviceModel) engine::SystemInfo::SetDeviceModelOverride(*options->deviceModel);
    if (options->today)
        engine::WallClock::SetNow(engine::LocalDateTime::ParseIsoDate(*options->today));
    // The publisher SDK stand-in: settings file in the data directory, then the command line.
    engine::PublisherSdk::Settings sdk =
        engine::PublisherSdk::LoadSettings(engine::PublisherSdk::DefaultSettingsFile());
    if (options->sdkDelay) {
        sdk.readyDelaySeconds = *options->sdkDelay;
        sdk.continuationDelaySeconds = *options->sdkDelay;
    }
    if (options->sdkFail) sdk.failStart = true;
    engine::PublisherSdk::Configure(sdk);
    engine::PublisherSdk::Start();
    // The ad-mediation stand-in likewise; the ad facade starts it once the publisher is ready.
    engine::AdMediation::Settings ads =
        engine::AdMediation::LoadSettings(engine::AdMediation::DefaultSettingsFile());
    if (options->adDelay) ads.loadDelaySeconds = *options->adDelay;
    if (options->adFail) engine::AdMediation::ApplyFailures(*options->adFail, &ads, nullptr);
    engine::AdMediation::Configure(ads);

    std::unique_ptr<silk::Application> app = silk::Application::Create(std::move(appOptions));
    if (!app) return silk::Application::kExitFailure;

    engine::Screen::SetSize(app->GetWindow().Width(), app->GetWindow().Height());
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    // The starting scene is a template; a missing or broken one leaves an empty scene (logged by
    // the loader) so the window still opens.
    const std::string scenePath = options->scene.value_or(kStartScene);
    bool throughLoading = false;
    if (auto start = engine::Resources::Load<engine::Template>(scenePath)) {
        throughLoading = start->root().GetComponentInChildren<LoadingPannel>(true) != nullptr;
        start->Instantiate();
    }
    // Through the loading screen, frames count from the game scene's activation: --frames,
    // input scripts and the test seams see the game as if it had started it.
    if (!options->scene && throughLoading) app->HoldFrameCount(true);
    engine::SceneLoader::SetActivationListener([&app] {
        app->HoldFrameCount(false);
        app->SkipDrawThisFrame();
    });
    std::unique_ptr<silk::PlayBot> bot;
    if (options->bot) {
        bot = std::make_unique<silk::PlayBot>(scene, options->BotLevels(), std::cout,
                                              options->BotLose());
    }
    engine::Ref<LevelManager> levels;
    int exitCode = app->Run(
        [&scene, &bot, &app, &levels](float deltaSeconds) {
            if (bot) {
                // The bot's finger, fed like the window's events before the scene reads input.
                bot->Update(deltaSeconds);
                if (bot->IsFinished()) app->RequestQuit();
            }
            engine::Resources::ProcessAsyncLoads();
            scene.Tick(deltaSeconds);
            // After the tick, on the real clock: it runs while the time scale is 0.
            engine::PublisherSdk::Update();
            engine::Haptics::Update();
            // The ad events carry the level; the manager is looked up again only once gone.
            if (!levels) levels = scene.FindObjectOfType<LevelManager>();
            if (LevelManager* manager = levels.Get()) {
                engine::AdMediation::SetLevel(manager->levelNumber());
            }
            engine::AdMediation::Update();
            engine::StoreReview::Update();
            // Between frames: a held scene load may replace the scene here.
            engine::SceneLoader::Update(scene);
        },
        [&app] {
            const int width = app->GetWindow().Width();
            const int height = app->GetWindow().Height();
            engine::RenderPipeline::RenderFrame(width, height);
            engine::UIRenderer::Render(width, height);
        });
    if (bot) {
        bot->Finish();
        if (exitCode == silk::Application::kExitOk) exitCode = bot->ExitCode();
    }
    // Scene objects and GPU objects go while the GL context still exists.
    engine::SceneLoader::Reset();
    engine::AdMediation::Reset();
    scene.Clear();
    engine::UIRenderer::Shutdown();
    engine::Haptics::Shutdown();
    return exitCode;
}
