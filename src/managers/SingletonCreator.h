// SingletonCreator: makes the one instance of a plain singleton type through its non-public
// parameterless constructor, then calls OnSingletonInit on it.
//
// C++ cannot list a type's constructors, so "non-public" is written by the type itself: it keeps
// its parameterless constructor private or protected and names this class a friend. A type whose
// parameterless constructor is public (anyone could make a second one), or that has none the
// creator may call, is refused at run time with
// "Non-Public Constructor() not found! in <type name>".
//
//   class Settings : public VornFramework::Singleton<Settings> {
//       friend class VornFramework::SingletonCreator;
//       Settings() = default;
//   };
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "managers/ISingleton.h"

namespace VornFramework {

class SingletonCreator {
public:
    /// A new T, owned by the caller, with OnSingletonInit already run. Throws
    /// std::runtime_error when T has no parameterless constructor reserved for the creator;
    /// whatever the constructor or OnSingletonInit throw propagates.
    template <class T>
    static std::unique_ptr<T> CreateSingleton() {
        static_assert(std::is_base_of_v<ISingleton, T>, "a singleton type implements ISingleton");
        // The requires-expression is checked with this class's access, so it sees the
        // constructors T reserved for its friend; is_default_constructible sees public ones.
        if constexpr (!std::is_default_constructible_v<T> && requires { new T(); }) {
            std::unique_ptr<T> created(new T());
            static_cast<ISingleton&>(*created).OnSingletonInit();
            return created;
        } else {
            throw std::runtime_error("Non-Public Constructor() not found! in " +
                                     TypeName(typeid(T)));
        }
    }

private:
    /// Readable C++ name of a type ("Game::Settings").
    static std::string TypeName(const std::type_info& type);
};

}  // namespace VornFramework
