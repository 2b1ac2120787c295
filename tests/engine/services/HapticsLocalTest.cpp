// The local haptics: impacts and the buzz become rumble only while a device is attached, a
// heavier impact rumbles harder, and without a device the debug log is the only trace.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/HapticsLocal.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Kept by the test, because the fake itself is handed over to HapticsLocal. It must outlive that
// object, so tests declare it first.
struct Recorded {
    bool attached = true;
    std::vector<HapticsLocal::Pulse> rumbles;
    int stops = 0;
};

// Reads attached afresh on each call, so a test can plug the device in midway.
class FakeRumble final : public HapticsRumble {
public:
    explicit FakeRumble(Recorded& r) : r_(r) {}
    bool IsAttached() override { return r_.attached; }
    void Rumble(float low, float high, float seconds) override { r_.rumbles.push_back({low, high, seconds}); }
    void StopRumble() override { ++r_.stops; }

private:
    Recorded& r_;
};

TEST(HapticsLocal, ImpactsRumbleHarderAsTheyGetHeavierWhileAControllerIsAttached) {
    Recorded rec;
    HapticsLocal haptics(std::make_unique<FakeRumble>(rec));
    for (HapticImpact i : {HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy}) haptics.PlayImpact(i);
    ASSERT_EQ(rec.rumbles.size(), 3u);
    // Compares neighbours: total strength must rise strictly, while the length may stay equal.
    for (size_t i = 1; i < 3; ++i) {
        const HapticsLocal::Pulse &softer = rec.rumbles[i - 1], &harder = rec.rumbles[i];
        EXPECT_GT(harder.lowFrequency + harder.highFrequency, softer.lowFrequency + softer.highFrequency);
        EXPECT_GE(harder.seconds, softer.seconds);
    }
    // The first value is split by the second: 0.5 x 0.75 = 0.375 goes to the high motor and the
    // remaining 0.125 to the low one.
    haptics.StartContinuous(0.5f, 0.75f, 1);
    haptics.StopContinuous();
    ASSERT_EQ(rec.rumbles.size(), 4u);
    EXPECT_FLOAT_EQ(rec.rumbles[3].highFrequency, 0.375f) << "sharpness leans on the light motor";
    EXPECT_FLOAT_EQ(rec.rumbles[3].lowFrequency, 0.125f);
    EXPECT_FLOAT_EQ(rec.rumbles[3].seconds, 1);
    // The one stop comes from StopContinuous; impacts add none.
    EXPECT_EQ(rec.stops, 1);
}

TEST(HapticsLocal, WithoutAControllerNothingRumblesAndOnlyTheDebugLogTells) {
    Recorded rec;
    rec.attached = false;
    HapticsLocal haptics(std::make_unique<FakeRumble>(rec));
    {
        // The braces end this capture before the next one starts.
        kbtest::LogCapture log;
        haptics.PlayImpact(HapticImpact::Heavy);
        EXPECT_TRUE(log.lines().empty()) << "silent while the debug log is off";
    }
    haptics.SetDebugLog(true);
    kbtest::LogCapture log;
    haptics.PlayImpact(HapticImpact::Medium);
    // With the debug log on, each call leaves one line and no rumble.
    haptics.StartContinuous(1, 1, 1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"haptics: medium (no controller)",
                                                   "haptics: continuous start (no controller)"}));
    EXPECT_TRUE(rec.rumbles.empty());

    rec.attached = true;  // plugged in later
    // The same object rumbles now, so attachment cannot be settled once at construction.
    haptics.PlayImpact(HapticImpact::Light);
    EXPECT_EQ(rec.rumbles.size(), 1u);
}

}  // namespace
