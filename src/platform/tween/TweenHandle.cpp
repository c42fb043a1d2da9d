// TweenHandle: settings, queries and control of one tween through the manager's pool. Also
// registers the loop and update enumerations for authored fields.
#include "platform/tween/TweenHandle.h"

#include <cmath>
#include <limits>

#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

// Serves handle calls by looking up the tween's record in the manager's pool each time, so on a
// handle whose tween is gone settings do nothing and queries give false, zero or an empty string.
// Settings are written into the record and return the handle for chaining. Loops and delay are
// refused once the tween has advanced or been nested, and SetRelative once the start values are
// captured. Control calls are refused on a nested tween; Pause and Play only flip a flag, while
// Kill, Complete and Restart are passed to the manager by index.
SILK_ENUM(engine::LoopType, {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
SILK_ENUM(engine::UpdateType, {{"Normal", 0}, {"Fixed", 1}});

namespace engine {
namespace {

constexpr const char* kTag = "Tween";

std::string Name(const Tween& t) {
    return t.id.empty() ? std::string("a tween") : "tween '" + t.id + "'";
}

// Timing settings shape the timeline a tween (or the sequence holding it) has laid out.
bool TimingFixed(const Tween& t, const char* setting) {
    // Loops and delay both feed Span(), so changing them midway would put the playback position,
    // or the place given in a parent's timeline, at odds with the new length.
    if (!t.advanced) return false;
    Log::Error(kTag, std::string(setting) + " of " + Name(t) +
                         " ignored: it has already started or is inside a sequence");
    return true;
}

// Checks and logs in one step; on true the caller returns without touching the record.
bool RefusedInSequence(const Tween& t, const char* call) {
    if (!t.isNested()) return false;
    Log::Warning(kTag, std::string(call) + " of " + Name(t) +
                           " ignored: a tween inside a sequence is driven by the sequence");
    return true;
}

}  // namespace

// For settings that need no check. The callable runs, if at all, before this returns, so the
// lambdas below may capture their arguments by reference.
template <class F>
TweenHandle TweenHandle::Change(F&& change) const {
    if (Tween* t = TweenManager::Get().Find(*this)) change(*t);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    if (Tween* t = TweenManager::Get().Find(*this)) {
        t->ease = ease;
        t->overshoot = overshoot;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    Tween* t = TweenManager::Get().Find(*this);
    if (!t || TimingFixed(*t, "SetLoops")) return *this;
    if (t->isSequence && type == LoopType::Incremental) {
        Log::Warning(kTag, "a sequence cannot loop incrementally; " + Name(*t) + " restarts");
        type = LoopType::Restart;
    }
    // Any negative count is stored as -1, which Span() treats as endless, and 0 is raised to one
    // loop: -5 gives -1, 0 gives 1, 3 stays 3.
    t->loops = count < 0 ? -1 : std::max(1, count);
    t->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    Tween* t = TweenManager::Get().Find(*this);
    if (!t) return *this;
    if (t->isSequence) {
        Log::Warning(kTag, "SetRelative has no meaning for a sequence; ignored");
    } else if (t->started) {
        Log::Error(kTag, "SetRelative of " + Name(*t) + " ignored: its values are captured");
    } else {
        t->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    Tween* t = TweenManager::Get().Find(*this);
    if (!t || TimingFixed(*t, "SetDelay")) return *this;
    // Written as a negated >= so that NaN is caught too. A bad value sets the delay to zero; it
    // does not keep an earlier one.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Log::Error(kTag, "SetDelay of " + Name(*t) + " needs finite seconds >= 0; no delay");
        seconds = 0.0f;
    }
    t->delay = seconds;
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    return Change([&](Tween& t) { t.id = std::move(id); });
}

TweenHandle TweenHandle::SetUpdate(UpdateType type) const {
    return Change([&](Tween& t) { t.update = type; });
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    return Change([&](Tween& t) { t.ignoreTimeScale = ignore; });
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    return Change([&](Tween& t) { t.autoKill = autoKill; });
}

TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
    // Each event has a single slot, here and in the setters below: a second call replaces the
    // earlier function, and an empty one clears it.
    return Change([&](Tween& t) { t.onStart = std::move(fn); });
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> fn) const {
    return Change([&](Tween& t) { t.onStepComplete = std::move(fn); });
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    return Change([&](Tween& t) { t.onUpdate = std::move(fn); });
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    return Change([&](Tween& t) { t.onComplete = std::move(fn); });
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
    return Change([&](Tween& t) { t.onKill = std::move(fn); });
}

bool TweenHandle::IsActive() const {
    return TweenManager::Get().Find(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenManager& m = TweenManager::Get();
    // Find comes first, so the index is asked for only while the handle's tween is active.
    return m.Find(*this) && m.IsPlaying(m.IndexOf(*this));
}

bool TweenHandle::IsComplete() const {
    const Tween* t = TweenManager::Get().Find(*this);
    return t && t->completed;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Tween* t = TweenManager::Get().Find(*this);
    if (!t) return 0.0f;
    // Position counts the delay as well, so the difference is negative while the tween waits:
    // position 0.3 with delay 0.5 reports 0.
    double elapsed = std::max(0.0, t->position - t->delay);
    if (!includeLoops) {
        // Time within the current loop: duration 2, elapsed 5 and two loops done give 1. A
        // completed tween reports its full duration, because subtracting all its loops would leave
        // 0 at the end.
        elapsed =
            t->completed
                ? t->duration
                : std::max(0.0, elapsed - static_cast<double>(t->duration) * t->completedLoops);
    }
    return static_cast<float>(elapsed);
}

float TweenHandle::Duration(bool includeLoops) const {
    const Tween* t = TweenManager::Get().Find(*this);
    if (!t) return 0.0f;
    if (!includeLoops) return t->duration;
    // Endless loops are stored as -1, which the product below would turn into a negative length.
    // Unlike Span(), neither result includes the delay.
    if (t->loops < 0) return std::numeric_limits<float>::infinity();
    return t->duration * static_cast<float>(t->loops);
}

int TweenHandle::CompletedLoops() const {
    const Tween* t = TweenManager::Get().Find(*this);
    return t ? t->completedLoops : 0;
}

std::string TweenHandle::id() const {
    const Tween* t = TweenManager::Get().Find(*this);
    return t ? t->id : std::string();
}

void TweenHandle::Kill(bool complete) const {
    TweenManager& m = TweenManager::Get();
    const Tween* t = m.Find(*this);
    if (!t || RefusedInSequence(*t, "Kill")) return;
    // Kill, Complete and Restart go through the manager because the record's epoch has to be
    // bumped with them, which tells playback interrupted by a callback to stop.
    m.KillTween(m.IndexOf(*this), complete);
}

void TweenHandle::Complete() const {
    TweenManager& m = TweenManager::Get();
    const Tween* t = m.Find(*this);
    if (!t || RefusedInSequence(*t, "Complete")) return;
    m.CompleteTween(m.IndexOf(*this), false);
}

void TweenHandle::Pause() const {
    Tween* t = TweenManager::Get().Find(*this);
    if (!t || RefusedInSequence(*t, "Pause")) return;
    // Position and loop count are left as they are, so clearing the flag in Play needs no other
    // state restored.
    t->paused = true;
}

void TweenHandle::Play() const {
    Tween* t = TweenManager::Get().Find(*this);
    if (!t || RefusedInSequence(*t, "Play")) return;
    t->paused = false;
}

void TweenHandle::Restart() const {
    TweenManager& m = TweenManager::Get();
    const Tween* t = m.Find(*this);
    if (!t || RefusedInSequence(*t, "Restart")) return;
    m.RestartTween(m.IndexOf(*this));
}

}  // namespace engine
