// SaveKeys: what a fresh install reads, and flags that are on only when stored as 1.
#include "persistence/SaveKeys.h"

#include <gtest/gtest.h>

#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "support/TempDir.h"

namespace {

// Checks the typed save keys against a real store kept in a temporary directory. Each test begins
// with the store closed and the data directory redirected, so reads start from nothing stored. The
// tests compare what the typed keys return with raw values set or read through Prefs under the
// same names.
class SaveKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::Prefs::Close();
    }
    void TearDown() override {
        // The store is closed while its directory is still in place, and before the override is
        // lifted.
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

    const std::pair<SaveKeys::Text, const char*> texts[] = {
        {SaveKeys::SignInNum, "0"},
        {SaveKeys::LastDateTime, " "},
        {SaveKeys::AWeekAward, " "},
        {SaveKeys::WillGiveSuperPower, ""},
    };
    for (const auto& [key, expected] : texts) EXPECT_EQ(key.Read(), expected) << key.name;

    EXPECT_FALSE(engine::Prefs::HasKey("Level")) << "reading does not store the absent value";
}

TEST_F(SaveKeysTest, AFlagIsOnOnlyWhenStoredAsOne) {
    // 2 and -1 are the telling cases: a plain non-zero test would read both as on.
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [value, on] : stored) {
        engine::Prefs::SetInt("SoundOn", value);
        EXPECT_EQ(SaveKeys::SoundOn.Read(), on) << "stored " << value;
    }

    SaveKeys::FirstKnife.Write(true);
    // The fallback of -5 is a value Write does not produce, so a 0 read back below proves that
    // false was stored rather than left absent.
    EXPECT_EQ(engine::Prefs::GetInt("FirstKnife", -5), 1);
    SaveKeys::FirstKnife.Write(false);
    EXPECT_EQ(engine::Prefs::GetInt("FirstKnife", -5), 0);
}

}  // namespace
