// SignInManager: the seven-day sign-in calendar; see SignInManager.h.
#include "economy/SignInManager.h"

#include <algorithm>
#include <optional>

#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Prefs.h"
#include "skins/NetSkinName.h"
#include "skins/SkinDataManager.h"
#include "skins/SkinRecords.h"
#include "skins/SpiderSkinName.h"

// Keeps the sign-in week in saved keys and works out from it which day is due. Init reads the
// dates and the claimed days, measures the gaps in calendar days and starts a new week through
// ClearDate when the old one cannot go on. SignIn then appends the due day to SignInNum, while
// GetAwardData draws the week's rewards once and reads them back later. IsNewDay and TodayDay
// answer from the fields Init and SignIn left, so Init has to run again once the date may have
// changed.
SILK_COMPONENT(SignInManager);

namespace {

constexpr const char* kTag = "SignInManager";
constexpr const char* kNone = " ";

// "0", then the days claimed in order, at most the seven of a week.
bool IsWellFormed(const std::string& signInNum) {
    if (signInNum.empty() || signInNum.size() > 8 || signInNum[0] != '0') return false;
    for (std::size_t i = 1; i < signInNum.size(); ++i) {
        // "0123" passes, while "013" fails at i = 2, where '2' is expected: a skipped or repeated
        // day makes the whole text unreadable.
        if (signInNum[i] != static_cast<char>('0' + i)) return false;
    }
    return true;
}

// Empty pieces are kept, so "a&&b" gives three parts and an empty text gives one.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + 1) {
        parts.push_back(text.substr(from, at - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Narrows to int without overflow; the sign and small gaps stay exact, which is what the
// comparisons with 1 need.
int ClampDays(long long days) {
    return static_cast<int>(std::clamp(days, -100000LL, 100000LL));
}

}  // namespace

void SignInManager::Awake() {
    Init();
}

void SignInManager::GetDateTime() {
    previousRoundDay = SaveKeys::previousRoundDay.Read();
    nowDateTime = engine::WallClock::Now();
    const std::string last = SaveKeys::LastDateTime.Read();
    const std::string first = SaveKeys::FirstDateTime.Read();
    const std::optional<engine::LocalDateTime> lastDate =
        last == kNone ? std::nullopt : engine::LocalDateTime::ParseInvariant(last);
    const std::optional<engine::LocalDateTime> firstDate =
        first == kNone ? std::nullopt : engine::LocalDateTime::ParseInvariant(first);
    // One unreadable date discards both. With hasLastClaim_ false, Init then drops a week that
    // already holds claimed days.
    if ((last != kNone && !lastDate) || (first != kNone && !firstDate)) {
        engine::Log::Warning(kTag, "unreadable sign-in dates '" + last + "', '" + first +
                                       "': the count starts afresh");
        lastDateTime = firstSignInTime = nowDateTime;
        hasLastClaim_ = false;
        return;
    }
    hasLastClaim_ = lastDate.has_value();
    // Without a saved claim this is now, which gives a gap of 0 just like a claim made today;
    // hasLastClaim_ tells the two apart.
    lastDateTime = lastDate.value_or(nowDateTime);
    firstSignInTime = firstDate.value_or(nowDateTime);
}

int SignInManager::IntervalLast() const {
    return ClampDays(engine::WallClock::DaysBetween(lastDateTime, nowDateTime));
}

int SignInManager::IntervalFirst() const {
    return ClampDays(engine::WallClock::DaysBetween(firstSignInTime, nowDateTime));
}

void SignInManager::Init() {
    GetDateTime();
    // The date as last read; kept for the record, never read back. Written here, not on the
    // way out: a manager kept across scenes may go after its data directory has.
    SaveKeys::DateTime.Write(nowDateTime.ToInvariantText());
    intervalLastTime = IntervalLast();
    intervalFirstTime = IntervalFirst();
    SignInNum = SaveKeys::SignInNum.Read();
    if (!IsWellFormed(SignInNum)) {
        engine::Log::Warning(kTag,
                             "unreadable \"SignInNum\" '" + SignInNum + "': a new week starts");
        ClearDate();
        return;
    }
    // "0" makes day 1 due and "012" day 3; a full "01234567" gives 8, which SignIn refuses.
    nowSignInDay = static_cast<int>(SignInNum.size());
    if (!hasLastClaim_ && SignInNum != "0") {
        // Days claimed without a date to count from: the week cannot go on.
        ClearDate();
        return;
    }
    // Leaves a full week standing on the date of its seventh claim; the restart waits for a later
    // date.
    if (!IsNewDay()) return;
    // A claim yesterday gives 1 and the week goes on; a gap of 2 means one date went by without a
    // claim.
    if (intervalLastTime > 1 || nowSignInDay > kDaysInWeek) ClearDate();
}

bool SignInManager::IsNewDay() const {
    // Never on the date of the last claim nor before it: a clock set back pays nothing.
    return !hasLastClaim_ || intervalLastTime >= 1;
}

// After day 3 is claimed nowSignInDay is 4, so the same date still answers 3.
int SignInManager::TodayDay() const {
    if (IsNewDay()) return std::min(nowSignInDay, kDaysInWeek);
    return std::min(nowSignInDay - 1, kDaysInWeek);
}

// Carries the old week's progress over before nowSignInDay is reset: three claimed days lift a
// previousRoundDay of 1 to 3 but leave 5 alone, and a stored 7 goes back to 0. LastDateTime is not
// touched, so a new week does not open a second claim on the same date.
void SignInManager::ClearDate() {
    if (previousRoundDay == kDaysInWeek) {
        previousRoundDay = 0;
    } else if (previousRoundDay < nowSignInDay - 1) {
        previousRoundDay = nowSignInDay - 1;
    }
    previousRoundDay = SaveKeys::previousRoundDay.Write(previousRoundDay);
    intervalFirstTime = 0;
    nowSignInDay = 1;
    SignInNum.assign(1, '0');
    firstSignInTime = nowDateTime;
    SaveKeys::SignInNum.Write(SignInNum);
    SaveKeys::AWeekAward.Write(kNone);
    SaveKeys::FirstDateTime.Write(firstSignInTime.ToInvariantText());
}

bool SignInManager::SignIn() {
    // A second call on the same date stops here, because the first one set intervalLastTime to 0.
    if (!IsNewDay() || nowSignInDay < 1 || nowSignInDay > kDaysInWeek) {
        engine::Log::Warning(kTag, "no sign-in day is due today; nothing claimed");
        return false;
    }
    // Read afresh: a claim made past midnight, after an Init before it, is stored under the new
    // date.
    const engine::LocalDateTime now = engine::WallClock::Now();
    SignInNum += std::to_string(nowSignInDay);
    SaveKeys::SignInNum.Write(SignInNum);
    lastDateTime = now;
    SaveKeys::LastDateTime.Write(now.ToInvariantText());
    if (nowSignInDay == 1) {
        firstSignInTime = now;
        SaveKeys::FirstDateTime.Write(now.ToInvariantText());
    }
    // On disk before the caller pays the day.
    engine::Prefs::MakeDurable();
    hasLastClaim_ = true;
    // IntervalFirst reads nowDateTime, so this comes before it.
    nowDateTime = now;
    intervalLastTime = 0;
    intervalFirstTime = IntervalFirst();
    ++nowSignInDay;
    return true;
}

std::vector<std::string> SignInManager::GetAwardData() {
    const std::string saved = SaveKeys::AWeekAward.Read();
    if (saved != kNone) {
        std::vector<std::string> week = Split(saved, '&');
        if (week.size() == kDaysInWeek) return week;
        engine::Log::Warning(kTag, "unreadable \"AWeekAward\" '" + saved + "': drawn again");
    }
    SkinDataManager* skins = SkinDataManager::KelInstance();
    auto spider = [&](int num) {
        // Normal_normal from the draw means no skin to give, and the day falls back to coins.
        const SpiderSkinName name = skins->GetOneNoHaveSpiderSkinName(num, GetMethod::SignIn);
        return name == SpiderSkinName::Normal_normal ? std::string(kCoin) : engine::EnumName(name);
    };
    std::vector<std::string> week(kDaysInWeek, kCoin);
    // week[1] is day 2: a previousRoundDay of 2 or more means an earlier week got that far, so the
    // day pays coins instead of a skin. Day 4 follows the same rule with its own limit.
    week[1] = previousRoundDay > 1 ? std::string(kCoin) : spider(1);
    const NetSkinName net = skins->GetOneNoHaveNetSKinName(1, GetMethod::SignIn);
    week[3] = previousRoundDay > 3 || net == NetSkinName::Normal_normal ? std::string(kCoin)
                                                                        : engine::EnumName(net);
    // Day 7 asks with 2 when day 2 already holds a skin, else with 1; previousRoundDay does not
    // hold it back.
    week[6] = spider(week[1] == kCoin ? 1 : 2);

    std::string joined;
    for (const std::string& entry : week) joined += (joined.empty() ? "" : "&") + entry;
    SaveKeys::AWeekAward.Write(joined);
    return week;
}
