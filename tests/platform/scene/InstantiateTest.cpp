// Instantiate: a deep copy whose references point into the copy before any Awake runs, with
// activation and enabled state carried over.
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Copies small object trees with Scene::Instantiate and checks what arrives in the copy. This
// component is the probe: Describe lists the fields to carry over, and Awake records whether its
// reference already led into its own tree. The tests build an original, copy it, then compare both
// sides, so the recorded state shows what held during Awake and not merely afterwards.
class Partner : public Component {
public:
    Ref<Partner> other;
    Ref<Transform> anchor;
    int value = 0;
    // What the copy saw of its references in Awake.
    bool otherWasInsideAtAwake = false;
    // Not listed in Describe, so a copy counts from zero even when its original has already been
    // awoken.
    int awakes = 0;

    void Awake() override {
        ++awakes;
        // Compares root ids because a reference still aimed at the original would be non-null too,
        // but would end at a different root. The null test comes first since other may be unset.
        otherWasInsideAtAwake = other && other->transform().root().gameObject().id() ==
                                             transform().root().gameObject().id();
    }
    static void Describe(TypeBuilder<Partner>& t) {
        t.Field("other", &Partner::other).Field("anchor", &Partner::anchor);
        t.Field("value", &Partner::value);
    }
};

// Has no SILK_COMPONENT line, unlike Partner, which is what makes it impossible to copy.
class Unregistered : public Component {};

}  // namespace

SILK_COMPONENT(Partner);

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
    }
    Scene scene;
};

}  // namespace

TEST_F(InstantiateTest, ReferencesAreRepointedBeforeAwake) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* child = scene.CreateObject("Child", &root->transform());
    auto* a = root->AddComponent<Partner>();
    auto* b = child->AddComponent<Partner>();
    // The two references form a cycle across parent and child, so whichever component is copied
    // first refers to one whose copy does not exist yet.
    a->other = b;
    b->other = a;
    a->anchor = &child->transform();
    a->value = 42;
    b->SetEnabled(false);

    SceneObject* copy = scene.Instantiate(*root, {5, 0, 0}, Quaternion::identity());
    auto* ca = copy->GetComponent<Partner>();
    auto* cb = copy->transform().GetChild(0)->gameObject().GetComponent<Partner>();
    EXPECT_EQ(ca->other.Get(), cb);
    EXPECT_EQ(cb->other.Get(), ca);
    EXPECT_EQ(ca->anchor.Get(), copy->transform().GetChild(0));
    EXPECT_EQ(ca->value, 42);
    EXPECT_TRUE(ca->otherWasInsideAtAwake);
    EXPECT_TRUE(cb->otherWasInsideAtAwake) << "disabled components are awoken too";
    EXPECT_FALSE(cb->enabled());
    EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0));
    // The original is untouched.
    EXPECT_EQ(a->other.Get(), b);
    EXPECT_EQ(a->awakes, 1);
}

TEST_F(InstantiateTest, InactiveCopiesWaitForAwake) {
    SceneObject* root = scene.CreateObject("Root");
    root->AddComponent<Partner>();
    // Switched off only after Partner was added, so the original has been awoken while its copy
    // must not be.
    root->SetActive(false);
    SceneObject* copy = scene.Instantiate(*root);
    auto* p = copy->GetComponent<Partner>();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(p->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(p->awakes, 1);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAMessage) {
    SceneObject* root = scene.CreateObject("Root");
    root->AddComponent<Unregistered>();
    root->AddComponent<Partner>();
    // Capturing starts after the setup, so the single entry expected below has to come from
    // Instantiate.
    LogCapture log;
    SceneObject* copy = scene.Instantiate(*root);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy->GetComponent<Partner>(), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("on 'Root' cannot be copied and was left out"))
        << log.Entries()[0].message;
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsLocalPose) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->transform().SetPosition({0, 10, 0});
    SceneObject* original = scene.CreateObject("Thing");
    original->transform().SetLocalPosition({1, 0, 0});
    SceneObject* copy = scene.Instantiate(*original, &parent->transform());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // Local (1, 0, 0) under a parent at (0, 10, 0) gives world (1, 10, 0). Keeping the world
    // position instead would have made the local one (1, -10, 0).
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(copy->transform().position(), Vector3(1, 10, 0));
}
