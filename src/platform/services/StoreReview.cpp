// StoreReview: the in-app review flow, answered a frame later; see StoreReview.h.
#include "platform/services/StoreReview.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/services/EventLog.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

struct State {
    bool available = true;
    // Starts at 1, so a default ReviewInfo with id 0 never matches one handed out.
    int nextId = 1;
    std::vector<std::function<void()>> due;
    EventLog log{"StoreReview", "store_review.jsonl", "the game goes on"};
};

State& S() {
    static State state;
    return state;
}

void Record(std::string_view event, int code = 0) {
    nlohmann::ordered_json line;
    line["event"] = std::string(event);
    if (code != 0) line["code"] = code;
    line["t"] = EventLog::Stamp(Time::unscaledTime());
    S().log.Append(line.dump());
}

}  // namespace

void StoreReview::SetAvailable(bool available) {
    S().available = available;
}

void StoreReview::RequestReviewFlow(std::function<void(int, ReviewInfo)> done) {
    State& s = S();
    if (!s.available) {
        Record("request_failed", kUnavailable);
        // The outcome is settled now, so a later SetAvailable does not change the queued answer.
        s.due.push_back([done = std::move(done)] {
            if (done) done(kUnavailable, {});
        });
        return;
    }
    const ReviewInfo info{s.nextId++};
    Record("requested");
    s.due.push_back([done = std::move(done), info] {
        if (done) done(0, info);
    });
}

void StoreReview::LaunchReviewFlow(ReviewInfo info, std::function<void()> done) {
    (void)info;
    Record("launched");
    S().due.push_back([done = std::move(done)] {
        // Logged when the callback comes due, with that frame's time, even if `done` is empty.
        Record("completed");
        if (done) done();
    });
}

void StoreReview::Update() {
    std::vector<std::function<void()>> due;
    // Swapped out first because callbacks may queue more: a launch made from a request's answer
    // lands in the fresh list and completes at the next Update, without disturbing this loop.
    due.swap(S().due);
    for (const auto& callback : due) callback();
}

void StoreReview::Reset() {
    // Drops queued callbacks uncalled, makes the store available again and restarts ids at 1.
    S() = State{};
}

}  // namespace engine
