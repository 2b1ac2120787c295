// SharedLibrary: a system library opened on first use instead of linked, so a run that never
// needs it (headless, --help) does not pay for loading it and everything it pulls in. The
// library stays open for the program's life.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `soname` (e.g. "libfoo.so.1"); false with the loader's reason in error.
    bool Open(const char* soname, std::string& error);
    bool isOpen() const { return handle_ != nullptr; }
    // Points fn at the library's `name`; false with the reason in error when it is missing.
    template <class F>
    bool Bind(F*& fn, const char* name, std::string& error) const {
        fn = reinterpret_cast<F*>(Symbol(name, error));
        return fn != nullptr;
    }

private:
    void* Symbol(const char* name, std::string& error) const;
    void* handle_ = nullptr;
};

}  // namespace engine
