// EventManager: the game's process-wide publish/subscribe table. Objects that hold no reference
// to each other exchange a few notifications through it (hit points, coins, keys, the
// celebration, the look-at target, skin previews, the two cut-ins).
//
// Every call is synchronous and comes from the logic thread. An id's entry holds one invocation
// list, and all its listeners share one CallBack type. The list is immutable once stored: adding
// or removing stores a new one, so a broadcast keeps calling the list it fetched at its start
// even when a listener adds or removes listeners. The table is never cleared; a listener whose
// owner was destroyed without removing it is dropped (with a warning) the next time its id is
// used, and an entry left without listeners is deleted.
//
// The bus's misuse errors (a listener of the wrong type, removing from an id with no entry,
// broadcasting with the wrong arguments) are thrown as EventBusError to the caller; the scene
// logs whatever a component hook throws, so they never leave the frame loop.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "managers/CallBack.h"
#include "managers/EventID.h"

namespace engine {
template <class T>
class Ref;
}

/// A misuse of the event bus; what() is the bus's message, naming the event and the types.
class EventBusError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventManager {
public:
    /// Appends `callBack` to the listeners of `eventId`; adding it twice makes it run twice.
    /// Throws EventBusError when the id's listeners have another CallBack type.
    template <class... Args>
    static void AddListener(EventID eventId, CallBack<Args...> callBack);

    /// Removes the last listener equal to `callBack` (same receiver and method); one that is not
    /// listed is ignored. Throws EventBusError when the id has no entry or another type.
    template <class... Args>
    static void RemoveListener(EventID eventId, CallBack<Args...> callBack);

    /// Calls every CallBack<> listener of `eventId`, in the order they were added. No entry: does
    /// nothing. Throws EventBusError when the listeners take arguments; a listener's own
    /// exception propagates and ends the broadcast.
    static void Broadcast(EventID eventId);
    /// Calls every CallBack<T, Rest...> listener with the arguments, whose types are given
    /// explicitly: Broadcast<int>(EventID::PlayerReduceHp, 2). With no entry, a lone CallBack<>
    /// payload (a continuation) is run at once, its exception logged as "转换错误"; any other
    /// payload does nothing.
    template <class T, class... Rest>
    static void Broadcast(EventID eventId, std::type_identity_t<T> arg,
                          std::type_identity_t<Rest>... rest);

    /// Names `T` in the bus's messages ("NetSkinName"). Registered enumerations and components
    /// are named without this; any other type shows its compiler name.
    template <class T>
    static void SetTypeName(std::string name) {
        SetTypeName(std::type_index(typeid(T)), std::move(name));
    }

private:
    struct CallBackType {
        std::type_index id;
        std::string (*name)();
    };

    // One entry's invocation list, never edited once stored.
    class Listeners {
    public:
        explicit Listeners(CallBackType t) : type(t) {}
        virtual ~Listeners() = default;
        virtual size_t size() const = 0;
        virtual size_t CountAlive() const = 0;
        /// A copy without the listeners whose owner is gone.
        virtual std::shared_ptr<const Listeners> Alive() const = 0;
        const CallBackType type;
    };
    template <class... Args>
    class ListenersOf final : public Listeners {
    public:
        ListenersOf() : Listeners(TypeOf<Args...>()) {}
        size_t size() const override { return targets.size(); }
        size_t CountAlive() const override {
            size_t n = 0;
            for (const auto& t : targets) n += t.IsAlive() ? 1 : 0;
            return n;
        }
        std::shared_ptr<const Listeners> Alive() const override {
            auto copy = std::make_shared<ListenersOf>();
            for (const auto& t : targets) {
                if (t.IsAlive()) copy->targets.push_back(t);
            }
            return copy;
        }
        std::vector<CallBack<Args...>> targets;
    };
    using Stored = std::shared_ptr<const Listeners>;  // null: the entry's list is empty

    template <class T>
    struct IsCallBack : std::false_type {};
    template <class... A>
    struct IsCallBack<CallBack<A...>> : std::true_type {
        static std::string Name() { return CallBackName<A...>(); }
    };
    template <class T>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<engine::Ref<T>> : std::true_type {
        using Target = T;
    };

    template <class T>
    static std::string ArgName() {
        if constexpr (IsCallBack<T>::value) {
            return IsCallBack<T>::Name();
        } else if constexpr (std::is_pointer_v<T>) {
            return ArgName<std::remove_cv_t<std::remove_pointer_t<T>>>() + "*";
        } else if constexpr (IsRef<T>::value) {
            return "Ref<" + ArgName<typename IsRef<T>::Target>() + ">";
        } else {
            return TypeName(std::type_index(typeid(T)));
        }
    }
    /// "CallBack", "CallBack<int>", "CallBack<int, NetSkinName>".
    template <class... Args>
    static std::string CallBackName() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            std::string out = "CallBack<";
            ((out += ArgName<Args>(), out += ", "), ...);
            out.resize(out.size() - 2);
            return out + ">";
        }
    }
    template <class... Args>
    static CallBackType TypeOf() {
        return {std::type_index(typeid(CallBack<Args...>)), &CallBackName<Args...>};
    }

    // The checks shared by every form; each throws EventBusError and leaves the table unchanged.
    /// Creates the empty entry of a new id; returns the id's list (null when empty).
    static Stored OnListenerAdding(EventID eventId, const CallBackType& type);
    /// Returns the id's list, which is not empty and of `type`.
    static Stored OnListenerRemoving(EventID eventId, const CallBackType& type);
    /// Deletes the id's entry when its list is empty.
    static void OnListenerRemoved(EventID eventId);

    static std::unordered_map<EventID, Stored>& EventTable();
    /// The id's entry after dropping listeners whose owner is gone; null when there is none.
    static Stored* LiveEntry(EventID eventId);
    static void Store(EventID eventId, Stored listeners);
    /// The list of a broadcast; `found` tells an entry with an empty list from no entry.
    static Stored Fetch(EventID eventId, bool& found);
    [[noreturn]] static void ThrowBroadcastTypeError(EventID eventId);
    static void RunContinuation(const CallBack<>& continuation);
    static void SetTypeName(std::type_index type, std::string name);
    static std::string TypeName(std::type_index type);
};

template <class... Args>
void EventManager::AddListener(EventID eventId, CallBack<Args...> callBack) {
    Stored stored = OnListenerAdding(eventId, TypeOf<Args...>());
    auto next = std::make_shared<ListenersOf<Args...>>();
    if (stored) next->targets = static_cast<const ListenersOf<Args...>&>(*stored).targets;
    next->targets.push_back(std::move(callBack));
    Store(eventId, std::move(next));
}

template <class... Args>
void EventManager::RemoveListener(EventID eventId, CallBack<Args...> callBack) {
    Stored stored = OnListenerRemoving(eventId, TypeOf<Args...>());
    const auto& targets = static_cast<const ListenersOf<Args...>&>(*stored).targets;
    for (size_t i = targets.size(); i-- > 0;) {
        if (!(targets[i] == callBack)) continue;
        auto next = std::make_shared<ListenersOf<Args...>>();
        next->targets = targets;
        next->targets.erase(next->targets.begin() + static_cast<std::ptrdiff_t>(i));
        Store(eventId, next->targets.empty() ? nullptr : std::move(next));
        break;
    }
    OnListenerRemoved(eventId);
}

template <class T, class... Rest>
void EventManager::Broadcast(EventID eventId, std::type_identity_t<T> arg,
                             std::type_identity_t<Rest>... rest) {
    bool found = false;
    // Held here: a listener that adds or removes replaces the entry, not this list.
    Stored stored = Fetch(eventId, found);
    if (!found) {
        if constexpr (sizeof...(Rest) == 0 && std::is_same_v<T, CallBack<>>) {
            RunContinuation(arg);
        }
        return;
    }
    if (!stored || stored->type.id != typeid(CallBack<T, Rest...>))
        ThrowBroadcastTypeError(eventId);
    for (const auto& target : static_cast<const ListenersOf<T, Rest...>&>(*stored).targets) {
        target(arg, rest...);
    }
}
