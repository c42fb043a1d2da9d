// KelTweenExtend: the handler lives on the behaviour's own object, one per object, and Tween
// starts it there.
#include "scripting/KelTweenExtend.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

// Registers a component with one float field, tweens that field by name and checks where the
// handler component ends up. The handler reference is taken before the tween and read after it. A
// second handler made by Tween would therefore show up as start still false, or as a list of two.
class FadeProbe : public engine::Component {
public:
    float alpha = 0.0f;
    static void Describe(engine::TypeBuilder<FadeProbe>& t) { t.Field("alpha", &FadeProbe::alpha); }
};
SILK_COMPONENT(FadeProbe);

namespace {

TEST(KelTweenExtend, TweenRunsOnOneHandlerOnTheBehavioursObject) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::SceneObject* object = scene.CreateObject("Panel");
    auto* fade = object->AddComponent<FadeProbe>();

    TweenEventHandler& handler = KelTweenExtend::GetTweenEventHandler(*fade);
    EXPECT_EQ(&KelTweenExtend::GetTweenEventHandler(*fade), &handler);
    EXPECT_EQ(object->GetComponents<TweenEventHandler>().size(), 1u);

    bool done = false;
    FadeProbe& returned = KelTweenExtend::Tween(*fade, "alpha", 1.0f, 0.25f, [&] { done = true; });
    EXPECT_EQ(&returned, fade);
    EXPECT_TRUE(handler.start);
    EXPECT_EQ(object->GetComponents<TweenEventHandler>().size(), 1u);
    // A tween of 0.25 s takes about 15 frames at 60 per second, so 30 frames are ample and still
    // end the loop if the callback never fires.
    for (int i = 0; i < 30 && !done; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(done);
    EXPECT_GE(fade->alpha, 1.0f);
    engine::Time::Reset();
}

}  // namespace
