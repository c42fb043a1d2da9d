// Button: a click needs the press and the release on the button; no click while it is not
// interactable (itself or through a CanvasGroup); the tint follows pressed and disabled; the
// authored click list calls operations by name. Toggle and Slider ride on the same base.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using engine::Color;
using engine::Vector2;

// Stands in for a game component in the authored-call test. An authored call finds it by component
// name and operation name, never through a C++ pointer to the method.
class ClickCounter : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ClickCounter>& t) {
        // The string given here is what EventCall::operation must match. It differs from the C++
        // name Count, so renaming the method is harmless while changing the string breaks the
        // lookup.
        t.Operation("_Count", &ClickCounter::Count);
    }
    void Count() { ++count; }
    int count = 0;
};

}  // namespace

// Sits at global scope, between the two unnamed namespaces; ClickCounter is still visible here
// without a qualifier.
SILK_COMPONENT(ClickCounter);

namespace {

// Reference screen 1080 × 1920 at scale 1 puts canvas (0, 0) at pixel (540, 960) with y upwards,
// so canvas y -300 is pixel 960 - 300 = 660. The 400 × 160 button then spans x 340 to 740 and y
// 580 to 740.
constexpr Vector2 kOn{540, 660};    // the button's centre (canvas (0, -300))
constexpr Vector2 kOff{540, 1400};  // empty screen

// Compares red and alpha only, within 0.02. Two colours that differ just in green or blue count as
// equal, so a new expectation needs a difference in red or alpha.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
    EXPECT_NEAR(actual.a, expected.a, 0.02f) << what;
}

class ButtonTest : public uitest::UiFixture {
protected:
    // The base SetUp has to come first, since AddRect builds on the canvas it prepares. No graphic
    // is assigned to the button; the tint test relies on it tinting the Image on its own object.
    void SetUp() override {
        UiFixture::SetUp();
        engine::RectTransform* rt = AddRect("PlayBtn", {0, -300}, {400, 160});
        image = rt->gameObject().AddComponent<engine::Image>();
        button = rt->gameObject().AddComponent<engine::Button>();
        button->onClick.AddListener(*button, [this] { ++clicks; });
    }
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsThePressAndTheReleaseOnTheButton) {
    struct Case {
        const char* what;
        Vector2 down;
        Vector2 via;  // where the pointer moves while held
        Vector2 up;
        int clicks;
    };
    const Case cases[] = {
        {"tap", kOn, kOn, kOn, 1},
        {"pressed, released outside", kOn, kOff, kOff, 0},
        {"pressed outside, released on it", kOff, kOn, kOn, 0},
        {"slid off and back before the release", kOn, kOff, kOn, 1},
    };
    for (const Case& c : cases) {
        // The rows share one button, so the count restarts for each. Every row ends with a
        // release, which leaves no press hanging over into the next.
        clicks = 0;
        Down(c.down);
        Move(c.via);
        Up(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    // Press and release inside one frame still clicks.
    clicks = 0;
    // The raw input calls put both events ahead of a single Tick. By the time the UI runs, the
    // pointer is already up again, so a check of the held state alone would miss this click.
    engine::Input::BeginFrame();
    engine::Input::PointerDown(kOn.x, kOn.y);
    engine::Input::PointerUp(kOn.x, kOn.y);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableButtonsDoNotClick) {
    button->SetInteractable(false);
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    // The button's own flag is back to true by now, so the group on the canvas is the only thing
    // that can block the next tap.
    auto* group = canvasObject->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 0) << "a group above switches it off";
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Disabled);
    group->interactable = true;
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFadesToPressedAndBackAndShowsDisabled) {
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    ExpectColor(image->tintColor(), Color::white(), "at rest");
    Down(kOn);
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Pressed);
    // A tint applied at once would already read 0.5 here and fail the 0.55 bound.
    EXPECT_GT(image->tintColor().r, 0.55f) << "the fade takes 0.1 s, not one frame";
    for (int i = 0; i < 6; ++i) Idle();  // 0.1 s
    ExpectColor(image->tintColor(), button->colors.pressedColor, "pressed");
    Up(kOn);
    // Seven frames of 1/60 s make about 0.117 s, one frame more than the 0.1 s fade needs.
    for (int i = 0; i < 7; ++i) Idle();
    ExpectColor(image->tintColor(), button->colors.normalColor, "released");

    button->SetInteractable(false);
    for (int i = 0; i < 7; ++i) Idle();
    ExpectColor(image->tintColor(), button->colors.disabledColor, "disabled");
    EXPECT_EQ(image->color(), Color::white()) << "the tint never touches the authored colour";
}

TEST_F(ButtonTest, AuthoredCallsRunBeforeCodeListeners) {
    auto* counter = canvasObject->AddComponent<ClickCounter>();
    // Starts at -1 to tell two failures apart: -1 means the listener never ran, 0 means it ran
    // before the authored call.
    int counterAtListener = -1;
    button->onClick.AddListener(*button, [&] { counterAtListener = counter->count; });
    engine::EventCall call;
    call.target = engine::Ref<engine::SceneObject>(canvasObject);
    call.component = "ClickCounter";
    call.operation = "_Count";
    // Added after both code listeners and still expected to run first, so the order comes from the
    // kind of call and not from when it was added.
    button->onClick.calls.push_back(call);
    Tap(kOn);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counterAtListener, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndSliderFollowsThePointer) {
    engine::RectTransform* rt = AddRect("Sound", {0, 300}, {100, 100});
    rt->gameObject().AddComponent<engine::Image>();
    engine::Image* check = AddRect("Check", {}, {60, 60}, &rt->gameObject())
                               ->gameObject()
                               .AddComponent<engine::Image>();
    auto* toggle = rt->gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = engine::Ref<engine::Graphic>(check);
    int changes = 0;
    toggle->onValueChanged.AddListener(*toggle, [&] { ++changes; });
    // Canvas y 300 is pixel 960 + 300 = 1260. This tap lands on the check mark, which has no
    // handler, so the click bubbles up to the toggle. The toggle starts on, hence the first tap
    // turns it off and hides the check; the second tap then hits the Sound image itself.
    Tap({540, 1260});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->gameObject().activeSelf());
    Tap({540, 1260});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 2);

    // A 400-unit slider across the middle; pressing at a quarter sets 0.25, dragging to the
    // far end sets 1, and the fill's right anchor follows.
    engine::RectTransform* bar = AddRect("Volume", {0, 0}, {400, 40});
    bar->gameObject().AddComponent<engine::Image>();
    engine::RectTransform* fill = AddRect("Fill", {}, {}, &bar->gameObject());
    auto* slider = bar->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = engine::Ref<engine::RectTransform>(fill);
    // The bar spans pixels 340 to 740, so x 440 gives (440 - 340) / 400 = 0.25.
    Down({440, 960});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-3f);
    Move({700, 960});
    // x 900 is past the bar's right end and would work out as 560 / 400 = 1.4. The drag keeps
    // following the pointer off the bar, and the value is clamped to 1.
    Move({900, 960});
    Up({900, 960});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

}  // namespace
