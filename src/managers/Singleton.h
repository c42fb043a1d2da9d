// Singleton<T>: the base of plain (non-scene) singletons. The instance is made on first access,
// under a lock of its own per T, by SingletonCreator (see there for how T declares its
// constructor), and lives until Dispose() or the end of the program.
//
//   class Settings : public VornFramework::Singleton<Settings> {
//       friend class VornFramework::SingletonCreator;
//       Settings() = default;
//   };
//   Settings::KelInstance()->...;
#pragma once

#include <memory>
#include <mutex>

#include "managers/ISingleton.h"
#include "managers/SingletonCreator.h"

namespace VornFramework {

template <class T>
class Singleton : public ISingleton {
public:
    /// The single T, created on first access. Owned here: the pointer dies at Dispose().
    /// Throws (and creates nothing) when T's constructor is not reserved for the creator; the
    /// lock is released either way.
    static T* KelInstance() {
        std::lock_guard<std::mutex> hold(KelLock);
        if (!instance) instance = SingletonCreator::CreateSingleton<T>();
        return instance.get();
    }

    /// Frees the instance; the next KelInstance() makes a new one. Callable as
    /// KelInstance()->Dispose(): nothing of the object may be used after it.
    static void Dispose() {
        std::unique_ptr<T> gone;
        {
            std::lock_guard<std::mutex> hold(KelLock);
            gone = std::move(instance);
        }
        // Freed outside the lock: a destructor that reaches KelInstance() must not deadlock.
    }

    /// Guards the creation of the instance; one per T.
    static inline std::mutex KelLock;

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace VornFramework
