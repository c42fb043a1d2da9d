// SignInManager: the week's calendar days (consecutive days, a missed day, a full week, the
// turn of a year), a clock set back, the week's rewards drawn from the sign-in skins, saved
// state that cannot be read, and a claim being on disk when SignIn returns.
#include "economy/SignInManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "persistence/SaveKeys.h"
#include "platform/content/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/WallClock.h"
#include "skins/SkinDataManager.h"
#include "support/TempDir.h"

namespace {

using engine::LocalDateTime;
using Week = std::vector<std::string>;

LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
    return LocalDateTime{year, month, day, hour, minute, 0};
}

// The shipped skin catalogue, an empty save, the clock fixed by each case.
class SignInManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(data_.Path());
        engine::Prefs::Close();
        engine::Resources::ClearCache();
        engine::Scene::SetCurrent(&scene_);
    }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::WallClock::SetNow(std::nullopt);
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
    }

    // The calendar as the game reads it on `now`: the HUD's start screen calls Init.
    SignInManager& OpenOn(LocalDateTime now) {
        engine::WallClock::SetNow(now);
        SignInManager* calendar = SignInManager::KelInstance();
        calendar->Init();
        return *calendar;
    }
    // Opens on `now` and claims; the day claimed, or 0 when none was due.
    int ClaimOn(LocalDateTime now) {
        SignInManager& calendar = OpenOn(now);
        const int day = calendar.nowSignInDay;
        return calendar.SignIn() ? day : 0;
    }

    testsupport::TempDir data_;
    engine::Scene scene_;
};

TEST_F(SignInManagerTest, DayOnePaysOnceADayAndTheNextCalendarDayIsDayTwo) {
    SignInManager& first = OpenOn(At(2027, 3, 10, 23, 59));
    EXPECT_TRUE(first.IsNewDay()) << "nothing was ever claimed";
    EXPECT_EQ(first.nowSignInDay, 1);
    EXPECT_TRUE(first.SignIn());
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "01");

    // Later the same day, whatever the hour: nothing more.
    SignInManager& again = OpenOn(At(2027, 3, 10, 23, 59));
    EXPECT_FALSE(again.IsNewDay());
    EXPECT_FALSE(again.SignIn());
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "01");

    // Two minutes later it is another calendar day.
    EXPECT_EQ(ClaimOn(At(2027, 3, 11, 0, 1)), 2);
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "012");
}

// Walks of claims over calendar dates; each step names the day it must pay (0: refused).
TEST_F(SignInManagerTest, ClaimsFollowConsecutiveCalendarDays) {
    struct Step {
        LocalDateTime on;
        int paysDay;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int previousRoundDay;
    };
    const std::vector<Case> cases = {
        {"a missed day starts a new week",
         {{At(2027, 5, 1), 1},
          {At(2027, 5, 2), 2},
          {At(2027, 5, 3), 3},
          {At(2027, 5, 5), 1},
          {At(2027, 5, 6), 2}},
         3},
        {"after day 7 the next day is day 1",
         {{At(2027, 5, 1), 1},
          {At(2027, 5, 2), 2},
          {At(2027, 5, 3), 3},
          {At(2027, 5, 4), 4},
          {At(2027, 5, 5), 5},
          {At(2027, 5, 6), 6},
          {At(2027, 5, 7), 7},
          {At(2027, 5, 7), 0},
          {At(2027, 5, 8), 1}},
         7},
        {"the turn of a year is one day",
         {{At(2026, 12, 30), 1}, {At(2026, 12, 31), 2}, {At(2027, 1, 1), 3}, {At(2027, 1, 2), 4}},
         0},
        {"a leap day counts", {{At(2028, 2, 28), 1}, {At(2028, 2, 29), 2}, {At(2028, 3, 1), 3}}, 0},
        {"a missed turn of a year starts a new week",
         {{At(2026, 12, 30), 1}, {At(2027, 1, 1), 1}},
         1},
        {"a clock set back pays nothing and keeps the week",
         {{At(2027, 5, 10), 1},
          {At(2027, 5, 11), 2},
          {At(2027, 5, 9), 0},
          {At(2027, 5, 1), 0},
          {At(2026, 5, 20), 0},
          {At(2027, 5, 11), 0},
          {At(2027, 5, 12), 3}},
         0},
        {"a clock set back after a missed day pays nothing",
         {{At(2027, 5, 10), 1},
          {At(2027, 5, 13), 1},
          {At(2027, 5, 12), 0},
          {At(2027, 5, 11), 0},
          {At(2027, 5, 14), 2}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            EXPECT_EQ(ClaimOn(c.steps[i].on), c.steps[i].paysDay);
        }
        EXPECT_EQ(SaveKeys::previousRoundDay.Read(), c.previousRoundDay);
    }
}

TEST_F(SignInManagerTest, AFullWeekSetsThePreviousRoundAndASecondOneClearsIt) {
    int date = 1;
    auto week = [&] {
        for (int day = 1; day <= 7; ++day) ASSERT_EQ(ClaimOn(At(2027, 7, date++)), day);
    };
    week();
    OpenOn(At(2027, 7, date));
    EXPECT_EQ(SaveKeys::previousRoundDay.Read(), 7);
    week();
    OpenOn(At(2027, 7, date));
    EXPECT_EQ(SaveKeys::previousRoundDay.Read(), 0);
}

TEST_F(SignInManagerTest, TheWeeksRewardsComeFromTheSignInSkinsAndFallBackToCoins) {
    // The first week: both heroine skins earned by signing in and the star web.
    SignInManager& calendar = OpenOn(At(2027, 5, 1));
    const Week first = {"Coin", "Special_Saiyan",  "Coin", "Normal_Star", "Coin",
                        "Coin", "Special_Superman"};
    EXPECT_EQ(calendar.GetAwardData(), first);
    EXPECT_EQ(SaveKeys::AWeekAward.Read(),
              "Coin&Special_Saiyan&Coin&Normal_Star&Coin&Coin&Special_Superman");
    // Drawn once a week: a skin earned meanwhile does not change the saved week.
    SkinDataManager::KelInstance()->GetSpiderSkin(SpiderSkinName::Special_Saiyan);
    EXPECT_EQ(calendar.GetAwardData(), first);

    // Three claims, then a missed day: the new week's day 2 pays coins, day 4 still the web,
    // day 7 the first heroine skin left.
    ASSERT_EQ(ClaimOn(At(2027, 5, 1)), 1);
    ASSERT_EQ(ClaimOn(At(2027, 5, 2)), 2);
    ASSERT_EQ(ClaimOn(At(2027, 5, 3)), 3);
    EXPECT_EQ(OpenOn(At(2027, 5, 5)).GetAwardData(),
              (Week{"Coin", "Coin", "Coin", "Normal_Star", "Coin", "Coin", "Special_Superman"}));

    // With every sign-in skin owned, every day pays coins.
    SkinDataManager::KelInstance()->GetSpiderSkin(SpiderSkinName::Special_Superman);
    SkinDataManager::KelInstance()->GetNetSkin(NetSkinName::Normal_Star);
    SaveKeys::AWeekAward.Write(" ");
    EXPECT_EQ(OpenOn(At(2027, 5, 5)).GetAwardData(), Week(7, "Coin"));
}

TEST_F(SignInManagerTest, SavedStateThatCannotBeReadStartsAFreshWeek) {
    struct Case {
        const char* name;
        const char* signInNum;
        const char* lastDate;
    };
    for (const Case& c : {Case{"a damaged date", "012", "13/45/2027 99:00:00"},
                          Case{"a damaged day record", "0x3", "05/01/2027 12:00:00"},
                          Case{"days out of order", "0132", "05/01/2027 12:00:00"},
                          Case{"days without a date", "0123", " "}}) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        SaveKeys::SignInNum.Write(c.signInNum);
        SaveKeys::LastDateTime.Write(c.lastDate);
        SaveKeys::FirstDateTime.Write("05/01/2027 12:00:00");
        SignInManager& calendar = OpenOn(At(2027, 5, 2));
        EXPECT_EQ(calendar.nowSignInDay, 1);
        EXPECT_EQ(SaveKeys::SignInNum.Read(), "0");
        EXPECT_TRUE(calendar.SignIn());
        EXPECT_EQ(SaveKeys::SignInNum.Read(), "01");
    }
    // A week entry list of the wrong length is drawn again.
    SaveKeys::AWeekAward.Write("Coin&Coin");
    EXPECT_EQ(OpenOn(At(2027, 5, 2)).GetAwardData().size(), 7u);
}

TEST_F(SignInManagerTest, AClaimIsOnDiskWhenSignInReturns) {
    ASSERT_EQ(ClaimOn(At(2027, 5, 1, 9, 30)), 1);
    // What the store holds on disk, read by a fresh connection.
    engine::Prefs::Close();
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "01");
    EXPECT_EQ(SaveKeys::LastDateTime.Read(), "05/01/2027 09:30:00");
    EXPECT_EQ(SaveKeys::FirstDateTime.Read(), "05/01/2027 09:30:00");
}

TEST(WallClock, DatesRoundTripThroughTheirTextAndCountCalendarDays) {
    const LocalDateTime d{2026, 12, 17, 15, 52, 7};
    EXPECT_EQ(d.ToInvariantText(), "12/17/2026 15:52:07");
    EXPECT_EQ(LocalDateTime::ParseInvariant("12/17/2026 15:52:07"), d);
    for (const char* bad : {"", " ", "2/30/2027 10:00:00", "12/17/2026", "12/17/2026 24:00:00",
                            "12-17-2026 10:00:00", "12/17/2026 10:00:00 PM", "a/b/c d:e:f"}) {
        EXPECT_FALSE(LocalDateTime::ParseInvariant(bad)) << bad;
    }
    EXPECT_EQ(LocalDateTime::ParseIsoDate("2027-01-03"), (LocalDateTime{2027, 1, 3, 12, 0, 0}));
    EXPECT_FALSE(LocalDateTime::ParseIsoDate("2027-02-29"));
    EXPECT_EQ(engine::WallClock::DaysBetween(At(2026, 12, 31, 23, 59), At(2027, 1, 1, 0, 1)), 1);
    EXPECT_EQ(engine::WallClock::DaysBetween(At(2027, 3, 1), At(2027, 2, 28)), -1);
    EXPECT_EQ(engine::WallClock::DaysBetween(At(2024, 1, 1), At(2025, 1, 1)), 366);
}

}  // namespace
