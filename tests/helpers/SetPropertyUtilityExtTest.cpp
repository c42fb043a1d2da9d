// SetPropertyUtilityExt: each setter stores and reports true only on a real change; for
// pointer-like values "none" equals "none" and equal pointees count as unchanged.
#include "helpers/SetPropertyUtilityExt.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace {

using engine::Color;

// The fixed order of calls matters: current starts equal to the first argument, so the first
// result must be false. The second argument differs in alpha alone (1.0 against 0.5), which a
// comparison of r, g and b would miss, and the third differs in blue alone.
TEST(SetPropertyUtilityExt, SetColorChangesOnAnyChannelIncludingAlpha) {
    Color current(0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_FALSE(SetPropertyUtilityExt::SetColor(current, Color(0.1f, 0.2f, 0.3f, 1.0f)));
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(current, Color(0.1f, 0.2f, 0.3f, 0.5f)));
    EXPECT_EQ(current, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(current, Color(0.1f, 0.2f, 0.35f, 0.5f)));
    EXPECT_EQ(current.b, 0.35f);
}

struct Sprite {
    int id;
    // Defaulted memberwise equality, so two Sprites at different addresses with the same id
    // compare equal.
    bool operator==(const Sprite&) const = default;
};
struct Opaque {  // no operator==: only identity can say two are the same
    int id;
};

TEST(SetPropertyUtilityExt, SetClassWithComparablePointees) {
    auto a = std::make_shared<Sprite>(Sprite{1});
    auto sameAsA = std::make_shared<Sprite>(Sprite{1});
    auto b = std::make_shared<Sprite>(Sprite{2});
    std::shared_ptr<Sprite> current;

    // Neither side holds a pointer here, so the setter must settle this case without dereferencing
    // either one to compare pointees.
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, std::shared_ptr<Sprite>()));
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, a));
    EXPECT_EQ(current, a);
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, sameAsA));
    // shared_ptr equality compares addresses, so this tells a from sameAsA although both hold id
    // 1.
    EXPECT_EQ(current, a) << "an equal value is not stored";
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, b));
    EXPECT_EQ(current, b);
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, std::shared_ptr<Sprite>()));
    EXPECT_EQ(current, nullptr);
}

TEST(SetPropertyUtilityExt, SetClassWithoutEqualityComparesIdentity) {
    // Both objects carry id 1 on purpose: switching from &x to &y must still report a change,
    // since only the addresses can be compared.
    Opaque x{1}, y{1};
    Opaque* current = &x;
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, &x));
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, &y));
    EXPECT_EQ(current, &y);
}

TEST(SetPropertyUtilityExt, SetClassTreatsADestroyedRefAsNone) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::Ref<engine::SceneObject> current = scene.CreateObject("Icon");
    engine::Ref<engine::SceneObject> stale = scene.CreateObject("Old");
    engine::Scene::Destroy(stale.Get());
    // The reference is expected to read as empty only after this tick has followed Destroy. If it
    // did not, the checks below would prove nothing, hence the ASSERT.
    scene.Tick(1.0f / 60);
    ASSERT_TRUE(stale.IsEmpty());

    // current refers to a live object, so moving to a dead reference is a real change. Afterwards
    // it holds that dead reference, and a default-constructed one must count as equal to it.
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, stale));
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, engine::Ref<engine::SceneObject>()));
}

TEST(SetPropertyUtilityExt, SetStructStoresOnlyChanges) {
    float value = 0.5f;
    EXPECT_FALSE(SetPropertyUtilityExt::SetStruct(value, 0.5f));
    EXPECT_TRUE(SetPropertyUtilityExt::SetStruct(value, 0.75f));
    EXPECT_EQ(value, 0.75f);

    Sprite s{3};
    EXPECT_FALSE(SetPropertyUtilityExt::SetStruct(s, Sprite{3}));
    EXPECT_TRUE(SetPropertyUtilityExt::SetStruct(s, Sprite{4}));
    EXPECT_EQ(s.id, 4);
}

}  // namespace
