/*
 * Kills a process while it is saving, round after round, and checks that the store on disk is
 * still one complete save. A forked child runs RunWriter, which saves ever higher generations in
 * an endless loop. The parent kills it after a random delay, then reads the files directly with
 * CheckWhole and again through Prefs. The directory carries over between rounds, so the generation
 * found may stay the same or grow but not go back.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "tests/engine/prefs/PrefsFixture.h"

using namespace engine;
using kbtest::PrefsFixture;
using kbtest::ReadJson;
using kbtest::ReadText;
using kbtest::WriteText;

namespace {

using PrefsCrashTest = PrefsFixture;

constexpr int kRounds = 24;
constexpr int kMaxKillDelayMicroseconds = 12000;

// Every key is derived from one counter, so a store holding a mix of two saves shows.
void SaveGeneration(int n) {
    Prefs::SetInt("counter", n);
    Prefs::SetInt("copy", n);
    Prefs::SetFloat("half", float(n) * 0.5f);
    // The length varies with n, so successive saves differ in size as well as content: n = 100
    // gives three x's followed by 100.
    Prefs::SetString("text", std::string(size_t(n % 97), 'x') + std::to_string(n));
    Prefs::SetString("0.9", nlohmann::json{{"LastUnlockedLevel", n}, {"Coins", n * 10}}.dump());
    Prefs::Save();
}

// The child: continues from what the last killed child left, saving as fast as it can.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int readyPipe) {
    Prefs::ResetForTests(dir);
    int n = Prefs::GetInt("counter");
    char ready = 1;
    // Sent after the counter has been read, so the parent's random delay is spent on saves rather
    // than on start-up.
    if (write(readyPipe, &ready, 1) != 1) _exit(1);
    for (;;) SaveGeneration(++n);
}

// The generation a store file holds, after checking it is one whole save.
int CheckWhole(const std::filesystem::path& file) {
    nlohmann::json store = kbtest::ReadJson(file);
    EXPECT_TRUE(store.is_object()) << kbtest::ReadText(file);
    if (!store.is_object()) return -1;
    int n = store.value("counter", -1);
    // The two fallbacks differ, so a file lacking both keys fails here: -2 against -1.
    EXPECT_EQ(store.value("copy", -2), n);
    EXPECT_EQ(store.value("half", -1.0), double(float(n) * 0.5f));
    EXPECT_EQ(store.value("text", ""), std::string(size_t(n % 97), 'x') + std::to_string(n));
    nlohmann::json record = nlohmann::json::parse(store.value("0.9", ""), nullptr, false);
    EXPECT_EQ(record.value("LastUnlockedLevel", -1), n);
    EXPECT_EQ(record.value("Coins", -1), n * 10);
    return n;
}

TEST_F(PrefsCrashTest, KillAtAnyMomentLeavesTheLastWholeSave) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killDelay(0, kMaxKillDelayMicroseconds);
    int last = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // RunWriter does not return, so the child cannot run on into the parent's checks.
        if (child == 0) RunWriter(dir, ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killDelay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped, nothing is writing to the files examined below.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // A kill can land before the very first save is finished, so a missing file is accepted
        // while last is still 0.
        if (!std::filesystem::exists(File())) {
            EXPECT_EQ(last, 0) << "a store that was written is gone";
            continue;
        }
        int n = CheckWhole(File());
        EXPECT_GE(n, last) << "a later run read an older store than one already saved whole";
        last = n;
        // The backup must be a whole save too, of the same or an earlier generation.
        if (std::filesystem::exists(File("prefs.json.bak"))) {
            EXPECT_LE(CheckWhole(File("prefs.json.bak")), n);
        }

        // The game's own reading of it: the same values, nothing to report.
        Reload();
        EXPECT_EQ(Prefs::GetInt("counter", -1), n);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        Reload();
    }
    EXPECT_GT(last, 0) << "the writers never completed a save; the test proved nothing";
    RecordProperty("generations", last);
}

}  // namespace
