// Input: pointer and key edges across frames, same-frame taps, and the bottom-left conversion.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Starts each test with nothing pressed and leaves nothing behind, since the static Input state is
// shared by the whole test program.
class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// What game code sees of the pointer in one frame.
struct PointerView {
    // down and up are edges, seen only in the frame in which they happen; held is the state after
    // the latest event.
    bool down, held, up;
    int touches;
    // Lets one EXPECT_EQ compare all four values at once. Describe supplies the readable text for
    // a failure.
    bool operator==(const PointerView&) const = default;
};

// Reads the live state, so it has to be called after the frame's events and before the next
// BeginFrame clears the edges.
PointerView Pointer() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::touchCount()};
}

// The flags print as 0 or 1, since std::to_string promotes a bool to int.
std::string Describe(const PointerView& v) {
    return "down=" + std::to_string(v.down) + " held=" + std::to_string(v.held) +
           " up=" + std::to_string(v.up) + " touches=" + std::to_string(v.touches);
}

TEST_F(InputTest, PressHoldReleaseGivesOneEdgeEach) {
    Input::BeginFrame();
    Input::PointerDown(10, 20);
    EXPECT_EQ(Pointer(), (PointerView{true, true, false, 1})) << Describe(Pointer());

    // A frame without events: BeginFrame takes away the down edge but leaves the pointer held.
    Input::BeginFrame();
    EXPECT_EQ(Pointer(), (PointerView{false, true, false, 1})) << Describe(Pointer());

    Input::BeginFrame();
    Input::PointerUp(12, 22);
    EXPECT_EQ(Pointer(), (PointerView{false, false, true, 0})) << Describe(Pointer());

    Input::BeginFrame();
    EXPECT_EQ(Pointer(), (PointerView{false, false, false, 0})) << Describe(Pointer());
}

// Both edges stay visible until the next BeginFrame even though the pointer is up again. Code that
// looks only at the held state or at touchCount would not notice such a tap.
TEST_F(InputTest, TapInsideOneFrameReportsBothEdgesAndIsNotHeld) {
    Input::BeginFrame();
    Input::PointerDown(10, 20);
    Input::PointerUp(10, 20);
    EXPECT_EQ(Pointer(), (PointerView{true, false, true, 0})) << Describe(Pointer());
    // The pointer press counts for anyKeyDown too, as no key is involved here.
    EXPECT_TRUE(Input::anyKeyDown());

    Input::BeginFrame();
    EXPECT_EQ(Pointer(), (PointerView{false, false, false, 0})) << Describe(Pointer());
}

TEST_F(InputTest, ReleaseAndPressAgainInOneFrameEndsHeld) {
    Input::BeginFrame();
    Input::PointerDown(1, 1);
    Input::BeginFrame();
    Input::PointerUp(1, 1);
    Input::PointerDown(2, 2);
    // Unlike the tap, the order is up and then down, so both edges are set and the pointer ends
    // the frame held with one touch.
    EXPECT_EQ(Pointer(), (PointerView{true, true, true, 1})) << Describe(Pointer());
}

TEST_F(InputTest, RepeatedDownsAndStrayUpsMakeNoEdges) {
    Input::BeginFrame();
    Input::PointerUp(5, 5);  // never pressed
    EXPECT_EQ(Pointer(), (PointerView{false, false, false, 0})) << Describe(Pointer());

    // This press is real, but its edge is not looked at: the next BeginFrame clears it, so that
    // only the repeated press could set it again.
    Input::PointerDown(5, 5);
    Input::BeginFrame();
    Input::PointerDown(6, 6);  // already held
    EXPECT_EQ(Pointer(), (PointerView{false, true, false, 1})) << Describe(Pointer());
    // The repeated press makes no edge, yet its position is still taken over.
    EXPECT_EQ(Input::mousePosition(), Vector2(6, 6));
}

TEST_F(InputTest, PositionFollowsEveryPointerEventAndStaysAfterRelease) {
    Input::BeginFrame();
    Input::PointerMove(3, 4);  // hovering mouse
    EXPECT_EQ(Input::mousePosition(), Vector2(3, 4));
    Input::PointerDown(10, 20);
    Input::PointerMove(30, 40);
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    // A release carries a position of its own, which replaces the one from the last move and
    // outlasts the next BeginFrame.
    Input::PointerUp(50, 60);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
}

TEST_F(InputTest, OnlyButtonZeroIsThePointer) {
    Input::BeginFrame();
    Input::PointerDown(1, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Other buttons read as not pressed while the pointer is down, and a negative number is
    // answered the same way.
    for (int button : {1, 2, -1}) {
        EXPECT_FALSE(Input::GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;
    }
}

TEST_F(InputTest, KeysHaveTheSameEdgesAndStayIndependent) {
    Input::BeginFrame();
    Input::KeyDownEvent(KeyCode::Space);
    Input::KeyDownEvent(KeyCode::N);
    Input::KeyUpEvent(KeyCode::N);  // tapped inside the frame
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::N));
    EXPECT_FALSE(Input::GetKey(KeyCode::N));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // The up edge of N lasted one frame as well, although Space stayed down throughout.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::N));
    EXPECT_FALSE(Input::anyKeyDown()) << "a held key is not a new press";

    Input::BeginFrame();
    Input::KeyUpEvent(KeyCode::Space);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKeyDown()) << "a release is not a press";
}

TEST_F(InputTest, NoneAndOutOfRangeKeysAreIgnored) {
    // Real key codes lie below kKeyCodeCount, so this value is outside the range and must be
    // turned away by events and queries alike.
    const KeyCode junk = static_cast<KeyCode>(kKeyCodeCount + 5);
    Input::BeginFrame();
    Input::KeyDownEvent(KeyCode::None);
    Input::KeyDownEvent(junk);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(junk));
    EXPECT_FALSE(Input::GetKey(junk));
    // The ignored events must not count as presses here either, even though no valid key would
    // show them.
    EXPECT_FALSE(Input::anyKeyDown());

    // The same frame still takes a real key.
    Input::KeyDownEvent(KeyCode::Space);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, ReleaseAllGivesUpEdgesForEverythingHeld) {
    Input::BeginFrame();
    Input::PointerDown(7, 8);
    Input::KeyDownEvent(KeyCode::LeftArrow);
    Input::BeginFrame();
    // Called one frame after the presses, so their down edges are gone and only the releases show.
    // Just the keys and the pointer that are held get an up edge.
    Input::ReleaseAll();
    EXPECT_EQ(Pointer(), (PointerView{false, false, true, 0})) << Describe(Pointer());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::RightArrow)) << "was not held";
    // ReleaseAll is given no coordinates, so the pointer stays where it was last seen.
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 8));
}

// in has its origin at the top left, in pixels or as a 0 to 1 share of the screen depending on the
// test; expected is in pixels from the bottom left.
struct ConversionCase {
    const char* name;
    Vector2 in;
    Vector2 expected;
};

TEST(InputConversionTest, TopLeftMousePixelsBecomeBottomLeft) {
    // y becomes height - 1 - y, because rows count from 0: with a height of 960, row 0 turns into
    // 959 and row 480 into 479. x is unchanged.
    const ConversionCase cases[] = {
        {"top-left pixel", {0, 0}, {0, 959}},
        {"bottom-right pixel", {539, 959}, {539, 0}},
        {"middle", {270, 480}, {270, 479}},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(Input::FromTopLeft(c.in.x, c.in.y, 960), c.expected) << c.name;
    }
}

TEST(InputConversionTest, NormalisedTouchLandsOnThePixelGrid) {
    // The share is scaled to pixels, kept on the screen and then flipped. For x, 1 * 540 = 540 is
    // pulled back to 539; for y, 0.5 * 960 = 480 flips to 479, and 1.2 is held at row 959, which
    // flips to 0.
    const ConversionCase cases[] = {
        {"top-left corner", {0, 0}, {0, 959}},
        {"bottom-right corner clamps to the last pixel", {1, 1}, {539, 0}},
        {"centre", {0.5f, 0.5f}, {270, 479}},
        {"slightly outside is clamped", {-0.1f, 1.2f}, {0, 0}},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(Input::FromNormalizedTouch(c.in.x, c.in.y, 540, 960), c.expected) << c.name;
    }
}

TEST(KeyCodeTest, EveryKeyRoundTripsThroughItsName) {
    // Covers the codes from 1 to kKeyCodeCount - 1, so a key added without a name, or with a name
    // that another key already has, fails here.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const KeyCode key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

TEST(KeyCodeTest, NamesMatchTheScriptVocabulary) {
    EXPECT_EQ(KeyCodeFromName("Insert"), KeyCode::Insert);
    EXPECT_EQ(KeyCodeFromName("KeypadEnter"), KeyCode::KeypadEnter);
    EXPECT_EQ(KeyCodeFromName("Alpha1"), KeyCode::Alpha1);
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::Space) << "letter case is ignored";
    EXPECT_EQ(KeyCodeFromName("n"), KeyCode::N);
    // "Spacebar" and "Alpha10" begin with valid names, so matching only a prefix would wrongly
    // accept them.
    for (const char* bad : {"None", "Foo", "", "Spacebar", "Alpha10"}) {
        EXPECT_EQ(KeyCodeFromName(bad), std::nullopt) << "'" << bad << "'";
    }
    // A code outside the range still gets a printable name instead of a null pointer, though
    // KeyCodeFromName does not take that name back.
    EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(-1)), "None");
}

}  // namespace
}  // namespace engine
