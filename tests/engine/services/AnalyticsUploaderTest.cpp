/*
 * Runs the uploader against a local server that answers by plan, and checks that its position in
 * the events file moves only over what the server acknowledged. Tests append JSON lines to a file
 * in a scratch directory; the uploader picks the lines with the right kind prefix, posts them in
 * batches of two and keeps its byte offset in a second file, where a later uploader resumes. It
 * works in the background while it lives, so tests wait with a limit. The last test covers
 * EventLog's reading of an unfinished line.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/data/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsUploader.h"
#include "engine/services/EventLog.h"
#include "tests/engine/services/LoopbackHttpServer.h"
#include "tests/support/GameFixture.h"

namespace {

using Answer = kbtest::LoopbackHttpServer::Answer;
using engine::AnalyticsUploader;
using engine::EventLog;
using engine::Json;

constexpr const char* kPrefix = "analytics.";

// One recorded event per line, as EventLog writes them; the id tells them apart.
std::string Line(const std::string& kind, int id) { return Json{{"kind", kind}, {"id", id}}.dump() + "\n"; }

void AppendText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps each newline one byte, so file sizes match the string lengths used as
    // offsets. The temporary stream closes at the end of the statement, so the text is in the file
    // before the next step.
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
}

uint64_t FileSize(const std::filesystem::path& file) { return std::filesystem::file_size(file); }

// The ids of every event the server acknowledged, in the order it acknowledged them.
std::vector<int> AcknowledgedIds(const kbtest::LoopbackHttpServer& server) {
    std::vector<int> ids;
    for (const std::string& body : server.acknowledged())
        for (const Json& record : Json::parse(body)) ids.push_back(record.at("id").get<int>());
    return ids;
}

class AnalyticsUploaderTest : public ::testing::Test {
protected:
    AnalyticsUploader::Options Options(const std::string& endpoint) const {
        AnalyticsUploader::Options o;
        o.endpoint = endpoint;
        o.eventsFile = events;
        o.kindPrefix = kPrefix;
        o.batchSize = 2;
        o.retrySeconds = 0.05;
        o.maxRetrySeconds = 0.2;
        // A held answer counts as failed only when the server holds it longer than this.
        o.requestTimeoutSeconds = 0.5;
        o.pollSeconds = 0.05;
        return o;
    }
    // Polls every 50 ms, up to 400 times or about 20 seconds. The final equality fails on a
    // timeout and also on an offset that ran past size.
    static bool WaitUntilSent(const AnalyticsUploader& uploader, uint64_t size) {
        for (int i = 0; i < 400 && uploader.sentOffset() < size; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return uploader.sentOffset() == size;
    }
    // Gives 0 when the offset file is missing.
    uint64_t StoredOffset() const {
        uint64_t offset = 0;
        std::ifstream(AnalyticsUploader::OffsetFileFor(events)) >> offset;
        return offset;
    }

    kbtest::ScratchDir dir{"kb_upload"};
    // Built from dir, so it must be declared after it.
    std::filesystem::path events = dir.path() / EventLog::kFileName;
};

TEST_F(AnalyticsUploaderTest, RefusedDroppedAndTimedOutBatchesAreSentAgainUntilAcknowledged) {
    for (int id = 1; id <= 5; ++id) AppendText(events, Line("analytics.design", id));
    AppendText(events, Line("attribution.connect", 99));  // not an analytics line: never sent
    // The first batch meets the three failures in turn; Accept, as the last answer, then repeats.
    // Three failures and three batches, 1-2, 3-4 and 5, make six requests.
    kbtest::LoopbackHttpServer server({Answer::Refuse, Answer::Drop, Answer::Delay, Answer::Accept});
    AnalyticsUploader uploader(Options(server.url()));

    ASSERT_TRUE(WaitUntilSent(uploader, FileSize(events)));
    EXPECT_EQ(AcknowledgedIds(server), (std::vector<int>{1, 2, 3, 4, 5}))
        << "every line once, in order, and only what was acknowledged moved the position";
    EXPECT_GE(server.requests(), 6) << "refused, dropped and held requests are not taken as sent";
    // The whole file, so the skipped attribution line is passed over too.
    EXPECT_EQ(StoredOffset(), FileSize(events));
    std::vector<std::string> said = uploader.TakeMessages();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.front().find("HTTP 503"), std::string::npos) << said.front();
}

TEST_F(AnalyticsUploaderTest, ANewUploaderPicksUpWhatTheLastOneCouldNotSend) {
    for (int id = 1; id <= 4; ++id) AppendText(events, Line("analytics.progression", id));
    kbtest::LoopbackHttpServer server({Answer::Accept, Answer::Refuse});
    {
        AnalyticsUploader first(Options(server.url()));
        // Three requests mean one accepted batch and at least two refusals of the next.
        ASSERT_TRUE(server.WaitFor([](const auto& s) { return s.requests() >= 3; }));
    }  // the run ends while the server refuses
    EXPECT_EQ(StoredOffset(), Line("analytics.progression", 1).size() + Line("analytics.progression", 2).size())
        << "the kept position covers the acknowledged batch only";

    for (int id = 5; id <= 6; ++id) AppendText(events, Line("analytics.progression", id));
    server.Plan({Answer::Accept});
    AnalyticsUploader second(Options(server.url()));
    second.Notify();
    ASSERT_TRUE(WaitUntilSent(second, FileSize(events)));
    EXPECT_EQ(AcknowledgedIds(server), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "nothing lost, nothing sent twice";
}

TEST_F(AnalyticsUploaderTest, WithNoServerListeningNothingIsTakenAsSent) {
    AppendText(events, Line("analytics.design", 1));
    std::string url;
    {
        kbtest::LoopbackHttpServer gone({});
        url = gone.url();
    }  // its port is free again: connections are refused
    {
        AnalyticsUploader offline(Options(url));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(offline.sentOffset(), 0u);
    }
    // No offset file appears until something has been acknowledged.
    EXPECT_FALSE(std::filesystem::exists(AnalyticsUploader::OffsetFileFor(events)));
}

TEST(EventLogReadTest, ATornLastLineIsLeftThenClosedOffAndSkipped) {
    kbtest::ScratchDir dir{"kb_torn"};
    std::filesystem::path file = dir.path() / EventLog::kFileName;
    std::string good = Line("analytics.design", 1);
    std::string torn = R"({"kind":"analytics.design","id":)";  // a power loss mid-write
    AppendText(file, good + torn);

    EventLog::Batch before = EventLog::Read(file, 0, 10, nullptr);
    EXPECT_EQ(before.records.size(), 1u);
    EXPECT_EQ(before.end, good.size()) << "an unfinished last line is not read past";

    // Points Append at the scratch directory, so it writes to the same file.
    engine::Prefs::ResetForTests(dir.path());
    ASSERT_TRUE(EventLog::Append("analytics.design", {{"id", 2}}));
    EventLog::Batch after = EventLog::Read(file, 0, 10, nullptr);
    ASSERT_EQ(after.records.size(), 2u) << "the next line is not glued onto the torn one";
    EXPECT_EQ(Json::parse(after.records[1]).at("id"), 2);
    // The torn text is counted here rather than returned as a record.
    EXPECT_EQ(after.unreadable, 1);
    EXPECT_EQ(after.end, FileSize(file));
}

}  // namespace
