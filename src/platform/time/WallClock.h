// WallClock: the device's local calendar and time of day, the one place the game asks what day
// it is (the daily sign-in counts calendar days with it). Unlike Time, which is the game's
// frame clock, this is the player's clock: it may jump, or be set back, between two readings.
//
// A fixed "now" replaces the device's clock for tests and for trying days by hand
// (`--today 2027-01-03`); the time of day then stays as set.
//
// Dates travel as text in one culture-free form, month/day/year hour:minute:second
// ("12/17/2026 15:52:07"), so a save written on one device reads alike on any other.
//
// Depends on: the C library's local time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time of day (no time zone: what the device's clock shows).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// Days since 1 January 1970 of the calendar date (the time of day is ignored).
    long long DayNumber() const;
    /// 1..366.
    int DayOfYear() const;
    /// "12/17/2026 15:52:07".
    std::string ToInvariantText() const;
    /// The text form above; nullopt for anything else or for a date the calendar has not.
    static std::optional<LocalDateTime> ParseInvariant(std::string_view text);
    /// "2027-01-03" (midday); nullopt for anything else.
    static std::optional<LocalDateTime> ParseIsoDate(std::string_view text);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class WallClock {
public:
    /// The local date and time now: the fixed one while set, else the device's.
    static LocalDateTime Now();
    /// Fixes "now" (tests, `--today`); nullopt gives the device's clock back.
    static void SetNow(std::optional<LocalDateTime> now);
    static bool IsFixed();

    /// Calendar days from `from` to `to`: 1 from any time of one day to any time of the next,
    /// negative when `to` is earlier.
    static long long DaysBetween(const LocalDateTime& from, const LocalDateTime& to);
};

}  // namespace engine
