// Command-line parsing: a small table of options, each a flag or an option with one value.
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/content/ResourcePath.h"
#include "platform/foundation/NumberText.h"
#include "platform/services/AdMediation.h"
#include "platform/time/WallClock.h"

namespace silk {
namespace {

// Turns the program's arguments into a CommandLineOptions, or into one message about the first
// thing wrong with them. Parse looks each argument up in the kOptions table, takes its value if
// the table says it has one, and lets a switch check and store it; rules that involve two options
// are tested after the last argument. The accessors at the top of the public part fill in defaults
// later, so the parsed fields still show what was really given. A new option needs an enumerator
// here, a table row, a case in the switch and a line in Usage.
enum class Option {
    Headless,
    Fps,
    Frames,
    DataDir,
    InputScript,
    Screenshot,
    Size,
    Scene,
    Assets,
    Bot,
    Draw,
    Levels,
    BotLose,
    SdkDelay,
    SdkFail,
    AdDelay,
    AdFail,
    LoseContextAt,
    BackgroundAt,
    Seed,
    Language,
    DeviceModel,
    Today,
    Help
};

// One row of the table. The name includes its leading dashes, and takesValue decides whether Parse
// may consume the following argument or must refuse an attached "=value".
struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
};

// One option a line.
// clang-format off
constexpr OptionSpec kOptions[] = {
    {"--headless", Option::Headless, false},
    {"--fps", Option::Fps, true},
    {"--frames", Option::Frames, true},
    {"--data-dir", Option::DataDir, true},
    {"--input-script", Option::InputScript, true},
    {"--screenshot", Option::Screenshot, true},
    {"--size", Option::Size, true},
    {"--scene", Option::Scene, true},
    {"--assets", Option::Assets, true},
    {"--bot", Option::Bot, false},
    {"--draw", Option::Draw, false},
    {"--levels", Option::Levels, true},
    {"--bot-lose", Option::BotLose, true},
    {"--sdk-delay", Option::SdkDelay, true},
    {"--sdk-fail", Option::SdkFail, false},
    {"--ad-delay", Option::AdDelay, true},
    {"--ad-fail", Option::AdFail, true},
    {"--lose-context-at", Option::LoseContextAt, true},
    {"--background-at", Option::BackgroundAt, true},
    {"--seed", Option::Seed, true},
    {"--language", Option::Language, true},
    {"--device-model", Option::DeviceModel, true},
    {"--today", Option::Today, true},
    {"--help", Option::Help, false},
};
// clang-format on

const OptionSpec* FindOption(std::string_view name) {
    // Names must match in full, so "--frame" does not find "--frames". The returned pointer refers
    // to the constant table and stays valid for the whole run.
    for (const OptionSpec& entry : kOptions) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// The number is written to *out before its sign is tested: "0" stores 0 and still returns false.
// Callers must use *out only after a true result.
bool ParsePositiveInt(std::string_view text, int* out) {
    const std::optional<int> value = engine::NumberText::ParseInt(text);
    if (value) *out = *value;
    return value && *value > 0;
}

// Seconds as a plain decimal >= 0 ("2", "0.5"); no signs, exponents, infinities or NaN.
bool ParseSeconds(std::string_view text, double* out) {
    // With the minus sign refused here, a parsed result cannot be negative, so callers need no
    // range check. Text such as "1.2.3" passes this filter and is left to ParseDouble.
    if (text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
    const std::optional<double> value = engine::NumberText::ParseDouble(text);
    if (value) *out = *value;
    return value.has_value();
}

// "WxH" with both sides whole numbers of pixels within the bounds ("432x960").
bool ParseScreenSize(std::string_view text, ScreenSize* out) {
    // Splits at the first lower-case x: in "432x960" it is at index 3, which gives "432" and
    // "960". "432X960" has no such x and is refused.
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    auto inBounds = [](int side) {
        return side >= CommandLine::kMinScreenSide && side <= CommandLine::kMaxScreenSide;
    };
    // The order matters: each side is parsed before its bounds are read. On failure *out may
    // already hold one side, so the caller must drop it.
    return ParsePositiveInt(text.substr(0, cross), &out->width) &&
           ParsePositiveInt(text.substr(cross + 1), &out->height) && inBounds(out->width) &&
           inBounds(out->height);
}

}  // namespace

// The order of the tests sets the priority. An explicit --frames wins even for the bot; the bot
// comes before headless so that a headless bot run is not cut off at the short headless default; a
// plain window runs until the user quits.
std::optional<int> CommandLineOptions::FrameLimit() const {
    if (frames) return frames;
    if (bot) return std::nullopt;
    if (headless) return CommandLine::kDefaultHeadlessFrames;
    return std::nullopt;
}

// The field stays empty when the option is absent, which is how Parse can tell a given --levels
// from the default and insist on --bot.
int CommandLineOptions::BotLevels() const {
    return levels.value_or(CommandLine::kDefaultBotLevels);
}

// A given 0 is kept and not replaced by the default, because value_or only looks at whether a
// value is present. 0 means the bot never loses on purpose.
int CommandLineOptions::BotLose() const {
    return botLose.value_or(CommandLine::kDefaultBotLose);
}

// 50 frames a second gives steps of 0.02 s. Parse refuses an fps below kMinFps, which keeps a
// parsed value from making the divisor zero.
float CommandLineOptions::HeadlessFrameSeconds() const {
    return 1.0f / static_cast<float>(fps.value_or(CommandLine::kDefaultFps));
}

std::optional<CommandLineOptions> CommandLine::Parse(const std::vector<std::string_view>& args,
                                                     std::string* error) {
    CommandLineOptions options;
    // Lets each check end with a single return. The caller may pass a null error when it only
    // needs to know that parsing failed.
    auto fail = [&](std::string message) -> std::optional<CommandLineOptions> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };

    // Searched for first so that help is given even when other arguments are wrong, as in "--bogus
    // --help". The other options are then left at their defaults.
    if (std::find(args.begin(), args.end(), std::string_view("--help")) != args.end()) {
        options.help = true;
        return options;
    }

    // Repeats are detected by option and not by text, so "--fps=30 --fps 60" is refused and
    // neither value silently wins.
    std::set<Option> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Values taken by an option are skipped further down, so a bare word that gets here
        // belongs to none: "--headless 60" fails on "60".
        if (!arg.starts_with("--")) return fail("unexpected argument '" + std::string(arg) + "'");

        // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b". Without
        // one, find returns npos and substr keeps the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* entry = FindOption(name);
        if (!entry) return fail("unknown option '" + std::string(name) + "'");
        const std::string nameText(name);
        if (!seen.insert(entry->option).second) return fail(nameText + " given more than once");

        std::string_view value;
        if (entry->takesValue) {
            // The value may be attached or be the next argument. A next argument that starts with
            // "--" is taken for another option, so "--frames --bot" reports a missing value; a
            // value that really starts that way has to be attached with "=". A single dash is let
            // through, so "--bot-lose -1" reaches its own range check.
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                // Moves the loop index as well, or the value would be read again as an argument of
                // its own.
                value = args[++i];
            } else {
                return fail(nameText + " needs a value");
            }
            // Catches both "--fps=" and an empty next argument, so the cases below can count on at
            // least one character.
            if (value.empty()) return fail(nameText + " needs a non-empty value");
        } else if (equals != std::string_view::npos) {
            return fail(nameText + " takes no value");
        }

        // There is no default branch, so compilers can warn when a new enumerator has no case. A
        // case stores its value only after the checks on it have passed.
        switch (entry->option) {
            case Option::Headless:
                options.headless = true;
                break;
            case Option::Bot:
                options.bot = true;
                break;
            case Option::Draw:
                options.draw = true;
                break;
            case Option::Help:
                options.help = true;
                break;
            case Option::SdkFail:
                options.sdkFail = true;
                break;
            case Option::Language:
                // The match is exact and case-sensitive: "EN" or "en-US" is refused.
                if (value != "en" && value != "zh") {
                    return fail("--language needs en or zh, got '" + std::string(value) + "'");
                }
                options.language = std::string(value);
                break;
            case Option::Today:
                // The parsed date is used only as a check; the option keeps the text.
                if (!engine::LocalDateTime::ParseIsoDate(value)) {
                    return fail("--today needs a date YYYY-MM-DD, got '" + std::string(value) +
                                "'");
                }
                options.today = std::string(value);
                break;
            case Option::DeviceModel:
                if (value.empty()) return fail("--device-model needs a model name");
                options.deviceModel = std::string(value);
                break;
            case Option::SdkDelay: {
                // 0 is accepted and stored, so an explicit "--sdk-delay 0" remains different from
                // leaving the option out.
                double seconds = 0;
                if (!ParseSeconds(value, &seconds)) {
                    return fail("--sdk-delay needs a number of seconds >= 0, got '" +
                                std::string(value) + "'");
                }
                options.sdkDelay = seconds;
                break;
            }
            case Option::AdDelay: {
                double seconds = 0;
                if (!ParseSeconds(value, &seconds)) {
                    return fail("--ad-delay needs a number of seconds >= 0, got '" +
                                std::string(value) + "'");
                }
                options.adDelay = seconds;
                break;
            }
            case Option::AdFail: {
                // A trial run on throwaway settings: it finds a bad list now, with the reason in
                // why, while the option keeps only the text.
                engine::AdMediation::Settings probe;
                std::string why;
                if (!engine::AdMediation::ApplyFailures(value, &probe, &why)) {
                    return fail("--ad-fail: " + why);
                }
                options.adFail = std::string(value);
                break;
            }
            case Option::Frames: {
                int frames = 0;
                if (!ParsePositiveInt(value, &frames)) {
                    return fail("--frames needs a whole number > 0, got '" + std::string(value) +
                                "'");
                }
                options.frames = frames;
                break;
            }
            case Option::Fps: {
                int fps = 0;
                // The bounds are compared only once parsing has succeeded. "--fps 5" is a positive
                // number but still fails, being under kMinFps.
                if (!ParsePositiveInt(value, &fps) || fps < kMinFps || fps > kMaxFps) {
                    return fail("--fps needs frames a second from " + std::to_string(kMinFps) +
                                " to " + std::to_string(kMaxFps) + ", got '" + std::string(value) +
                                "'");
                }
                options.fps = fps;
                break;
            }
            case Option::Levels: {
                int levels = 0;
                if (!ParsePositiveInt(value, &levels)) {
                    return fail("--levels needs a whole number > 0, got '" + std::string(value) +
                                "'");
                }
                options.levels = levels;
                break;
            }
            case Option::BotLose: {
                // ParsePositiveInt would refuse 0, which is a valid choice here, so the sign is
                // checked by hand.
                const std::optional<int> nth = engine::NumberText::ParseInt(value);
                if (!nth || *nth < 0) {
                    return fail("--bot-lose needs a whole number >= 0, got '" + std::string(value) +
                                "'");
                }
                options.botLose = *nth;
                break;
            }
            case Option::LoseContextAt: {
                int frame = 0;
                // The frame loop counts from 0, but 0 is refused here, so the earliest frame that
                // can lose its context is the second counted one.
                if (!ParsePositiveInt(value, &frame)) {
                    return fail("--lose-context-at needs a frame number > 0, got '" +
                                std::string(value) + "'");
                }
                options.loseContextAt = frame;
                break;
            }
            case Option::BackgroundAt: {
                // "30:10" splits into frame 30 and a stay of 10 frames. Both numbers are stored
                // together, so backgroundFrames is above 0 whenever backgroundAt is set from here.
                const size_t colon = value.find(':');
                int frame = 0, frames = 0;
                if (colon == std::string_view::npos ||
                    !ParsePositiveInt(value.substr(0, colon), &frame) ||
                    !ParsePositiveInt(value.substr(colon + 1), &frames)) {
                    return fail("--background-at needs FRAME:FRAMES, both > 0, got '" +
                                std::string(value) + "'");
                }
                options.backgroundAt = frame;
                options.backgroundFrames = frames;
                break;
            }
            case Option::Seed: {
                // Digits only: no sign, and the whole of 32 bits, which an int cannot hold.
                uint32_t seed = 0;
                // from_chars stops at the first character it cannot use and reports overflow in
                // status: "12a" leaves at short of end, and 4294967296 gives an out-of-range
                // status. All three tests must pass before seed is used.
                const char* end = value.data() + value.size();
                const auto [at, status] = std::from_chars(value.data(), end, seed);
                if (value.find_first_not_of("0123456789") != std::string_view::npos ||
                    status != std::errc() || at != end) {
                    return fail("--seed needs a whole number from 0 to 4294967295, got '" +
                                std::string(value) + "'");
                }
                options.seed = seed;
                break;
            }
            case Option::DataDir:
                // Paths are stored as given, here and for the script, screenshot and assets
                // options; whether they exist is not checked during parsing.
                options.dataDir = std::filesystem::path(value);
                break;
            case Option::InputScript:
                options.inputScript = std::filesystem::path(value);
                break;
            case Option::Screenshot:
                options.screenshot = std::filesystem::path(value);
                break;
            case Option::Size: {
                ScreenSize size;
                if (!ParseScreenSize(value, &size)) {
                    return fail("--size needs WIDTHxHEIGHT in pixels, each side " +
                                std::to_string(kMinScreenSide) + " to " +
                                std::to_string(kMaxScreenSide) + ", got '" + std::string(value) +
                                "'");
                }
                options.size = size;
                break;
            }
            case Option::Scene: {
                std::string why;
                // Check puts its reason in why, which ends the message, so the user sees what is
                // wrong with the path and not just that it was refused.
                if (!engine::ResourcePath::Check(value, &why)) {
                    return fail("--scene '" + std::string(value) +
                                "' is not a resource path under assets/: " + why);
                }
                options.scene = std::string(value);
                break;
            }
            case Option::Assets:
                options.assets = std::filesystem::path(value);
                break;
        }
    }
    // Tested after the loop so that the order of arguments does not matter: "--levels 3 --bot" is
    // as good as "--bot --levels 3". The optional fields trigger a failure only when they were
    // given, never through their defaults.
    if (options.levels && !options.bot) return fail("--levels needs --bot");
    if (options.botLose && !options.bot) return fail("--bot-lose needs --bot");
    if (options.fps && !options.headless) return fail("--fps needs --headless");
    if (options.draw && !options.headless) return fail("--draw needs --headless");
    return options;
}

std::optional<CommandLineOptions> CommandLine::Parse(int argc, const char* const* argv,
                                                     std::string* error) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program name. The views point into argv without copying; the
    // options hold their own strings and paths, so they do not depend on argv after Parse returns.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::string CommandLine::Usage() {
    // The adjacent literals join into one string. Limits and defaults such as "10 to 240" are
    // typed in by hand, so a change to the constants or to the option table must be repeated here.
    return "Usage: silkstrike [options]\n"
           "\n"
           "  --headless            run without a display (offscreen GL, fixed 1/N s frames)\n"
           "  --fps N               headless frames a second, 10 to 240 (default 60)\n"
           "  --frames N            quit after N frames (headless default: 60)\n"
           "  --data-dir DIR        keep saves and settings in DIR\n"
           "  --input-script FILE   feed scripted pointer and key events, one per line:\n"
           "                          <frame> down|move|up <x> <y>\n"
           "                          <frame> key|keydown|keyup <KeyName>\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --size WxH            window or headless screen size in pixels (default 540x960)\n"
           "  --scene PATH          start the scene template at PATH (under assets/)\n"
           "  --assets DIR          read the game's content from DIR instead of the\n"
           "                        assets installed beside the executable\n"
           "  --bot                 let the play bot play (prints one line per level)\n"
           "  --levels N            levels the bot plays, retries included (default 1)\n"
           "  --bot-lose N          the bot loses the first try of the Nth level it plays\n"
           "                        on purpose, then retries (default 5; 0 never)\n"
           "  --draw                draw every headless frame, the bot's too (needs --headless)\n"
           "  --sdk-delay SECONDS   the publisher SDK answers after SECONDS (real time)\n"
           "  --sdk-fail            the publisher SDK fails to start\n"
           "  --language en|zh      texts in English or Chinese (default: the system's)\n"
           "  --device-model TEXT   the device model the game sees (\"iPad\": no vibration)\n"
           "  --today YYYY-MM-DD    the calendar date the game sees (the daily sign-in)\n"
           "  --ad-delay SECONDS    ad loads answer after SECONDS (real time)\n"
           "  --ad-fail LIST        inject ad failures: no-fill, load, show, close-early,\n"
           "                        slow (comma-separated)\n"
           "  --lose-context-at N   destroy and re-create the GL context at frame N\n"
           "  --background-at F:N   go to the background at frame F, come back N frames later\n"
           "  --seed N              seed the game's random draws (headless default: 1)\n"
           "  --help                show this text\n"
           "\n"
           "Exit codes: 0 clean run, 1 window or GL failure, 2 bad command line or script,\n"
           "3 the bot got stuck in a level.\n";
}

}  // namespace silk
