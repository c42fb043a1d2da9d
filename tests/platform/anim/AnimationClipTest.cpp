// AnimationClip: reading .anim files (good and broken) and sampling their keys: between keys,
// at keys, clamped or wrapped outside the clip, and the key cursor agreeing with a plain search.
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The spine swings about x: 0° at 0 s, 90° at 0.5 s, back to 0° at 1 s. The hips rise 0.1 m and
// travel 2 m forward over the second.
constexpr const char* kSwing = R"({
  "name": "Swing", "length": 1.0, "loop": LOOP,
  "bones": {
    "spine": { "rotation": [[0, 0, 0, 0], [0.5, 90, 0, 0], [1, 0, 0, 0]] },
    "hips":  { "position": [[0, 0, 0, 0], [0.5, 0, 0.1, 1], [1, 0, 0, 2]] } },
  "events": [ { "time": 0.75, "function": "_B", "argument": "late" },
              { "time": 0.25, "function": "_A", "argument": 3 } ] })";

// Fills the LOOP placeholder in kSwing and parses the result. The template isn't valid JSON until
// this is done, so parse it only through here. The 4 is the length of "LOOP"; if the placeholder
// were renamed, find would return npos and replace would throw.
std::shared_ptr<AnimationClip> Swing(bool loop) {
    std::string text = kSwing;
    text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
    return AnimationClip::Parse(text, "Swing.anim");
}

// Measures how far the spine is turned from rest, in degrees. An angle from identity says nothing
// about the axis or direction of the turn, so 45 reads the same on the way up as on the way down.
// The clip must have a spine track, since FindTrack gives -1 for an unknown bone.
float SpineAngle(const AnimationClip& clip, float time) {
    const BoneSample s = clip.SampleTrack(clip.FindTrack("spine"), time);
    EXPECT_TRUE(s.hasRotation);
    return Quaternion::Angle(Quaternion::identity(), s.rotation);
}

TEST(AnimationClipTest, ReadsTracksAndEventsSortedByTime) {
    auto clip = Swing(true);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Swing");
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->FindTrack("thigh.L"), -1);
    // The hips are keyed for position only, and a channel that is absent from the file stays an
    // empty list.
    const BoneTrack& hips = clip->tracks[clip->FindTrack("hips")];
    EXPECT_TRUE(hips.rotation.empty());
    EXPECT_EQ(hips.position.size(), 3u);

    // kSwing lists the 0.75 s event before the 0.25 s one, so finding _A first shows that parsing
    // sorts them.
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "_A");
    EXPECT_EQ(clip->events[0].argument.kind, OperationArg::Kind::Int);
    EXPECT_EQ(clip->events[0].argument.intValue, 3);
    // A whole-number argument fills the float value too, so 3 can be read either way.
    EXPECT_FLOAT_EQ(clip->events[0].argument.floatValue, 3.0f);
    EXPECT_EQ(clip->events[1].argument.kind, OperationArg::Kind::String);
    EXPECT_EQ(clip->events[1].argument.stringValue, "late");
}

// Expected values come from linear steps between kSwing's keys. At 0.75 s, halfway from the 0.5 s
// key to the 1 s key, the spine is at 45°, y is 0.05 and z is 1 + (2 - 1) / 2 = 1.5.
TEST(AnimationClipTest, SamplesBetweenAndAtKeysClampedOrWrapped) {
    struct Case {
        bool loop;
        float time;
        float angle;  // spine, degrees from rest
        float hipsY;
        // The column that tells the two halves of the swing apart. Angle and height are the same
        // at 0.25 s and 0.75 s, and again at 0 s and 1 s, while z reads 0.5 against 1.5 and 0
        // against 2.
        float hipsZ;
    };
    const Case cases[] = {
        {false, 0.0f, 0, 0, 0},           // first key
        {false, 0.25f, 45, 0.05f, 0.5f},  // halfway between keys
        {false, 0.5f, 90, 0.1f, 1},       // at a key
        {false, 0.75f, 45, 0.05f, 1.5f},
        {false, -1.0f, 0, 0, 0},         // before the clip: clamped to the start
        {false, 1.0f, 0, 0, 2},          // the end is the last key, not the first
        {false, 7.0f, 0, 0, 2},          // after the clip: clamped to the end
        {true, 1.25f, 45, 0.05f, 0.5f},  // wrapped forward
        {true, 2.5f, 90, 0.1f, 1},
        {true, -0.25f, 45, 0.05f, 1.5f},  // wrapped backward: 0.75
    };
    auto once = Swing(false), looping = Swing(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " t " << c.time);
        const AnimationClip& clip = c.loop ? *looping : *once;
        EXPECT_NEAR(SpineAngle(clip, c.time), c.angle, 0.05f);
        const BoneSample hips = clip.SampleTrack(clip.FindTrack("hips"), c.time);
        ASSERT_TRUE(hips.hasPosition);
        // A bone without rotation keys says so through the flag, which keeps "not keyed" distinct
        // from a keyed rotation of zero.
        EXPECT_FALSE(hips.hasRotation);
        EXPECT_NEAR(hips.offset.y, c.hipsY, 1e-5f);
        EXPECT_NEAR(hips.offset.z, c.hipsZ, 1e-5f);
    }
}

// The keys at 0.7 s and 0.71 s lie closer together than one 1/60 s step (about 0.017 s), so a
// single step can pass over a whole key interval and the cursor has to move on by more than one
// key.
TEST(AnimationClipTest, CursorGivesTheSameAnswersAsASearch) {
    // Playback mostly moves forward a little, but jumps and reversals must not confuse it.
    auto clip = AnimationClip::Parse(R"({ "length": 2, "loop": true, "bones": { "spine":
        { "rotation": [[0, 0, 0, 0], [0.1, 10, 0, 0], [0.2, 30, 0, 0], [0.7, -20, 5, 0],
                       [0.71, 40, 0, 0], [1.5, 0, 0, 90], [2, 0, 0, 0]] } } })",
                                     "Cursor.anim");
    ASSERT_TRUE(clip);
    // The fixed seed repeats the same jumps on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jump(-3.0f, 3.0f);
    KeyCursor cursor;
    float t = 0;
    for (int i = 0; i < 500; ++i) {
        // Every 50th step, the first included, adds a random jump of up to 3 s either way; the
        // other 49 move about 0.8 s forward in all. Time adds up and is never brought back into
        // the 2 s clip, so wrapping is exercised as well.
        t += (i % 50 == 0) ? jump(rng) : 1.0f / 60.0f;
        // The same cursor is handed to each call and carries its place from one sample to the
        // next; the call below has none and serves as the reference.
        const BoneSample a = clip->SampleTrack(0, t, &cursor);
        const BoneSample b = clip->SampleTrack(0, t);
        ASSERT_LT(Quaternion::Angle(a.rotation, b.rotation), 0.01f) << "t " << t;
    }
}

// The pose starts empty and comes back with one entry per track, in track order, so FindTrack's
// index works on it too.
TEST(AnimationClipTest, SampleFillsEveryTrack) {
    auto clip = Swing(false);
    std::vector<BoneSample> pose;
    clip->Sample(0.5f, pose);
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), pose[clip->FindTrack("spine")].rotation),
                90, 0.05f);
    EXPECT_NEAR(pose[clip->FindTrack("hips")].offset.z, 1, 1e-5f);
}

TEST(AnimationClipTest, BrokenClipsLogOneLineAndLoadAsNull) {
    const char* broken[] = {
        "not json at all",
        R"([1, 2, 3])",
        R"({ "length": 1, "bones": { "spine": { "rotation": [[0, 1, 2]] } } })",
        R"({ "length": 1, "bones": { "spine": { "rotation": [["0", 1, 2, 3]] } } })",
        R"({ "length": 1, "bones": { "spine": { "position": [] } } })",
        R"({ "length": 1, "bones": { "spine": [[0, 0, 0, 0]] } })",
        R"({ "length": 0, "bones": {} })",
        R"({ "bones": { "spine": { "rotation": [[0, 0, 0, 0]] } } })",  // no length, no time
        R"({ "length": 1, "loop": "yes" })",
        R"({ "length": 1, "events": [ { "time": 0.5 } ] })",
        R"({ "length": 1, "events": [ { "time": 0.5, "function": "_A", "argument": [1] } ] })",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Made anew for each text, so the count of one below belongs to this clip alone.
        LogCapture log;
        EXPECT_FALSE(AnimationClip::Parse(text, "Broken.anim"));
        // An assertion that stops the test, because the next lines read entry 0.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].tag, "Anim");
        EXPECT_TRUE(log.Contains("Broken.anim"));
    }
}

TEST(AnimationClipTest, LoadsThroughResourcesByPath) {
    testsupport::TempDir dir("anim-clip");
    std::filesystem::create_directories(dir.Path() / "Clips");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(dir.Path() / "Clips" / "Good.anim")
        << R"({ "length": 0.5, "bones": { "hips": { "rotation": [[0, 0, 90, 0]] } } })";
    std::ofstream(dir.Path() / "Clips" / "Bad.anim") << R"({ "length": "long" })";
    Resources::AddSearchRoot(dir.Path());

    auto good = Resources::Load<AnimationClip>("Clips/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name, "Clips/Good");  // no "name" in the file: the resource path
    // A lone key at 0 s holds for the whole clip, so 0.2 s gives its 90° about y.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 90, 0), good->SampleTrack(0, 0.2f).rotation),
                0, 0.01f);
    {
        LogCapture log;
        EXPECT_FALSE(Resources::Load<AnimationClip>("Clips/Bad"));
        EXPECT_FALSE(Resources::Load<AnimationClip>("Clips/Bad"));  // not read again
        // Two loads but one line: the failure is remembered, and asking again neither parses nor
        // logs.
        EXPECT_EQ(log.Count("Bad.anim"), 1);
    }
    // Search roots are shared across tests; one left behind would still be searched by later
    // loads.
    Resources::RemoveSearchRoot(dir.Path());
}

}  // namespace
