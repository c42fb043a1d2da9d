// The real binary run twice: a headless bot run repeats exactly (its level lines, frame and shot
// counts, the publisher's notices and what it saves), another seed still plays through, and
// each run names its seed so that it can be played again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "persistence/SaveKeys.h"
#include "platform/services/KeyValueStore.h"
#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace silk {
namespace {

constexpr const char* kLevels = "2";

// What a run leaves behind that must not depend on anything but its options.
struct Outcome {
    int exitCode = -1;
    std::string levelLines;  // "level N: ..." lines
    std::string totals;      // the bot's totals without the real-time part
    std::string seedLine;
    std::string notices;  // the publisher stand-in's log, timed to the millisecond
    std::string saved;    // the saved values, key by key
    std::string output;   // everything, for failure messages
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Matches(const std::string& text, const std::regex& pattern) {
    std::string out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        out += it->str() + "\n";
    }
    return out;
}

// Every value the game keeps in its store that a bot run can change.
std::string SavedValues(const std::filesystem::path& dataDir) {
    const SaveKeys::Int ints[] = {SaveKeys::Level, SaveKeys::CoinNumber, SaveKeys::KeyNum,
                                  SaveKeys::SkillProgress, SaveKeys::nowGatherSpiderSkinProgress};
    const SaveKeys::Flag flags[] = {SaveKeys::FirstSkill, SaveKeys::FirstAttackEnemy,
                                    SaveKeys::isGetFirstNetSKin, SaveKeys::isGetSkinInTreasure};
    const SaveKeys::Text texts[] = {SaveKeys::WillGiveSuperPower, SaveKeys::LastChooseSuperPower};
    const auto store = engine::KeyValueStore::Open(dataDir / "prefs.db");
    std::string out;
    auto put = [&](std::string_view key, const std::string& value) {
        out += std::string(key) + "=" + (store->HasKey(key) ? value : "(absent)") + "\n";
    };
    for (const auto& k : ints) put(k.name, std::to_string(store->GetInt(k.name)));
    for (const auto& k : flags) put(k.name, std::to_string(store->GetInt(k.name)));
    for (const auto& k : texts) put(k.name, "'" + store->GetString(k.name) + "'");
    return out;
}

Outcome PlayOnAFreshSave(const std::string& extraOptions = "") {
    testsupport::TempDir data("silk-repeat");
    const testsupport::AppRun run =
        testsupport::RunApp(std::string("--headless --bot --levels ") + kLevels + " --data-dir '" +
                            data.Path().string() + "' " + extraOptions);
    Outcome o;
    o.exitCode = run.exitCode;
    o.output = run.output;
    o.levelLines = Matches(run.output, std::regex(R"(level \d+: [^\n]*)"));
    // "bot: 2 levels played, ...; 1180 frames, 21.2 s of game time in 0.3 s (...); 15 shots, ..."
    o.totals = Matches(run.output, std::regex(R"(bot: [^;]*; \d+ frames, [\d.]+ s of game time)")) +
               Matches(run.output, std::regex(R"(\d+ shots?, \d+ throws?)"));
    o.seedLine = Matches(run.output, std::regex(R"(Random: seed \d+)"));
    o.notices = ReadFile(data.Path() / "publisher_events.jsonl");
    o.saved = SavedValues(data.Path());
    return o;
}

TEST(RepeatRun, TwoHeadlessBotRunsPlayTheSameGameAndSaveTheSameValues) {
    const Outcome first = PlayOnAFreshSave();
    const Outcome second = PlayOnAFreshSave();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ASSERT_NE(first.levelLines.find("level 2: won"), std::string::npos) << first.output;
    ASSERT_FALSE(first.totals.empty()) << first.output;
    ASSERT_FALSE(first.notices.empty()) << "the publisher heard of the levels";

    EXPECT_EQ(second.levelLines, first.levelLines);
    EXPECT_EQ(second.totals, first.totals);
    EXPECT_EQ(second.notices, first.notices);
    EXPECT_EQ(second.saved, first.saved);
    EXPECT_NE(first.saved.find("Level=3"), std::string::npos) << first.saved;
    EXPECT_EQ(first.seedLine, "Random: seed 1\n") << "one line, the fixed headless seed";
    EXPECT_EQ(second.seedLine, first.seedLine);
}

// Another seed is another game (it may or may not play out differently), still won; and the
// seed a run names is the one it used, so `--seed` with it plays the same run again.
TEST(RepeatRun, AnotherSeedStillWinsAndItsNamedSeedRepeatsIt) {
    const Outcome other = PlayOnAFreshSave("--seed 4000000000");
    ASSERT_EQ(other.exitCode, 0) << other.output;
    EXPECT_EQ(other.seedLine, "Random: seed 4000000000\n") << other.output;
    EXPECT_NE(other.levelLines.find("level 2: won"), std::string::npos) << other.output;
    EXPECT_EQ(other.levelLines.find("lost"), std::string::npos) << other.output;

    const Outcome again = PlayOnAFreshSave("--seed=4000000000");
    EXPECT_EQ(again.levelLines, other.levelLines);
    EXPECT_EQ(again.totals, other.totals);
    EXPECT_EQ(again.saved, other.saved);
}

// A window run takes a new seed from the device each time and says which; the line comes
// before the window opens, so even a run that finds no display names it.
TEST(RepeatRun, EachWindowRunTakesANewSeedAndNamesIt) {
    const char* noDisplay =
        "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR";
    const testsupport::AppRun first = testsupport::RunApp("--frames 3", noDisplay);
    const testsupport::AppRun second = testsupport::RunApp("--frames 3", noDisplay);
    const std::regex seedLine(R"(Random: seed (\d+))");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(first.output, a, seedLine)) << first.output;
    ASSERT_TRUE(std::regex_search(second.output, b, seedLine)) << second.output;
    EXPECT_NE(a[1].str(), b[1].str()) << "two window runs drew the same seed";
}

}  // namespace
}  // namespace silk
