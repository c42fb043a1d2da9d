// SignInManager: the seven-day sign-in calendar. A week starts with its first claim; each later
// calendar day the next day may be claimed, once. A day without a claim between two claims, or
// a week of seven claims, starts a new week at day 1. Coin days pay 100 × the day number; days
// 2 and 7 may hold a heroine skin and day 4 a web skin, drawn once a week from the skins earned
// by signing in ("AWeekAward").
//
// A day is claimable only on a calendar date later than the last claim (or before any claim):
// a clock set back never pays a day twice, and it does not start a new week either, since the
// gap since the last claim reads as negative. Every date comes from WallClock.
//
// Saved state: "SignInNum" ("0" then each day claimed this week, in order: its length is the
// day due next), "FirstDateTime" and "LastDateTime" (culture-free date text, " " for none),
// "previousRoundDay", "AWeekAward", and "DateTime" (now, as each Init reads it; never read).
// A claim is on disk before SignIn returns, so what it pays comes after it is saved.
//
// Depends on: WallClock, SaveKeys (Prefs), SkinDataManager, Log.
#pragma once

#include <string>
#include <vector>

#include "managers/MonoSingleton.h"
#include "platform/time/WallClock.h"

class SignInManager : public VornFramework::MonoSingleton<SignInManager> {
public:
    static constexpr int kDaysInWeek = 7;
    /// A coin day pays this × its day number.
    static constexpr int kCoinsPerDay = 100;
    /// A week entry that pays coins.
    static constexpr const char* kCoin = "Coin";

    /// First day of the current week.
    engine::LocalDateTime firstSignInTime;
    /// The last claim.
    engine::LocalDateTime lastDateTime;
    /// Now, as read by the last Init.
    engine::LocalDateTime nowDateTime;
    /// "0" followed by each day claimed this week.
    std::string SignInNum = "0";
    /// Calendar days from the last claim to now (negative: the clock was set back).
    int intervalLastTime = 0;
    /// Calendar days from the week's first day to now.
    int intervalFirstTime = 0;
    /// The day to claim next: SignInNum's length (8 once a week is full).
    int nowSignInDay = 1;
    /// Days claimed in an earlier week (0..7), see ClearDate.
    int previousRoundDay = 0;

    void Awake() override;

    /// Reads the saved calendar and the date now; starts a new week after a missed day or a
    /// full week.
    void Init();
    /// A day can be claimed now.
    bool IsNewDay() const;
    /// Claims the day due and saves it durably. False (logged, nothing saved) when no day is due.
    bool SignIn();
    /// The week's seven entries, day 1 first ("Coin" or a skin's member name), drawn and saved
    /// when the week has none.
    std::vector<std::string> GetAwardData();
    /// Starts a new week: day 1 due, no rewards drawn yet.
    void ClearDate();
    /// Reads the two saved dates and previousRoundDay, and now.
    void GetDateTime();
    /// Calendar days from the last claim to now.
    int IntervalLast() const;
    /// Calendar days from the week's first day to now.
    int IntervalFirst() const;

    /// The day whose item stands for today: the day due while one is, else the last one claimed
    /// (0 when none is).
    int TodayDay() const;
    /// The coins of a coin day.
    static int CoinsOfDay(int day) { return kCoinsPerDay * day; }

private:
    /// A claim was ever saved (LastDateTime holds a date).
    bool hasLastClaim_ = false;
};
