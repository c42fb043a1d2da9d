// InputField: a click gives focus, typed text arrives through Input, Backspace and Return edit
// and end, limits and number-only boxes filter, and a press elsewhere ends the edit.
#include "platform/ui/text/InputField.h"

#include <gtest/gtest.h>

#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace engine {
namespace {

// Drives an input field through a real scene and canvas, with faked pointer, key and text events.
// Events go into the static Input state, a scene tick lets the components react, and the tests
// then read the field, its Text and the two records filled by the listeners: the values reported
// and the number of ends. Input, time, the event system and the current scene are shared by the
// whole process, so the fixture resets them around each test.
constexpr float kFrame = 1.0f / 60;

class InputFieldTest : public ::testing::Test {
protected:
    // The static state is reset before anything is built, so nothing from an earlier test leaks
    // in. The closing frame lets the scene run once before a test sends its first tap.
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        Scene::SetCurrent(&scene);
        Screen::SetSize(540, 960);
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // A 600 x 100 box in the middle of the screen: 300 x 50 pixels around (270, 480).
        SceneObject* box = scene.CreateObject("NameField", &canvas->transform());
        box->AddComponent<RectTransform>()->SetSizeDelta({600, 100});
        box->AddComponent<Image>();
        field = box->AddComponent<InputField>();
        text = AddText(box, "Text");
        placeholder = AddText(box, "Placeholder");
        placeholder->SetText("Enter a name_输入名字");
        field->textComponent = Ref<Text>(text);
        field->placeholder = Ref<Graphic>(placeholder);
        field->onValueChanged.AddListener(*box, [this] { values.push_back(field->text()); });
        field->onEndEdit.AddListener(*box, [this] { ++ends; });
        Frame();
    }
    // The current scene is a static pointer to a member of this fixture, so it is cleared before
    // the fixture is destroyed.
    void TearDown() override {
        Scene::SetCurrent(nullptr);
        EventSystem::Reset();
        Input::Reset();
    }

    // Anchors at opposite corners with a zero size delta make the text rectangle follow the parent
    // box.
    Text* AddText(SceneObject* parent, const char* name) {
        SceneObject* o = scene.CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        return o->AddComponent<Text>();
    }
    // One frame; `feed` puts this frame's events into Input.
    void Frame(const std::function<void()>& feed = {}) {
        // The order matters: a new input frame is opened, then events are added, then the tick
        // lets components see them. Without a callback the frame simply passes time.
        Input::BeginFrame();
        if (feed) feed();
        scene.Tick(kFrame);
    }
    void Tap(float x, float y) {
        Frame([&] {
            Input::PointerDown(x, y);
            Input::PointerUp(x, y);
        });
    }
    // The whole string goes in as one event, so a focused field reports one change for it, not one
    // per character.
    void Type(const char* utf8) {
        Frame([&] { Input::TextInputEvent(utf8); });
    }
    // Down and up fall in separate frames, so one press advances the scene by two frames.
    void Press(KeyCode key) {
        Frame([&] { Input::KeyDownEvent(key); });
        Frame([&] { Input::KeyUpEvent(key); });
    }

    Scene scene;
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> values;
    int ends = 0;
};

TEST_F(InputFieldTest, ClickFocusesThenTypingEditsAndReturnEnds) {
    Type("ignored");  // nothing has focus yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    Tap(270, 480);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());

    // The text typed before the click was dropped rather than queued, so the field starts empty
    // here.
    Type("Kel");
    Type("胜利");
    EXPECT_EQ(field->text(), "Kel胜利");
    EXPECT_EQ(text->text(), "Kel胜利");
    EXPECT_FALSE(placeholder->enabled());
    Press(KeyCode::Backspace);  // one character, however many bytes
    // In UTF-8 each of these Chinese characters takes three bytes, so the text goes from 9 bytes
    // to 6.
    EXPECT_EQ(field->text(), "Kel胜");
    // One entry per edit, and the listener already reads the new text. Neither the ignored typing
    // nor the click added one.
    EXPECT_EQ(values, (std::vector<std::string>{"Kel", "Kel胜利", "Kel胜"}));

    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ends, 1);
    Type("more");
    EXPECT_EQ(field->text(), "Kel胜");
    EXPECT_EQ(ends, 1);
}

TEST_F(InputFieldTest, CaretShowsWhileFocusedAndBlinks) {
    field->SetText("x5");
    Canvas::UpdateAllLayouts();
    const int letters = text->UpdateMesh().currentVertCount();
    // Two letters, four vertices each.
    EXPECT_EQ(letters, 8);
    Tap(270, 480);
    // The caret is one more quad in the mesh of the text.
    EXPECT_EQ(text->UpdateMesh().currentVertCount(), letters + 4);
    // Half a blink period later (1 / 0.85 s per blink) the caret is off.
    for (int i = 0; i < 36; ++i) Frame();
    // 36 frames are 0.6 s. A full blink lasts about 1.18 s, so its dark half starts at about 0.59
    // s.
    EXPECT_EQ(text->UpdateMesh().currentVertCount(), letters);
    // The box covers x 120 to 420 and y 455 to 505, so this point is well outside.
    Tap(10, 10);  // a press outside ends the edit, caret gone
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 36; ++i) Frame();
    // By now about 1.22 s have passed since the first tap, so a caret still blinking would be lit
    // again. The bare letter count shows that it is gone, not just in its dark half.
    EXPECT_EQ(text->UpdateMesh().currentVertCount(), letters);
}

TEST_F(InputFieldTest, LimitsAndNumberOnlyBoxesFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* result;
    };
    // A limit of 0 means no limit, and limits count characters, not bytes. Standard boxes drop
    // newlines and tabs. Number boxes keep digits and a minus only at the front, so "-1a2-3"
    // becomes "-123", and the minus counts towards the limit.
    const Case cases[] = {
        {InputField::ContentType::Standard, 3, "12345", "123"},
        {InputField::ContentType::Standard, 2, "胜利！", "胜利"},
        {InputField::ContentType::Standard, 0, "a\nb\tc", "abc"},
        {InputField::ContentType::IntegerNumber, 0, "-1a2-3", "-123"},
        {InputField::ContentType::IntegerNumber, 0, "x5", "5"},
        {InputField::ContentType::IntegerNumber, 3, "-20", "-20"},
    };
    for (const Case& c : cases) {
        // Emptied first, since text left from the previous case would use up the limit.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Gives focus from code, at once and without a click or a frame.
        field->ActivateInputField();
        ASSERT_TRUE(field->isFocused());
        Type(c.typed);
        EXPECT_EQ(field->text(), c.result) << c.typed;
        field->DeactivateInputField();
    }
    // Code goes through the same rules.
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 0;
    field->SetText("LEVEL 12");
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, NotInteractableTakesNoFocus) {
    field->SetInteractable(false);
    // The same tap gives focus in the first test, so only the interactable flag makes the
    // difference.
    Tap(270, 480);
    EXPECT_FALSE(field->isFocused());
    Type("a");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace engine
