// TweenManager: the pool, the update passes and the playback of tweens and sequences.
//
// Playback works by position: a tween is moved to a position (seconds since its first advance,
// delay included) and shows the value of that moment. Normal updates move it forward by the
// frame time; a sequence moves the tweens on its timeline forwards or backwards. Callbacks run
// after the value is set, and any of them may kill, complete or restart tweens or destroy
// objects: after each one the playback checks that its tween still runs (same epoch, owner
// alive) and stops at once otherwise.
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {

constexpr const char* kTag = "Tween";
// Frame times are floats: 50 physics steps of 0.02f add up to 0.99999998 s. A position this
// close to the end of a loop counts as there, so such a tween ends on the 50th step.
constexpr double kTimeEpsilon = 1e-5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string Describe(const Tween& t) {
    return t.id.empty() ? std::string("a tween") : "tween '" + t.id + "'";
}

// Runs user code; an exception is logged and never leaves the frame loop. False if it threw.
template <class Fn>
bool Guarded(const Tween& t, const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& ex) {
        Log::Error(kTag, std::string(what) + " of " + Describe(t) + " threw: " + ex.what());
    } catch (...) {
        Log::Error(kTag, std::string(what) + " of " + Describe(t) + " threw an unknown exception");
    }
    return false;
}

// Runs a stored callback without copying it: it is moved out for the call (so that it may
// replace itself) and put back unless it was replaced or its tween was killed meanwhile.
void Invoke(Tween& t, std::function<void()>& slot, const char* what) {
    const uint32_t generation = t.generation;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    Guarded(t, what, fn);
    if (t.generation == generation && !slot) slot = std::move(fn);
}

uint32_t Mix(uint32_t x) {
    x += 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// --- pool ---------------------------------------------------------------------------------

TweenHandle TweenManager::Create(const Object& owner) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(pool_.size());
        pool_.push_back(std::make_unique<Tween>());
    }
    Tween& t = *pool_[index];
    t.alive = true;
    ++t.epoch;
    t.owner = owner.id();
    if (dynamic_cast<const Transform*>(&owner)) {
        t.ownerKind = TweenOwnerKind::Transform;
    } else if (dynamic_cast<const Component*>(&owner)) {
        t.ownerKind = TweenOwnerKind::Component;
    } else if (dynamic_cast<const SceneObject*>(&owner)) {
        t.ownerKind = TweenOwnerKind::SceneObject;
    } else {
        t.ownerKind = TweenOwnerKind::Other;
    }
    active_.push_back(index);
    return {index, t.generation};
}

Tween* TweenManager::Find(TweenHandle handle) const {
    if (handle.generation_ == 0 || handle.index_ >= pool_.size()) return nullptr;
    Tween* t = pool_[handle.index_].get();
    if (!t->alive || t->generation != handle.generation_) return nullptr;
    // A tween whose owner is gone is dead to everyone; the next update recycles it.
    return OwnerAlive(*t) ? t : nullptr;
}

TweenHandle TweenManager::HandleOf(uint32_t index) const {
    return {index, pool_[index]->generation};
}

bool TweenManager::OwnerAlive(const Tween& t) const {
    Object* o = Object::Find(t.owner);
    if (!o || o->isPendingDestroy()) return false;
    // Destroy marks only the object it is called on until the end of the frame, so a queued
    // ancestor is looked for up the hierarchy.
    const SceneObject* object = nullptr;
    switch (t.ownerKind) {
        case TweenOwnerKind::Transform:
            object = &static_cast<Transform*>(o)->gameObject();
            break;
        case TweenOwnerKind::Component:
            object = &static_cast<Component*>(o)->gameObject();
            break;
        case TweenOwnerKind::SceneObject:
            object = static_cast<SceneObject*>(o);
            break;
        case TweenOwnerKind::Other:
            return true;
    }
    while (object) {
        if (object->isPendingDestroy()) return false;
        const Transform* parent = object->transform().parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
    return true;
}

void TweenManager::MarkDead(uint32_t index) {
    Tween& t = *pool_[index];
    if (!t.alive) return;
    t.alive = false;
    ++t.epoch;
    if (++t.generation == 0) t.generation = 1;  // never hand out generation 0
    for (const Tween::Item& item : t.items) {
        if (item.child != kNoTween) MarkDead(item.child);
    }
}

void TweenManager::Kill(uint32_t index, bool runOnKill) {
    Tween& t = *pool_[index];
    if (!t.alive) return;
    const bool notify = runOnKill && t.onKill && OwnerAlive(t);
    MarkDead(index);
    if (!t.isNested()) {
        dying_.push_back(index);
        activeDirty_ = true;
    }
    if (notify) {
        std::function<void()> fn = std::move(t.onKill);
        t.onKill = nullptr;
        Guarded(t, "OnKill", fn);
    }
}

void TweenManager::Recycle() {
    // Releasing destroys user closures, whose destructors might touch tweens: stay busy.
    ++busy_;
    while (activeDirty_ || !dying_.empty()) {
        if (activeDirty_) {
            activeDirty_ = false;
            active_.erase(std::remove_if(active_.begin(), active_.end(),
                                         [&](uint32_t i) {
                                             const Tween& t = *pool_[i];
                                             return !t.alive || t.isNested();
                                         }),
                          active_.end());
        }
        const size_t count = dying_.size();
        for (size_t i = 0; i < count; ++i) Release(dying_[i]);
        dying_.erase(dying_.begin(), dying_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    --busy_;
}

void TweenManager::Release(uint32_t index) {
    Tween& t = *pool_[index];
    for (const Tween::Item& item : t.items) {
        if (item.child != kNoTween) Release(item.child);
    }
    t.Reset();
    free_.push_back(index);
}

uint32_t TweenManager::NextSeed() {
    return Mix(++seedCounter_);
}

// --- passes -------------------------------------------------------------------------------

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
    RunPass(UpdateType::Normal, scaledSeconds, unscaledSeconds);
}

void TweenManager::FixedUpdate(float fixedSeconds) {
    RunPass(UpdateType::Fixed, fixedSeconds, fixedSeconds);
}

void TweenManager::RunPass(UpdateType type, float scaledSeconds, float unscaledSeconds) {
    Busy busy(*this);
    // Tweens created during the pass are appended beyond `count`: they wait for the next one.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        const Tween& t = *pool_[index];
        if (!t.alive || t.isNested() || t.update != type || t.paused || t.completed) continue;
        float seconds = scaledSeconds;
        if (type == UpdateType::Normal && t.ignoreTimeScale) seconds = unscaledSeconds;
        Advance(index, seconds);
    }
}

void TweenManager::Advance(uint32_t index, float seconds) {
    Tween& t = *pool_[index];
    if (!OwnerAlive(t)) {
        Kill(index, false);
        return;
    }
    if (!t.advanced) Lock(t);
    if (!Goto(index, t.position + seconds, Mode::Normal)) return;
    if (t.completed && t.autoKill) Kill(index, true);
}

void TweenManager::Lock(Tween& t) {
    t.advanced = true;
    if (t.loops < 0 && t.duration <= 0) {
        Log::Error(kTag, Describe(t) + " loops for ever but lasts no time; it plays once");
        t.loops = 1;
    }
}

// --- playback -----------------------------------------------------------------------------

bool TweenManager::StillRunning(uint32_t index, uint32_t epoch) {
    Tween& t = *pool_[index];
    if (!t.alive || t.epoch != epoch) return false;
    if (!OwnerAlive(t)) {
        Kill(index, false);
        return false;
    }
    return true;
}

bool TweenManager::RunCallback(uint32_t index, std::function<void()> Tween::*slot,
                               const char* what) {
    Tween& t = *pool_[index];
    if (!(t.*slot)) return true;
    const uint32_t epoch = t.epoch;
    Invoke(t, t.*slot, what);
    return StillRunning(index, epoch);
}

bool TweenManager::Capture(uint32_t index) {
    Tween& t = *pool_[index];
    t.started = true;
    if (Guarded(t, "A getter", [&] { t.Capture(); })) return true;
    Kill(index, false);
    return false;
}

bool TweenManager::Goto(uint32_t index, double position, Mode mode) {
    Tween& t = *pool_[index];
    const uint32_t epoch = t.epoch;
    const double span = t.Span();
    position = std::clamp(position, 0.0, span);
    if (span - position < kTimeEpsilon) position = span;
    t.position = position;
    t.advanced = true;

    if (position < t.delay) {
        // Only a sequence playing backwards brings a tween back into its delay: it shows its
        // start values, if it has any yet.
        if (!t.started) return true;
        t.completedLoops = 0;
        t.completed = false;
        if (!Show(index, 0, 0.0, mode)) return false;
        return mode == Mode::Silent || RunCallback(index, &Tween::onUpdate, "OnUpdate");
    }
    if (!t.started) {
        if (!Capture(index)) return false;
        if (mode == Mode::Normal && !RunCallback(index, &Tween::onStart, "OnStart")) return false;
    }

    const double elapsed = position - t.delay;
    const bool atEnd = position >= span;
    int done = t.loops, loop = t.loops - 1;
    double fraction = 1.0;
    if (!atEnd) {
        // Not at the end implies a positive duration (zero-length tweens are at their end at
        // once, and endless ones get a duration in Lock).
        const double loopsPlayed = std::floor((elapsed + kTimeEpsilon) / t.duration);
        done = loop = static_cast<int>(std::min(loopsPlayed, 2.0e9));
        fraction = std::clamp((elapsed - loopsPlayed * t.duration) / t.duration, 0.0, 1.0);
    }
    const int crossed = done - t.completedLoops;
    const bool justCompleted = atEnd && !t.completed;
    t.completedLoops = done;
    t.completed = atEnd;

    if (!Show(index, loop, fraction, mode)) return false;
    if (!StillRunning(index, epoch)) return false;
    if (mode == Mode::Silent) return true;
    if (!RunCallback(index, &Tween::onUpdate, "OnUpdate")) return false;
    for (int i = 0; i < crossed; ++i) {
        if (!RunCallback(index, &Tween::onStepComplete, "OnStepComplete")) return false;
    }
    if (justCompleted && !RunCallback(index, &Tween::onComplete, "OnComplete")) return false;
    return true;
}

bool TweenManager::Show(uint32_t index, int loop, double fraction, Mode mode) {
    Tween& t = *pool_[index];
    if (t.isSequence) return ShowSequence(index, loop, fraction, mode);
    const double leg = t.Forward(loop) ? fraction : 1.0 - fraction;
    const float eased = EvaluateEase(t.ease, static_cast<float>(leg), t.overshoot);
    if (Guarded(t, "The setter", [&] { t.Apply(loop, eased); })) return true;
    Kill(index, false);  // a setter that throws would throw every frame
    return false;
}

bool TweenManager::ShowSequence(uint32_t index, int loop, double fraction, Mode mode) {
    Tween& s = *pool_[index];
    const double length = s.duration;
    auto legStart = [&](int l) { return s.Forward(l) ? 0.0 : length; };
    auto legEnd = [&](int l) { return s.Forward(l) ? length : 0.0; };
    // Finish each loop passed on the way, so that every callback of it runs.
    while (s.headLoop < loop) {
        if (!DriveTo(index, legEnd(s.headLoop), mode)) return false;
        ++s.headLoop;
        if (s.loopType != LoopType::Yoyo) {
            for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
                if (it->child != kNoTween) Rewind(it->child);
            }
            s.head = -kInfinity;
        }
    }
    // Backwards over loop boundaries: only a Yoyo parent sequence does that.
    while (s.headLoop > loop) {
        if (!DriveTo(index, legStart(s.headLoop), mode)) return false;
        --s.headLoop;
        if (s.loopType != LoopType::Yoyo) {
            if (!DriveTo(index, length, Mode::Silent)) return false;
            s.head = kInfinity;
        }
    }
    const double leg = s.Forward(loop) ? fraction : 1.0 - fraction;
    double head = leg * length;
    if (s.ease != Ease::Linear) {
        head = EvaluateEase(s.ease, static_cast<float>(leg), s.overshoot) * length;
    }
    return DriveTo(index, std::clamp(head, 0.0, length), mode);
}

bool TweenManager::DriveTo(uint32_t index, double head, Mode mode) {
    Tween& s = *pool_[index];
    const uint32_t epoch = s.epoch;
    const double from = s.head;
    if (from == head) return true;
    s.head = head;
    const bool forward = head > from;
    // The timeline cannot change once the sequence plays, so the items stay put.
    const size_t count = s.items.size();
    for (size_t k = 0; k < count; ++k) {
        Tween::Item& item = s.items[forward ? k : count - 1 - k];
        if (item.child == kNoTween) {
            const bool passed = forward ? (item.time > from && item.time <= head)
                                        : (item.time < from && item.time >= head);
            if (mode == Mode::Normal && passed && item.callback) {
                Invoke(s, item.callback, "A sequence callback");
                if (!StillRunning(index, epoch)) return false;
            }
            continue;
        }
        Tween& c = *pool_[item.child];
        if (!c.alive) continue;
        const bool reached = c.started || c.position > 0;
        if (!reached && head < item.time) continue;  // the playhead has not got there yet
        const double local = std::clamp(head - item.time, 0.0, c.Span());
        if (reached && local == c.position) continue;
        if (!OwnerAlive(c)) {
            Kill(item.child, false);
            continue;
        }
        Goto(item.child, local, mode);  // a nested tween stopped by its callback stops alone
        if (!StillRunning(index, epoch)) return false;
    }
    return true;
}

void TweenManager::Rewind(uint32_t index) {
    Tween& t = *pool_[index];
    if (!t.alive) return;
    if (!OwnerAlive(t)) {
        Kill(index, false);
        return;
    }
    if (t.isSequence) {
        // Latest first, so that the earliest tween of a shared property sets it last.
        for (auto it = t.items.rbegin(); it != t.items.rend(); ++it) {
            if (it->child != kNoTween) Rewind(it->child);
        }
        t.head = -kInfinity;
        t.headLoop = 0;
    } else if (t.started) {
        if (!Guarded(t, "The setter", [&] { t.Apply(0, 0.0f); })) {
            Kill(index, false);
            return;
        }
    }
    t.position = 0;
    t.completedLoops = 0;
    t.completed = false;
}

// --- control ------------------------------------------------------------------------------

void TweenManager::KillTween(uint32_t index, bool complete) {
    Busy busy(*this);
    if (complete) {
        CompleteTween(index, true);
    } else {
        Kill(index, true);
    }
}

void TweenManager::CompleteTween(uint32_t index, bool thenKill) {
    Busy busy(*this);
    Tween& t = *pool_[index];
    if (!t.alive) return;
    if (!OwnerAlive(t)) {
        Kill(index, false);
        return;
    }
    if (!t.completed) {
        if (!t.advanced) Lock(t);
        ++t.epoch;  // playback of this tween in progress (we may be in its callback) stops
        const uint32_t epoch = t.epoch;
        if (!t.started && !Capture(index)) return;
        // Endless loops end where the current loop would have.
        const int loop = t.loops < 0 ? t.completedLoops : t.loops - 1;
        if (!Show(index, loop, 1.0, Mode::Silent) || !StillRunning(index, epoch)) return;
        t.completedLoops = loop + 1;
        t.completed = true;
        t.position = t.delay + static_cast<double>(t.duration) * (loop + 1);
        if (!RunCallback(index, &Tween::onComplete, "OnComplete")) return;
    }
    if (thenKill || t.autoKill) Kill(index, true);
}

void TweenManager::RestartTween(uint32_t index) {
    Busy busy(*this);
    Tween& t = *pool_[index];
    if (!t.alive) return;
    ++t.epoch;
    Rewind(index);
    t.paused = false;
}

bool TweenManager::IsPlaying(uint32_t index) const {
    const Tween& t = *pool_[index];
    if (!t.alive || t.completed || !OwnerAlive(t)) return false;
    return t.isNested() ? IsPlaying(t.parent) : !t.paused;
}

bool TweenManager::Nest(uint32_t sequence, uint32_t child, double time) {
    Tween& s = *pool_[sequence];
    Tween& c = *pool_[child];
    const char* refusal = nullptr;
    if (s.advanced || s.isNested()) {
        refusal = "a sequence cannot change once it has started or is inside another sequence";
    } else if (child == sequence) {
        refusal = "a sequence cannot contain itself";
    } else if (c.isNested()) {
        refusal = "the tween is in a sequence already";
    } else if (c.advanced) {
        refusal = "the tween has already started on its own";
    }
    if (refusal) {
        Log::Error(kTag, std::string("cannot place ") + Describe(c) + " in " + Describe(s) + ": " +
                             refusal);
        return false;
    }
    if (c.loops < 0) {
        Log::Warning(kTag, Describe(c) + " loops for ever; inside a sequence it plays once");
        c.loops = 1;
    }
    Lock(c);
    c.parent = sequence;
    c.paused = false;
    activeDirty_ = true;
    Tween::Item item;
    item.time = std::max(0.0, time);
    item.child = child;
    s.Place(std::move(item), std::max(0.0, time) + c.Span());
    return true;
}

// --- manager-level calls ------------------------------------------------------------------

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    Busy busy(*this);
    int killed = 0;
    // Tweens created by the callbacks of this call are not matched.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        Tween& t = *pool_[index];
        if (!t.alive || t.isNested() || !match(t)) continue;
        if (!OwnerAlive(t)) {
            Kill(index, false);
            continue;
        }
        if (complete) {
            CompleteTween(index, true);
        } else {
            Kill(index, true);
        }
        if (!t.alive) ++killed;  // OnComplete may have restarted it
    }
    return killed;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillMatching([&](const Tween& t) { return t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    const ObjectId id = target.id();
    return KillMatching([&](const Tween& t) { return t.owner == id; }, complete);
}

int TweenManager::Complete(std::string_view id) {
    Busy busy(*this);
    int completed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        const Tween& t = *pool_[index];
        if (!t.alive || t.isNested() || t.completed || t.id != id || !OwnerAlive(t)) continue;
        CompleteTween(index, false);
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(std::string_view id) const {
    for (uint32_t index : active_) {
        const Tween& t = *pool_[index];
        if (t.alive && !t.isNested() && t.id == id && OwnerAlive(t)) return true;
    }
    return false;
}

int TweenManager::Count() const {
    int count = 0;
    for (uint32_t index : active_) {
        const Tween& t = *pool_[index];
        if (t.alive && !t.isNested() && OwnerAlive(t)) ++count;
    }
    return count;
}

void TweenManager::Clear() {
    Busy busy(*this);
    for (uint32_t index : active_) {
        if (pool_[index]->alive && !pool_[index]->isNested()) Kill(index, false);
    }
    seedCounter_ = 0;
}

}  // namespace engine
