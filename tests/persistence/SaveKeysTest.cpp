// SaveKeys: what a fresh install reads, flags that are on only when stored as 1, and numbers
// held within their sound ranges on read and write.
#include "persistence/SaveKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "support/TempDir.h"

namespace {

// Gives each test an empty store in its own temporary directory. Closing the store after setting
// the override makes the next access open it there, and TearDown closes it again before the
// directory goes away.
class SaveKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::Prefs::Close();
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
    }
    testsupport::TempDir dir_;
};

TEST_F(SaveKeysTest, AFreshInstallReadsTheStartingValues) {
    const std::pair<SaveKeys::Int, int> ints[] = {
        {SaveKeys::Level, 1},
        {SaveKeys::CoinNumber, 0},
        {SaveKeys::KeyNum, 0},
        {SaveKeys::SkillProgress, 0},
        // -1: the ad group has not been assigned yet.
        {SaveKeys::NoTouchInterstitials, -1},
    };
    for (const auto& [key, expected] : ints) EXPECT_EQ(key.Read(), expected) << key.name;

    const std::pair<SaveKeys::Flag, bool> flags[] = {
        {SaveKeys::AudioIsOpen, true},    {SaveKeys::SoundOn, true},
        {SaveKeys::VibratorEnable, true}, {SaveKeys::FirstReadJson, false},
        {SaveKeys::FirstSkill, false},    {SaveKeys::KnifeProp, false},
    };
    for (const auto& [key, expected] : flags) EXPECT_EQ(key.Read(), expected) << key.name;

    // An absent text is not always empty: two of these keys answer a single space, which code
    // comparing against "" would miss.
    const std::pair<SaveKeys::Text, const char*> texts[] = {
        {SaveKeys::SignInNum, "0"},
        {SaveKeys::LastDateTime, " "},
        {SaveKeys::AWeekAward, " "},
        {SaveKeys::WillGiveSuperPower, ""},
    };
    for (const auto& [key, expected] : texts) EXPECT_EQ(key.Read(), expected) << key.name;

    // Checked after all the reads above, Level's among them, so a read that saved its fallback
    // would show up here.
    EXPECT_FALSE(engine::Prefs::HasKey("Level")) << "reading does not store the absent value";
}

TEST_F(SaveKeysTest, AFlagIsOnOnlyWhenStoredAsOne) {
    // The flag is compared with 1 and not merely tested for non-zero, so 2 and -1 both read as
    // off.
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [value, on] : stored) {
        engine::Prefs::SetInt("SoundOn", value);
        EXPECT_EQ(SaveKeys::SoundOn.Read(), on) << "stored " << value;
    }

    SaveKeys::FirstKnife.Write(true);
    // The fallback of -5 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("FirstKnife", -5), 1);
    SaveKeys::FirstKnife.Write(false);
    EXPECT_EQ(engine::Prefs::GetInt("FirstKnife", -5), 0);
}

TEST_F(SaveKeysTest, AStoredNumberOutsideItsRangeReadsAsTheNearestSoundOneOnce) {
    // Each case goes just past an end of the key's range or to an extreme of int. KeyNum stored as
    // 7, for example, reads as 3.
    const struct {
        SaveKeys::Int key;
        int stored;
        int read;
    } cases[] = {
        {SaveKeys::Level, 0, 1},
        {SaveKeys::Level, -7, 1},
        {SaveKeys::Level, INT_MAX, SaveKeys::LevelCap},
        {SaveKeys::CoinNumber, -1, 0},
        {SaveKeys::CoinNumber, INT_MAX, SaveKeys::CoinCap},
        {SaveKeys::KeyNum, 7, 3},
        {SaveKeys::KeyNum, -1, 0},
        {SaveKeys::SkillProgress, INT_MIN, 0},
        {SaveKeys::nowGatherSpiderSkinProgress, 110, 100},
        {SaveKeys::previousRoundDay, 9, 7},
        {SaveKeys::NoTouchInterstitials, -2, -1},
        {SaveKeys::NoTouchInterstitials, 4, 3},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.key.name) + " stored as " + std::to_string(c.stored);
        // Stores through Prefs directly, because the key's own Write would bring the number into
        // range first.
        engine::Prefs::SetInt(c.key.name, c.stored);
        // A new capture for each case, so the counts below cover only these two reads.
        engine::LogCapture log;
        EXPECT_EQ(c.key.Read(), c.read) << what;
        // The first read wrote the corrected number back, so the second finds a sound value and
        // has nothing to warn about.
        EXPECT_EQ(c.key.Read(), c.read) << what;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1) << what << ": said once";
        EXPECT_EQ(log.Count(std::string(c.key.name)), 1) << what << ": the warning names the key";
        EXPECT_EQ(engine::Prefs::GetInt(c.key.name, -99), c.read) << what << ": repaired in store";
    }
}

TEST_F(SaveKeysTest, WritesAreHeldInRangeAndARunTimeBoundLowersTheTop) {
    engine::LogCapture log;
    // Write returns the number it actually stored, which may differ from the one passed in.
    EXPECT_EQ(SaveKeys::Level.Write(0), 1);
    EXPECT_EQ(SaveKeys::Level.Read(), 1);
    // Clamp takes a 64-bit number, so a sum past INT_MAX can be brought into range before it is
    // narrowed to int. Here 2147483648 becomes LevelCap.
    EXPECT_EQ(SaveKeys::Level.Write(SaveKeys::Level.Clamp(std::int64_t{INT_MAX} + 1)),
              SaveKeys::LevelCap);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), SaveKeys::LevelCap);
    EXPECT_EQ(SaveKeys::CoinNumber.Write(INT_MAX), SaveKeys::CoinCap);
    EXPECT_EQ(SaveKeys::KeyNum.Write(-3), 0);

    // The second argument is a top known only at run time: 14 against 10 stores 10.
    EXPECT_EQ(SaveKeys::SkillProgress.Write(14, 10), 10);
    EXPECT_EQ(engine::Prefs::GetInt("SkillProgress"), 10);
    EXPECT_EQ(SaveKeys::SkillProgress.Read(10), 10);
    // The stored 10 is above the new top of 6, so this read returns 6, saves it and logs the one
    // warning counted at the end.
    EXPECT_EQ(SaveKeys::SkillProgress.Read(6), 6) << "a lower need empties the surplus";
    EXPECT_EQ(engine::Prefs::GetInt("SkillProgress"), 6);
    // A top of -5 lies below the key's lowest value, so the lowest value, 0, is used in its place.
    EXPECT_EQ(SaveKeys::SkillProgress.Write(3, -5), 0) << "the bound never goes below the range";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1) << "only the read past the need warns";
}

}  // namespace
