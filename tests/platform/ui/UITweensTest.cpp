// Panel tweens: each one moves its own property to the target over its duration, carries the
// id it is given, and dies with the component it changes.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace {

using engine::UITweens;
using engine::Vector2;

class UITweensTest : public uitest::UiFixture {
protected:
    // Advances whole frames of 1/60 s. The small margin keeps rounding in the summed time from
    // adding a frame: 0.5 s gives 30 frames, not 31.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Idle();
    }
};

TEST_F(UITweensTest, EachTweenMovesItsPropertyHalfWayThenToTheEnd) {
    engine::RectTransform* rt = AddRect("Panel", {0, 0}, {100, 100});
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    auto* group = rt->gameObject().AddComponent<engine::CanvasGroup>();
    // `start` is a function so that the tween begins only after the loop has reset the properties,
    // and `read` samples the live value each time it is called.
    struct Case {
        const char* what;
        std::function<engine::TweenHandle()> start;
        std::function<float()> read;
        float from, to;
    };
    const Case cases[] = {
        {"fade graphic", [&] { return UITweens::Fade(*image, 0, 1); },
         [&] { return image->color().a; }, 1, 0},
        {"fade group", [&] { return UITweens::Fade(*group, 0.2f, 1); },
         [&] { return group->alpha; }, 1, 0.2f},
        {"colour", [&] { return UITweens::Color(*image, engine::Color(0, 0, 0, 1), 1); },
         [&] { return image->color().g; }, 1, 0},
        {"fill", [&] { return UITweens::FillAmount(*image, 0.5f, 1); },
         [&] { return image->fillAmount(); }, 1, 0.5f},
        {"anchored position",
         [&] {
             // Both axes are tweened, but the case reads x alone.
             return UITweens::AnchorPos(*rt, {300, -100}, 1);
         },
         [&] { return rt->anchoredPosition().x; }, 0, 300},
        {"anchored x", [&] { return UITweens::AnchorPosX(*rt, -200, 1); },
         [&] { return rt->anchoredPosition().x; }, 0, -200},
        // Read on the screen: the rectangle itself moves, not just the number.
        {"anchored y", [&] { return UITweens::AnchorPosY(*rt, 400, 1); },
         [&] { return rt->transform().position().y - 960; }, 0, 400},
        {"size",
         [&] {
             return UITweens::SizeDelta(*rt, {500, 100}, 1);
         },
         [&] { return rt->sizeDelta().x; }, 100, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one rectangle, so each starts by undoing the previous one. White
        // supplies the 1 that the alpha and green cases start from.
        image->SetColor(engine::Color::white());
        image->SetFillAmount(1);
        group->alpha = 1;
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({100, 100});
        // Linear easing makes half the time equal half the distance, which the midpoint check
        // relies on.
        c.start().SetEase(engine::Ease::Linear).SetId("PanelTween");
        Run(0.5f);
        // The tolerance is 3% of the distance. One frame of a one-second tween is about 1.7%, so
        // being one frame off passes and two frames off fails; for 0 to 300 that means 150 ± 9.
        EXPECT_NEAR(c.read(), (c.from + c.to) / 2, std::fabs(c.to - c.from) * 0.03f);
        // Together with the first run this makes 1.1 s, past the one-second duration, so the value
        // must now equal the target.
        Run(0.6f);
        EXPECT_FLOAT_EQ(c.read(), c.to);
    }
}

TEST_F(UITweensTest, IdsAndOwnersEndTweens) {
    engine::RectTransform* rt = AddRect("Panel", {0, 0}, {100, 100});
    UITweens::AnchorPosY(*rt, 1000, 1).SetId("SlideIn");
    Run(0.2f);
    // Kill returns how many tweens carried the id.
    EXPECT_EQ(engine::TweenManager::Get().Kill("SlideIn"), 1);
    // Read after the kill, so the later comparison shows that nothing moves the panel any more.
    const float stopped = rt->anchoredPosition().y;
    Run(0.2f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, stopped);

    auto* image = rt->gameObject().AddComponent<engine::Image>();
    engine::TweenHandle fill = UITweens::FillAmount(*image, 0, 1);
    scene.Destroy(image);
    // Two frames are about 0.03 s of a one-second tween, so an inactive handle cannot mean that it
    // simply finished.
    Idle();
    Idle();
    EXPECT_FALSE(fill.IsActive()) << "the image is gone, so is its tween";
}

}  // namespace
