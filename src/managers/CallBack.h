// CallBack<Args...>: one listener of the event bus. It is either a receiving object and one of
// its member functions, or a free callable together with the object that owns it.
//
// CallBack<> takes no argument; CallBack<int>, CallBack<T, X> ... CallBack<T, X, Y, Z, W> are the
// other members of the family, and the exact argument list is the callback's type. The owner is
// held by id, never by pointer: once it is destroyed the callback does nothing, and the bus drops
// it. This is also why the parameterless continuation that the cut-in events carry is a
// CallBack<> rather than a bare std::function: a show that outlives the object which asked for it
// cannot call back into freed memory.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"

template <class... Args>
class CallBack {
    static_assert(sizeof...(Args) <= 5, "a CallBack takes at most five arguments");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "CallBack arguments are plain values (no const, no references): the argument "
                  "list is the callback's type on the bus");

public:
    /// Calls `method` on `receiver`, an engine object (usually a component), while it lives. A
    /// CallBack made from the same receiver and method is the same listener for removal.
    template <class R, class M>
    CallBack(R* receiver, void (M::*method)(Args...)) {
        Bind<R, M, void (M::*)(Args...)>(receiver, method);
    }
    template <class R, class M>
    CallBack(R* receiver, void (M::*method)(Args...) const) {
        Bind<R, const M, void (M::*)(Args...) const>(receiver, method);
    }

    /// Calls `fn` while `owner` lives. Each callback made this way is its own removal token:
    /// keep a copy to remove it; another callback made from the same code is another listener.
    CallBack(const engine::Object& owner, std::function<void(Args...)> fn)
        : owner_(owner.id()), call_(std::move(fn)), token_(NextToken()) {
        assert(call_ && "a CallBack needs something to call");
    }

    /// Whether the owner still lives; a callback whose owner is gone does nothing.
    bool IsAlive() const { return engine::Object::Find(owner_) != nullptr; }

    /// Calls the target, unless its owner is gone. The target's exceptions propagate.
    void operator()(Args... args) const {
        if (IsAlive()) call_(std::move(args)...);
    }

    /// Same owner and same member function, or copies of the same free callable.
    bool operator==(const CallBack& other) const {
        if (owner_ != other.owner_ || token_ != other.token_ || same_ != other.same_) return false;
        return !same_ || same_(call_, other.call_);
    }

private:
    using Function = std::function<void(Args...)>;

    // The member-function form keeps its receiver and method in a Bound, so that two callbacks
    // can be compared by what they call rather than by the std::function that wraps it.
    template <class M, class Method>
    struct Bound {
        M* receiver;
        Method method;
        void operator()(Args... args) const { (receiver->*method)(std::move(args)...); }
        bool operator==(const Bound& o) const {
            return receiver == o.receiver && method == o.method;
        }
    };

    template <class B>
    static bool SameBound(const Function& a, const Function& b) {
        const B* x = a.template target<B>();
        const B* y = b.template target<B>();
        return x && y && *x == *y;
    }

    template <class R, class M, class Method>
    void Bind(R* receiver, Method method) {
        static_assert(std::is_base_of_v<engine::Object, R>,
                      "the receiver must be an engine object (a component): the bus drops the "
                      "callback once it is destroyed; give other callables an owner instead");
        static_assert(std::is_base_of_v<std::remove_const_t<M>, R>,
                      "the method must belong to the receiver's class");
        assert(receiver && method && "a CallBack needs a receiver and a method");
        owner_ = receiver->id();
        call_ = Bound<M, Method>{receiver, method};
        same_ = &SameBound<Bound<M, Method>>;
    }

    static uint64_t NextToken() {
        static uint64_t last = 0;
        return ++last;
    }

    engine::ObjectId owner_;
    Function call_;
    bool (*same_)(const Function&, const Function&) = nullptr;  // member-function form
    uint64_t token_ = 0;                                        // free-callable form
};

// CallBack(this, &PlayerControl::ReduceHp) names its argument list from the method.
template <class R, class M, class... A>
CallBack(R*, void (M::*)(A...)) -> CallBack<A...>;
template <class R, class M, class... A>
CallBack(R*, void (M::*)(A...) const) -> CallBack<A...>;
