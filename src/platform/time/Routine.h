// Routines: C++20 coroutines started by a component (StartRoutine) and resumed by the scene.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // scaled time: stalls while the time scale is 0
//       co_await NextFrame();
//       co_await WaitUntil([this] { return isReady; });
//       co_await OtherRoutine();          // runs the nested routine to its end
//   }
//
// A routine runs synchronously up to its first wait when started. It belongs to its component:
// disabling or destroying the component ends it, and its frame (with everything it captured) is
// freed. Prefer member functions or value parameters: a lambda coroutine's captures die with the
// lambda, not with the routine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
/// Resume in the next frame's routine pass.
struct NextFrame {};
/// Resume after the next physics step's FixedUpdate.
struct NextFixedStep {};
/// Resume in the first routine pass in which the condition holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { None, ScaledUntil, RealUntil, Frame, FixedStep, Condition, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;               // ScaledUntil / RealUntil: clock value to reach
        unsigned long long afterTick = 0;  // Frame / FixedStep: counter value to pass
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr childError;
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(NextFixedStep);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        struct ChildAwaiter {
            promise_type* parent;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            /// Rethrows what the nested routine threw, so the caller's routine fails too.
            void await_resume() const;
        };
        /// Nested routine: started at once; this routine resumes when it has finished.
        ChildAwaiter await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Identifies a running routine; 0 is none. Stale ids are ignored by StopRoutine.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
