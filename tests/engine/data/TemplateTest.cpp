// Templates from the fixture tree: nested instances, overrides, relative references, the
// lifecycle of a new instance, and what loading a bad or missing template does at run time.
#include <gtest/gtest.h>

#include "engine/data/DataStartup.h"
#include "engine/data/TypeRegistry.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;
using namespace datatest;

namespace {

// Gives each test a fresh copy of the fixture tree, which it may add templates to, and an engine
// whose active scene receives the instances.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        root.CopyFrom(Fixture("good"));
        ASSERT_TRUE(InitData(root.path()));
        // The life log is shared between tests, so events left by an earlier one must go before
        // exact lists are compared.
        LifeLog().clear();
    }

    // Looks up a child by path and reports the path if it is missing. It uses EXPECT because
    // gtest's ASSERT macros can't be used in a function that returns a value; the result is still
    // null after a failure.
    static SceneObject* At(SceneObject* o, std::string_view path) {
        SceneObject* found = o->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    Engine engine;
    TempDataRoot root;
};

// Squad holds two instances of the same unit template: Left as the template made it, Right with
// overrides. Checking both shows what an instance inherits and that changes to one don't leak into
// the other.
TEST_F(TemplateTest, NestedInstancesResolveTheirOwnReferencesAndTheOuterOnes) {
    LogCapture log;
    SceneObject* squad = Templates::Load("templates/Squad").Instantiate();
    ASSERT_NE(squad, nullptr);
    ASSERT_TRUE(log.errors().empty()) << log.errors().front();
    SceneObject* left = At(squad, "Left");
    SceneObject* right = At(squad, "Right");

    // A nested instance keeps its template's values and resolves its references in itself.
    Mover* leftMover = left->Get<Mover>();
    EXPECT_EQ(leftMover->speed, 2);
    EXPECT_EQ(leftMover->target.Get(), At(left, "Body/Gun"));
    EXPECT_EQ(leftMover->counter.Get(), At(left, "Body")->Get<Counter>());
    EXPECT_EQ(At(left, "Body/Gun")->Get<Counter>()->peer.Get(), At(left, "Body")->Get<Counter>());
    EXPECT_EQ(left->tag(), "Enemy");
    EXPECT_EQ(left->layer(), 9);

    // The outer template reaches into its instances with its own paths.
    Mover* squadMover = squad->Get<Mover>();
    // The same gun that Left's own mover refers to, this time reached by a path that starts at
    // Squad's root.
    EXPECT_EQ(squadMover->target.Get(), At(squad, "Left/Body/Gun"));
    EXPECT_EQ(squadMover->counter.Get(), At(right, "Body")->Get<Counter>());

    // Overrides: fields (a reference among them, relative to the outer root), object
    // properties, a component switched off; instance properties.
    Mover* rightMover = right->Get<Mover>();
    EXPECT_EQ(rightMover->speed, 7);
    // The unit template points this field at the gun; the override replaces it with Left, an
    // object outside the instance that holds the field.
    EXPECT_EQ(rightMover->target.Get(), left);
    EXPECT_EQ(rightMover->counter.Get(), At(right, "Body")->Get<Counter>()) << "untouched fields keep the template's";
    EXPECT_FALSE(At(right, "Body/Gun")->activeSelf());
    EXPECT_FALSE(At(right, "Body")->Get<Counter>()->enabled());
    EXPECT_TRUE(At(left, "Body")->Get<Counter>()->enabled()) << "an override changes one instance only";
    EXPECT_EQ(right->tag(), "Player");
    EXPECT_EQ(right->transform().localPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(At(right, "Body")->transform().localPosition(), Vec3(0, 1, 0));

    // Components and children added to an instance come after the template's own.
    ASSERT_EQ(right->components().size(), 2u);
    // The cast yields null if the added component has another type or the template's own component
    // no longer comes first.
    auto* extra = dynamic_cast<Counter*>(right->components()[1].get());
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->peer.Get(), At(right, "Body/Gun")->Get<Counter>());
    ASSERT_EQ(right->children().size(), 2u);
    EXPECT_EQ(right->children()[1]->name(), "Flag");
    // Flag's mover refers to the object it sits on, so an added child can be the target of its own
    // reference.
    EXPECT_EQ(At(right, "Flag")->Get<Mover>()->target.Get(), At(right, "Flag"));
}

// Two instances from one handle must not share targets. A reference resolved once and stored in
// the compiled template would make b point into a.
TEST_F(TemplateTest, EachInstanceRefersToItsOwnObjects) {
    TemplateHandle squad = Templates::Load("templates/Squad");
    SceneObject* a = squad.Instantiate();
    SceneObject* b = squad.Instantiate();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Get<Mover>()->target.Get(), a->FindChild("Left/Body/Gun"));
    EXPECT_EQ(b->Get<Mover>()->target.Get(), b->FindChild("Left/Body/Gun"));
    EXPECT_EQ(b->FindChild("Right")->Get<Mover>()->target.Get(), b->FindChild("Left"));
    // Counts objects through all nesting: Squad itself, three for Left (root, Body, Gun) and four
    // for Right, which also has Flag: 1 + 3 + 4 = 8.
    EXPECT_EQ(squad.objectCount(), 8u);
}

// The variant's root is itself an instance of another template: it changes the name and the speed,
// while the inherited reference resolves to the variant's own gun.
TEST_F(TemplateTest, ATemplateMayBeAVariantOfAnother) {
    SceneObject* elite = Templates::Load("templates/EliteUnit").Instantiate();
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(elite->name(), "Elite");
    EXPECT_EQ(elite->Get<Mover>()->speed, 9);
    EXPECT_EQ(elite->Get<Mover>()->target.Get(), elite->FindChild("Body/Gun"));
    EXPECT_EQ(Templates::Load("templates/Unit").Instantiate()->name(), "Unit") << "a root is named after its file";
}

TEST_F(TemplateTest, ReferencesInRecordsListsAndCallbacksReachLiveTargets) {
    SceneObject* wired = Templates::Load("templates/Wired").Instantiate();
    ASSERT_NE(wired, nullptr);
    Probe* probe = wired->Get<Probe>();
    SceneObject* target = wired->FindChild("Target");
    EXPECT_EQ(probe->object.Get(), target);
    // The target is matched by whether the component fits the field's type, so a Turret is
    // accepted here.
    EXPECT_EQ(probe->mover.Get(), target->Get<Turret>()) << "the first component that fits the field";
    ASSERT_EQ(probe->waypoints.size(), 2u);
    EXPECT_EQ(probe->waypoints[0].target.Get(), target);
    EXPECT_EQ(probe->waypoints[1].target.Get(), wired);

    Counter* counter = target->Get<Counter>();
    probe->onHit.Invoke();
    probe->onHit.Invoke();
    EXPECT_EQ(counter->hits, 2);
    // The second call in the list passes 5 to Add, and two invocations make 2 * 5 = 10.
    EXPECT_EQ(counter->total, 10);
    // Inspection turns a live reference back into data: a path beginning with the root's name,
    // plus the component type.
    EXPECT_EQ(InspectComponent(*probe)["onHit"][1],
              (Json{{"target", {{"ref", "Wired/Target"}, {"component", "Counter"}}}, {"method", "Add"}, {"arg", 5}}));

    Destroy(target);
    // Destruction takes effect as the frame runs, so the callbacks are tried only after it.
    engine.RunFrame();
    probe->onHit.Invoke();  // the target is gone: nothing is called
    // The reference turns false by itself once its object is gone; nobody resets the field.
    EXPECT_FALSE(probe->waypoints[0].target);
}

// The log gives the exact order: all the creates come before the first enable, so a component may
// look for its neighbours on creation whatever their order. "off" is created but not enabled, and
// the object "Asleep" logs nothing at all yet.
TEST_F(TemplateTest, AnInstanceCreatesEverythingBeforeEnablingAnything) {
    SceneObject* parent = engine.CreateObject("Parent");
    SceneObject* life = Templates::Load("templates/Life").Instantiate(parent);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(LifeLog(), (std::vector<std::string>{"root.create+buddy", "deep.create", "off.create",
                                                   "leaf.create+buddy", "nested.create+buddy", "root.enable",
                                                   "deep.enable", "leaf.enable", "nested.enable"}));
    EXPECT_EQ(life->parent(), parent);

    // Emptied so that the next list holds only what waking the object causes.
    LifeLog().clear();
    // A child that was inactive in the template gets its create call on first activation, directly
    // followed by enable.
    life->FindChild("Asleep")->SetActive(true);
    EXPECT_EQ(LifeLog(), (std::vector<std::string>{"asleep.create", "asleep.enable"}));
}

TEST_F(TemplateTest, InstantiateAtAWorldPose) {
    SceneObject* parent = engine.CreateObject("Parent");
    // The parent is moved so that world and local poses differ: a world x of 1 under a parent at
    // 10 needs a local x of -9.
    parent->transform().SetPosition({10, 0, 0});
    Quat yaw = Quat::Euler(0, 90, 0);
    SceneObject* unit = Templates::Load("templates/Unit").Instantiate(parent, {1, 2, 3}, yaw);
    ASSERT_NE(unit, nullptr);
    EXPECT_LT(Distance(unit->transform().position(), Vec3(1, 2, 3)), 1e-5f);
    // A yaw of 90 degrees turns forward onto the right axis. The tolerance absorbs rounding in the
    // rotation.
    EXPECT_LT(Distance(unit->transform().forward(), Vec3::Right()), 1e-5f);
    EXPECT_EQ(unit->parent(), parent);
}

TEST_F(TemplateTest, ResourcesAndTemplateFieldsLoadByPath) {
    TemplateHandle panel = Resources::Load("UI/Panel");
    ASSERT_TRUE(panel.IsValid());
    EXPECT_EQ(panel.path(), "resources/UI/Panel");
    // The two spellings, with and without the directory and the extension, lead to one path and so
    // to equal handles.
    EXPECT_EQ(panel, Templates::Load("resources/UI/Panel.json")) << "one compiled template per file";
    EXPECT_NE(panel.Instantiate()->Get<Counter>(), nullptr);

    SceneObject* level = Templates::Load("levels/level_01").Instantiate();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->FindChild("Ground")->layer(), 12);
    // The level instances Squad, which instances the unit, so a reference written in the innermost
    // template must survive two further levels of nesting.
    EXPECT_EQ(level->FindChild("Squad/Left/Body/Gun")->Get<Counter>()->peer.Get(),
              level->FindChild("Squad/Left/Body")->Get<Counter>());
}

TEST_F(TemplateTest, AnOverrideAddsChildrenUnderAnObjectInsideTheInstance) {
    LogCapture log;
    // Written after InitData, which works because the template is read when it is first asked for.
    // Overrides 0 and 2 both add to Body, 1 adds to the instance's root through an empty path, and
    // 3 names a path that doesn't exist.
    root.Write("templates/Belted.json", R"({"components": [{"type": "Mover", "target": {"ref": "Unit/Body/Belt"}}],
        "children": [{"template": "templates/Unit", "overrides": [
            {"path": "Body", "children": [{"name": "Belt", "components": [{"type": "Counter", "peer": {"ref": "Unit/Body/Gun"}}]}]},
            {"path": "", "children": [{"name": "Cape"}]},
            {"path": "Body", "children": [{"template": "templates/Unit", "name": "Buddy"}]},
            {"path": "Body/Nope", "children": [{"name": "Lost"}]}],
        "children": [{"name": "Flag"}]}]})");
    SceneObject* belted = Templates::Load("templates/Belted").Instantiate();
    ASSERT_NE(belted, nullptr);
    // One bad override costs one error and nothing else; the template loads and the other
    // overrides apply.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("/children/0/overrides/3/path: expected a path to an object of templates/Unit"),
              std::string::npos)
        << log.errors()[0];
    SceneObject* unit = At(belted, "Unit");
    SceneObject* body = At(unit, "Body");
    // The template's own children first, then the added ones in the order of the overrides.
    std::vector<std::string> bodyChildren, unitChildren;
    for (const auto& c : body->children()) bodyChildren.push_back(c->name());
    for (const auto& c : unit->children()) unitChildren.push_back(c->name());
    EXPECT_EQ(bodyChildren, (std::vector<std::string>{"Gun", "Belt", "Buddy"}));
    // Cape comes from an override and Flag from the instance's own "children" list, so overrides
    // are applied before that list.
    EXPECT_EQ(unitChildren, (std::vector<std::string>{"Body", "Cape", "Flag"}));
    // References reach the added objects and are written relative to the instancing root.
    EXPECT_EQ(belted->Get<Mover>()->target.Get(), At(body, "Belt"));
    // Belt's peer is written as "Unit/Body/Gun", starting from Belted's root and not from Body,
    // where the override puts Belt.
    EXPECT_EQ(At(body, "Belt")->Get<Counter>()->peer.Get(), At(body, "Gun")->Get<Counter>());
    EXPECT_EQ(At(body, "Buddy")->Get<Mover>()->target.Get(), At(body, "Buddy/Body/Gun"))
        << "an added instance keeps its own references";
}

TEST_F(TemplateTest, ATemplateThatCannotLoadIsReportedOnceAndInstancesNothing) {
    LogCapture log;
    TemplateHandle missing = Templates::Load("templates/Nope");
    EXPECT_FALSE(missing.IsValid());
    ASSERT_EQ(log.errors(),
              (std::vector<std::string>{"data/templates/Nope.json: expected an existing file, found none"}));
    // Emptied so that a repeated report from the second Load would show.
    log.Clear();
    EXPECT_FALSE(Templates::Load("templates/Nope").IsValid());
    EXPECT_TRUE(log.errors().empty()) << "reported once";

    // The handle is kept from the failed load; instancing it yields null, just as a
    // default-constructed handle does.
    EXPECT_EQ(missing.Instantiate(), nullptr);
    EXPECT_EQ(TemplateHandle().Instantiate(), nullptr);
    // Unlike the load error, this one isn't limited to once: one from the failed handle and one
    // from the empty handle.
    EXPECT_EQ(log.errors().size(), 2u) << "each refused instancing says so";
    EXPECT_TRUE(engine.activeScene().roots().empty());
}

}  // namespace
