// Runs a shell command from a test: its exit status and what it wrote to stdout.
#pragma once

#include <string>

namespace kbtest {

struct ShellResult {
    int status = -1;  // -1 when it could not run or did not exit normally
    std::string out;
};

ShellResult RunShell(const std::string& command);

}  // namespace kbtest
