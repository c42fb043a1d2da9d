// Lifecycle order, deferred destruction and guarded iteration of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Checks the scene's component hooks by having Recorder components append "label:Hook" strings to
// a log that the tests compare with an expected sequence. The fixture owns both the log and the
// scene, and gLog lends the log to the recorders while a test runs. Since AddComponent runs Awake
// before it returns, a recorder's name has to be placed in gNextLabel beforehand. Tests then drive
// the scene with Frame() or Tick() and use Ref handles to see when objects are really gone. Later
// tests swap in components that change the scene or throw from inside Update.
std::vector<std::string>* gLog = nullptr;
std::string gNextLabel = "?";

// Records every hook as "name:Hook".
class Recorder : public Component {
public:
    // Read during construction, so the label is already right when Awake logs from inside
    // AddComponent.
    std::string label = gNextLabel;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // The fixture's scene is destroyed after TearDown has cleared gLog, so hooks that run
        // during that destruction record nothing.
        if (gLog) gLog->push_back(label + ":" + hook);
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is shared by the whole process, and FixedStepsFollowTheScaledClock ends with a time
        // scale of 0; without the reset that would carry over into the next test.
        Time::Reset();
        // Churner and Spawner call SceneObject::Create without naming a scene, so the fixture's
        // scene has to be the current one.
        Scene::SetCurrent(&scene);
        gLog = &log;
        Time::SetFixedDeltaTime(1.0f);  // no physics steps unless a test asks for them
    }
    void TearDown() override { gLog = nullptr; }
    Recorder* AddRecorder(SceneObject* o, std::string label) {
        gNextLabel = std::move(label);
        return o->AddComponent<Recorder>();
    }
    void Frame() { scene.Tick(1.0f / 60.0f); }

    // Declared before the scene so that it is destroyed after it, as members go in reverse order.
    std::vector<std::string> log;
    Scene scene;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, AwakeAndOnEnableRunAtOnceStartBeforeFirstUpdate) {
    SceneObject* o = scene.CreateObject("A");
    AddRecorder(o, "a");
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Strings{"a:Start", "a:Update", "a:LateUpdate"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Strings{"a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, FixedStepsFollowTheScaledClock) {
    SceneObject* o = scene.CreateObject("A");
    AddRecorder(o, "a");
    Time::SetFixedDeltaTime(0.02f);
    log.clear();
    scene.Tick(0.05f);  // 2 steps, 0.01 s carried over
    Strings expected{"a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"};
    EXPECT_EQ(log, expected);
    log.clear();
    Time::SetTimeScale(0.0f);
    // A scale of 0 adds no scaled time, so the 0.01 s carried over stays below the 0.02 s step and
    // no FixedUpdate runs, while Update and LateUpdate still do.
    scene.Tick(0.05f);
    EXPECT_EQ(log, (Strings{"a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectWaitsForAwakeUntilActivated) {
    SceneObject* parent = scene.CreateObject("P");
    parent->SetActive(false);
    // The child itself was never deactivated; its inactive parent alone holds back Awake and
    // OnEnable.
    SceneObject* child = scene.CreateObject("C", &parent->transform());
    Recorder* r = AddRecorder(child, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_TRUE(log.empty());
    // The postponed hooks run inside this call, without waiting for a frame.
    parent->SetActive(true);
    EXPECT_EQ(log, (Strings{"c:Awake", "c:OnEnable"}));
    log.clear();
    // Toggling the component and deactivating the parent both call their hooks at once. Awake does
    // not come a second time, and Start is absent because no frame has run since activation.
    r->SetEnabled(false);
    r->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_EQ(log, (Strings{"c:OnDisable", "c:OnEnable", "c:OnDisable"}));
}

TEST_F(SceneTest, DisabledComponentIsAwokenButNotStarted) {
    SceneObject* o = scene.CreateObject("A");
    // The object is inactive first so that the component can be disabled before it wakes; on an
    // active object AddComponent would already have run OnEnable.
    o->SetActive(false);
    Recorder* r = AddRecorder(o, "a");
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(log, (Strings{"a:Awake"}));
    Frame();
    EXPECT_EQ(log, (Strings{"a:Awake"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject* o = scene.CreateObject("A");
    SceneObject* child = scene.CreateObject("B", &o->transform());
    AddRecorder(o, "a");
    AddRecorder(child, "b");
    // Raw pointers to o and child dangle once the second frame has ended, so what happened to them
    // is read through these handles.
    Ref<SceneObject> ref(o);
    Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    // Gets Start out of the way, so the log below holds only the frame of the destruction.
    Frame();
    log.clear();

    Scene::Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(o->isPendingDestroy());
    EXPECT_TRUE(child->isPendingDestroy()) << "the subtree goes with it";
    EXPECT_TRUE(childRecorder->isPendingDestroy());
    EXPECT_TRUE(child->transform().isPendingDestroy());
    // Doomed objects still get their full Update and LateUpdate. The teardown then goes in passes,
    // parent first: OnDisable for the whole subtree, and only then OnDestroy.
    Frame();
    EXPECT_EQ(log, (Strings{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable",
                            "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(scene.rootObjects().empty());
}

TEST_F(SceneTest, DelayedDestroyUsesScaledTime) {
    SceneObject* o = scene.CreateObject("A");
    Ref<SceneObject> ref(o);
    Scene::Destroy(o, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. The 100 frames at
    // scale 0 add nothing to it.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    // The 30th frame lands on 0.5 s, where float rounding could fall either side; the 31st reaches
    // about 0.517 s and settles it.
    Frame();
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = scene.CreateObject("A");
    Recorder* r = AddRecorder(o, "a");
    Ref<Recorder> ref(r);
    Scene::Destroy(r);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

namespace {

// Destroys its object and spawns a sibling in Update; the frame must finish cleanly.
class Churner : public Component {
public:
    void Update() override {
        ++updates;
        SceneObject::Create("Spawned");
        // Destroy only marks the object, so this Update can return into a component that still
        // exists.
        Scene::Destroy(&gameObject());
    }
    int updates = 0;
};

class Spawner : public Component {
public:
    void Update() override {
        // Each SetParent(nullptr) takes a child away from this transform while its children are
        // being walked.
        for (Transform* child : transform().children()) child->SetParent(nullptr);
        gNextLabel = "late";
        // Every Update adds another "late" recorder, which is detached again by the Update of the
        // following frame.
        SceneObject::Create("Late", &transform())->AddComponent<Recorder>();
    }
};

}  // namespace

TEST_F(SceneTest, ChangesDuringIterationAreSafe) {
    for (int i = 0; i < 5; ++i)
        scene.CreateObject("C" + std::to_string(i))->AddComponent<Churner>();
    SceneObject* parent = scene.CreateObject("Parent");
    parent->AddComponent<Spawner>();
    for (int i = 0; i < 3; ++i) scene.CreateObject("K", &parent->transform());
    Frame();
    // Objects created during Update start next frame; the five churners destroyed themselves.
    EXPECT_EQ(scene.FindObjectsOfType<Churner>().size(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Update"), 0);
    Frame();
    // Two "late" recorders exist by now, but the one made in this second frame has not started
    // yet, so the count is 1.
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Start"), 1);
}

TEST_F(SceneTest, RefReadsEmptyAfterSlotReuse) {
    SceneObject* a = scene.CreateObject("A");
    Ref<SceneObject> stale(a);
    Scene::Destroy(a);
    // Destroy alone only marks the object; the end of the frame releases it, so that its slot can
    // be taken again.
    Frame();
    // A new object may take the same slot: the old handle must not see it.
    SceneObject* b = scene.CreateObject("B");
    EXPECT_FALSE(stale);
    EXPECT_NE(stale.Get(), b);
}

namespace {

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

}  // namespace

TEST_F(SceneTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    scene.CreateObject("T")->AddComponent<Thrower>();
    AddRecorder(scene.CreateObject("R"), "r");
    // An exception that escaped the tick would end the test here as a failure.
    Frame();
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "r:Update"), log.end());
}

TEST_F(SceneTest, ReparentingKeepsWorldPose) {
    SceneObject* p = scene.CreateObject("P");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    SceneObject* c = scene.CreateObject("C");
    c->transform().SetPosition({10, 0, 5});
    // The child's world offset from the parent is (0, 0, 5). Undoing the 90 degree turn gives (-5,
    // 0, 0), and dividing by the scale of 2 gives a local x of -2.5.
    c->transform().SetParent(&p->transform());
    EXPECT_NEAR(c->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(c->transform().localPosition().x, -2.5f, 1e-4f);
    // The local pose stays as it is, so the child follows its parent by -10 in x, from (10, 0, 5)
    // to (0, 0, 5).
    p->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(c->transform().position().z, 5.0f, 1e-4f);
    // A cycle is refused.
    LogCapture capture;
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}

TEST_F(SceneTest, FindByPathAndName) {
    SceneObject* root = scene.CreateObject("UI");
    SceneObject* panel = scene.CreateObject("Panel", &root->transform());
    SceneObject* btn = scene.CreateObject("Btn", &panel->transform());
    // A transform's path starts below itself, a scene path starts with the root's name, and a bare
    // name is found at any depth.
    EXPECT_EQ(root->transform().Find("Panel/Btn"), &btn->transform());
    EXPECT_EQ(scene.Find("UI/Panel/Btn"), btn);
    EXPECT_EQ(scene.Find("Btn"), btn);
    // Deactivating the panel is enough to hide the button from the scene search, though the
    // button's own flag is untouched.
    panel->SetActive(false);
    EXPECT_EQ(scene.Find("Btn"), nullptr);                              // scene search: active only
    EXPECT_EQ(root->transform().Find("Panel/Btn"), &btn->transform());  // child path: any
}

TEST_F(SceneTest, SceneDestructionRunsOnDestroyAndFreesEverything) {
    // Counted before the local scene exists, so an equal count afterwards means that its objects
    // and components were all freed.
    size_t before = Object::LiveCount();
    {
        Scene local;
        Scene::SetCurrent(&local);
        SceneObject* o = local.CreateObject("A");
        AddRecorder(o, "a");
        AddRecorder(local.CreateObject("B", &o->transform()), "b");
    }
    Scene::SetCurrent(&scene);
    EXPECT_EQ(Object::LiveCount(), before);
    // The child comes after its parent in the teardown, so its OnDestroy is the last entry.
    EXPECT_EQ(log.back(), "b:OnDestroy");
}
