// The key row: the held keys shown at its start, a key added filling the next slot, keys used
// up emptying the slots from the last full one, and nothing beyond three slots or below none.
#include "economy/KeyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "support/TempDir.h"

namespace {

class KeyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::Prefs::Close();
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        save_ = scene_.CreateObject("Managers")->AddComponent<SaveManager>();
    }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
    }
    // A row of three authored slots, started as the scene starts components.
    void MakeRow() {
        engine::SceneObject* row = scene_.CreateObject("Key");
        row->AddComponent<engine::RectTransform>();
        keys_ = row->AddComponent<KeyManager>();
        keys_->haveKey = full_;
        keys_->noHaveKey = empty_;
        for (int i = 1; i <= 3; ++i) {
            engine::SceneObject* slot =
                scene_.CreateObject("Slot" + std::to_string(i), &row->transform());
            slot->AddComponent<engine::RectTransform>();
            engine::Image* image = slot->AddComponent<engine::Image>();
            keys_->key.emplace_back(image);
            slots_.push_back(image);
        }
        scene_.Tick(1.0f / 60);
    }
    std::string Row() const {
        std::string row;
        for (engine::Image* slot : slots_) row += slot->sprite() == full_ ? 'K' : '_';
        return row;
    }

    testsupport::TempDir dir_;
    engine::Scene scene_;
    SaveManager* save_ = nullptr;
    KeyManager* keys_ = nullptr;
    std::vector<engine::Image*> slots_;
    std::shared_ptr<const engine::Sprite> full_ = engine::Sprite::Create(nullptr, {0, 0, 4, 4});
    std::shared_ptr<const engine::Sprite> empty_ = engine::Sprite::Create(nullptr, {0, 0, 4, 4});
};

TEST_F(KeyManagerTest, TheRowStartsWithTheStoredKeys) {
    engine::Prefs::SetInt("KeyNum", 2);
    MakeRow();
    EXPECT_EQ(Row(), "KK_");
}

// Each change is announced while keyNum() still gives the old count, from which the row finds
// the slot that changes.
TEST_F(KeyManagerTest, SlotsFillInOrderAndEmptyFromTheThirdToTheFirst) {
    MakeRow();
    struct Step {
        int set;
        const char* row;
    };
    const Step steps[] = {
        {1, "K__"}, {2, "KK_"},
        {3, "KKK"}, {4, "KKK"},  // a fourth key is refused and no slot beyond the third exists
        {2, "KK_"}, {1, "K__"},
        {0, "___"}, {0, "___"},  // using up a key when none is held changes nothing
    };
    for (const Step& step : steps) {
        save_->SetKeyNum(step.set);
        EXPECT_EQ(Row(), step.row) << "set " << step.set;
    }
}

}  // namespace
