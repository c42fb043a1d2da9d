/*
 * Implements the waits a coroutine can suspend on and the scheduler that resumes it. Each co_await
 * stores its wait in the coroutine's promise; Run checks those waits once per pass and resumes the
 * routines whose wait is over. Nested routines hang off their parent's promise, so the entry list
 * holds just the outermost ones. Stopping or finishing a routine only marks its entry; Compact
 * frees marked frames once passDepth_ is back to 0, which keeps indexes and executing frames valid
 * while routines start or stop each other.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/foundation/Log.h"
#include "platform/time/Time.h"

namespace engine {

// --- awaitables ---------------------------------------------------------------------------

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::ScaledUntil;
    // The deadline is fixed when the wait begins: at time 3.0 a wait of 0.5 ends in the first
    // frame pass where the clock reads 3.5 or more.
    resumeAt = Time::time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealUntil;
    resumeAt = Time::unscaledTime() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    // Resuming needs a count above this one: a wait begun in frame 10 ends in frame 11, even if
    // frame 10's pass has yet to reach it.
    afterTick = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFixedStep) {
    wait = WaitKind::FixedStep;
    afterTick = Time::fixedStepCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::Condition;
    // Stored negated, so both condition waits share one test in WaitOver.
    condition = [c = std::move(w.condition)] { return !c(); };
    return {};
}

// Takes over the nested routine's frame and runs it to its first wait right away. An empty or
// already finished child leaves the parent unsuspended; otherwise the parent owns the child
// through its promise, whose destructor frees it if the parent is stopped.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& routine) {
    Handle h = routine.Release();
    if (!h) return {this, true};
    h.resume();
    if (h.done()) {
        // Saved before the frame holding it is destroyed; await_resume then throws it inside the
        // parent.
        childError = h.promise().error;
        h.destroy();
        return {this, true};
    }
    child = h;
    wait = WaitKind::Child;
    return {this, false};
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
    if (parent->childError) std::rethrow_exception(std::exchange(parent->childError, nullptr));
}

// --- scheduler ----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine, std::string ownerName) {
    Routine::Handle h = routine.Release();
    // An empty routine yields the handle with id 0, which no entry has because ids start at 1.
    if (!h) return {};
    entries_.push_back({nextId_++, owner, h, std::move(ownerName)});
    // Taken before the first run, which may grow entries_. If the routine finishes in that run,
    // the caller still gets this id, but IsRunning answers false for it.
    RoutineHandle handle{entries_.back().id};
    // Run up to the first wait. The entry is looked up again: the routine may start others.
    ++passDepth_;
    Resume(entries_.back());
    --passDepth_;
    if (passDepth_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    // `entry` may move when the routine starts another; remember it by id.
    unsigned long long id = entry.id;
    Routine::Handle h = entry.handle;
    entry.running = true;
    h.resume();
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // The entry is still present: callers raise passDepth_ first, so nothing it ran could have
    // compacted the list.
    it->running = false;
    if (h.done()) {
        // Errors of nested routines arrive here too, once no parent on the way up has caught them.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("Routine", "a routine of " + it->ownerName + " failed: " + ex.what());
            } catch (...) {
                Log::Error("Routine", "a routine of " + it->ownerName + " failed");
            }
        }
        it->stopped = true;
    }
}

namespace {

// Whether a plain (non-nested) wait is over in this pass.
bool WaitOver(const Routine::promise_type& p, bool framePass) {
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::ScaledUntil:
            return framePass && Time::time() >= p.resumeAt;
        case Routine::WaitKind::RealUntil:
            return framePass && Time::unscaledTime() >= p.resumeAt;
        case Routine::WaitKind::Frame:
            return framePass && Time::frameCount() > p.afterTick;
        case Routine::WaitKind::FixedStep:
            // Fixed-step waits end only in the fixed pass and the other waits only in the frame
            // pass, so neither kind is resumed in the wrong phase.
            return !framePass && Time::fixedStepCount() > p.afterTick;
        case Routine::WaitKind::Condition:
            return framePass && (!p.condition || p.condition());
        case Routine::WaitKind::Child:
            // Run and Step handle nested waits themselves before asking here.
            return false;
    }
    return false;
}

// Takes a finished nested routine off its parent, keeping what it threw for the parent.
void DetachChild(Routine::promise_type& p) {
    p.childError = p.child.promise().error;
    p.child.destroy();
    // Cleared so that the parent's destructor does not destroy the same frame again.
    p.child = {};
}

}  // namespace

bool RoutineScheduler::Step(Routine::Handle h, Phase phase) {
    auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Child) {
        // Recurses to the innermost routine, the one really waiting. If A awaits B and B awaits C,
        // C finishing resumes B in the same pass, and B finishing then resumes A.
        if (!Step(p.child, phase)) return false;
        DetachChild(p);
    } else if (!WaitOver(p, phase == Phase::Frame)) {
        return false;
    }
    // Reset before resuming, since the next co_await writes its own wait here; dropping the
    // condition also releases what it captured.
    p.wait = Routine::WaitKind::None;
    p.condition = nullptr;
    h.resume();
    return h.done();
}

void RoutineScheduler::Run(Phase phase) {
    ++passDepth_;
    // Routines started during the pass were already run up to their first wait. Entries are
    // re-indexed after every resume: a routine may start others and move the vector.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // A running entry is on the call stack already, when a pass is started from inside a
        // routine; resuming it again would be undefined behaviour.
        if (entries_[i].stopped || entries_[i].running) continue;
        auto& p = entries_[i].handle.promise();
        if (p.wait == Routine::WaitKind::Child) {
            // Step resumes the child without going through Resume, so the flag is set here by
            // hand.
            entries_[i].running = true;
            bool childDone = Step(p.child, phase);
            entries_[i].running = false;
            // The child may have stopped its own outer routine; its parent must then not continue.
            if (!childDone || entries_[i].stopped) continue;
            DetachChild(p);
        } else if (!WaitOver(p, phase == Phase::Frame)) {
            continue;
        }
        p.wait = Routine::WaitKind::None;
        p.condition = nullptr;
        Resume(entries_[i]);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::RunFrame() {
    Run(Phase::Frame);
}
void RoutineScheduler::RunFixedStep() {
    Run(Phase::Fixed);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_) {
        if (e.id == handle.id) e.stopped = true;
    }
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) e.stopped = true;
    }
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (Entry& e : entries_) e.stopped = true;
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

size_t RoutineScheduler::Count() const {
    // Entries marked during a pass stay in the list until Compact, so they are left out.
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Compact() {
    // Frames are destroyed outside any resume, never while one of them is executing.
    std::vector<Routine::Handle> dead;
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        if (!e.stopped) return false;
        dead.push_back(e.handle);
        return true;
    });
    // Entries go before their frames: a destructor in a frame may call back into Stop, which then
    // walks a list without dead handles.
    entries_.erase(keep, entries_.end());
    for (Routine::Handle h : dead) h.destroy();
}

}  // namespace engine
