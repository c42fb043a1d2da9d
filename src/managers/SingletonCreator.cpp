// SingletonCreator: the readable type name used in its error message.
#include "managers/SingletonCreator.h"

#include <cstdlib>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace VornFramework {

std::string SingletonCreator::TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return type.name();
}

}  // namespace VornFramework
