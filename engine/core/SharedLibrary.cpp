/*
 * Wraps dlopen and dlsym, turning failures into error text; Open must succeed before Symbol can
 * find anything.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const char* soname, std::string& error) {
    // Once open, later calls succeed without looking at soname.
    if (handle_) return true;
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + soname;
    }
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name, std::string& error) const {
    if (!handle_) {
        error = "the library is not open";
        return nullptr;
    }
    // Clears any older error, so the text read below belongs to this lookup.
    dlerror();
    void* at = dlsym(handle_, name);
    if (!at) {
        const char* why = dlerror();
        error = why ? why : std::string("no symbol ") + name;
    }
    return at;
}

}  // namespace engine
