// StoreReview: a request answers at the next update with the review information, the launch
// completes at the update after it, each step is logged in order; an unavailable store answers
// the request with an error and nothing is launched.
#include "platform/services/StoreReview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/DataDirectory.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class StoreReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirectory::SetOverride(dir_.Path());
        StoreReview::Reset();
    }
    void TearDown() override {
        StoreReview::Reset();
        DataDirectory::ClearOverride();
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(dir_ / "store_review.jsonl");
        for (std::string line; std::getline(in, line);) {
            out.push_back(nlohmann::json::parse(line)["event"]);
        }
        return out;
    }
    /// The review routine as the game runs it: request, then launch with what came back.
    void OpenReview() {
        StoreReview::RequestReviewFlow([this](int error, StoreReview::ReviewInfo info) {
            steps_.push_back("answer " + std::to_string(error));
            if (error != 0) return;
            StoreReview::LaunchReviewFlow(info, [this] { steps_.push_back("closed"); });
        });
    }

    testsupport::TempDir dir_{"silk-review"};
    std::vector<std::string> steps_;
};

TEST_F(StoreReviewTest, TheFlowIsRequestedThenLaunchedOneUpdateAtATime) {
    OpenReview();
    EXPECT_TRUE(steps_.empty()) << "answers come from Update only";
    StoreReview::Update();
    EXPECT_EQ(steps_, std::vector<std::string>{"answer 0"});
    StoreReview::Update();
    EXPECT_EQ(steps_, (std::vector<std::string>{"answer 0", "closed"}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"requested", "launched", "completed"}));
}

TEST_F(StoreReviewTest, AnUnavailableStoreAnswersWithAnErrorAndLaunchesNothing) {
    StoreReview::SetAvailable(false);
    OpenReview();
    StoreReview::Update();
    StoreReview::Update();
    EXPECT_EQ(steps_,
              std::vector<std::string>{"answer " + std::to_string(StoreReview::kUnavailable)});
    EXPECT_EQ(Events(), std::vector<std::string>{"request_failed"});
}

}  // namespace
}  // namespace engine
