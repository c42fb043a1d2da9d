// Command-line options of the game executable.
//
//   --headless            no display: offscreen GL, input from --input-script, fixed steps
//   --fps N               headless frames a second (10..240, default 60): fixed 1/N s steps
//   --frames N            quit after N frames (N > 0); headless runs default to 60
//   --data-dir DIR        where saves and settings live (overrides the platform default)
//   --input-script FILE   scripted pointer/key events, one per line (see InputScript)
//   --screenshot FILE     PNG of the last frame, written before quitting
//   --size WxH            window or headless surface in pixels (default 540x960)
//   --scene PATH          the scene template to start (resource path under assets/; it may
//                         not leave that folder, see engine::ResourcePath)
//   --assets DIR          read authored content from DIR instead of the assets found beside
//                         the executable
//   --bot                 the play bot plays instead of a person (see PlayBot)
//   --draw                a headless run draws every frame (a headless bot run otherwise draws
//                         only its screenshot); needs --headless
//   --levels N            levels the bot plays before it quits (N > 0, default 1; needs --bot)
//   --bot-lose N          the bot loses the first try of the Nth level it plays on purpose
//                         (N >= 0, default 5; 0 never; needs --bot)
//   --sdk-delay SECONDS   the publisher SDK stand-in answers after SECONDS (>= 0) real seconds
//   --sdk-fail            the publisher SDK stand-in fails to start
//   --ad-delay SECONDS    the ad-mediation stand-in answers loads after SECONDS real seconds
//   --ad-fail LIST        ad failures to inject, comma-separated: no-fill, load, show,
//                         close-early, slow (see engine::AdMediation)
//   --lose-context-at N   the GL context is destroyed and re-created at the start of frame N
//   --background-at F:N   the system sends the app to the background at frame F for N frames
//   --seed N              the game's random seed (0 to 4294967295); see main.cpp for the default
//   --language en|zh      the texts' language instead of the system's preferred one
//   --device-model TEXT   the device model the game sees ("iPad" hides the vibration toggle)
//   --today YYYY-MM-DD    the calendar date the game sees (midday), e.g. for the daily sign-in
//   --help                usage on stdout, exit 0
// Values come as the next argument or after '=' (--frames=120). An option given twice, an
// unknown option, a stray argument or a missing/malformed value is an error: main prints it on
// stderr and exits with kUsageExitCode. --help anywhere wins over everything else.
//
// Pure string handling: no file is opened here (main loads the input script).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace silk {

/// A window or headless surface size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct CommandLineOptions {
    bool headless = false;
    /// Headless frames a second; only with --headless (a window measures its frames).
    std::optional<int> fps;
    std::optional<int> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> screenshot;
    /// --size; nullopt keeps the window's default.
    std::optional<ScreenSize> size;
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> assets;
    bool bot = false;
    /// Draw every frame headless, the bot's included; only with --headless.
    bool draw = false;
    /// Levels the bot plays (a retry counts as one); only with --bot.
    std::optional<int> levels;
    /// The level (counted as the bot plays them, from 1) whose first try the bot loses on
    /// purpose; 0 never. Only with --bot.
    std::optional<int> botLose;
    /// Ready delay and continuation delay of the publisher SDK, real seconds.
    std::optional<double> sdkDelay;
    bool sdkFail = false;
    /// Load answer delay of the ad-mediation stand-in, real seconds.
    std::optional<double> adDelay;
    /// Injected ad failures, as given (checked by the parser).
    std::optional<std::string> adFail;
    /// Frame (> 0) at whose start the GL context is lost and re-created.
    std::optional<int> loseContextAt;
    /// Frame (> 0) at which the app goes to the background, and frames (> 0) it stays there.
    std::optional<int> backgroundAt;
    int backgroundFrames = 0;
    /// The seed of the game's random source (KelRandom); nullopt leaves the choice to main.
    std::optional<uint32_t> seed;
    /// "en" or "zh"; nullopt: the system's preferred language.
    std::optional<std::string> language;
    /// Non-empty; nullopt: the system's model.
    std::optional<std::string> deviceModel;
    /// A valid "YYYY-MM-DD"; nullopt: the device's clock.
    std::optional<std::string> today;
    bool help = false;

    /// Frames to run: --frames if given, else nullopt for the bot (it quits when its levels
    /// are played), else kDefaultHeadlessFrames when headless, else nullopt (a window runs
    /// until closed).
    std::optional<int> FrameLimit() const;
    /// --levels, or kDefaultBotLevels.
    int BotLevels() const;
    /// --bot-lose, or kDefaultBotLose.
    int BotLose() const;
    /// Seconds of one headless frame: 1 / (--fps, or kDefaultFps).
    float HeadlessFrameSeconds() const;
};

class CommandLine {
public:
    static constexpr int kDefaultHeadlessFrames = 60;
    static constexpr int kDefaultBotLevels = 1;
    /// So that every longer bot run goes through the fail screen once.
    static constexpr int kDefaultBotLose = 5;
    /// Headless frame rate: the default, and the bounds of --fps (phones run 30 to 120).
    static constexpr int kDefaultFps = 60;
    static constexpr int kMinFps = 10;
    static constexpr int kMaxFps = 240;
    /// Bounds of each side of --size, in pixels.
    static constexpr int kMinScreenSide = 64;
    static constexpr int kMaxScreenSide = 4096;
    /// Exit code for a bad command line or an input script that does not parse.
    static constexpr int kUsageExitCode = 2;

    /// Parses the arguments after the program name. nullopt + `error` set on failure.
    static std::optional<CommandLineOptions> Parse(const std::vector<std::string_view>& args,
                                                   std::string* error);
    /// Same, from main's argc/argv (argv[0] skipped).
    static std::optional<CommandLineOptions> Parse(int argc, const char* const* argv,
                                                   std::string* error);
    /// The --help text.
    static std::string Usage();
};

}  // namespace silk
