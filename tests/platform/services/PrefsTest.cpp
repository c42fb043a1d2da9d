// The static store opens in the data directory chosen at the time and survives a reopen.
#include <gtest/gtest.h>

#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Prefs, LivesInTheDataDirectoryAndSurvivesReopen) {
    testsupport::TempDir dir;
    DataDirectory::SetOverride(dir.Path());
    Prefs::Close();
    EXPECT_EQ(Prefs::File(), dir.Path() / "prefs.db");
    EXPECT_FALSE(Prefs::HasKey("Level"));
    Prefs::SetInt("Level", 7);
    Prefs::SetString("Name", "蜘蛛");
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("Level"), 7);
    EXPECT_EQ(Prefs::GetString("Name"), "蜘蛛");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.db"));
    Prefs::Close();
    DataDirectory::ClearOverride();
}
