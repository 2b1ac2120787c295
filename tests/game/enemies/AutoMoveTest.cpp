/*
 * Moves an object along checkpoints frame by frame and checks its position, its status and the
 * order of its arrivals. A test calls Mover to build an inactive object with its markers, adjusts
 * the public settings, then calls Start, which activates it and begins recording arrivals and
 * departures. Frames are run after that, because the movement happens there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/AutoMove.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

class AutoMoveTest : public ::testing::Test {
protected:
    // The mover stays inactive until Start, so a test can still change speed, stay time or ignored
    // axes before the component is enabled.
    AutoMove* Mover(const std::vector<Vec3>& points, const Vec3& start = {}) {
        SceneObject* o = engine.CreateObject("Mover");
        o->SetActive(false);
        o->transform().SetPosition(start);
        move = o->AddComponent<AutoMove>();
        for (const Vec3& p : points) {
            SceneObject* mark = engine.CreateObject("checkpoint");
            mark->transform().SetPosition(p);
            move->CheckPoints.emplace_back(mark);
        }
        return move;
    }
    // Listeners are added after creation, as the enemy adds its own when enabled.
    void Start() {
        move->sceneObject()->SetActive(true);
        // The target index is read at the moment of arrival, when it still names the checkpoint
        // just reached.
        move->TargetReached.Add([this] { reached.push_back(move->CurrentTargetIndex); });
        move->TravelStarted.Add([this] { ++started; });
    }
    Vec3 Position() const { return move->transform().position(); }

    Engine engine;
    AutoMove* move = nullptr;
    std::vector<int> reached;
    int started = 0;
    kbtest::LogCapture logged;
};

TEST_F(AutoMoveTest, ALoopOfThreeVisitsOneTwoZeroAgainAndAgain) {
    Mover({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, {10, 10, 0});
    move->movingBaseSpeed = 6;
    Start();
    engine.RunFrame();
    EXPECT_FALSE(FindObject("checkpoint")) << "markers only place the points";
    EXPECT_EQ(Position(), Vec3(0, 0, 0)) << "placed on the first checkpoint";
    // The sides are 3, 3 and about 4.24 long, so a round takes about 1.7 s at speed 6. Six seconds
    // leave room for two rounds and the stays between legs.
    engine.RunFrames(60 * 6);
    ASSERT_GE(reached.size(), 6u);
    EXPECT_EQ((std::vector<int>(reached.begin(), reached.begin() + 6)), (std::vector<int>{1, 2, 0, 1, 2, 0}));
    // An arrival needs a departure before it, so the two counts are equal while staying and differ
    // by one in the middle of a leg.
    EXPECT_EQ(started, int(reached.size()) + (move->status == AutoMove::Status::Moving ? 1 : 0));
}

// With a single checkpoint the target is the place where the mover already stands, so it arrives
// at once, waits 0.1 s and arrives again without changing position.
TEST_F(AutoMoveTest, OneCheckpointAlternatesArrivingAndWaitingInPlace) {
    Mover({{2, 1, 0}});
    move->checkPointStayTime = 0.1f;
    Start();
    engine.RunFrames(60);
    EXPECT_EQ(Position(), Vec3(2, 1, 0));
    EXPECT_GE(reached.size(), 4u);
}

TEST_F(AutoMoveTest, IgnoredAxesNeitherMoveNorCount) {
    Mover({{0, 5, 0}, {4, 9, 0}}, {0, 1, 0});
    move->IgnoreY = true;
    move->movingBaseSpeed = 2;
    Start();
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Position().y, 1) << "a higher checkpoint does not lift it";
    // With y included the distance would be about 5.66, the root of 16 + 16. Sixty more frames at
    // speed 2 then cover about 2 of the 4 units.
    EXPECT_FLOAT_EQ(move->_distanceToTarget, 4) << "only x and z count";
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(Position().y, 1);
    EXPECT_NEAR(Position().x, 2, 0.1f);
}

TEST_F(AutoMoveTest, PauseFreezesTheLegAndUnpauseAnnouncesOnlyAMovingLeg) {
    Mover({{0, 0, 0}, {10, 0, 0}});
    // The long stay holds the mover at the second checkpoint once it arrives, so the last Unpause
    // is certain to meet the Staying status.
    move->checkPointStayTime = 100;
    Start();
    engine.RunFrames(30);
    move->Pause();
    Vec3 at = Position();
    engine.RunFrames(30);
    EXPECT_EQ(Position(), at);
    int before = started;
    move->Unpause();
    EXPECT_EQ(started, before + 1) << "a resumed leg starts travelling again";
    engine.RunFrames(60 * 8);
    ASSERT_EQ(move->status, AutoMove::Status::Staying);
    before = started;
    move->Unpause();
    EXPECT_EQ(started, before) << "nothing while staying";
}

TEST_F(AutoMoveTest, WithoutCheckpointsItSaysSoOnceAndNeverMoves) {
    Mover({}, {1, 2, 3});
    Start();
    // This extra call gives the mover another occasion to log, yet the message must appear exactly
    // once after thirty frames.
    move->StartMovement();
    engine.RunFrames(30);
    EXPECT_EQ(Position(), Vec3(1, 2, 3));
    int said = 0;
    for (const auto& line : logged.lines()) said += line == "[AutoMove] No checkpoints were created!";
    EXPECT_EQ(said, 1);
}

}  // namespace
