// SaveManager: the key count stored before it is announced and capped by refusal, the re-read
// of a count of 0, icon lookup by exact name with its fallback, and a store that fell back to
// memory.
#include "persistence/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Sprite.h"
#include "support/TempDir.h"

namespace {

// One key event as a listener saw it: the count keyNum() showed and the count in the store.
struct Seen {
    EventID id;
    int shownCount;
    int storedCount;
    // Compares the event and both counts together, so one EXPECT_EQ checks what was sent and when.
    bool operator==(const Seen&) const = default;
};

// Lets GoogleTest print the event name and both counts when a step does not match.
void PrintTo(const Seen& seen, std::ostream* os) {
    *os << EventIDName(seen.id) << " showing " << seen.shownCount << ", stored "
        << seen.storedCount;
}

class SaveManagerTest : public ::testing::Test {
protected:
    // The store is redirected and closed before any component is created, and the scene is made
    // current before objects are added to it.
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::Prefs::Close();
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        listenerOwner_ = scene_.CreateObject("KeySlots");
        for (EventID id : {EventID::KeyAdd, EventID::KeyConsume}) {
            // The listeners are added before the SaveManager exists. That works because the lambda
            // captures the fixture and reads save_ only when an event arrives.
            EventManager::AddListener(
                id, CallBack<>(*listenerOwner_, [this, id] {
                    // Both counts are taken while the event is being delivered, which is what
                    // reveals whether the change had already been applied or stored.
                    events_.push_back({id, save_->keyNum(), engine::Prefs::GetInt("KeyNum", 0)});
                }));
        }
        save_ = scene_.CreateObject("Managers")->AddComponent<SaveManager>();
    }
    void TearDown() override {
        // The objects go first, while the store and the current scene are still set up.
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
    }

    testsupport::TempDir dir_;
    engine::Scene scene_;
    engine::SceneObject* listenerOwner_ = nullptr;
    SaveManager* save_ = nullptr;
    std::vector<Seen> events_;
};

// Listeners see the old count from keyNum() while the store already holds the new one, so a
// kill during the announcement never takes back a key that was shown.
TEST_F(SaveManagerTest, AChangeIsStoredBeforeItIsAnnouncedAndAboveThreeIsRefused) {
    struct Step {
        int set;
        Seen seen;
        int countAfter;
    };
    const Step steps[] = {
        {1, {EventID::KeyAdd, 0, 1}, 1},
        {3, {EventID::KeyAdd, 1, 3}, 3},
        // Adding to three keys: announced as an addition, the count stays 3.
        {4, {EventID::KeyAdd, 3, 3}, 3},
        // Setting the count it already has is announced as a consumption.
        {3, {EventID::KeyConsume, 3, 3}, 3},
        {2, {EventID::KeyConsume, 3, 2}, 2},
        {0, {EventID::KeyConsume, 2, 0}, 0},
        // Below zero is stored as none; the cached 0 still answers 0 during the announcement.
        {-2, {EventID::KeyConsume, 0, 0}, 0},
    };
    for (const Step& step : steps) {
        events_.clear();
        save_->SetKeyNum(step.set);
        ASSERT_EQ(events_.size(), 1u) << "set " << step.set;
        EXPECT_EQ(events_[0], step.seen) << "set " << step.set;
        EXPECT_EQ(save_->keyNum(), step.countAfter) << "set " << step.set;
        EXPECT_EQ(engine::Prefs::GetInt("KeyNum", -1), step.countAfter) << "set " << step.set;
    }
}

// A manager that has not read the count yet still announces a change against the stored count:
// using up one of two stored keys is a consumption, seen with the two keys.
TEST_F(SaveManagerTest, AChangeBeforeTheFirstReadIsAnnouncedAgainstTheStoredCount) {
    engine::Prefs::SetInt("KeyNum", 2);
    SaveManager* fresh = scene_.CreateObject("Fresh")->AddComponent<SaveManager>();
    save_ = fresh;
    fresh->SetKeyNum(1);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0], (Seen{EventID::KeyConsume, 2, 1}));
    EXPECT_EQ(fresh->keyNum(), 1);
}

TEST_F(SaveManagerTest, ACountOfZeroIsReadFromTheStoreOnEveryGet) {
    // Writes go straight to the store, behind the SaveManager's back, so a later difference shows
    // whether keyNum() read the store or its own copy.
    engine::Prefs::SetInt("KeyNum", 2);
    EXPECT_EQ(save_->keyNum(), 2) << "first read comes from the store";
    engine::Prefs::SetInt("KeyNum", 1);
    EXPECT_EQ(save_->keyNum(), 2) << "a non-zero count is cached";

    // A second component is needed because save_ already holds 2 and would not look at the store
    // again.
    SaveManager* fresh = scene_.CreateObject("Other")->AddComponent<SaveManager>();
    engine::Prefs::SetInt("KeyNum", 0);
    EXPECT_EQ(fresh->keyNum(), 0);
    engine::Prefs::SetInt("KeyNum", 3);
    EXPECT_EQ(fresh->keyNum(), 3) << "0 means not read yet, so it is read again";
}

// Builds a sprite without a texture, since the lookups under test depend only on the name.
std::shared_ptr<const engine::Sprite> Icon(const std::string& name) {
    auto sprite = engine::Sprite::Create(nullptr, {0, 0, 4, 4});
    sprite->name = name;
    return sprite;
}

TEST_F(SaveManagerTest, IconsAreFoundByExactNameOrFallBackToTheFirst) {
    const auto normal = Icon("Normal_Black"), fire = Icon("Special_Fire");
    const auto normalOutline = Icon("Normal_BlackOutLine"),
               fireOutline = Icon("Special_FireOutLine");
    // The plain list also holds an outline sprite, and the outline list below holds one with a
    // plain name. An outline lookup that forgot the suffix would return the decoy "Special_Fire"
    // instead of "Special_FireOutLine".
    save_->spiderSkinList = {normal, fire, fireOutline};
    save_->spiderSkinOutLineList = {normalOutline, Icon("Special_Fire"), fireOutline};
    save_->netSkinList = {Icon("Normal_Net"), Icon("Special_Net")};
    save_->netSkinOutLineList = {Icon("Normal_NetOutLine"), Icon("Special_NetOutLine")};

    struct Case {
        const char* what;
        std::shared_ptr<const engine::Sprite> got;
        std::string expectedName;
    };
    // The lookups run while this table is built, so the four lists must be filled before it. The
    // fallback is the first entry of the list being searched: a missing spider outline gives
    // "Normal_BlackOutLine", not "Normal_Black".
    const Case cases[] = {
        {"exact name", save_->GetSpiderSkinSprite("Special_Fire"), "Special_Fire"},
        {"no such name", save_->GetSpiderSkinSprite("Special_Poison"), "Normal_Black"},
        {"case matters", save_->GetSpiderSkinSprite("special_fire"), "Normal_Black"},
        {"outline looks for name + OutLine", save_->GetSpiderSkinOutLineSprite("Special_Fire"),
         "Special_FireOutLine"},
        {"outline fallback", save_->GetSpiderSkinOutLineSprite("Special_Poison"),
         "Normal_BlackOutLine"},
        {"web icon", save_->GetNetSkinSprite("Special_Net"), "Special_Net"},
        {"web outline", save_->GetNetSkinOutLineSprite("Special_Net"), "Special_NetOutLine"},
        {"web outline fallback", save_->GetNetSkinOutLineSprite("Missing"), "Normal_NetOutLine"},
    };
    for (const Case& c : cases) {
        // Stops the test on a null result, because the next line reads through the pointer.
        ASSERT_NE(c.got, nullptr) << c.what;
        EXPECT_EQ(c.got->name, c.expectedName) << c.what;
    }
    EXPECT_EQ(save_->GetSpiderSkinOutLineSprite("Special_Fire"), fireOutline)
        << "the outline list's own sprite, not the plain one of the same text";
}

TEST_F(SaveManagerTest, AnEmptyIconListGivesNoPictureAndOneWarning) {
    engine::LogCapture log;
    EXPECT_EQ(save_->GetNetSkinSprite("Normal_Net"), nullptr);
    // The second call asks for a different name, so the single log entry shows the warning is
    // given once for the list, not once per name.
    EXPECT_EQ(save_->GetNetSkinSprite("Special_Net"), nullptr);
    EXPECT_EQ(log.Count("netSkinList"), 1);
}

TEST_F(SaveManagerTest, KeepsCountingWhenTheStoreFileCannotBeOpened) {
    // A directory where the store file should be: the store keeps values in memory.
    engine::Prefs::Close();
    // The store was closed just above, so the next use has to open it again and meets this
    // directory.
    std::filesystem::create_directory(dir_ / "prefs.db");
    engine::LogCapture log;
    // Asserted before any count is set, because the rest means nothing if a real file was opened.
    ASSERT_TRUE(engine::Prefs::Store().IsInMemory());

    save_->SetKeyNum(2);
    EXPECT_EQ(save_->keyNum(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("KeyNum", 0), 2);
    // 5 is above the cap of three, so it is announced as an addition but refused, and the count
    // stays 2 just as with a store on disk.
    save_->SetKeyNum(5);
    EXPECT_EQ(save_->keyNum(), 2);
    // One event for each of the two SetKeyNum calls; the size is asserted because the next line
    // indexes the list.
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].id, EventID::KeyAdd);
}

}  // namespace
