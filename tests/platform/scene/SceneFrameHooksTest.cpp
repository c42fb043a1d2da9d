// The scene calls FixedUpdate, Update and LateUpdate only on components whose type overrides
// them, in tree order, and keeps its lifecycle rules while doing so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Records hook calls as text and compares them with the order and number of calls expected from
// each scene pass. The small components below override different sets of hooks and report through
// Note, which appends to whichever list this pointer names. The fixture points it at its own list
// before a test and clears it afterwards. Two views are checked together: the text shows which
// overrides ran, while lastPassCalls also counts calls that land in an empty base hook.
std::vector<std::string>* gLog = nullptr;

// Writes entries as "name:hook". The table test cuts them at the first colon, so object names used
// there must not contain one. Without a list set, the call does nothing.
void Note(const Component& c, const char* hook) {
    if (gLog) gLog->push_back(c.name() + ":" + hook);
}

class HookTestIdle : public Component {
public:
    void Start() override { Note(*this, "Start"); }
};

class HookTestUpdateOnly : public Component {
public:
    void Update() override { Note(*this, "Update"); }
};

class HookTestAllThree : public Component {
public:
    void Start() override { Note(*this, "Start"); }
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
    void Update() override { Note(*this, "Update"); }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

// Inherits Update from its base and adds LateUpdate.
class HookTestInherited : public HookTestUpdateOnly {
public:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

// A private override is out of the registry's sight; it must still be called.
class HookTestPrivate : public Component {
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
};

// Never registered: called for every hook, as any unknown type is.
class HookTestUnregistered : public Component {
public:
    void Update() override { Note(*this, "Update"); }
};

// Runs `action` once, in its first Update.
class HookTestOnce : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The action is taken out before it runs, so an Update reached again from inside it, or in
        // a later frame, finds nothing to do.
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

SILK_COMPONENT(HookTestIdle);
SILK_COMPONENT(HookTestUpdateOnly);
SILK_COMPONENT(HookTestAllThree);
SILK_COMPONENT(HookTestInherited);
SILK_COMPONENT(HookTestPrivate);
SILK_COMPONENT(HookTestOnce);

constexpr unsigned kFixed = FrameHookBit(FrameHook::FixedUpdate);
constexpr unsigned kUpdate = FrameHookBit(FrameHook::Update);
constexpr unsigned kLate = FrameHookBit(FrameHook::LateUpdate);

using Strings = std::vector<std::string>;

class SceneFrameHooks : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        gLog = &log;
        Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step a frame
    }
    // The list belongs to the fixture, so the global pointer must not outlive it.
    void TearDown() override { gLog = nullptr; }
    void Frame() { scene.Tick(1.0f / 60.0f); }
    // A root object named `name` with one component of type T.
    template <class T>
    T* Add(const std::string& name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent)->AddComponent<T>();
    }
    std::vector<size_t> Calls() const {
        return {scene.lastPassCalls(FrameHook::FixedUpdate), scene.lastPassCalls(FrameHook::Update),
                scene.lastPassCalls(FrameHook::LateUpdate)};
    }

    // Declared before scene and therefore destroyed after it.
    Strings log;
    Scene scene;
};

}  // namespace

TEST(FrameHookMask, NamesTheHooksATypeOrItsBasesOverride) {
    struct Case {
        const char* type;
        unsigned hooks;
    };
    const Case cases[] = {
        {"HookTestIdle", 0},
        {"HookTestUpdateOnly", kUpdate},
        {"HookTestAllThree", kFixed | kUpdate | kLate},
        {"HookTestInherited", kUpdate | kLate},
        {"HookTestPrivate", kFixed},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = TypeRegistry::Get().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->frameHooks(), c.hooks) << c.type;
        // An instance must report the same mask as its type record, so both routes are checked.
        EXPECT_EQ(type->Create()->frameHooks(), c.hooks) << c.type;
    }
    // Only Update is overridden, yet the full mask is reported, because without registration
    // nothing has worked out which hooks the type uses.
    EXPECT_EQ(HookTestUnregistered().frameHooks(), kAllFrameHooks);
}

TEST_F(SceneFrameHooks, EachPassVisitsOnlyTheTypesThatOverrideIt) {
    // The idle objects make skipping visible: with 26 components in the scene, a pass without
    // filtering would report 26 calls.
    for (int i = 0; i < 20; ++i) Add<HookTestIdle>("idle" + std::to_string(i));
    for (int i = 0; i < 3; ++i) Add<HookTestUpdateOnly>("u" + std::to_string(i));
    Add<HookTestInherited>("inherited");
    Add<HookTestPrivate>("private");
    Add<HookTestUnregistered>("unregistered");
    Frame();
    // Fixed: private, unregistered. Update: the three, inherited, unregistered.
    // Late: inherited, unregistered.
    EXPECT_EQ(Calls(), (std::vector<size_t>{2, 5, 2}));
    // Drops the Start entries of the first frame, leaving only hook calls to compare.
    log.clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<size_t>{2, 5, 2}));
    // Nine calls give seven entries: the unregistered component is also visited in the fixed and
    // late passes, but overrides neither and so writes nothing there.
    EXPECT_EQ(log, (Strings{"private:FixedUpdate", "u0:Update", "u1:Update", "u2:Update",
                            "inherited:Update", "unregistered:Update", "inherited:LateUpdate"}));
}

TEST_F(SceneFrameHooks, ATypeOverridingAllThreeGetsThemInFrameOrder) {
    Add<HookTestAllThree>("a");
    Frame();
    Frame();
    EXPECT_EQ(log, (Strings{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:FixedUpdate",
                            "a:Update", "a:LateUpdate"}));
}

// The pass lists are kept between frames: every change of what a pass calls, or of the order
// it calls them in, must reach the next pass.
TEST_F(SceneFrameHooks, ChangesBetweenFramesReachTheNextPass) {
    using O = SceneObject&;
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas in the table cannot capture and must work
        // through the three objects passed in.
        void (*change)(SceneObject& a, SceneObject& b, SceneObject& c);
        // Object names in the order their Update is expected in the last frame; a name appears
        // twice when two components on it are called.
        Strings updates;
        // Undoes the change after a whole frame without it, when set.
        void (*undo)(SceneObject& a, SceneObject& b, SceneObject& c) = nullptr;
    };
    const Case cases[] = {
        {"sibling order", [](O, O b, O) { b.transform().SetSiblingIndex(0); }, {"b", "a", "c"}},
        {"new parent",
         [](O a, O, O c) { a.transform().SetParent(&c.transform()); },
         {"b", "c", "a"}},
        {"back to root",
         [](O a, O, O c) {
             a.transform().SetParent(&c.transform());
             // Returning to the root level puts the object last among the roots, not back in its
             // old place, hence b, c, a.
             a.transform().SetParent(nullptr);
         },
         {"b", "c", "a"}},
        {"object inactive", [](O, O b, O) { b.SetActive(false); }, {"a", "c"}},
        {"parent inactive",
         [](O a, O b, O) {
             a.transform().SetParent(&b.transform());
             // Only b is switched off, but a is now its child and drops out with it.
             b.SetActive(false);
         },
         {"c"}},
        {"component disabled",
         [](O a, O, O) { a.GetComponent<HookTestUpdateOnly>()->SetEnabled(false); },
         {"b", "c"}},
        {"disabled and enabled again",
         [](O a, O, O) {
             auto* u = a.GetComponent<HookTestUpdateOnly>();
             u->SetEnabled(false);
             u->SetEnabled(true);
         },
         {"a", "b", "c"}},
        {"enabled after a frame disabled",
         [](O a, O, O) { a.GetComponent<HookTestUpdateOnly>()->SetEnabled(false); },
         {"a", "b", "c"},
         [](O a, O, O) { a.GetComponent<HookTestUpdateOnly>()->SetEnabled(true); }},
        {"active after a frame inactive",
         [](O, O b, O) { b.SetActive(false); },
         {"a", "b", "c"},
         [](O, O b, O) { b.SetActive(true); }},
        {"object destroyed", [](O, O b, O) { Scene::Destroy(&b); }, {"a", "c"}},
        {"second component",
         [](O, O b, O) { b.AddComponent<HookTestUpdateOnly>(); },
         {"a", "b", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene for each case keeps one change from affecting the next.
        Scene fresh;
        Scene::SetCurrent(&fresh);
        SceneObject* a = fresh.CreateObject("a");
        SceneObject* b = fresh.CreateObject("b");
        // Called d because c is already the table entry; the object itself is still named "c".
        SceneObject* d = fresh.CreateObject("c");
        for (SceneObject* o : {a, b, d}) o->AddComponent<HookTestUpdateOnly>();
        // Two frames run first so that starting is over and the kept lists are in use before the
        // change. Otherwise the first build of the lists could pick the change up by itself.
        fresh.Tick(1.0f / 60.0f);
        fresh.Tick(1.0f / 60.0f);
        c.change(*a, *b, *d);
        fresh.Tick(1.0f / 60.0f);  // ends the destruction; a new component starts
        if (c.undo) {
            c.undo(*a, *b, *d);
            // Gives the restored component or object a whole frame to settle before the measured
            // one.
            fresh.Tick(1.0f / 60.0f);
        }
        log.clear();
        fresh.Tick(1.0f / 60.0f);
        Strings updates;
        for (const std::string& line : log) updates.push_back(line.substr(0, line.find(':')));
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(fresh.lastPassCalls(FrameHook::Update), c.updates.size());
        // Puts the fixture's scene back as current before fresh is destroyed at the end of the
        // loop body.
        Scene::SetCurrent(&scene);
    }
}

TEST_F(SceneFrameHooks, ChangesDuringUpdateReachLateUpdateButNotTheRunningPass) {
    // Created first so that its Update runs before the others' turns in the same pass; the test
    // depends on this order.
    auto* trigger = Add<HookTestOnce>("trigger");
    auto* late = Add<HookTestAllThree>("late");
    auto* gone = Add<HookTestAllThree>("gone");
    // Uses up the Start calls of late and gone, so none of them show up in the later comparisons.
    Frame();
    late->SetEnabled(false);
    trigger->action = [&] {
        late->SetEnabled(true);  // no Update in the running pass, LateUpdate this frame
        gone->SetEnabled(false);
        Add<HookTestAllThree>("born");  // starts next frame, then gets every hook
    };
    log.clear();
    Frame();
    // gone had its FixedUpdate before the trigger ran, then lost Update and LateUpdate. late was
    // still disabled in the fixed pass and is not added to the running Update pass, so only its
    // LateUpdate appears.
    EXPECT_EQ(log, (Strings{"gone:FixedUpdate", "late:LateUpdate"}));
    log.clear();
    Frame();
    // Start of born comes ahead of the fixed pass, and within each pass late precedes born by
    // creation order. gone stays disabled and is absent.
    EXPECT_EQ(log, (Strings{"born:Start", "late:FixedUpdate", "born:FixedUpdate", "late:Update",
                            "born:Update", "late:LateUpdate", "born:LateUpdate"}));
}

TEST_F(SceneFrameHooks, TickingFromInsideAPassIsRefusedAndTheOuterPassGoesOn) {
    LogCapture capture;
    auto* nested = Add<HookTestOnce>("nested");
    Add<HookTestUpdateOnly>("after");
    Frame();
    // Set after a normal frame, so the inner Tick is made from within an Update pass that still
    // has "after" to visit.
    nested->action = [&] { scene.Tick(1.0f / 60.0f); };
    log.clear();
    Frame();
    EXPECT_TRUE(capture.Contains("inside its own hook pass"));
    // One entry shows both halves: had the inner tick run, "after" would appear twice, and had the
    // outer pass been abandoned, not at all.
    EXPECT_EQ(log, (Strings{"after:Update"}));
}
