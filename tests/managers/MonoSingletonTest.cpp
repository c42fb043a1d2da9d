// MonoSingleton<T>::KelInstance: finding the manager placed in the scene, creating one on an
// object named after the type (kept across scene changes), the "More than 1!" error on the
// first access only, and looking again once the instance has been destroyed.
#include <gtest/gtest.h>

#include "managers/MonoSingleton.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace {

class MonoSingletonTestManager : public VornFramework::MonoSingleton<MonoSingletonTestManager> {
public:
    // Written before a scene change and read after it. A freshly created manager would read 0
    // here, so a surviving 7 identifies the same component.
    int value = 0;
};

// Asks for its own instance while it is being added, as managers that wire themselves up in
// Awake do.
class MonoSingletonTestSelfAsking
    : public VornFramework::MonoSingleton<MonoSingletonTestSelfAsking> {
public:
    MonoSingletonTestSelfAsking* seenInAwake = nullptr;
    // Runs while the outer KelInstance call is still adding this component, so the nested lookup
    // must already see it. If it did not, the nested call would go on to create another one, whose
    // Awake would ask again.
    void Awake() override { seenInAwake = KelInstance(); }
};

}  // namespace

SILK_COMPONENT(MonoSingletonTestManager);
SILK_COMPONENT(MonoSingletonTestSelfAsking);

namespace {

using Manager = MonoSingletonTestManager;

class MonoSingletonTest : public ::testing::Test {
protected:
    // The scene must be current before the first KelInstance call. The type's instance outlasts a
    // single test body, so these tests rely on a manager from an earlier test's scene no longer
    // counting as the instance.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
    }
    engine::Scene scene;
};

TEST_F(MonoSingletonTest, ReturnsTheComponentPlacedInTheScene) {
    auto* placed = scene.CreateObject("Managers")->AddComponent<Manager>();
    // Opened after the manager is placed, so it records what the two accesses log.
    engine::LogCapture capture;

    EXPECT_EQ(Manager::KelInstance(), placed);
    EXPECT_EQ(Manager::KelInstance(), placed);
    EXPECT_EQ(scene.FindObjectsOfType<Manager>().size(), 1u) << "nothing was created";
    EXPECT_FALSE(placed->gameObject().dontDestroyOnLoad())
        << "a placed manager lives with the scene";
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(MonoSingletonTest, CreatesOneOnAnObjectNamedAfterTheTypeThatSurvivesSceneChanges) {
    Manager* created = Manager::KelInstance();

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "MonoSingletonTestManager");
    EXPECT_EQ(created->gameObject().transform().parent(), nullptr);
    EXPECT_EQ(Manager::KelInstance(), created);

    created->value = 7;
    // Stands in for the scene change: objects not marked to be kept go, and the created manager
    // has to stay.
    scene.Clear();
    ASSERT_EQ(Manager::KelInstance(), created) << "kept across the scene change";
    EXPECT_EQ(Manager::KelInstance()->value, 7);
}

TEST_F(MonoSingletonTest, AddsToAnExistingObjectOfThatNameAndKeepsItsRoot) {
    auto* root = scene.CreateObject("Managers");
    // Carries the very name KelInstance would give its own object, but sits below a root. The
    // component therefore goes onto this object, while the keep-alive mark goes onto "Managers".
    auto* named = scene.CreateObject("MonoSingletonTestManager", &root->transform());

    Manager* created = Manager::KelInstance();

    EXPECT_EQ(&created->gameObject(), named);
    EXPECT_TRUE(root->dontDestroyOnLoad()) << "only a root can survive a scene change";
    scene.Clear();
    EXPECT_EQ(Manager::KelInstance(), created);
}

TEST_F(MonoSingletonTest, TwoInTheSceneReturnTheFirstAndLogOnlyOnTheFirstAccess) {
    auto* first = scene.CreateObject("A")->AddComponent<Manager>();
    scene.CreateObject("B")->AddComponent<Manager>();
    engine::LogCapture capture;

    EXPECT_EQ(Manager::KelInstance(), first);
    EXPECT_EQ(Manager::KelInstance(), first);
    EXPECT_EQ(capture.Count("More than 1!"), 1);
    // The duplicate is reported but left in place.
    EXPECT_EQ(scene.FindObjectsOfType<Manager>().size(), 2u);
}

TEST_F(MonoSingletonTest, LooksAgainOnceTheInstanceIsDestroyed) {
    auto* first = scene.CreateObject("A")->AddComponent<Manager>();
    ASSERT_EQ(Manager::KelInstance(), first);

    // Added after the access above has settled on the first manager, so two are present without a
    // new search taking place.
    auto* second = scene.CreateObject("B")->AddComponent<Manager>();
    // Removes the component alone and leaves object "A" in the scene, whereas the later call
    // removes the whole of "B".
    engine::Scene::Destroy(first);
    // The frame lets the destruction take effect before the next access.
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Manager::KelInstance(), second) << "the placed one is found again";

    engine::Scene::Destroy(&second->gameObject());
    scene.Tick(1.0f / 60);
    // No component of the type is left to find, so this access takes the creating path.
    Manager* created = Manager::KelInstance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "MonoSingletonTestManager");
}

TEST_F(MonoSingletonTest, AskingFromItsOwnAwakeFindsTheComponentBeingAdded) {
    auto* created = MonoSingletonTestSelfAsking::KelInstance();

    EXPECT_EQ(created->seenInAwake, created);
    EXPECT_EQ(scene.FindObjectsOfType<MonoSingletonTestSelfAsking>().size(), 1u);
}

}  // namespace
