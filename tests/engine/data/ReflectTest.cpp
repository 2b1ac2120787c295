/*
 * Checks that a type registered with a base offers that base's fields and methods as its own, and
 * that registering it again adds no duplicates. The test compares the merged name lists, then
 * attaches an instance, calls inherited methods by name and reads the fields back as JSON. Failed
 * calls return false and log an error.
 */
#include <gtest/gtest.h>

#include "engine/data/Reflect.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

struct Base2 {
    int a = 0;
};
// A second base first, so that the registered base sits at an offset inside the derived type.
struct Shaped : Base2, Counter {
    float size = 1;
};

TEST(Reflect, BasesLendTheirFieldsAndMethodsAndRegisteringTwiceChangesNothing) {
    RegisterTestTypes();
    Reflect<Shaped>("Shaped").Base<Counter>().Field("size", &Shaped::size);
    Reflect<Shaped>("Shaped").Field("size", &Shaped::size).Method("Hit", &Shaped::Hit);
    const TypeInfo* shaped = TypeRegistry::Get().Find<Shaped>();
    ASSERT_NE(shaped, nullptr);
    EXPECT_EQ(shaped->FieldNames(), (std::vector<std::string>{"hits", "peer", "size"}));
    EXPECT_EQ(shaped->MethodNames(), (std::vector<std::string>{"Hit", "Add"}));
    EXPECT_TRUE(shaped->IsA(*TypeRegistry::Get().Find("Counter")));
    EXPECT_EQ(TypeRegistry::Get().Find("Shaped"), shaped);

    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    // Base2 comes first in Shaped, so the Component part is not at its start; static_cast adjusts
    // the pointer accordingly.
    auto* s = static_cast<Shaped*>(o->AttachComponent(shaped->CreateComponent(), shaped->callbackMask(), "Shaped"));
    EXPECT_TRUE(CallMethod(*s, "Hit"));
    MethodArg three;
    three.kind = MethodArg::Kind::Int;
    three.i = 3;
    EXPECT_TRUE(CallMethod(*s, "Add", three));
    EXPECT_EQ(s->hits, 1);
    EXPECT_EQ(s->total, 3);
    // total is 3 by now but missing here, because Counter does not register it.
    EXPECT_EQ(InspectComponent(*s), (Json{{"hits", 1}, {"peer", nullptr}, {"size", 1.0}}));

    LogCapture log;
    EXPECT_FALSE(CallMethod(*s, "Jump"));
    EXPECT_FALSE(CallMethod(*s, "Add")) << "a method that takes an argument is not called without one";
    EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
