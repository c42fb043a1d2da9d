// Sequence: building the timeline. Playback is the TweenManager's, like any tween's.
#include "platform/tween/Sequence.h"

#include <string>

#include "platform/foundation/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// Turns building calls into timed items on a sequence's record in the manager's pool. Each call
// looks the record up afresh, checks that it may still change, and returns the same handle, so a
// chain goes on even after a refused step. Tweens go in through the manager's Nest, callbacks
// straight through Tween::Place, and intervals only move times. Two fields steer placement:
// `duration` is where the next append goes, `lastPlaced` is where Join goes.
constexpr const char* kTag = "Tween";

// The sequence record when it may still be built; logs why not otherwise.
Tween* Buildable(Tween* s, const char* call) {
    // A handle with no live record is passed over silently; only a live sequence that can no
    // longer change is logged.
    if (!s) return nullptr;
    if (s->advanced || s->isNested()) {
        Log::Error(kTag, std::string(call) +
                             " ignored: a sequence cannot change once it has started or is "
                             "inside another sequence");
        return nullptr;
    }
    return s;
}

bool ValidSeconds(float seconds, const char* call) {
    // NaN fails the first comparison, so it is refused along with negatives, infinity and anything
    // from 1e30 up.
    if (seconds >= 0.0f && seconds < 1e30f) return true;
    Log::Error(kTag, std::string(call) + " needs finite seconds >= 0; ignored");
    return false;
}

}  // namespace

// `call` names the operation in the log when the sequence cannot change any more or the tween
// is gone.
template <class When>
void Sequence::PlaceTween(TweenHandle tween, const char* call, When when) const {
    TweenManager& m = TweenManager::Get();
    Tween* s = Buildable(m.Find(*this), call);
    if (!s) return;
    if (!m.Find(tween)) {
        Log::Error(kTag, std::string(call) + " of a tween that is no longer active ignored");
        return;
    }
    // The time is picked before Nest runs, so Append gets the length without the new tween.
    m.Nest(m.IndexOf(*this), m.IndexOf(tween), when(*s));
}

Sequence Sequence::Append(TweenHandle tween) const {
    PlaceTween(tween, "Append", [](const Tween& s) { return s.duration; });
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    PlaceTween(tween, "Join", [](const Tween& s) { return s.lastPlaced; });
    return *this;
}

Sequence Sequence::Insert(float atSeconds, TweenHandle tween) const {
    if (!ValidSeconds(atSeconds, "Insert")) return *this;
    PlaceTween(tween, "Insert", [atSeconds](const Tween&) { return atSeconds; });
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    Tween* s = Buildable(TweenManager::Get().Find(*this), "AppendInterval");
    if (!s || !ValidSeconds(seconds, "AppendInterval")) return *this;
    // Join after an interval lands at the interval's start: with a length of 0.2, adding 0.3
    // leaves lastPlaced at 0.2 and the length at 0.5.
    s->lastPlaced = s->duration;
    s->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    Tween* s = Buildable(TweenManager::Get().Find(*this), "PrependInterval");
    if (!s || !ValidSeconds(seconds, "PrependInterval")) return *this;
    // Every item shifts by the same amount, so the list stays sorted; lastPlaced shifts too, so
    // Join still lines up with the same element.
    for (Tween::Item& item : s->items) item.time += seconds;
    s->lastPlaced += seconds;
    s->duration += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    Tween* s = Buildable(TweenManager::Get().Find(*this), "AppendCallback");
    if (!s) return *this;
    Tween::Item item;
    item.time = s->duration;
    item.callback = std::move(fn);
    s->Place(std::move(item), s->duration);
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    Tween* s = Buildable(TweenManager::Get().Find(*this), "InsertCallback");
    if (!s || !ValidSeconds(atSeconds, "InsertCallback")) return *this;
    Tween::Item item;
    item.time = atSeconds;
    item.callback = std::move(fn);
    // A callback past the end lengthens the timeline: at 2 s on a 1.5 s sequence, the next Append
    // starts at 2 s.
    s->Place(std::move(item), atSeconds);
    return *this;
}

}  // namespace engine
