// The overlay raycast (topmost first across canvases and siblings, and what it skips), the
// pointer-over answer, the input switch, and how events find and bubble to their handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace {

using engine::Vector2;

// Writes every event it gets into a shared log as "<object> <event>".
class EventProbe : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::ISelectHandler,
                   public engine::IDeselectHandler {
public:
    // Static, so probes on different objects append to one list and a test can assert the order of
    // events across objects. It also outlives each test, so SetUp has to empty it.
    static inline std::vector<std::string> log;
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("enddrag"); }
    void OnSelect(engine::PointerEventData&) override { Note("select"); }
    void OnDeselect(engine::PointerEventData&) override { Note("deselect"); }

private:
    // name() is the name of the object the probe sits on, so a press on "Panel" is logged as
    // "Panel down". The tests compare these strings exactly.
    void Note(const char* what) { log.push_back(name() + " " + what); }
};

// Catches touches only on the left half of its rectangle.
class LeftHalfImage : public engine::Image {
public:
    // The conversion comes first because local is only meaningful once it succeeds; a failed
    // conversion counts as a refusal. The x test is measured from the rectangle's pivot, so a
    // touch 30 units to the right gives local.x = 30 and is refused.
    bool IsRaycastLocationValid(Vector2 screenPoint) const override {
        Vector2 local;
        return engine::RectTransform::ScreenPointToLocalPointInRectangle(*rectTransform(),
                                                                         screenPoint, local) &&
               local.x < 0;
    }
};

class EventSystemTest : public uitest::UiFixture {
protected:
    // The base fixture is set up first, then entries left by an earlier test are dropped, since
    // whole-log comparisons would fail on them.
    void SetUp() override {
        UiFixture::SetUp();
        EventProbe::log.clear();
    }

public:
    // Public because the case table's lambdas call it through an EventSystemTest reference. Each
    // test body is a class derived from this one, and C++ denies it protected access through a
    // reference to the base type.
    engine::Image* AddImage(const std::string& name, Vector2 position, Vector2 size,
                            engine::SceneObject* parent = nullptr) {
        return AddRect(name, position, size, parent)->gameObject().AddComponent<engine::Image>();
    }
    // Keeps the order RaycastAll returns, so comparing the list checks the stacking as well as
    // which objects were hit.
    std::vector<std::string> Hits(Vector2 screenPoint) {
        std::vector<std::string> names;
        for (const auto& hit : engine::EventSystem::RaycastAll(screenPoint)) {
            names.push_back(hit.gameObject->name());
        }
        return names;
    }
    // Calling front() on an empty vector is undefined, so a point that hits nothing is answered
    // separately.
    std::string Top(Vector2 screenPoint) {
        auto hits = Hits(screenPoint);
        return hits.empty() ? "" : hits.front();
    }
};

// Screen 1080 × 1920 at scale 1: canvas (0, 0) is the screen pixel (540, 960).
constexpr Vector2 kCentre{540, 960};

// The touch 50 units right of centre lies in all four images: Back spans -300 to 300 across, Front
// -100 to 200, Deeper 0 to 100 and Popup 25 to 75. At -250 just Back is left.
TEST_F(EventSystemTest, TopmostFirstAcrossCanvasesAndSiblings) {
    AddImage("Back", {0, 0}, {600, 600});
    engine::Image* front = AddImage("Front", {50, 0}, {300, 300});
    AddImage("Deeper", {0, 0}, {100, 100}, &front->gameObject());

    engine::SceneObject* overlay = scene.CreateObject("OverlayCanvas");
    overlay->AddComponent<engine::RectTransform>();
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    overlayCanvas->sortingOrder = 1;
    AddImage("Popup", {50, 0}, {50, 50}, overlay);

    const Vector2 p = kCentre + Vector2(50, 0);
    EXPECT_EQ(Hits(p), (std::vector<std::string>{"Popup", "Deeper", "Front", "Back"}));
    EXPECT_EQ(Hits(kCentre + Vector2(-250, 0)), std::vector<std::string>{"Back"});

    // The order is changed with no frame run in between, so the next raycast has to read the
    // current value. Popup drops below everything on the fixture's canvas, although it was created
    // last.
    overlayCanvas->sortingOrder = -1;
    EXPECT_EQ(Hits(p), (std::vector<std::string>{"Deeper", "Front", "Back", "Popup"}));

    // The later sibling is on top: moving Back last puts it above Front.
    engine::SceneObject* back = scene.Find("Canvas/Back");
    ASSERT_NE(back, nullptr);
    back->transform().SetAsLastSibling();
    // Front's child Deeper goes under Back too, because a subtree is stacked with its parent.
    EXPECT_EQ(Top(p), "Back");
}

// Back fills the whole screen and is added first, so it lies beneath every candidate. A touch that
// a candidate lets through lands on Back, which tells "skipped" apart from "nothing there".
TEST_F(EventSystemTest, SkipsWhatCannotCatchTheTouch) {
    AddImage("Back", {0, 0}, {1080, 1920});
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything; the fixture and the
        // image are handed in as arguments instead.
        void (*setUp)(EventSystemTest&, engine::Image&);
    };
    const Case cases[] = {
        {"Plain", [](EventSystemTest&, engine::Image&) {}},
        {"NotATarget", [](EventSystemTest&, engine::Image& i) { i.raycastTarget = false; }},
        {"Inactive", [](EventSystemTest&, engine::Image& i) { i.gameObject().SetActive(false); }},
        {"Disabled", [](EventSystemTest&, engine::Image& i) { i.SetEnabled(false); }},
        {"UnderPassThroughGroup",
         [](EventSystemTest&, engine::Image& i) {
             // The group goes on the holder, not on the image, so the case checks that blocking is
             // inherited from an ancestor. Each case has its own holder, which keeps the group
             // away from the other columns.
             auto* g = i.transform().parent()->gameObject().AddComponent<engine::CanvasGroup>();
             g->blocksRaycasts = false;
         }},
        {"OutsideItsMask",
         [](EventSystemTest& t, engine::Image& i) {
             // The image pokes out of a small masked parent; the touch is on the part outside.
             engine::Image* clip =
                 t.AddImage("Clip", {}, {10, 10}, &i.transform().parent()->gameObject());
             // The clip reaches 5 units from the centre and the image 50. The touch at 30 is
             // therefore inside the image but outside the mask.
             clip->gameObject().AddComponent<engine::Mask>();
             clip->raycastTarget = false;
             i.transform().SetParent(&clip->transform(), true);
         }},
        {"OutsideItsRectMask",
         [](EventSystemTest& t, engine::Image& i) {
             // Same geometry as the Mask case, but the clip is a bare rectangle with no image on
             // it.
             engine::RectTransform* clip =
                 t.AddRect("Clip", {}, {10, 10}, &i.transform().parent()->gameObject());
             clip->gameObject().AddComponent<engine::RectMask2D>();
             i.transform().SetParent(&clip->transform(), true);
         }},
        {"RefusesThatSpot",
         [](EventSystemTest&, engine::Image&) {}},  // a LeftHalfImage touched on its right
    };
    // Nothing is removed between cases, so the columns must not overlap. Eight columns 100 wide,
    // 120 apart, have their centres at -450 to 390 and stay inside the 1080-wide canvas.
    float x = -450;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in its own column: a holder rectangle with the candidate image in it.
        engine::RectTransform* holder = AddRect(std::string(c.name) + "Holder", {x, 0}, {100, 100});
        engine::SceneObject* o =
            &AddRect(c.name, {}, {100, 100}, &holder->gameObject())->gameObject();
        // The component type has to be chosen when it is added, so this case is picked by name
        // here and its setUp does nothing.
        engine::Image* image = std::string(c.name) == "RefusesThatSpot"
                                   ? o->AddComponent<LeftHalfImage>()
                                   : o->AddComponent<engine::Image>();
        c.setUp(*this, *image);
        const Vector2 touch = kCentre + Vector2(x + 30, 0);  // right of the holder's centre
        // Plain is the control: it shows that the touch point really reaches a candidate. Without
        // it, a misplaced column would give "Back" everywhere and the other cases would still
        // pass.
        EXPECT_EQ(Top(touch), std::string(c.name) == "Plain" ? "Plain" : "Back");
        x += 120;
    }
}

// The pointer moves between the two queries without a tick, so the answer has to come from its
// current position and not from the last frame's result.
TEST_F(EventSystemTest, PointerOverAnswersForThePointerNowEvenWithInputOff) {
    engine::Image* button = AddImage("Button", {0, -600}, {400, 160});
    auto* click = button->gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    click->onClick.AddListener(*click, [&] { ++clicks; });
    const Vector2 onButton = kCentre + Vector2(0, -600);
    const Vector2 onNothing = kCentre + Vector2(0, 600);

    // Asked before the frame's UI tick, from wherever the pointer is at that moment.
    engine::Input::BeginFrame();
    engine::Input::PointerDown(onButton.x, onButton.y);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
    engine::Input::PointerMove(onNothing.x, onNothing.y);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
    // The press began on the button but ends away from it, so it must not click either; the later
    // check that clicks is still 0 covers this press too.
    engine::Input::PointerUp(onNothing.x, onNothing.y);
    scene.Tick(1.0f / 60);

    engine::EventSystem::SetInputEnabled(false);
    EXPECT_FALSE(engine::EventSystem::inputEnabled());
    Down(onButton);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject()) << "the answer stays right";
    Up(onButton);
    EXPECT_EQ(clicks, 0) << "no clicks while input is off";

    // The same button now counts a tap, which shows the listener was connected all along and that
    // the switch was what held the clicks back.
    engine::EventSystem::SetInputEnabled(true);
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

// Input goes off and on again with no frame run in between, so the press has to be dropped by the
// switch itself. With no press left to finish, the final Up adds no "Panel click".
TEST_F(EventSystemTest, SwitchingInputOffEndsAPressWithoutAClick) {
    engine::Image* panel = AddImage("Panel", {0, 0}, {200, 200});
    panel->gameObject().AddComponent<EventProbe>();
    Down(kCentre);
    engine::EventSystem::SetInputEnabled(false);
    engine::EventSystem::SetInputEnabled(true);
    Up(kCentre);
    // The switch releases the control at once; the later release only passes over it.
    EXPECT_EQ(EventProbe::log,
              (std::vector<std::string>{"Panel enter", "Panel select", "Panel down", "Panel up",
                                        "Panel exit", "Panel enter", "Panel exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerUpTheTree) {
    engine::Image* card = AddImage("Card", {0, 0}, {400, 400});
    card->gameObject().AddComponent<EventProbe>();
    engine::Image* icon = AddImage("Icon", {0, 0}, {100, 100}, &card->gameObject());
    AddImage("Label", {150, 0}, {50, 50}, &card->gameObject())
        ->gameObject()
        .AddComponent<EventProbe>();

    // The icon has no handlers: the card takes the press and the click.
    Tap(kCentre);
    // Selection comes before the down event, and the exit follows the release because a lifted
    // touch no longer points at anything.
    EXPECT_EQ(EventProbe::log, (std::vector<std::string>{"Card enter", "Card select", "Card down",
                                                         "Card up", "Card click", "Card exit"}));
    // The label handles its own; the card only sees the pointer enter its area (enter and
    // exit go to every object under the pointer, not just the first).
    EventProbe::log.clear();
    // At 150 the touch is inside Label (125 to 175) and Card (up to 200) but clear of Icon (up to
    // 50). Card is still selected from the first tap, hence its deselect before Label's select.
    Tap(kCentre + Vector2(150, 0));
    EXPECT_EQ(EventProbe::log,
              (std::vector<std::string>{"Label enter", "Card enter", "Card deselect",
                                        "Label select", "Label down", "Label up", "Label click",
                                        "Label exit", "Card exit"}));
    // A disabled handler does not count: the event goes on up.
    EventProbe::log.clear();
    // Icon now has a probe, the nearest one to the touch, but it is disabled before any event
    // arrives.
    icon->gameObject().AddComponent<EventProbe>()->SetEnabled(false);
    Tap(kCentre);
    // Just the click on Card is looked for; the other entries and their order are left open here.
    EXPECT_NE(std::find(EventProbe::log.begin(), EventProbe::log.end(), "Card click"),
              EventProbe::log.end());
}

// The pointer stays inside List throughout (80 units of a 300 reach), so the missing click is due
// to the drag and not to leaving the object. The 5-unit move logs nothing; the two longer ones
// match the two drag entries.
TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    engine::Image* list = AddImage("List", {0, 0}, {600, 600});
    list->gameObject().AddComponent<EventProbe>();
    Down(kCentre);
    Move(kCentre + Vector2(0, 5));  // under the threshold
    EXPECT_EQ(EventProbe::log.back(), "List down");
    Move(kCentre + Vector2(0, 40));
    Move(kCentre + Vector2(0, 80));
    Up(kCentre + Vector2(0, 80));
    EXPECT_EQ(EventProbe::log, (std::vector<std::string>{"List enter", "List select", "List down",
                                                         "List begindrag", "List drag", "List drag",
                                                         "List up", "List enddrag", "List exit"}))
        << "the drag's own pressed object gets up but no click";
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    engine::Image* image = AddImage("Bad", {0, 0}, {200, 200});
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener(*button, [] { throw std::runtime_error("boom"); });
    // The capture has to exist before the tap, or the message would be logged before anything
    // records it.
    engine::LogCapture log;
    EXPECT_NO_THROW(Tap(kCentre));
    // This also proves that the listener ran. The no-throw check alone would pass if the tap had
    // missed the button.
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
