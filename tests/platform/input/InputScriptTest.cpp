// InputScript: parsing the text format, errors naming their line, and per-frame feeding.
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Input.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using Type = InputScript::EventType;
using Event = InputScript::Event;

// Expected pointer event. The key it has no use for is set to None, because the tests compare
// these events with the parsed ones by ==.
Event Pointer(int frame, Type type, float x, float y) {
    return {frame, type, x, y, KeyCode::None};
}
// Expected key event, with x and y at 0 for the same comparison.
Event Key(int frame, Type type, KeyCode key) {
    return {frame, type, 0, 0, key};
}

// Parses text that is meant to be valid. A failure is recorded with EXPECT_TRUE, since gtest's
// ASSERT macros cannot be used in a function that returns a value. The caller then gets an empty
// script instead of a read through an empty optional, so its own checks fail as well.
InputScript MustParse(std::string_view text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

TEST(InputScriptParseTest, ReadsEveryEventKindWithCommentsBlanksAndCrlf) {
    // Besides the event kinds, the text mixes CRLF with LF, indents with spaces and a tab, ends a
    // line with a comment, writes a key name in lower case and leaves the last line without a
    // newline.
    const InputScript script = MustParse(
        "# a tap, a drag and some keys\n"
        "\n"
        "0 down 10 20\r\n"
        "  0\tmove 10.5   21.25  # trailing comment\n"
        "3 up 539 959\n"
        "4 keydown Insert\n"
        "4 keyup insert\n"
        "7 key Alpha1");
    // A "key" line is a whole tap: "7 key Alpha1" becomes a KeyDown in frame 7 and a KeyUp in
    // frame 8, so six event lines give seven events.
    const std::vector<Event> expected = {
        Pointer(0, Type::PointerDown, 10, 20), Pointer(0, Type::PointerMove, 10.5f, 21.25f),
        Pointer(3, Type::PointerUp, 539, 959), Key(4, Type::KeyDown, KeyCode::Insert),
        Key(4, Type::KeyUp, KeyCode::Insert),  Key(7, Type::KeyDown, KeyCode::Alpha1),
        Key(8, Type::KeyUp, KeyCode::Alpha1),
    };
    EXPECT_EQ(script.Events(), expected);
    // The release made by "key" counts too, so the last frame is 8 although the text goes no
    // further than 7.
    EXPECT_EQ(script.LastFrame(), 8);
}

TEST(InputScriptParseTest, KeyReleaseIsOrderedAmongTheNextFramesEvents) {
    const InputScript script = MustParse(
        "0 key Space\n"
        "0 down 1 1\n"
        "1 keydown N\n");
    // The release of Space belongs to frame 1, so it has to wait until the pointer event of frame
    // 0 is listed. It still goes ahead of the keydown written for frame 1.
    const std::vector<Event> expected = {
        Key(0, Type::KeyDown, KeyCode::Space),
        Pointer(0, Type::PointerDown, 1, 1),
        Key(1, Type::KeyUp, KeyCode::Space),
        Key(1, Type::KeyDown, KeyCode::N),
    };
    EXPECT_EQ(script.Events(), expected);
}

TEST(InputScriptParseTest, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing"}) {
        const InputScript script = MustParse(text);
        EXPECT_TRUE(script.Events().empty()) << text;
        // Frame 0 is a valid frame, so a script without events reports -1 as its last one.
        EXPECT_EQ(script.LastFrame(), -1) << text;
    }
}

struct BadScript {
    const char* text;
    const char* error;  // the whole message
};

TEST(InputScriptParseTest, ErrorsNameTheLineAndTheProblem) {
    const BadScript cases[] = {
        {"0 down 1 1\n# ok\n1 key Foo", "line 3: unknown key 'Foo'"},
        {"0 key None", "line 1: unknown key 'None'"},
        {"0 tap 1 1",
         "line 1: unknown event 'tap' (expected down, move, up, key, keydown or keyup)"},
        {"-1 down 1 1", "line 1: bad frame number '-1' (expected a whole number >= 0)"},
        {"1.5 down 1 1", "line 1: bad frame number '1.5' (expected a whole number >= 0)"},
        {"down 1 1", "line 1: bad frame number 'down' (expected a whole number >= 0)"},
        {"99999999999 down 1 1",
         "line 1: bad frame number '99999999999' (expected a whole number >= 0)"},
        {"\n\n  4  ", "line 3: missing event after the frame number"},
        {"0 down 1", "line 1: 'down' needs x and y"},
        {"0 keydown", "line 1: 'keydown' needs a key name"},
        {"0 up 1 2 3", "line 1: unexpected '3'"},
        {"0 key Space Return", "line 1: unexpected 'Return'"},
        {"0 move abc 2", "line 1: bad x coordinate 'abc'"},
        {"0 move 1 2px", "line 1: bad y coordinate '2px'"},
        {"0 move nan 2", "line 1: bad x coordinate 'nan'"},
        {"0 move 1 inf", "line 1: bad y coordinate 'inf'"},
        {"0 down 540 10", "line 1: point (540, 10) is outside the 540x960 screen"},
        {"0 down 10 960", "line 1: point (10, 960) is outside the 540x960 screen"},
        {"0 down -0.5 10", "line 1: point (-0.5, 10) is outside the 540x960 screen"},
        {"2147483647 key Space", "line 1: frame '2147483647' is too large"},
        {"5 down 1 1\n# comment\n\n5 move 2 2\n3 up 2 2",
         "line 5: frame 3 comes after frame 5 of line 4 (frames must not decrease)"},
    };
    for (const BadScript& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // The error pointer is optional: a null one must give the same refusal and must not be
        // written through.
        EXPECT_FALSE(InputScript::Parse(c.text, nullptr).has_value()) << "no error out-param";
    }
}

// Covers the width and height arguments of Parse; the cases that leave them out are held to
// 540x960. The point (539, 10) fits that default but not a width of 432, where 431 is the last
// column.
TEST(InputScriptParseTest, PointsAreCheckedAgainstTheScreenTheRunAsksFor) {
    struct Case {
        const char* text;
        int width, height;
        const char* error;  // empty: the script parses
    };
    const Case cases[] = {
        {"0 down 700 959", 720, 960, ""},
        {"0 down 539 10", 432, 960, "line 1: point (539, 10) is outside the 432x960 screen"},
        {"0 down 431 10", 432, 960, ""},
        {"0 down 10 960", 720, 960, "line 1: point (10, 960) is outside the 720x960 screen"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool parsed = InputScript::Parse(c.text, &error, c.width, c.height).has_value();
        // The first character of an empty literal is its terminator, so *c.error == 0 means that
        // the case should parse.
        EXPECT_EQ(parsed, *c.error == 0) << c.text << " on " << c.width << "x" << c.height;
        // Checked for the good cases as well: a successful parse must leave the error string
        // empty.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Input is used through static calls, so its state outlives a test. The reset on both sides keeps
// a key held by one test from showing up in the next.
class InputScriptApplyTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputScriptApplyTest, FeedsEachFramesEventsInOrder) {
    const InputScript script = MustParse(
        "2 down 100 200\n"
        "2 move 110 210\n"
        "3 up 120 220\n"
        "5 key Space\n");
    struct Seen {
        bool down, held, up;
        Vector2 position;
        bool spaceDown, space, spaceUp;
    };
    std::vector<Seen> frames;
    // Runs to frame 7, one past the release of Space in frame 6, to see that the input falls quiet
    // again.
    for (int frame = 0; frame < 8; ++frame) {
        // BeginFrame has to come before ApplyFrame, because it drops the down and up edges of the
        // frame before. In the other order it would wipe the events just fed.
        Input::BeginFrame();
        script.ApplyFrame(frame);
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                          Input::GetMouseButtonUp(0), Input::mousePosition(),
                          Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
                          Input::GetKeyUp(KeyCode::Space)});
    }
    // The frames without events: two before the press, one between the pointer release and the
    // key, and one after the key release.
    for (int frame : {0, 1, 4, 7}) {
        EXPECT_FALSE(frames[frame].down || frames[frame].held || frames[frame].up) << frame;
        EXPECT_FALSE(frames[frame].spaceDown || frames[frame].space || frames[frame].spaceUp)
            << frame;
    }
    EXPECT_TRUE(frames[2].down && frames[2].held);
    EXPECT_EQ(frames[2].position, Vector2(110, 210)) << "the move came after the down";
    EXPECT_TRUE(frames[3].up && !frames[3].held);
    EXPECT_EQ(frames[3].position, Vector2(120, 220));
    EXPECT_TRUE(frames[5].spaceDown && frames[5].space && !frames[5].spaceUp);
    // No line of the script names frame 6; this release comes from "5 key Space".
    EXPECT_TRUE(frames[6].spaceUp && !frames[6].space && !frames[6].spaceDown);
}

TEST_F(InputScriptApplyTest, AppliesOnlyTheAskedFrame) {
    const InputScript script = MustParse("1 keydown A\n3 keydown B\n");
    Input::BeginFrame();
    script.ApplyFrame(3);  // frame 1 is not replayed on the way
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Input::BeginFrame();
    // Asking for frame 2 after frame 3 is allowed. B is still held from the call before, so this
    // also shows that a held key does not count as a new press.
    script.ApplyFrame(2);  // no events
    EXPECT_FALSE(Input::anyKeyDown());
}

class InputScriptFileTest : public testing::Test {
protected:
    // Binary mode keeps the bytes as given, with no newline translation on any platform. The
    // stream is a temporary that closes at the end of its statement, so the text is in the file
    // before the path is handed on.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testsupport::TempDir dir_{"silk-inputscript"};
};

TEST_F(InputScriptFileTest, LoadsAFile) {
    std::string error;
    const std::optional<InputScript> script =
        InputScript::LoadFile(Write("ok.txt", "0 down 1 2\n1 up 1 2\n"), &error);
    // ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Events().size(), 2u);
}

TEST_F(InputScriptFileTest, ErrorsNameTheFile) {
    std::filesystem::create_directory(dir_ / "scripts");
    struct Case {
        std::filesystem::path path;
        std::string problem;
    };
    // Building the table also writes bad.txt, so the file is there before the loop starts;
    // missing.txt is never created.
    const Case cases[] = {
        {Write("bad.txt", "0 down 1 2\n0 key Foo\n"), "line 2: unknown key 'Foo'"},
        {dir_ / "missing.txt", "cannot open the input script"},
        // A directory opens like a file on Linux and reads as empty: it must not pass for a
        // script without events.
        {dir_ / "scripts", "is a directory, not an input script"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::LoadFile(c.path, &error).has_value()) << c.path;
        // The path goes in front and the parser's own message follows unchanged, so a bad line in
        // a file reports both the file and the line number.
        EXPECT_EQ(error, c.path.string() + ": " + c.problem);
    }
}

}  // namespace
}  // namespace engine
