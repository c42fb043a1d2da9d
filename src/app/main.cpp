// Entry point: command line → data directory → window → frame loop.
//
// Exit codes: 0 clean run, 1 window/GL failure, 2 bad command line or input script.
#include <iostream>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/content/Resources.h"
#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/window/Window.h"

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
    appOptions.frameLimit = options->FrameLimit();
    appOptions.screenshot = options->screenshot;
    if (options->inputScript) {
        appOptions.inputScript = engine::InputScript::LoadFile(*options->inputScript, &error);
        if (!appOptions.inputScript) {
            std::cerr << "silkstrike: " << error << "\n";
            return silk::CommandLine::kUsageExitCode;
        }
    }
    if (options->dataDir) engine::DataDirectory::SetOverride(*options->dataDir);

    std::unique_ptr<silk::Application> app = silk::Application::Create(std::move(appOptions));
    if (!app) return silk::Application::kExitFailure;

    engine::Screen::SetSize(app->GetWindow().Width(), app->GetWindow().Height());
    // The game scene: its content arrives with the game's own issues; the frame loop runs it.
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    return app->Run(
        [&scene](float deltaSeconds) {
            engine::Resources::ProcessAsyncLoads();
            scene.Tick(deltaSeconds);
        },
        [] {});
}
