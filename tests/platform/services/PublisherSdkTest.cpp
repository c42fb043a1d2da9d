// PublisherSdk: notices logged in order, continuations on the real clock while the game clock
// stands, readiness after its delay, remote values and their defaults, a failed start, a log
// that cannot be written, and the settings file.
#include "platform/services/PublisherSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/services/DataDirectory.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the file afresh on each call. A file that can't be opened gives an empty vector, the same
// as an empty file, so tests that care about the difference ask fs::exists.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// PublisherSdk, Time and DataDirectory are used through static calls, so what one test sets would
// reach the next. The fixture resets all three around each test and keeps the files in a temporary
// directory of its own.
class PublisherSdkTest : public ::testing::Test {
protected:
    // The override comes first, so that nothing after it can work out a path in the real data
    // directory.
    void SetUp() override {
        DataDirectory::SetOverride(dir_.Path());
        Time::Reset();
        PublisherSdk::Reset();
    }
    // Runs before the members are destroyed, so the SDK is reset while the temporary directory
    // still exists and is still the data directory.
    void TearDown() override {
        PublisherSdk::Reset();
        Time::Reset();
        DataDirectory::ClearOverride();
    }
    /// One frame of `seconds` real time, then the SDK's tick, as the app runs it.
    static void Frame(float seconds) {
        // The clock has to move before the tick, or Update would judge delays by the previous
        // frame's time.
        Time::BeginFrame(seconds);
        PublisherSdk::Update();
    }
    // Settings are handed over before the start that uses them. The default argument means no
    // delays: ready at Start, continuations at the next Update.
    void Start(PublisherSdk::Settings settings = {}) {
        PublisherSdk::Configure(settings);
        PublisherSdk::Start();
    }

    // Must stay above log_, whose initialiser uses it; members are initialised in the order they
    // are declared.
    testsupport::TempDir dir_;
    // The path the SDK writes to under default settings. The tests never pass it in, so a changed
    // default name has to be changed here too.
    fs::path log_ = dir_ / "publisher_events.jsonl";
};

TEST_F(PublisherSdkTest, NoticesAreAppendedInOrderAsJsonLines) {
    std::ofstream(log_) << "{\"event\":\"level_started\",\"level\":1,\"t\":0}\n";
    // Two seconds pass before Start, so a time counted from the clock's own zero would show as 2.5
    // in the first notice instead of 0.5.
    Frame(2.0f);
    Start();
    Frame(0.5f);
    PublisherSdk::LevelStarted(3);
    Frame(1.25f);
    // An empty continuation is accepted. No frame passes between this notice and the next two, so
    // all three carry 0.5 + 1.25 = 1.75.
    PublisherSdk::LevelCompleted(3, {});
    PublisherSdk::LevelStarted(4);
    PublisherSdk::LevelFailed(4, [] {});

    const std::vector<std::string> expected = {
        R"({"event":"level_started","level":1,"t":0})",
        R"({"event":"level_started","level":3,"t":0.5})",
        R"({"event":"level_completed","level":3,"t":1.75})",
        R"({"event":"level_started","level":4,"t":1.75})",
        R"({"event":"level_failed","level":4,"t":1.75})",
    };
    // Read with no further frame or Reset, so each notice must be in the file by the time its call
    // returns.
    EXPECT_EQ(Lines(log_), expected) << "appended after the earlier session's line, t from Start";
}

TEST_F(PublisherSdkTest, AContinuationRunsAfterTheRealTimeDelayWhileTheGameClockStands) {
    struct Case {
        double delay;
        int framesBefore;  // 1/60 s frames that pass without the call
    };
    // The call is due on the frame after framesBefore: 60 frames of 1/60 s make 1 s, so 59 pass
    // quietly; 15 make 0.25 s, so 14 do. With no delay it comes on the very next frame.
    for (const Case c : {Case{0.0, 0}, Case{1.0, 59}, Case{0.25, 14}}) {
        PublisherSdk::Reset();
        PublisherSdk::Settings settings;
        settings.continuationDelaySeconds = c.delay;
        Start(settings);
        Time::SetTimeScale(0.0f);
        // One frame between Start and the notice shows that the delay counts from the notice.
        // Counted from Start, the 1 s case would already fire on the 59th frame of the loop below.
        Frame(1.0f / 60.0f);

        int calls = 0;
        std::thread::id caller;
        PublisherSdk::LevelCompleted(2, [&] {
            ++calls;
            // Noted so the check below can show that the call came on the thread running Update;
            // the continuation touches the test's locals without a lock.
            caller = std::this_thread::get_id();
        });
        EXPECT_EQ(calls, 0) << "delay " << c.delay << ": never inside the notice";
        for (int i = 0; i < c.framesBefore; ++i) Frame(1.0f / 60.0f);
        EXPECT_EQ(calls, 0) << "delay " << c.delay;
        Frame(1.0f / 60.0f);
        EXPECT_EQ(calls, 1) << "delay " << c.delay;
        EXPECT_EQ(caller, std::this_thread::get_id());
        Frame(1.0f / 60.0f);
        EXPECT_EQ(calls, 1) << "delay " << c.delay << ": once";
        // Holds in later rounds too: the scale is set to 0 before the first frame and Time is not
        // reset between cases.
        EXPECT_EQ(Time::time(), 0.0) << "the game clock stood still";
    }
}

TEST_F(PublisherSdkTest, AContinuationQueuedByAContinuationWaitsForTheNextUpdate) {
    Start();
    std::vector<std::string> calls;
    PublisherSdk::LevelFailed(5, [&] {
        calls.push_back("first");
        // Has no delay, so it is due at once. An Update that ran its queue until empty would call
        // both in the first frame.
        PublisherSdk::LevelCompleted(5, [&] { calls.push_back("second"); });
    });
    Frame(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Frame(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PublisherSdkTest, IsReadyAfterItsDelayAndTellsEachListenerOnce) {
    PublisherSdk::Settings settings;
    settings.readyDelaySeconds = 0.5;
    int early = 0, late = 0;
    // Registered before Configure and Start, so neither may drop listeners already waiting.
    PublisherSdk::OnReady([&] { ++early; });
    Start(settings);
    EXPECT_FALSE(PublisherSdk::isReady()) << "not inside Start with a delay";

    Frame(0.25f);
    EXPECT_FALSE(PublisherSdk::isReady());
    EXPECT_EQ(early, 0);
    // 0.25 + 0.25 is exactly 0.5, so this also checks that reaching the delay is enough.
    Frame(0.25f);
    EXPECT_TRUE(PublisherSdk::isReady());
    EXPECT_EQ(early, 1);

    PublisherSdk::OnReady([&] { ++late; });
    EXPECT_EQ(late, 0) << "not inside OnReady";
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);

    PublisherSdk::Reset();
    Start();
    EXPECT_TRUE(PublisherSdk::isReady()) << "no delay: ready at Start";
}

TEST_F(PublisherSdkTest, RemoteValuesComeOnceReadyAndDefaultsOtherwise) {
    PublisherSdk::Settings settings;
    settings.readyDelaySeconds = 0.5;
    settings.remoteConfig = {{"NoTouchInterstitials", 2}, {"Zero", 0}};
    // Configured and started separately here, to read a value between the two steps.
    PublisherSdk::Configure(settings);
    EXPECT_EQ(PublisherSdk::GetRemoteConfigInt("NoTouchInterstitials", -1), -1) << "not started";
    PublisherSdk::Start();
    EXPECT_EQ(PublisherSdk::GetRemoteConfigInt("NoTouchInterstitials", -1), -1) << "not ready";
    Frame(0.5f);
    EXPECT_EQ(PublisherSdk::GetRemoteConfigInt("NoTouchInterstitials", -1), 2);
    // A stored 0 is a real value and must not be taken for a missing one, which would give 7.
    EXPECT_EQ(PublisherSdk::GetRemoteConfigInt("Zero", 7), 0);
    EXPECT_EQ(PublisherSdk::GetRemoteConfigInt("Unknown", 7), 7);
}

TEST_F(PublisherSdkTest, AFailedStartIsNeverReadyRecordsNothingAndStillContinues) {
    PublisherSdk::Settings settings;
    settings.failStart = true;
    settings.remoteConfig = {{"NoTouchInterstitials", 2}};
    LogCapture log;
    int ready = 0, continued = 0;
    PublisherSdk::OnReady([&] { ++ready; });
    Start(settings);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

    PublisherSdk::LevelStarted(1);
    PublisherSdk::LevelCompleted(1, [&] { ++continued; });
    // Five seconds of frames, so a late ready call or a repeated continuation would show up in the
    // counts.
    for (int i = 0; i < 10; ++i) Frame(0.5f);
    EXPECT_FALSE(PublisherSdk::isReady());
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(continued, 1) << "the game must not wait for ever";
    EXPECT_EQ(PublisherSdk::GetRemoteConfigInt("NoTouchInterstitials", -1), -1);
    EXPECT_FALSE(fs::exists(log_));
}

TEST_F(PublisherSdkTest, PrivacyCallsAreRecordedAndTheTrackingQuestionOncePerRun) {
    PublisherSdk::Settings settings;
    settings.trackingPermissionRequired = true;
    Start(settings);
    Frame(0.5f);
    EXPECT_TRUE(PublisherSdk::IsTrackingPermissionRequired());
    // Asked twice on purpose: the answer stays true, but the log below holds a single line for it.
    EXPECT_TRUE(PublisherSdk::IsTrackingPermissionRequired());
    PublisherSdk::OpenPrivacySettings();
    PublisherSdk::RequestTrackingPermission();
    EXPECT_EQ(Lines(log_),
              (std::vector<std::string>{
                  R"({"event":"tracking_permission_required","required":true,"t":0.5})",
                  R"({"event":"privacy_settings_opened","t":0.5})",
                  R"({"event":"tracking_permission_requested","t":0.5})"}));

    // A failed start records none of them, and no request is required of the player.
    PublisherSdk::Reset();
    // The first run's log has to go, or the exists check at the end would find that one.
    std::filesystem::remove(log_);
    settings.failStart = true;
    LogCapture log;
    Start(settings);
    // The settings still say the permission is required, so false here comes from the failed start
    // alone.
    EXPECT_FALSE(PublisherSdk::IsTrackingPermissionRequired());
    PublisherSdk::OpenPrivacySettings();
    EXPECT_FALSE(fs::exists(log_));
}

TEST_F(PublisherSdkTest, ALogThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    fs::create_directory(log_);  // a directory where the log file should be
    Start();
    LogCapture log;
    int continued = 0;
    PublisherSdk::LevelStarted(1);
    PublisherSdk::LevelFailed(1, [&] { ++continued; });
    PublisherSdk::LevelStarted(1);
    Frame(0.1f);
    // Three notices failed to be written, yet there is one error.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(log_.string()));
    EXPECT_EQ(continued, 1);

    // Once the log can be written again, notices go to it.
    fs::remove(log_);
    PublisherSdk::LevelStarted(2);
    // One line, for level 2: the notices lost while the log was blocked are not written
    // afterwards.
    EXPECT_EQ(Lines(log_).size(), 1u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(PublisherSdkTest, ReadsItsSettingsFile) {
    const fs::path file = PublisherSdk::DefaultSettingsFile();
    EXPECT_EQ(file, dir_ / "publisher_sdk.json");
    std::ofstream(file) << R"({"readyDelaySeconds": 0.5, "continuationDelaySeconds": 2,
        "failStart": true, "eventLog": "events/notices.jsonl",
        "remoteConfig": {"NoTouchInterstitials": 3, "Other": -4},
        "trackingPermissionRequired": true})";
    LogCapture log;
    const PublisherSdk::Settings got = PublisherSdk::LoadSettings(file);
    EXPECT_EQ(got.readyDelaySeconds, 0.5);
    EXPECT_EQ(got.continuationDelaySeconds, 2.0);
    EXPECT_TRUE(got.failStart);
    EXPECT_TRUE(got.trackingPermissionRequired);
    EXPECT_EQ(got.eventLog, "events/notices.jsonl");
    EXPECT_EQ(got.remoteConfig, (std::map<std::string, int, std::less<>>{
                                    {"NoTouchInterstitials", 3}, {"Other", -4}}));
    EXPECT_EQ(log.Entries().size(), 0u);

    // A relative log path is inside the data directory.
    fs::create_directory(dir_ / "events");
    PublisherSdk::Settings relative;
    relative.eventLog = "events/notices.jsonl";
    Start(relative);
    PublisherSdk::LevelStarted(1);
    // The events directory is created beforehand; the test doesn't show the SDK making it.
    EXPECT_EQ(Lines(dir_ / "events" / "notices.jsonl").size(), 1u);

    const PublisherSdk::Settings none = PublisherSdk::LoadSettings(dir_ / "missing.json");
    EXPECT_EQ(none.continuationDelaySeconds, 0.0);
    // The capture has been open since before the first load, so this also covers the start and
    // notice above.
    EXPECT_EQ(log.Entries().size(), 0u) << "no settings file is the normal case";
}

TEST_F(PublisherSdkTest, ABrokenSettingsFileGivesOneErrorAndTheDefaults) {
    // Each pair is a file's text and a piece of the message it must cause. The piece names the
    // offending member by its path, with "/" for the whole document. 3000000000 is a whole number
    // but above the int maximum of 2147483647, so it is refused like 1.5. A misspelt member is an
    // error too, not ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"readyDelaySeconds\": 1", "not JSON"},
        {"[1, 2]", ": /: expected a JSON object"},
        {R"({"readyDelaySeconds": -1})", ": /readyDelaySeconds: expected a number of seconds"},
        {R"({"continuationDelaySeconds": "2"})", ": /continuationDelaySeconds: expected a number"},
        {R"({"continuationDelaySeconds": 2, "failStart": 1})", ": /failStart: expected true or"},
        {R"({"eventLog": ""})", ": /eventLog: expected a file path"},
        {R"({"remoteConfig": {"NoTouchInterstitials": 1.5}})",
         ": /remoteConfig/NoTouchInterstitials: expected a whole number"},
        {R"({"remoteConfig": {"A": 3000000000}, "readyDelaySeconds": 1})",
         ": /remoteConfig/A: expected a whole number"},
        {R"({"remoteConfig": 2})", ": /remoteConfig: expected an object"},
        {R"({"trackingPermissionRequired": "no"})",
         ": /trackingPermissionRequired: expected true or"},
        {R"({"continuationDelay": 2, "failStart": true})",
         ": /continuationDelay: unknown member \"continuationDelay\""},
    };
    const fs::path file = dir_ / "publisher_sdk.json";
    for (const auto& [text, why] : cases) {
        // Good members next to the broken one are not taken over either.
        std::ofstream(file) << text;
        LogCapture log;
        const PublisherSdk::Settings got = PublisherSdk::LoadSettings(file);
        EXPECT_EQ(got.readyDelaySeconds, 0.0) << text;
        // The row with a delay of 2 beside a bad failStart would leave 2 here if members were kept
        // as they were read.
        EXPECT_EQ(got.continuationDelaySeconds, 0.0) << text;
        EXPECT_FALSE(got.failStart) << text;
        EXPECT_TRUE(got.remoteConfig.empty()) << text;
        // Stops the test on a mismatch, since the checks below index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u) << text;
        EXPECT_NE(log.Entries()[0].message.find(file.string()), std::string::npos) << text;
        EXPECT_NE(log.Entries()[0].message.find(why), std::string::npos)
            << text << "\n  got: " << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find("using the default settings"), std::string::npos)
            << text;
    }
}

}  // namespace
}  // namespace engine
