// Under the address sanitizer: keeps the OpenGL driver libraries loaded to the end (SDL unloads
// them when a window closes, and memory they still point to then looks leaked, with stacks
// through unloaded code). The D-Bus leak suppression every test binary needs is in
// tests/support/LeakSuppressions.cpp.
//
// The leak check at exit is off for the render tests: it stops every thread to scan them, and
// now and then the software renderer's worker threads are caught mid-exit and the checker
// itself crashes after a passed test. Their leaks would be the drivers' anyway; the game's own
// code is leak-checked by the other test binaries and the soak, which draw nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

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

#endif
