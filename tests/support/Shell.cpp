/*
 * Runs a command through popen, draining its stdout before pclose collects the status.
 */
#include "tests/support/Shell.h"

#include <sys/wait.h>

#include <cstdio>

namespace kbtest {

ShellResult RunShell(const std::string& command) {
    ShellResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    int raw = pclose(pipe);
    // `exit 3` gives 3; a shell killed by a signal gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace kbtest
