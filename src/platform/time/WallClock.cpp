// WallClock: the device's local calendar; see WallClock.h.
#include "platform/time/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Holds the time set through SetNow; while it is empty, Now reads the system clock.
std::optional<LocalDateTime>& FixedNow() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= LocalDateTime::DaysInMonth(year, month);
}

// Reads the whole of `text` as a non-negative number of at most `maxDigits` digits.
std::optional<int> Digits(std::string_view text, std::size_t maxDigits) {
    // The length limit also keeps the value from overflowing, as callers allow at most 4 digits.
    // Signs and spaces fail the digit test below.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Splits `text` at each `sep` into exactly `n` parts.
bool SplitInto(std::string_view text, char sep, std::string_view* parts, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // The last part takes all that remains, extra separators included: "1/2/3/4" split in
        // three ends with "3/4", which Digits then rejects.
        const std::size_t at = i + 1 < n ? text.find(sep) : text.size();
        if (at == std::string_view::npos) return false;
        parts[i] = text.substr(0, at);
        text.remove_prefix(at == text.size() ? at : at + 1);
    }
    return text.empty();
}

}  // namespace

bool LocalDateTime::IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LocalDateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days for a month out of range, no day can be valid in it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

long long LocalDateTime::DayNumber() const {
    // Days from civil (proleptic Gregorian), counted from 1970-01-01.
    const long long y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down, keeping yoe
    // within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    // Days before the month, counted from March: April (mp 1) gives 31, May (mp 2) gives 61.
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. 2024-03-01 has era 5 and doe 8766, so 730485 + 8766 - 719468
    // = 19783.
    return era * 146097 + doe - 719468;
}

int LocalDateTime::DayOfYear() const {
    // 1 January gives 1; 2024-03-01 gives 19783 - 19723 + 1 = 61.
    return static_cast<int>(DayNumber() - LocalDateTime{year, 1, 1}.DayNumber()) + 1;
}

std::string LocalDateTime::ToInvariantText() const {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour,
                  minute, second);
    return text;
}

// Reads the month/day/year order ToInvariantText writes, but leading zeros are optional: "3/1/2024
// 9:05:00" is accepted. One space must separate the halves, and any bad field rejects the whole
// text.
std::optional<LocalDateTime> LocalDateTime::ParseInvariant(std::string_view text) {
    std::string_view halves[2];
    if (!SplitInto(text, ' ', halves, 2)) return std::nullopt;
    std::string_view date[3];
    std::string_view time[3];
    if (!SplitInto(halves[0], '/', date, 3) || !SplitInto(halves[1], ':', time, 3)) {
        return std::nullopt;
    }
    const auto month = Digits(date[0], 2);
    const auto day = Digits(date[1], 2);
    const auto year = Digits(date[2], 4);
    const auto hour = Digits(time[0], 2);
    const auto minute = Digits(time[1], 2);
    const auto second = Digits(time[2], 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    if (!ValidDate(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return LocalDateTime{*year, *month, *day, *hour, *minute, *second};
}

std::optional<LocalDateTime> LocalDateTime::ParseIsoDate(std::string_view text) {
    std::string_view parts[3];
    if (!SplitInto(text, '-', parts, 3)) return std::nullopt;
    const auto year = Digits(parts[0], 4);
    const auto month = Digits(parts[1], 2);
    const auto day = Digits(parts[2], 2);
    if (!year || !month || !day || !ValidDate(*year, *month, *day)) return std::nullopt;
    // The text has no time of day, so noon is filled in; DayNumber ignores it.
    return LocalDateTime{*year, *month, *day, 12, 0, 0};
}

LocalDateTime WallClock::Now() {
    if (FixedNow()) return *FixedNow();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // std::tm counts years from 1900 and months from 0.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

void WallClock::SetNow(std::optional<LocalDateTime> now) {
    FixedNow() = now;
}

bool WallClock::IsFixed() {
    return FixedNow().has_value();
}

long long WallClock::DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    // Counts calendar days, not spans of 24 hours: 23:59 to 00:01 the next day is 1. Negative when
    // `to` is the earlier date.
    return to.DayNumber() - from.DayNumber();
}

}  // namespace engine
