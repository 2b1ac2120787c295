// Process start to the end of the first frame, headless, and to the end of `--help`: spawns the
// real binary repeatedly and reports the median wall time of each. Budget: 150 ms (the first
// frame), 10 ms each as the aim of the start-up work.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 21;

double RunOnceMs(const char* const* argv) {
    const char* binary = argv[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, binary, &actions, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The median and the largest of kRuns runs; false when a run failed.
bool Measure(const char* const* argv, double& median, double& max) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        double ms = RunOnceMs(argv);
        if (ms < 0) return false;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    median = times[times.size() / 2];
    max = times.back();
    return true;
}

}  // namespace

int main() {
    const char* firstFrame[] = {KB_KICKBACK_BINARY, "--headless", "--frames", "1", "--seed", "1", nullptr};
    const char* help[] = {KB_KICKBACK_BINARY, "--help", nullptr};
    double median = 0, max = 0, helpMedian = 0, helpMax = 0;
    if (!Measure(firstFrame, median, max) || !Measure(help, helpMedian, helpMax)) {
        std::printf("startup: the kickback binary failed to run\n");
        return 1;
    }
    std::printf("runs: %d\n", kRuns);
    std::printf("startup_median_ms: %.2f\n", median);
    std::printf("startup_max_ms: %.2f\n", max);
    std::printf("startup_budget_ms: 150\n");
    std::printf("help_median_ms: %.2f\n", helpMedian);
    std::printf("help_max_ms: %.2f\n", helpMax);
    std::printf("startup_aim_ms: 10\n");
    return 0;
}
