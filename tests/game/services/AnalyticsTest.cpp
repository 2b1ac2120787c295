// Analytics on the real scenes: the loader's Init starts the analytics service once consent
// is settled (and only when the player's choice or the region allows it), the persistent
// manager turns the slots into recorded events, and the game scene's bridge turns the game's
// signals into progression and coin events.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/AppOptions.h"
#include "engine/data/Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsUploader.h"
#include "engine/services/ConsentStore.h"
#include "engine/services/EventLog.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/player/PlayerController.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEventBridge.h"
#include "game/services/KGDPR.h"
#include "game/services/KanalyticsManager.h"
#include "tests/engine/services/LoopbackHttpServer.h"
#include "tests/support/GameScene.h"

namespace {

using engine::ConsentStore;
using engine::Json;
using kbtest::HeadlessGame;
using Korvel::Analytics::AnalyticsEventBridge;
using Korvel::Analytics::KanalyticsManager;
using Korvel::GDPR::KGDPR;
using State = ConsentStore::State;

// Saved before the loader scene opens, so it is the level the game scene starts on and the reason
// the expected ids end in "Level_2".
constexpr int kSavedLevel = 2;

// The analytics records of events.jsonl, in order.
std::vector<Json> AnalyticsRecords(const HeadlessGame& game) {
    std::vector<Json> out;
    // The file is read from its beginning at each call, so a test that wants just the new records
    // notes the size beforehand and looks past it. If the file cannot be opened, the loop does not
    // run and the result is empty.
    std::ifstream in(game.dataDir() / engine::EventLog::kFileName);
    for (std::string line; std::getline(in, line);) {
        // Exceptions are switched off for the parse: a malformed line gives a discarded value,
        // which the is_object test below skips. That test must come first, because value() throws
        // on anything but an object.
        Json record = Json::parse(line, nullptr, false);
        if (record.is_object() && record.value("kind", "").starts_with(engine::Analytics::kKindPrefix))
            out.push_back(record);
    }
    return out;
}

// Looks through the whole log, not just the latest records, so a test needs a value that nothing
// earlier has written. The field must hold text: asking for a number such as "amount" would throw.
// A record without the field reads as "" and so fails to match a non-empty value.
bool HasRecord(const HeadlessGame& game, const std::string& kind, const std::string& field, const std::string& value) {
    for (const Json& r : AnalyticsRecords(game))
        if (r["kind"] == kind && r.value(field, "") == value) return true;
    return false;
}

// The way the consent manager ends its work: the moment, then the class-wide slot.
void GiveConsent() {
    // The moment is stored before the slot is raised, so a listener that reads it during the raise
    // finds the new value.
    KGDPR::timeInitializationCall = engine::Time::unscaledTime();
    KGDPR::onConsentGiven.Raise();
}

// Runs frames until the level has been announced and the game manager has left PreIntro. It
// returns false when the frame limit of FramesUntil runs out, which callers turn into a fatal
// failure.
bool GameSceneSetUp(HeadlessGame& game) {
    bool setUp = false;
    using Korvel::LevelManagement::LevelLoadManager;
    // The lambda writes to a local by reference and the slot is class-wide, so the token has to be
    // removed before returning; a later raise would otherwise write to a variable that is gone.
    engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
    // The manager is fetched anew on each frame through InstanceOrNull, because none need exist
    // while the loader scene is still active.
    bool ready = game.FramesUntil([&] {
        GameManager* g = GameManager::InstanceOrNull();
        return setUp && g && g->status != GameManager::Status::PreIntro;
    });
    LevelLoadManager::OnLevelLoaded.Remove(token);
    return ready;
}

// The services' state a run leaves behind is reset after each test; a test that needs several
// fresh games makes them itself (one engine exists at a time).
class AnalyticsRun : public ::testing::Test {
protected:
    // GoogleTest calls this before it destroys the fixture, so in AnalyticsTest the service shuts
    // down while the game member still exists.
    void TearDown() override {
        engine::Analytics::Shutdown();
        ConsentStore::SetPossiblyInEEA(true);
        // A static value, which would otherwise carry the consent moment of one game over into the
        // next test.
        KGDPR::timeInitializationCall = 0;
    }
    // Opens the loader scene with the stored choices (ads accepted, so no dialog is asked) and
    // runs its first frame, in which the consent manager settles consent.
    static void OpenLoader(HeadlessGame& run, State analytics, bool inEEA) {
        // The level and the choices have to be stored before the scene runs, since consent is
        // settled in its first frame and a choice written later would miss it.
        kbtest::StoreSavedLevel(kSavedLevel);
        ConsentStore::Set(KGDPR::ADS_PERSONALIZATION_CONSENT, State::Yes);
        ConsentStore::Set(KGDPR::ANALYTICS_PERSONALIZATION_CONSENT, analytics);
        ConsentStore::SetPossiblyInEEA(inEEA);
        ASSERT_TRUE(run.LoadScene("Loader"));
        // Raised between loading and the first frame, hence before consent.
        // OnlyAYesOrARegionOutsideTheLawStartsAnalytics checks that this event is recorded in none
        // of its cases.
        KanalyticsManager::OnDesigEvent("BeforeConsent");
        run.Frames(1);
        ASSERT_TRUE(run.log().Contains("KGDPR:consent:given"));
    }
    // The same, then on until the game scene's level is set up.
    static void Boot(HeadlessGame& run, State analytics, bool inEEA) {
        OpenLoader(run, analytics, inEEA);
        ASSERT_TRUE(GameSceneSetUp(run));
    }
};

class AnalyticsTest : public AnalyticsRun {
protected:
    // Looks the object up at each call instead of keeping a pointer. It belongs to the game scene,
    // so Boot has to have succeeded first; the result of Find is used unchecked.
    AnalyticsEventBridge* Bridge() { return game.Find("AnalyticsWiring")->Get<AnalyticsEventBridge>(); }

    HeadlessGame game;
};

// Runs a table of bridge operations one after another in a single game, comparing the records each
// one adds and the debug line it prints, then repeats one operation with debug off.
TEST_F(AnalyticsTest, TheBridgeTurnsEachOperationIntoItsEventAndDebugLine) {
    Boot(game, State::Yes, true);
    KanalyticsManager::instance->debug = true;
    // This is the list object the bridge itself reads, so filling it here is how the resource
    // cases pass their arguments.
    SharedStringList* params = Bridge()->paramsEvent;
    struct Case {
        std::function<void(AnalyticsEventBridge&)> send;
        std::vector<Json> records;  // the fields expected of each new record
        std::string line;           // "" for none
    };
    // The list is read by position: entry 0 becomes itemType, 1 itemId and 2 currency. The amount
    // does not travel in the list but in the shared value coinsEarned, here 50.
    auto source = [&](AnalyticsEventBridge& b) {
        for (int i = 0; const char* p : {"reward", "levelComplete", "coins"}) params->Set(i++, p);
        b.coinsEarned->SetValue(50);
        b.NewResourcesSourceEvent();
    };
    // Overwrites all three entries left by the source case, and takes its amount from coinsLost,
    // not coinsEarned.
    auto sink = [&](AnalyticsEventBridge& b) {
        for (int i = 0; const char* p : {"gun", "Shotgun", "coins"}) params->Set(i++, p);
        b.coinsLost->SetValue(120);
        b.NewResourcesSinkEvent();
    };
    // A progression status must match exactly: "Start" with a capital yields neither record nor
    // line. A design id gets the level appended, so "Rewarded:GetSkin:Suggested:" is recorded as
    // "Rewarded:GetSkin:Suggested:Level_2". The debug lines are compared letter for letter,
    // including their spelling.
    const std::vector<Case> cases = {
        {[](auto& b) { b.NewProgressionEvent("start"); },
         {{{"kind", "analytics.progression"}, {"status", "start"}, {"progression", "Level_2"}}},
         "<color=yellow>KAnalitics:StartedLevel_:2</color>"},
        {[](auto& b) { b.NewProgressionEvent("complete"); },
         {{{"kind", "analytics.progression"}, {"status", "complete"}, {"progression", "Level_2"}}},
         "<color=yellow>KAnalitics:Completed:Level_:2</color>"},
        {[](auto& b) { b.NewProgressionEvent("fail"); },
         {{{"kind", "analytics.progression"}, {"status", "fail"}, {"progression", "Level_2"}}},
         "<color=yellow>KAnalitics:Faild:Level_:2</color>"},
        {[](auto& b) { b.NewProgressionEvent("Start"); }, {}, ""},
        {[](auto& b) { b.NewDesignEvent("Rewarded:GetSkin:Suggested:"); },
         {{{"kind", "analytics.design"}, {"eventId", "Rewarded:GetSkin:Suggested:Level_2"}}},
         "<color=yellow>KAnalitics:DesignEvent:Rewarded:GetSkin:Suggested:Level_2</color>"},
        {source,
         {{{"kind", "analytics.resource"},
           {"flow", "source"},
           {"currency", "coins"},
           {"amount", 50},
           {"itemType", "reward"},
           {"itemId", "levelComplete"}}},
         "<color=yellow>KAnalitics:ResourceEvent:Source:coins:50:reward:levelComplete</color>"},
        {sink,
         {{{"kind", "analytics.resource"},
           {"flow", "sink"},
           {"currency", "coins"},
           {"amount", 120},
           {"itemType", "gun"},
           {"itemId", "Shotgun"}}},
         "<color=yellow>KAnalitics:ResourceEvent:Sink:coins:120:gun:Shotgun</color>"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Also the index of the first new record: with 4 records before and one added, the new one
        // is all[4].
        size_t before = AnalyticsRecords(game).size();
        // Cleared for each case, so a line printed by an earlier one cannot satisfy the check.
        game.log().Clear();
        cases[i].send(*Bridge());
        game.Frames(2);  // a level start long after consent still goes out on a later frame
        std::vector<Json> all = AnalyticsRecords(game);
        // Fatal on purpose, because the loop below indexes all[before + k] and would run past the
        // end if fewer records had arrived.
        ASSERT_EQ(all.size() - before, cases[i].records.size()) << "case " << i;
        // Compares just the fields listed in the case, so additional fields in a record go
        // unnoticed. Numbers compare by value: 50 equals 50.0.
        for (size_t k = 0; k < cases[i].records.size(); ++k)
            for (const auto& [field, value] : cases[i].records[k].items())
                EXPECT_EQ(all[before + k][field], value) << "case " << i << " field " << field;
        if (cases[i].line.empty())
            EXPECT_FALSE(game.log().Contains("KAnalitics")) << "case " << i;
        else
            EXPECT_TRUE(game.log().Contains(cases[i].line)) << "case " << i << ": " << cases[i].line;
    }

    KanalyticsManager::instance->debug = false;
    game.log().Clear();
    // No frame is run between the call and the check, so a design event has to be in the file by
    // the time the call returns.
    Bridge()->NewDesignEvent("Quiet:");
    EXPECT_TRUE(HasRecord(game, "analytics.design", "eventId", "Quiet:Level_2")) << "sent with debug off";
    EXPECT_FALSE(game.log().Contains("KAnalitics")) << "but not logged";
}

TEST_F(AnalyticsTest, ALevelStartRightAfterConsentWaitsASecondForTheServiceToStart) {
    // Stops at the loader scene instead of using Boot, because reaching the game scene could use
    // up the second this test measures.
    OpenLoader(game, State::Yes, true);
    KanalyticsManager::OnLevelStart(0);
    KanalyticsManager::OnDesigEvent("TooEarly");  // not delayed: the service is still starting
    // The two waits bracket the delay: nothing after 0.9 s, and the record present after 0.9 + 0.2
    // = 1.1 s. Levels 0 and 1 are used so that the saved level 2 cannot be mistaken for them.
    game.Seconds(0.9f);
    EXPECT_FALSE(HasRecord(game, "analytics.progression", "progression", "Level_0"));
    game.Seconds(0.2f);
    EXPECT_TRUE(HasRecord(game, "analytics.progression", "progression", "Level_0")) << "sent 1 s after the start";
    EXPECT_FALSE(HasRecord(game, "analytics.design", "eventId", "TooEarly")) << "the service drops early events";

    KanalyticsManager::OnLevelStart(1);  // more than a second after consent
    // Two frames are far less than a second, so finding the record shows that this start was not
    // held back.
    game.Frames(2);
    EXPECT_TRUE(HasRecord(game, "analytics.progression", "progression", "Level_1")) << "no delay later on";
}

TEST_F(AnalyticsTest, ThePlayedLevelSendsItsStartCompletionAndReward) {
    Boot(game, State::Yes, true);
    // The tap that starts the level has to wait until the player stands on a platform and is at
    // rest. The instance can still be null in the first frames, hence the check.
    ASSERT_TRUE(game.FramesUntil([] {
        PlayerController* p = PlayerController::Instance.Get();
        return p && p->_onPlatform && p->Velocity().Length() <= PlayerController::kRestSpeed;
    }));
    game.Seconds(0.5f);  // past the start hand's guard time
    game.Tap(kbtest::ScreenCenterOf(game.Find("Hand")));
    ASSERT_TRUE(game.FramesUntil([&] { return HasRecord(game, "analytics.progression", "status", "start"); }));

    // Kills as many enemies as the level's target asks for, which completes the level.
    for (int i = 0; i < ScoreManager::Instance()->Target(); ++i) kbtest::KillOneEnemy();
    game.Frames(1);
    EXPECT_TRUE(HasRecord(game, "analytics.progression", "status", "complete"));
    ASSERT_TRUE(game.FramesUntil([&] { return HasRecord(game, "analytics.resource", "itemId", "levelComplete"); }))
        << "the level complete screen reports its coin reward";
    std::vector<Json> records = AnalyticsRecords(game);
    // The first analytics record must be a progression event of the saved level. On a record
    // without that field the lookup gives null, so the comparison fails instead of throwing.
    EXPECT_EQ(records.front()["progression"], "Level_2");
    EXPECT_EQ(records.back()["itemType"], "reward");
    EXPECT_GT(records.back()["amount"].get<float>(), 0.0f);
}

// Derives from AnalyticsRun, which holds no game of its own, because each case builds a fresh one
// and two engines cannot exist together.
TEST_F(AnalyticsRun, OnlyAYesOrARegionOutsideTheLawStartsAnalytics) {
    struct Case {
        State choice;
        bool inEEA;
        bool recorded;
    };
    // Within the region a stored Yes is needed, and Unknown counts like No. Outside it even a
    // stored No lets the service record.
    for (const Case& c : {Case{State::Yes, true, true}, Case{State::No, true, false}, Case{State::Unknown, true, false},
                          Case{State::No, false, true}}) {
        HeadlessGame run;
        Boot(run, c.choice, c.inEEA);
        // Gives the service its second to start. An event sent sooner is dropped, so a missing
        // probe would then prove nothing about consent.
        run.Seconds(1.0f);
        run.Find("AnalyticsWiring")->Get<AnalyticsEventBridge>()->NewDesignEvent("Probe:");
        std::string label =
            std::string(ConsentStore::StateName(c.choice)) + (c.inEEA ? " in" : " outside") + " the EEA";
        // The announcement is expected in all four cases, also where nothing is recorded, so the
        // log line alone does not show that analytics runs.
        EXPECT_TRUE(run.log().Contains("<color=yellow>Init: initialising the game analytics</color>")) << label;
        EXPECT_EQ(HasRecord(run, "analytics.design", "eventId", "Probe:Level_2"), c.recorded) << label;
        EXPECT_FALSE(HasRecord(run, "analytics.design", "eventId", "BeforeConsent")) << label;
        if (!c.recorded) EXPECT_TRUE(AnalyticsRecords(run).empty()) << label << ": nothing of analytics at all";
        // TearDown runs once, after the whole loop, so the service is shut down here while this
        // case's game still exists.
        engine::Analytics::Shutdown();
    }
}

// Passes the kind as the field as well, so any impression record satisfies the check whatever else
// it holds; 600 frames is the upper limit of the wait.
TEST_F(AnalyticsTest, TheAdsImpressionsReachTheAnalytics) {
    Boot(game, State::Yes, true);
    // The game asks for the banner when it starts; the network reports its impression once it
    // has loaded one.
    EXPECT_TRUE(game.FramesUntil(
        [&] { return HasRecord(game, "analytics.impression", "kind", "analytics.impression"); }, 600));
}

TEST_F(AnalyticsTest, ASecondLoaderSceneDestroysItsOwnCopiesAndTheFirstKeepWorking) {
    Boot(game, State::Yes, true);
    game.log().Clear();
    ASSERT_TRUE(game.LoadScene("Loader"));
    game.Frames(1);
    EXPECT_TRUE(game.log().Contains("<color=red>destroy: Init</color>"));
    EXPECT_TRUE(game.log().Contains("<color=red>destroy: KanalyticsManager</color>"));
    game.log().Clear();
    // Raises consent by hand, so that the number of "Init: initialising" lines equals the number
    // of Init objects still listening.
    GiveConsent();
    int announced = 0;
    for (const std::string& line : game.log().lines())
        announced += line.find("Init: initialising") != std::string::npos;
    EXPECT_EQ(announced, 1) << "one Init listens to the consent slot";
    size_t before = AnalyticsRecords(game).size();
    KanalyticsManager::OnDesigEvent("Once");
    // An exact count is needed here: a second manager still subscribed would add two records for
    // the one event.
    EXPECT_EQ(AnalyticsRecords(game).size(), before + 1) << "one manager records each event";
}

TEST_F(AnalyticsTest, WithAnEndpointTheRecordedEventsReachTheServer) {
    kbtest::LoopbackHttpServer server({kbtest::LoopbackHttpServer::Answer::Accept});
    // Set before Boot, because the service starts during it and the address has to be in place by
    // then.
    engine::Analytics::SetEndpointOverride(server.url());
    Boot(game, State::Yes, true);
    game.Seconds(1.0f);
    KanalyticsManager::OnDesigEvent("Uploaded");
    engine::Analytics::SetEndpointOverride("");
    // Waits for a request body the server has acknowledged. The search is on raw text, so it
    // relies on the JSON being written without spaces around the colon.
    EXPECT_TRUE(server.WaitFor([](const kbtest::LoopbackHttpServer& s) {
        for (const std::string& body : s.acknowledged())
            if (body.find("\"eventId\":\"Uploaded\"") != std::string::npos) return true;
        return false;
    }));
}

TEST(AnalyticsEndpointTest, OnlyHttpAndHttpsUrlsAreUploadEndpoints) {
    // The second value begins like a proper http address but goes on with spaces and a semicolon,
    // so checking the scheme alone would let it through.
    for (const char* bad : {"file:///etc/passwd", "http://host/; rm -rf x"}) {
        // Kept in a std::string because argv needs pointers to non-const characters; it has to
        // outlive the call that parses it.
        std::string flag = "--analytics-endpoint";
        std::vector<char*> argv = {const_cast<char*>("kickback"), flag.data(), const_cast<char*>(bad)};
        kickback::AppOptions options;
        std::string message;
        EXPECT_EQ(kickback::ParseCommandLine(int(argv.size()), argv.data(), options, message),
                  kickback::ParseResult::UsageError)
            << bad;
    }
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:8080/events", true}, Case{"https://example.org/e", true},
          Case{"HTTPS://example.org", true}, Case{"file:///etc/passwd", false}, Case{"ftp://example.org/", false},
          Case{"http://", false}, Case{"http:///path", false}, Case{"http://a b/", false}, Case{"http://x/\n", false},
          Case{"", false}, Case{"example.org", false}})
        EXPECT_EQ(engine::Analytics::IsUploadUrl(c.url), c.ok) << c.url;
}

}  // namespace

TEST(FrameRateDisplayTest, AveragesTheLastFramesAndReadsHighUntilTheWindowIsFull) {
    HeadlessGame game;
    engine::SceneObject* holder = engine::CreateObject("FrameRate");
    engine::Text* label = holder->AddComponent<engine::Text>();
    ::Analytics* display = holder->AddComponent<::Analytics>();
    display->text = label;
    game.Frames(1);
    float frame = engine::Time::deltaTime();
    ASSERT_GT(frame, 0.0f);
    // The average divides by the full window from the start. With ten samples and one frame of
    // 1/60 s it is 1/600 s, so the display reads 600 instead of 60.
    EXPECT_NEAR(display->current_fps, display->SamplesCardinality / frame, 1.0f) << "nine empty samples count as 0";
    // As many frames again as the window has samples, so the empty ones are all replaced and the
    // reading settles at one over the frame time.
    game.Frames(display->SamplesCardinality);
    EXPECT_NEAR(display->current_fps, 1.0f / frame, 0.01f);
    EXPECT_NEAR(std::stof(label->text), display->current_fps, 1e-3f) << label->text;
    EXPECT_EQ(label->text.find('e'), std::string::npos) << "plain decimal: " << label->text;
}
