// CommandLine: tables of accepted and rejected command lines.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace silk {
namespace {

// Feeds lists of arguments to CommandLine::Parse and checks what comes back. Accepted lines must
// give options equal, field by field, to an object built by hand, and the right value from a
// method that derives something from them, such as FrameLimit(). Refused lines must give no
// options and exactly the expected error text. Each table row is parsed on its own with a fresh
// error string, and Join turns its arguments into the label that identifies the row when a check
// fails.
struct GoodLine {
    std::vector<std::string_view> args;
    CommandLineOptions expected;
    // What FrameLimit() must return, kept apart from expected.frames because the two can differ:
    // "--headless" alone leaves frames empty, yet its limit is kDefaultHeadlessFrames.
    std::optional<int> frameLimit;
};

// Puts a space after each argument, so an empty argument shows up as a doubled space. An empty
// list gets a text of its own, as the label would otherwise be blank.
std::string Join(const std::vector<std::string_view>& args) {
    std::string text;
    for (std::string_view a : args) text += std::string(a) + " ";
    return text.empty() ? "(no arguments)" : text;
}

// Leaving out the argument stands for a line without --frames: frames stays empty here, since
// Parse is expected to leave it empty too and not to write the default limit into it.
CommandLineOptions Headless(std::optional<int> frames = std::nullopt) {
    CommandLineOptions o;
    o.headless = true;
    o.frames = frames;
    return o;
}

TEST(CommandLineParse, AcceptsGoodCommandLines) {
    // Two rows share this object. One gives values as separate arguments, the other mostly as
    // --name=value and in another order, so both spellings and any reordering between them must
    // lead to the same options.
    CommandLineOptions full = Headless(120);
    full.dataDir = "/tmp/save";
    full.inputScript = "run.txt";
    full.screenshot = "out.png";
    full.scene = "Demo/DemoScene";
    full.assets = "/opt/content/assets";
    full.bot = true;

    // --frames is valid without --headless, so headless keeps its default here.
    CommandLineOptions windowed;
    windowed.frames = 30;

    CommandLineOptions help;
    help.help = true;

    CommandLineOptions slowSdk = Headless();
    slowSdk.sdkDelay = 2.5;
    slowSdk.sdkFail = true;
    // Zero is the lowest delay accepted; the table of refused lines holds -1 as its counterpart.
    CommandLineOptions instantSdk;
    instantSdk.sdkDelay = 0.0;

    CommandLineOptions phone = Headless();
    phone.size = ScreenSize{432, 960};
    // Both limits in one size: "64x4096" must equal the two constants, which shows that the bounds
    // are inclusive and makes the row fail if either constant changes.
    CommandLineOptions extremes;
    extremes.size = ScreenSize{CommandLine::kMinScreenSide, CommandLine::kMaxScreenSide};

    // With --bot and --draw and no --frames, this headless run has no frame limit at all, unlike
    // the plain headless rows, which fall back to the default.
    CommandLineOptions drawnBot = Headless();
    drawnBot.bot = true;
    drawnBot.draw = true;

    // The lowest and highest seeds accepted. One step further on either side, -1 and 4294967296,
    // is in the table of refused lines.
    CommandLineOptions seedZero = Headless();
    seedZero.seed = 0;
    CommandLineOptions seedTop;
    seedTop.seed = 4294967295u;

    CommandLineOptions tablet = Headless();
    tablet.language = "zh";
    tablet.deviceModel = "iPad8,1";

    // Each row holds the arguments, the options expected and the frame limit expected. The limit
    // is the --frames value where one is given, up to 2147483647, the largest 32-bit int; without
    // it, a window run has none.
    const GoodLine cases[] = {
        {{}, CommandLineOptions{}, std::nullopt},
        {{"--headless"}, Headless(), CommandLine::kDefaultHeadlessFrames},
        {{"--frames", "30"}, windowed, 30},
        {{"--frames=30"}, windowed, 30},
        {{"--headless", "--frames", "120", "--data-dir", "/tmp/save", "--input-script", "run.txt",
          "--screenshot", "out.png", "--scene", "Demo/DemoScene", "--assets", "/opt/content/assets",
          "--bot"},
         full,
         120},
        {{"--bot", "--screenshot=out.png", "--input-script=run.txt", "--data-dir=/tmp/save",
          "--frames=120", "--scene=Demo/DemoScene", "--headless", "--assets=/opt/content/assets"},
         full,
         120},
        {{"--frames", "2147483647", "--headless"}, Headless(2147483647), 2147483647},
        {{"--sdk-fail", "--headless", "--sdk-delay", "2.5"},
         slowSdk,
         CommandLine::kDefaultHeadlessFrames},
        {{"--sdk-delay=0"}, instantSdk, std::nullopt},
        {{"--headless", "--size", "432x960"}, phone, CommandLine::kDefaultHeadlessFrames},
        {{"--size=432x960", "--headless"}, phone, CommandLine::kDefaultHeadlessFrames},
        {{"--size", "64x4096"}, extremes, std::nullopt},
        {{"--headless", "--bot", "--draw"}, drawnBot, std::nullopt},
        // Every 32-bit seed, the top one beyond an int included.
        {{"--headless", "--seed", "0"}, seedZero, CommandLine::kDefaultHeadlessFrames},
        {{"--seed=4294967295"}, seedTop, std::nullopt},
        {{"--headless", "--language", "zh", "--device-model=iPad8,1"},
         tablet,
         CommandLine::kDefaultHeadlessFrames},
        // --help wins even over mistakes elsewhere on the line.
        {{"--bogus", "--frames", "0", "--help"}, help, std::nullopt},
    };
    for (const GoodLine& c : cases) {
        std::string error;
        const std::optional<CommandLineOptions> got = CommandLine::Parse(c.args, &error);
        // Must be an ASSERT, because the checks below dereference got. It ends the whole test, so
        // the rows after a wrongly refused line are not tried in that run.
        ASSERT_TRUE(got) << Join(c.args) << ": " << error;
        // Fields are compared one at a time so that a failure names the one that differs. A new
        // option needs a line of its own here, or a wrong value in it goes unnoticed.
        EXPECT_EQ(got->headless, c.expected.headless) << Join(c.args);
        EXPECT_EQ(got->frames, c.expected.frames) << Join(c.args);
        EXPECT_EQ(got->dataDir, c.expected.dataDir) << Join(c.args);
        EXPECT_EQ(got->inputScript, c.expected.inputScript) << Join(c.args);
        EXPECT_EQ(got->screenshot, c.expected.screenshot) << Join(c.args);
        EXPECT_EQ(got->size, c.expected.size) << Join(c.args);
        EXPECT_EQ(got->scene, c.expected.scene) << Join(c.args);
        EXPECT_EQ(got->assets, c.expected.assets) << Join(c.args);
        EXPECT_EQ(got->bot, c.expected.bot) << Join(c.args);
        EXPECT_EQ(got->draw, c.expected.draw) << Join(c.args);
        EXPECT_EQ(got->sdkDelay, c.expected.sdkDelay) << Join(c.args);
        EXPECT_EQ(got->sdkFail, c.expected.sdkFail) << Join(c.args);
        EXPECT_EQ(got->seed, c.expected.seed) << Join(c.args);
        EXPECT_EQ(got->language, c.expected.language) << Join(c.args);
        EXPECT_EQ(got->deviceModel, c.expected.deviceModel) << Join(c.args);
        EXPECT_EQ(got->help, c.expected.help) << Join(c.args);
        EXPECT_EQ(got->FrameLimit(), c.frameLimit) << Join(c.args);
    }
}

struct BadLine {
    std::vector<std::string_view> args;
    // The whole message, compared for equality: rewording an error in the parser means changing it
    // here as well.
    const char* error;
};

TEST(CommandLineParse, RejectsBadCommandLinesWithAClearMessage) {
    // A few rows pin down finer rules. In "--frames --headless" the second option is not taken as
    // a value, while "-3" is taken as one and then refused for its range. "--fast=1" is reported
    // without its "=1". Giving an option twice is caught even when the two spellings are mixed.
    // "show," fails on the empty name after the comma, although show itself is in the list. 2027
    // is no leap year, so its February 29 does not exist.
    const BadLine cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames=5", "--fast=1"}, "unknown option '--fast'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"--headless", "level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--input-script", ""}, "--input-script needs a non-empty value"},
        {{"--frames", "0"}, "--frames needs a whole number > 0, got '0'"},
        {{"--frames", "-3"}, "--frames needs a whole number > 0, got '-3'"},
        {{"--frames", "abc"}, "--frames needs a whole number > 0, got 'abc'"},
        {{"--frames", "12x"}, "--frames needs a whole number > 0, got '12x'"},
        {{"--frames", "1.5"}, "--frames needs a whole number > 0, got '1.5'"},
        {{"--frames", "99999999999"}, "--frames needs a whole number > 0, got '99999999999'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "1", "--frames=2"}, "--frames given more than once"},
        {{"--headless", "--headless"}, "--headless given more than once"},
        {{"--sdk-delay"}, "--sdk-delay needs a value"},
        {{"--sdk-delay", "-1"}, "--sdk-delay needs a number of seconds >= 0, got '-1'"},
        {{"--sdk-delay", "1e3"}, "--sdk-delay needs a number of seconds >= 0, got '1e3'"},
        {{"--sdk-delay", "nan"}, "--sdk-delay needs a number of seconds >= 0, got 'nan'"},
        {{"--sdk-delay", "."}, "--sdk-delay needs a number of seconds >= 0, got '.'"},
        {{"--sdk-fail=yes"}, "--sdk-fail takes no value"},
        {{"--ad-delay", "-1"}, "--ad-delay needs a number of seconds >= 0, got '-1'"},
        {{"--ad-fail", "crash"},
         "--ad-fail: unknown ad failure 'crash' (no-fill, load, show, close-early, slow)"},
        {{"--ad-fail", "show,"},
         "--ad-fail: unknown ad failure '' (no-fill, load, show, close-early, slow)"},
        {{"--draw"}, "--draw needs --headless"},
        {{"--bot", "--draw"}, "--draw needs --headless"},
        {{"--headless", "--draw=yes"}, "--draw takes no value"},
        {{"--headless", "--draw", "--draw"}, "--draw given more than once"},
        {{"--size"}, "--size needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed", "+5"}, "--seed needs a whole number from 0 to 4294967295, got '+5'"},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 4294967295, got '12x'"},
        {{"--seed", "4294967296"},
         "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--seed", "1", "--seed=2"}, "--seed given more than once"},
        {{"--size", "432x960", "--size=540x960"}, "--size given more than once"},
        {{"--assets"}, "--assets needs a value"},
        {{"--language", "fr"}, "--language needs en or zh, got 'fr'"},
        {{"--language", "ZH"}, "--language needs en or zh, got 'ZH'"},
        {{"--device-model="}, "--device-model needs a non-empty value"},
        {{"--today", "2027-02-29"}, "--today needs a date YYYY-MM-DD, got '2027-02-29'"},
        {{"--today", "03.01.2027"}, "--today needs a date YYYY-MM-DD, got '03.01.2027'"},
        {{"--scene", "/etc/passwd"},
         "--scene '/etc/passwd' is not a resource path under assets/: it is absolute; resource "
         "paths are relative"},
        {{"--scene=../../etc/passwd"},
         "--scene '../../etc/passwd' is not a resource path under assets/: '..' climbs out of "
         "the content folder"},
        {{"--scene", "C:/Scenes/Game"},
         "--scene 'C:/Scenes/Game' is not a resource path under assets/: it starts with a drive "
         "letter; resource paths are relative"},
        {{"--scene", "Scenes//Game"},
         "--scene 'Scenes//Game' is not a resource path under assets/: it has an empty segment"},
    };
    for (const BadLine& c : cases) {
        std::string error;
        // An EXPECT, unlike in the accepted table: nothing is read from the result, so the loop
        // can go on and report all wrong rows in one run.
        EXPECT_FALSE(CommandLine::Parse(c.args, &error).has_value()) << Join(c.args);
        EXPECT_EQ(error, c.error) << Join(c.args);
    }
}

TEST(CommandLineParse, RejectsSizesThatAreNotTwoSidesWithinBounds) {
    // Covers a missing side, signs, a capital X, spaces, a third number, a fraction and a number
    // too large for an int. 63 and 4097 each miss a bound by one pixel, while the other side of
    // the same size is valid.
    const char* const sizes[] = {"432",      "432x",      "x960",     "0x960",          "432x-960",
                                 "432X960",  "432 x 960", "+432x960", "432x960x2",      "63x960",
                                 "432x4097", "432.5x960", "0x0",      "99999999999x960"};
    for (const char* size : sizes) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--size", size}, &error).has_value()) << size;
        // One message serves all these mistakes. It spells out 64 and 4096 as text, so it has to
        // change along with kMinScreenSide and kMaxScreenSide.
        EXPECT_EQ(error, std::string("--size needs WIDTHxHEIGHT in pixels, each side 64 to "
                                     "4096, got '") +
                             size + "'");
    }
}

TEST(CommandLineParse, FpsIsAHeadlessFrameRateWithinBounds) {
    // Accepted and refused lines share this table. A refused row sets frameSeconds to 0, which is
    // not looked at.
    struct Case {
        std::vector<std::string_view> args;
        const char* error;  // null: accepted
        float frameSeconds;
    };
    // The first row fixes the rate without --fps at 60 frames a second. 10 and 240 are accepted,
    // while 9 and 241 are just outside. A valid rate is still refused when --headless is missing,
    // and the two may come in either order.
    const Case cases[] = {
        {{"--headless"}, nullptr, 1.0f / 60},
        {{"--headless", "--fps", "30"}, nullptr, 1.0f / 30},
        {{"--fps=120", "--headless"}, nullptr, 1.0f / 120},
        {{"--headless", "--fps", "10"}, nullptr, 1.0f / 10},
        {{"--headless", "--fps", "240"}, nullptr, 1.0f / 240},
        {{"--fps", "30"}, "--fps needs --headless", 0},
        {{"--headless", "--fps", "9"}, "--fps needs frames a second from 10 to 240, got '9'", 0},
        {{"--headless", "--fps", "241"},
         "--fps needs frames a second from 10 to 240, got '241'",
         0},
        {{"--headless", "--fps", "0"}, "--fps needs frames a second from 10 to 240, got '0'", 0},
        {{"--headless", "--fps=-60"}, "--fps needs frames a second from 10 to 240, got '-60'", 0},
        {{"--headless", "--fps", "29.97"},
         "--fps needs frames a second from 10 to 240, got '29.97'",
         0},
        {{"--headless", "--fps", "fast"},
         "--fps needs frames a second from 10 to 240, got 'fast'",
         0},
        {{"--headless", "--fps"}, "--fps needs a value", 0},
        {{"--headless", "--fps", "30", "--fps=60"}, "--fps given more than once", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<CommandLineOptions> got = CommandLine::Parse(c.args, &error);
        if (c.error) {
            EXPECT_FALSE(got) << Join(c.args);
            EXPECT_EQ(error, c.error) << Join(c.args);
            // A refused row ends here, as there are no options to read below.
            continue;
        }
        ASSERT_TRUE(got) << Join(c.args) << ": " << error;
        // The float comparison allows a few units in the last place, so the parser need not
        // compute 1/30 in exactly the same way as the table.
        EXPECT_FLOAT_EQ(got->HeadlessFrameSeconds(), c.frameSeconds) << Join(c.args);
        // The rate changes how long a frame lasts, not how many are run: at 30 a second the
        // default count covers twice the seconds it does at 60.
        EXPECT_EQ(got->FrameLimit(), CommandLine::kDefaultHeadlessFrames) << Join(c.args);
    }
}

TEST(CommandLineParse, ArgvFormSkipsTheProgramName) {
    // The first entry must be skipped, or it would be refused as an unexpected argument, as
    // "level1" is above. The array has no null pointer at its end, so Parse has to rely on the
    // count, and the 4 passed below must match the number of entries, program name included.
    const char* argv[] = {"silkstrike", "--headless", "--frames", "7"};
    std::string error;
    const std::optional<CommandLineOptions> got = CommandLine::Parse(4, argv, &error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->FrameLimit(), 7);
}

}  // namespace
}  // namespace silk
