// Ref<T>: the one way to keep a non-owning reference to a scene object or component across
// frames. It stores an ObjectId, not a pointer, and reads as empty once its target is destroyed.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    /// Upcast-checked conversion from a reference to a base type; empty when the target is
    /// not a T.
    template <class U>
    static Ref<T> Cast(const Ref<U>& other) {
        return Ref<T>(dynamic_cast<T*>(other.Get()));
    }

    /// The target, or null once it is destroyed. Never keep the pointer past the current call.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        return static_cast<T*>(Object::Find(id_));
    }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { id_ = {}; }

    ObjectId id() const { return id_; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace engine
