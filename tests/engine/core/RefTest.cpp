// A Ref turns false when its target is destroyed; dereferencing a dead or empty Ref stops the
// program with a message naming the target type instead of crashing later on a null pointer.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace reftest {

struct Lamp : Component {
    int brightness = 7;
};

}  // namespace reftest

namespace {

using reftest::Lamp;

constexpr const char* kLampStop = "Ref<reftest::Lamp>: dereferenced while empty or destroyed";

class RefDeathTest : public ::testing::Test {
protected:
    Engine engine;
    Lamp* lamp = engine.CreateObject("lamp")->AddComponent<Lamp>();
};

TEST_F(RefDeathTest, LiveTargetIsReachedThroughBothOperators) {
    Ref<Lamp> ref(lamp);
    EXPECT_EQ(ref->brightness, 7);
    EXPECT_EQ(&*ref, lamp);
}

TEST_F(RefDeathTest, DestroyedTargetStopsWithItsTypeName) {
    Ref<Lamp> ref(lamp);
    engine.Destroy(lamp->sceneObject());
    engine.RunFrame();
    ASSERT_EQ(ref.Get(), nullptr) << "Get() still answers null without stopping";
    EXPECT_DEATH((void)ref->brightness, kLampStop);
    EXPECT_DEATH((void)(*ref).brightness, kLampStop);
}

TEST_F(RefDeathTest, EmptyRefStopsWithItsTypeName) {
    Ref<Lamp> empty;
    EXPECT_DEATH((void)empty->brightness, kLampStop);
    EXPECT_DEATH((void)(*empty).brightness, kLampStop);
}

}  // namespace
