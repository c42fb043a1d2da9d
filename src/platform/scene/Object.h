// Base of everything a Ref<T> can point at: scene objects and components.
//
// Each live Object owns a slot in one global table; its ObjectId is (slot index, generation).
// When the object is deleted the slot's generation moves on, so every old id reads as empty.
// This is what makes a destroyed enemy read as "none" instead of a dangling pointer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 is never a live generation: a default id is "none".

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    /// True once Destroy has been called on this object (or an ancestor) and the destruction
    /// has not yet taken effect; the object still works until the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_; }

    /// The live object with this id, or null. Never keep the result past the current call.
    static Object* Find(ObjectId id);
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    friend class Scene;
    friend class SceneObject;
    ObjectId id_;
    bool pendingDestroy_ = false;
};

}  // namespace engine
