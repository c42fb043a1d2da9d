// Object pools: the spawn and return steps with the pooled object's hooks, growth on demand
// and reuse, first-in-first-out delayed returns on scaled time, returning everything at a level
// start, destroying the available instances, instances destroyed while handed out, a missing
// template, keys without a pool, two pools with one key, and pools authored in a template.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "managers/IPoolObjectBehaviour.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "managers/ObjectPoolName.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

namespace {

// Writes what the pool tells a pooled object, with the object's name and whether it was active.
class PoolTestProbe : public engine::Component, public IPoolObjectBehaviour {
public:
    // Shared by all probes, so it holds the hooks of different instances in the order they were
    // called. Being static, it also carries over between tests, and each test setup has to clear
    // it before the first spawn.
    static inline std::vector<std::string> events;

    void OnInstant() override { events.push_back("instant " + State()); }
    // Appends the int arguments and skips those of other types without a trace. Spawning an
    // inactive "Blood" with {4, 5} records "spawn Blood inactive 4 5".
    void OnSpawn(const std::vector<std::any>& args) override {
        std::string text = "spawn " + State();
        for (const std::any& a : args) {
            if (const int* i = std::any_cast<int>(&a)) text += " " + std::to_string(*i);
        }
        events.push_back(text);
    }
    void OnDeSpawn() override { events.push_back("despawn " + State()); }

private:
    // Reads the active flag at the moment of the hook, so the recorded text shows whether the pool
    // called the hook before or after it switched the object.
    std::string State() const {
        return name() + (gameObject().activeSelf() ? " active" : " inactive");
    }
};

}  // namespace

SILK_COMPONENT(PoolTestProbe);

namespace {

using engine::SceneObject;
using engine::Vector3;
using Strings = std::vector<std::string>;

// Starts inactive, so an instance stays hidden until the pool activates it, and OnInstant and
// OnSpawn both see "inactive".
constexpr const char* kBlood =
    R"({"name": "Blood", "active": false, "components": [ {"PoolTestProbe": {}} ]})";
// Has no probe component, so pools built on it also exercise objects without any hooks and add
// nothing to the event list.
constexpr const char* kSilk = R"({"name": "Silk", "active": false})";

class ObjectPoolTest : public ::testing::Test {
protected:
    // Leaves the manager object without its manager component. The pools have to be hung below it
    // first, and Start then adds the component that registers them.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        PoolTestProbe::events.clear();
        blood = engine::Template::FromJson(kBlood, "Blood.json");
        silk = engine::Template::FromJson(kSilk, "Silk.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // templates without checking them again.
        ASSERT_TRUE(blood && silk);
        managerObject = scene.CreateObject("ObjectPoolManager");
    }

    // Makes a pool on its own child object of the manager. Call it before Start, because
    // registration happens in the manager's first frame. The key and template are assigned after
    // AddComponent but before any frame runs. A null template is accepted here and is used to test
    // the error path.
    ObjectPool* AddPool(ObjectPoolName key, std::shared_ptr<const engine::Template> what,
                        std::string objectName) {
        SceneObject* o = scene.CreateObject(std::move(objectName), &managerObject->transform());
        auto* pool = o->AddComponent<ObjectPool>();
        pool->_objectPoolName = key;
        pool->template_ = std::move(what);
        return pool;
    }
    // Adds the manager over the pools made so far and runs its first frame (registration).
    ObjectPoolManager* Start() {
        managerObject->AddComponent<ObjectPoolManager>();
        // Without this frame the manager would have no pools yet, and a Spawn straight after Start
        // would find no key.
        Frame();
        return ObjectPoolManager::KelInstance();
    }
    void Frame(float seconds = 1.0f / 60) { scene.Tick(seconds); }
    // A Ref tests false once its object is destroyed, so a destroyed object and an inactive one
    // both count as no longer out, and no dead object is dereferenced.
    static bool Out(const engine::Ref<SceneObject>& o) { return o && o->activeSelf(); }

    engine::Scene scene;
    std::shared_ptr<const engine::Template> blood, silk;
    SceneObject* managerObject = nullptr;
};

TEST_F(ObjectPoolTest, SpawnAndReturnFollowTheStepsAndReuseTheInstance) {
    ObjectPool* pool = AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();

    // The -1 asks for no timed return, and the last list is handed on to OnSpawn.
    SceneObject* first = manager->Spawn(ObjectPoolName::BloodEffect, {1, 2, 3}, -1, {4, 5});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(first->transform().parent(), &pool->transform());
    EXPECT_EQ(pool->spawnPoolList.size(), 1u);
    EXPECT_TRUE(pool->PoolList.empty());

    // A user moves it elsewhere while it is out; the return brings it home.
    SceneObject* level = scene.CreateObject("Level");
    first->transform().SetParent(&level->transform());
    first->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // 300 frames of 1/60 s are 5 seconds.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(first->activeSelf()) << "a negative delay never returns it by itself";

    // DeSpawn is given a key and no object: the pool itself picks the instance that has been out
    // longest, which here is the sole one.
    manager->DeSpawn(ObjectPoolName::BloodEffect);
    EXPECT_FALSE(first->activeSelf());
    // The return undoes the changes made by the borrower: the parent goes back from "Level" to the
    // pool, and position and rotation are reset. The pool and manager objects were never moved, so
    // the reset leaves the instance at the world origin.
    EXPECT_EQ(first->transform().parent(), &pool->transform());
    EXPECT_EQ(first->transform().position(), Vector3::zero());
    EXPECT_EQ(first->transform().rotation(), engine::Quaternion::identity());
    EXPECT_TRUE(pool->spawnPoolList.empty());
    ASSERT_EQ(pool->PoolList.size(), 1u);

    SceneObject* again = manager->Spawn(ObjectPoolName::BloodEffect, {0, 1, 0}, -1, {});
    EXPECT_EQ(again, first) << "the returned instance is reused";
    // OnInstant appears once, for the creation, and not for the reuse. The spawn hook runs before
    // activation and the despawn hook before deactivation, which is why they read "inactive" and
    // "active". The second spawn passed an empty list, so no numbers follow it.
    EXPECT_EQ(PoolTestProbe::events, (Strings{"instant Blood inactive", "spawn Blood inactive 4 5",
                                              "despawn Blood active", "spawn Blood inactive"}));
}

TEST_F(ObjectPoolTest, APoolGrowsByOneWheneverItIsEmpty) {
    ObjectPool* pool = AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();

    SceneObject* a = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    SceneObject* b = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    EXPECT_NE(a, b);
    // Both spawns found the queue empty and each added one child, so the pool holds exactly what
    // was asked for.
    EXPECT_EQ(pool->transform().childCount(), 2);
    EXPECT_EQ(pool->spawnPoolList.size(), 2u);
}

TEST_F(ObjectPoolTest, DelayedReturnsComeBackOldestFirstAboutTheirDelayAfterEachSpawn) {
    AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();
    constexpr float kStep = 0.05f;

    struct Spawned {
        // Held as a Ref so that Out can tell if the object has gone.
        engine::Ref<SceneObject> object;
        double spawnedAt = 0;
        // Stays negative while the object is out, so each return is recorded once.
        double returnedAt = -1;
    };
    std::vector<Spawned> spawned;
    std::vector<size_t> returnOrder;
    for (int frame = 0; frame < 60; ++frame) {
        // Spawns in frames 0, 5 and 10, which at 0.05 s a frame is 0.25 s apart. The third goes
        // out at 0.5 s, before the first is due at 1 s, so three different instances are in
        // flight. The 60 frames cover 3 seconds, well past the last return at about 1.5 s.
        if (frame % 5 == 0 && spawned.size() < 3) {
            spawned.push_back(
                {manager->Spawn(ObjectPoolName::BloodEffect, {}, 1.0f), engine::Time::time()});
        }
        Frame(kStep);
        for (size_t i = 0; i < spawned.size(); ++i) {
            if (spawned[i].returnedAt < 0 && !Out(spawned[i].object)) {
                spawned[i].returnedAt = engine::Time::time();
                returnOrder.push_back(i);
            }
        }
    }

    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(returnOrder, (std::vector<size_t>{0, 1, 2}));
    for (const Spawned& s : spawned) {
        const double after = s.returnedAt - s.spawnedAt;
        // A return can be noticed no earlier than its delay and up to one frame late, which gives
        // the range from 1.0 to 1.05 s. The 1e-4 absorbs rounding in the summed frame times.
        EXPECT_GE(after, 1.0 - 1e-4);
        EXPECT_LT(after, 1.0 + kStep + 1e-4);
    }
}

TEST_F(ObjectPoolTest, DelayedReturnsFollowTheScaledClock) {
    AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();
    engine::Ref<SceneObject> shot = manager->Spawn(ObjectPoolName::BloodEffect, {}, 0.5f);

    engine::Time::SetTimeScale(0);
    // 120 frames are 2 real seconds, four times the delay, while the scaled clock stands still.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_TRUE(Out(shot)) << "frozen time returns nothing";
    engine::Time::SetTimeScale(1);
    // 0.5 s is 30 frames of 1/60 s; the extra one leaves room for rounding and for a return
    // handled in the following frame.
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_FALSE(Out(shot));
}

TEST_F(ObjectPoolTest, DeSpawnAllReturnsEverythingOutAndNothingWhenNothingIsOut) {
    ObjectPool* pool = AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();
    engine::LogCapture capture;

    // With nothing out, the call must neither create instances nor run a hook.
    manager->DeSpawnAll(ObjectPoolName::BloodEffect);
    EXPECT_TRUE(pool->PoolList.empty());
    EXPECT_TRUE(PoolTestProbe::events.empty());

    manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    manager->DeSpawnAll(ObjectPoolName::BloodEffect);
    EXPECT_TRUE(pool->spawnPoolList.empty());
    EXPECT_EQ(pool->PoolList.size(), 2u);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, DeSpawnAllPoolBringsBackWhatThePreviousLevelLeftInFlight) {
    // Both pools use the same template, so the key alone keeps their instances apart.
    ObjectPool* silkPool = AddPool(ObjectPoolName::Silk, silk, "SilkPool");
    ObjectPool* bulletPool = AddPool(ObjectPoolName::Bullet, silk, "BulletPool");
    ObjectPoolManager* manager = Start();
    SceneObject* level = scene.CreateObject("Level");

    // Held as a Ref because the object could be destroyed together with the level, and the test
    // has to be able to see that.
    engine::Ref<SceneObject> web = manager->Spawn(ObjectPoolName::Silk, {0, 0, 5}, -1);
    web->transform().SetParent(&level->transform());  // stuck to an enemy of the level
    manager->Spawn(ObjectPoolName::Silk, {}, -1);
    manager->Spawn(ObjectPoolName::Bullet, {}, -1);

    // Must come before the level is destroyed. The return moves the web from the level back below
    // its pool; in the opposite order the web would go down with its parent.
    manager->DeSpawnAllPool();
    engine::Scene::Destroy(level);
    Frame();

    ASSERT_TRUE(web) << "back under its pool before the level went";
    EXPECT_FALSE(web->activeSelf());
    EXPECT_EQ(silkPool->PoolList.size(), 2u);
    EXPECT_EQ(bulletPool->PoolList.size(), 1u);
    EXPECT_TRUE(silkPool->spawnPoolList.empty());
    EXPECT_TRUE(bulletPool->spawnPoolList.empty());
}

TEST_F(ObjectPoolTest, DestoryPoolLeavesHandedOutInstancesAlive) {
    ObjectPool* pool = AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();
    engine::Ref<SceneObject> returned = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    engine::Ref<SceneObject> out = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    // Takes back the oldest instance, so "returned" is now queued as available and "out" is still
    // in use.
    manager->DeSpawn(ObjectPoolName::BloodEffect);

    // Destroys what is queued as available. Handed-out instances are still tracked by the pool,
    // and the key stays usable afterwards.
    manager->DestoryPool(ObjectPoolName::BloodEffect);
    // The frame lets the destruction take effect, after which the Ref to the queued instance tests
    // false.
    Frame();
    EXPECT_FALSE(returned);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->activeSelf());
    EXPECT_TRUE(pool->PoolList.empty());

    manager->DeSpawn(ObjectPoolName::BloodEffect);
    EXPECT_EQ(pool->PoolList.size(), 1u) << "it comes back to the emptied queue";
    EXPECT_EQ(manager->Spawn(ObjectPoolName::BloodEffect, {}, -1), out.Get());
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedWhileOutIsLoggedAtItsTurnAndThePoolGrowsAgain) {
    ObjectPool* pool = AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();
    SceneObject* lost = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    engine::Ref<SceneObject> kept = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    // Destroyed behind the pool's back: its entry stays in the handed-out list, ahead of the one
    // for "kept".
    engine::Scene::Destroy(lost);
    Frame();
    engine::LogCapture capture;

    // Reaches the dead entry first, logs it and drops it without returning anything. One DeSpawn
    // call therefore does not bring back a live instance when an older one has been lost.
    manager->DeSpawn(ObjectPoolName::BloodEffect);
    EXPECT_EQ(capture.Count("池子BloodEffect内的物体被外部删除了"), 1);
    EXPECT_TRUE(kept->activeSelf()) << "the lost entry took the turn";
    manager->DeSpawn(ObjectPoolName::BloodEffect);
    EXPECT_FALSE(kept->activeSelf());

    EXPECT_EQ(manager->Spawn(ObjectPoolName::BloodEffect, {}, -1), kept.Get());
    // The queue held "kept" alone and the spawn above took it, so this one has to create a new
    // instance.
    SceneObject* grown = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, kept.Get());
    EXPECT_EQ(pool->spawnPoolList.size(), 2u);
    // Still the single message from before: the lost entry was removed when it was reported and
    // does not come up again.
    EXPECT_EQ(capture.Count("池子"), 1);
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateLogsAndYieldsNothing) {
    AddPool(ObjectPoolName::VenomEffect, nullptr, "VenomPool");
    ObjectPoolManager* manager = Start();
    engine::LogCapture capture;

    EXPECT_EQ(manager->Spawn(ObjectPoolName::VenomEffect, {}, -1), nullptr);
    EXPECT_EQ(capture.Count("对象池的预制体对象为空"), 1);
}

TEST_F(ObjectPoolTest, KeysWithoutAPoolAreIgnored) {
    AddPool(ObjectPoolName::BloodEffect, blood, "BloodPool");
    ObjectPoolManager* manager = Start();
    engine::LogCapture capture;

    // Given a delay of 1 s on purpose: a spawn that yields nothing must not leave a timed return
    // behind either. The 90 frames below run 1.5 s, past the moment it would fall due.
    EXPECT_EQ(manager->Spawn(ObjectPoolName::Key, {}, 1.0f), nullptr);
    manager->DeSpawn(ObjectPoolName::Key);
    manager->DeSpawnAll(ObjectPoolName::Key);
    manager->DestoryPool(ObjectPoolName::Key);
    for (int i = 0; i < 90; ++i) Frame();
    // Counts entries of all levels, so even a warning for an unknown key would fail here.
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(ObjectPoolTest, ASecondPoolWithTheSameKeyIsLoggedAndIgnored) {
    ObjectPool* first = AddPool(ObjectPoolName::BloodEffect, blood, "Blood1");
    AddPool(ObjectPoolName::BloodEffect, blood, "Blood2");
    ObjectPool* later = AddPool(ObjectPoolName::Silk, silk, "SilkPool");
    // Opened before Start, because the duplicate is reported while the pools register in the first
    // frame.
    engine::LogCapture capture;
    ObjectPoolManager* manager = Start();

    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
    // The message names the object of the rejected pool, so the duplicate can be found in the
    // scene.
    EXPECT_TRUE(capture.Contains("Blood2"));
    SceneObject* spawned = manager->Spawn(ObjectPoolName::BloodEffect, {}, -1);
    // The pool added first keeps the key, so the instance appears below "Blood1".
    EXPECT_EQ(spawned->transform().parent(), &first->transform());
    EXPECT_EQ(manager->objectPoolDic.at(ObjectPoolName::Silk).Get(), later)
        << "the pools after the duplicate still register";
}

TEST(ObjectPoolAuthored, PoolsInATemplateQueueTheirPremadeInstancesInChildOrder) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Tests");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the template refers to it.
    std::ofstream(dir / "Tests/Blood.json") << kBlood;
    // The content root is shared by the whole process, so the earlier value is kept here and put
    // back at the end of the test.
    const std::filesystem::path savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir.Path());
    engine::Time::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    PoolTestProbe::events.clear();

    std::vector<std::string> errors;
    // "Tests/Blood" is a path below the content root without its extension and leads to the file
    // written above. The key is authored by its member name, and the two children are the pre-made
    // instances.
    auto managerTemplate = engine::Template::FromJson(R"({
        "name": "ObjectPoolManager",
        "components": [ {"ObjectPoolManager": {}} ],
        "children": [ {
            "name": "BloodPool",
            "components": [ {"ObjectPool": {"_objectPoolName": "BloodEffect",
                                            "template": "Tests/Blood"}} ],
            "children": [
                {"name": "Pre1", "active": false, "components": [ {"PoolTestProbe": {}} ]},
                {"name": "Pre2", "active": false, "components": [ {"PoolTestProbe": {}} ]}
            ] } ] })",
                                                      "Pools.json", &errors);
    ASSERT_TRUE(managerTemplate);
    // The message after the check is evaluated solely when the check fails, and then the list has
    // an entry, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    managerTemplate->Instantiate();
    scene.Tick(1.0f / 60);
    ObjectPoolManager* manager = ObjectPoolManager::KelInstance();

    std::vector<std::string> names;
    // The first two spawns use up the pre-made children, and the third finds the queue empty and
    // grows from the template, hence the name "Blood".
    for (int i = 0; i < 3; ++i) {
        names.push_back(manager->Spawn(ObjectPoolName::BloodEffect, {}, -1)->name());
    }
    EXPECT_EQ(names, (Strings{"Pre1", "Pre2", "Blood"}));
    EXPECT_EQ(PoolTestProbe::events, (Strings{"spawn Pre1 inactive", "spawn Pre2 inactive",
                                              "instant Blood inactive", "spawn Blood inactive"}))
        << "pre-made instances get no OnInstant";
    engine::Resources::SetRoot(savedRoot);
}

TEST(ObjectPoolName, ContentNamesEveryKeyByItsMemberName) {
    // Authored pools refer to keys by these names, so renaming a member breaks content that uses
    // the old name, even if its number stays the same.
    const std::pair<const char*, int> keys[] = {
        {"None", 0},
        {"Silk", 1},
        {"Bullet", 2},
        {"ExplosionEffect", 3},
        {"Gold", 4},
        {"GoldShow", 5},
        {"SilkEffect", 6},
        {"BloodEffect", 7},
        {"Key", 8},
        {"GetShowCoinEffect", 9},
        {"ProvokeText", 10},
        {"KillModeKey", 11},
        {"FallIntoWaterEffect", 12},
        {"FootPrint", 13},
        {"VenomEffect", 14},
        {"HeadshotEffect", 15},
        {"PullEffect", 16},
    };
    const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(::ObjectPoolName));
    ASSERT_NE(info, nullptr);
    // Comparing the sizes catches a registered key that has no line in the table, which the loop
    // below could not notice.
    EXPECT_EQ(info->members.size(), std::size(keys));
    for (const auto& [name, value] : keys) EXPECT_EQ(info->ValueOf(name), value) << name;
}

}  // namespace
