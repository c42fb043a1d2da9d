// StoreReview: the local stand-in for the app store's in-app review flow. A request answers at
// the next Update() with review information, or with an error when the store is unavailable
// (SetAvailable(false)); launching the flow with that information "shows" the store's dialog
// and completes at the next Update(). Each step is one JSON line in
// <data directory>/store_review.jsonl:
//     {"event":"requested","t":3.5}   ("request_failed" with "code", "launched", "completed")
// Callbacks run only from Update(). Logic thread only.
#pragma once

#include <functional>

namespace engine {

class StoreReview {
public:
    /// What a successful request hands back; launch the flow with it.
    struct ReviewInfo {
        int id = 0;
    };
    static constexpr int kUnavailable = -2;

    /// Whether the store's service answers (default true).
    static void SetAvailable(bool available);
    /// Asks for a review flow; `done(error, info)` gets error 0 and the info on success.
    static void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> done);
    /// Launches the flow; `done` runs when the store's dialog has closed.
    static void LaunchReviewFlow(ReviewInfo info, std::function<void()> done);
    /// Calls due callbacks. The app calls it once per frame.
    static void Update();
    static void Reset();
};

}  // namespace engine
