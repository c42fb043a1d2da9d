// CheckedJson: typed reads of content that report every mistake as "<file>: <pointer>: <what>".
#include "platform/content/CheckedJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/foundation/Log.h"

using namespace engine;

namespace {

// Reads one small JSON object through CheckedJson and checks both the values returned and the
// exact complaints logged. Indexing steps from a value to a child that remembers its JSON pointer,
// even when nothing is there, and the typed getters use that pointer to say where a mistake is.
// Getters treat a missing value as an error, while Read with a default accepts absence and objects
// only to the wrong kind. A LogCapture around each group of reads makes the number of messages
// part of what is tested.
constexpr const char* kFixture = R"({
    "speed": 2.5, "count": 3, "big": 3000000000, "on": true, "name": "Web",
    "rgb": [1, 0.5, 0], "short": [1], "text": "x",
    "nested": {"list": [10, {"deep": "y"}]},
    "a/b": {"c~d": 1}
})";

CheckedJson Fixture() {
    // The file name becomes the start of each logged message and "Test" its log tag; the tests
    // below check both.
    std::optional<CheckedJson> j = CheckedJson::ParseObject(kFixture, "Test/Fixture.json", "Test");
    EXPECT_TRUE(j);
    return *j;
}

TEST(CheckedJson, RefusesTextThatIsNotAJsonObjectWithOneLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"{ \"a\": ", "Bad.json: not JSON"},
        {"[1, 2]", "Bad.json: /: expected a JSON object, got [1,2]; settings ignored"},
        {"\"text\"", "Bad.json: /: expected a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so the count of one entry belongs to this text alone.
        LogCapture log;
        // The last argument tells the reader of the log what follows from the mistake; it is added
        // after a semicolon, as the second case shows.
        EXPECT_FALSE(CheckedJson::ParseObject(c.text, "Bad.json", "Test", "settings ignored"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].tag, "Test");
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Entries()[0].message;
    }
}

TEST(CheckedJson, PointersLeadToTheValueWithKeysEscaped) {
    const CheckedJson j = Fixture();
    EXPECT_EQ(j.pointer(), "");
    EXPECT_EQ(j["nested"]["list"][1]["deep"].pointer(), "/nested/list/1/deep");
    EXPECT_EQ(j["nested"]["list"][1]["deep"].json(), "y");
    // '~' and '/' in keys are escaped as JSON pointers escape them.
    const CheckedJson odd = j["a/b"]["c~d"];
    // '/' becomes ~1 and '~' becomes ~0, so "a/b" turns into a~1b and "c~d" into c~0d; unescaped,
    // the slash would read as one more level.
    EXPECT_EQ(odd.pointer(), "/a~1b/c~0d");
    // The library's own pointer type has to find the same value, which shows the escaping is
    // standard and not merely consistent with itself.
    EXPECT_EQ(j.json().at(nlohmann::json::json_pointer(odd.pointer())), 1);
    // Missing members and elements are not present, but still know where they would be.
    EXPECT_FALSE(j["nope"].present());
    // The list has two elements, so index 5 is past its end; this gives an absent value rather
    // than an error.
    EXPECT_FALSE(j["nested"]["list"][5].present());
    EXPECT_FALSE(j["speed"]["inner"].present()) << "a member of a number";
    EXPECT_EQ(j["nested"]["list"][5].pointer(), "/nested/list/5");
    EXPECT_EQ(j["nested"].Members().size(), 1u);
    EXPECT_EQ(j["nested"].Members()[0].second.pointer(), "/nested/list");
}

TEST(CheckedJson, RequiredGettersReportTheWrongKindOnce) {
    const CheckedJson j = Fixture();
    {
        LogCapture log;
        // The getter returns an optional, and an empty one never equals a number, so this checks
        // presence and value together.
        EXPECT_EQ(j["speed"].Float(), 2.5f);
        EXPECT_EQ(j["count"].Int(), 3);
        EXPECT_EQ(j["on"].Bool(), true);
        EXPECT_EQ(j["name"].String(), "Web");
        float rgb[4] = {0, 0, 0, 1};
        // The 3 and 4 are the fewest and most numbers allowed, and the result is how many were
        // written. The fourth slot is filled with 1 beforehand to show it stays untouched.
        EXPECT_EQ(j["rgb"].Floats(rgb, 3, 4, "a colour"), 3u);
        EXPECT_FLOAT_EQ(rgb[1], 0.5f);
        EXPECT_FLOAT_EQ(rgb[3], 1.0f) << "a fourth value the text lacks is left alone";
        EXPECT_TRUE(log.Entries().empty());
    }
    struct Case {
        const char* name;
        // Each read returns true if it got a value, so all the cases below must return false. The
        // lambdas capture nothing and therefore convert to this plain pointer.
        bool (*read)(const CheckedJson&);
        const char* logged;
    };
    const Case cases[] = {
        {"float from text", [](const CheckedJson& j) { return j["text"].Float().has_value(); },
         "Test/Fixture.json: /text: expected a number, got \"x\""},
        {"int from fraction", [](const CheckedJson& j) { return j["speed"].Int().has_value(); },
         "/speed: expected an integer, got 2.5"},
        {"int out of range", [](const CheckedJson& j) { return j["big"].Int().has_value(); },
         "/big: expected an integer, got 3000000000"},
        {"bool from number", [](const CheckedJson& j) { return j["count"].Bool().has_value(); },
         "/count: expected true or false, got 3"},
        {"missing member",
         [](const CheckedJson& j) { return j["nested"]["gone"].String("a name").has_value(); },
         "/nested/gone: expected a name (missing)"},
        {"too few numbers",
         [](const CheckedJson& j) {
             float v[3];
             // Floats reports failure as a count of 0, unlike the optional getters. One number is
             // fewer than the three required.
             return j["short"].Floats(v, 3, 3, "[x, y, z]") != 0;
         },
         "/short: expected [x, y, z], got [1]"},
        {"list of another kind",
         [](const CheckedJson& j) {
             float v[2];
             // The length of 2 is right here; the refusal comes from the second element being an
             // object.
             return j["nested"]["list"].Floats(v, 2, 2, "[x, y]") != 0;
         },
         "/nested/list: expected [x, y]"},
        {"object expected", [](const CheckedJson& j) { return j["rgb"].ExpectObject(); },
         "/rgb: expected an object, got [1,0.5,0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.read(j));
        // Exactly one entry: a failed read must not report the same mistake twice. The ASSERT also
        // guards the Entries()[0] below.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].tag, "Test");
        EXPECT_TRUE(log.Contains(c.logged)) << log.Entries()[0].message;
    }
}

TEST(CheckedJson, OptionalMembersKeepTheDefaultWhenAbsentAndReportTheWrongKind) {
    const CheckedJson j = Fixture();
    LogCapture log;
    float speed = 1;
    int count = 0;
    bool on = false;
    std::string name = "default";
    EXPECT_TRUE(j.Read("speed", speed));
    EXPECT_TRUE(j.Read("count", count));
    EXPECT_TRUE(j.Read("on", on));
    EXPECT_TRUE(j.Read("name", name));
    EXPECT_EQ(speed, 2.5f);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(on);
    EXPECT_EQ(name, "Web");

    float absent = 7;
    // Read returns true for an absent member, so false means only that a value was there and could
    // not be used.
    EXPECT_TRUE(j.Read("nothing", absent));
    EXPECT_EQ(absent, 7.0f);
    EXPECT_TRUE(log.Entries().empty()) << "absence is not a mistake";

    int wrong = 5;
    EXPECT_FALSE(j.Read("name", wrong, "a count"));
    EXPECT_EQ(wrong, 5) << "a wrong value leaves the default";
    // The capture covers the whole test, so this one entry also shows that none of the earlier
    // reads logged anything.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Test/Fixture.json: /name: expected a count, got \"Web\"");
}

}  // namespace
