// Under the address sanitizer: SDL's audio and video start-up leave one allocation of the
// system's D-Bus library behind. It is not ours; every test binary that starts SDL needs this.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
