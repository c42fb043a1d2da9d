// Entry point: command line → data directory → window → frame loop.
//
// Exit codes: 0 clean run, 1 window/GL failure, 2 bad command line or input script.
#include <iostream>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/input/InputScript.h"
#include "platform/services/DataDirectory.h"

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

    // The game scene plugs in here; until then the shell shows its clear colour.
    return app->Run([](float) {}, [] {});
}
