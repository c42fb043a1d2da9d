// GooglePlayInAppEvaluate: a review is requested, then launched with what the store answered;
// an unavailable store ends it quietly; a review still waiting is not asked for twice.
#include "ads/GooglePlayInAppEvaluate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/StoreReview.h"
#include "support/TempDir.h"

namespace {

// Each test gets a scene holding one GooglePlayInAppEvaluate and a store that writes its steps
// into a temporary data directory. The tests move the store on by hand, one StoreReview::Update
// per frame, then compare the recorded steps with the component's own reviewRunning flag. The
// current scene, the store and the directory override are static engine state, so SetUp and
// TearDown put them back around every test.
class GooglePlayInAppEvaluateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::StoreReview::Reset();
        engine::Scene::SetCurrent(&scene_);
        review_ = scene_.CreateObject("Managers")->AddComponent<GooglePlayInAppEvaluate>();
    }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        // One test switches the store off, and the switch is static, so it must be on again for
        // whichever test runs next.
        engine::StoreReview::SetAvailable(true);
        engine::StoreReview::Reset();
        engine::DataDirectory::ClearOverride();
    }
    // The store's steps so far, by event name.
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        std::ifstream in(dir_.Path() / "store_review.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("\"event\":\"");
            if (at == std::string::npos) continue;
            // Nine is the length of the searched text with its three quotes, so a line holding
            // "event":"launched" yields launched.
            const auto from = at + 9;
            out.push_back(line.substr(from, line.find('"', from) - from));
        }
        return out;
    }

    testsupport::TempDir dir_;
    engine::Scene scene_;
    GooglePlayInAppEvaluate* review_ = nullptr;
};

TEST_F(GooglePlayInAppEvaluateTest, RequestsThenLaunchesTheReviewOnce) {
    EXPECT_EQ(GooglePlayInAppEvaluate::Instance(), review_);
    review_->OpenReview();
    // Asked again while the first review waits: the list below must still hold a single
    // "requested".
    review_->OpenReview();
    EXPECT_TRUE(review_->reviewRunning());
    for (int frame = 0; frame < 4; ++frame) engine::StoreReview::Update();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"requested", "launched", "completed"}));
    EXPECT_FALSE(review_->reviewRunning());
    // Once done, a later win may ask again.
    review_->OpenReview();
    engine::StoreReview::Update();
    // Three steps from the first review plus two that the second has recorded after one update.
    EXPECT_EQ(Steps().size(), 5u);
}

TEST_F(GooglePlayInAppEvaluateTest, AnUnavailableStoreEndsTheAttemptQuietly) {
    engine::StoreReview::SetAvailable(false);
    engine::LogCapture log;
    review_->OpenReview();
    for (int frame = 0; frame < 3; ++frame) engine::StoreReview::Update();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"request_failed"}));
    EXPECT_FALSE(review_->reviewRunning());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

}  // namespace
