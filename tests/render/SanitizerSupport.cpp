// Under the address sanitizer: keeps the OpenGL driver libraries loaded to the end (SDL unloads
// them when a window closes, and memory they still point to then looks leaked, with stacks
// through unloaded code), and suppresses the one real leak of the system's D-Bus library that
// SDL's video start-up leaves. Neither is the engine's.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {

__attribute__((constructor)) void KeepGlDriversLoaded() {
    const char* libraries[] = {"libGL.so.1",
                               "libGLX_mesa.so.0",
                               "libEGL.so.1",
                               "libEGL_mesa.so.0",
                               "libGLdispatch.so.0",
                               "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/dri/swrast_dri.so"};
    for (const char* name : libraries) dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
