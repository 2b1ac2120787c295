// Process start to the end of the first frame, headless: spawns the real binary repeatedly and
// reports the median wall time. Budget: 150 ms.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 21;

// Gives the wall time in milliseconds from before the spawn until the child has been waited for,
// so the process's shutdown is included. A negative result means that the spawn failed, or that
// the child exited with a non-zero code or was ended by a signal.
double RunOnceMs(const char* binary) {
    const char* argv[] = {binary, "--headless", "--frames", "1", "--seed", "1", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, binary, &actions, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main() {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        double ms = RunOnceMs(KB_KICKBACK_BINARY);
        // One failed run ends the bench, so the median is never taken over fewer than kRuns
        // samples.
        if (ms < 0) {
            std::printf("startup: the kickback binary failed to run headless\n");
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("runs: %d\n", kRuns);
    // With 21 sorted samples this is index 10, which has ten on either side.
    std::printf("startup_median_ms: %.2f\n", times[times.size() / 2]);
    std::printf("startup_max_ms: %.2f\n", times.back());
    std::printf("startup_budget_ms: 150\n");
    return 0;
}
