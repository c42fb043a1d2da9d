// Linked into sanitizer builds only (see CMakeLists.txt). Mesa's software GL driver keeps a few
// allocations until exit and is unloaded before the leak check runs, which leaves them unnamed
// and impossible to suppress. Keeping the driver loaded lets tests/lsan.supp name it.
#include <dlfcn.h>

namespace {

const bool kKept = [] {
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

}  // namespace
