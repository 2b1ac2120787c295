// Shared variables and signals, the single-asset base, lifecycle callbacks and the tuning
// asset's defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"
#include "engine/data/Templates.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/Settings.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SignalListeners.h"
#include "tests/support/GameFixture.h"

namespace {

using kbtest::HeadlessGame;
using kbtest::ScratchDir;
using Korvel::LevelManagement::LevelLoadManager;

// A wiring target for data-made calls.
struct WiringProbe : engine::Component {
    // Holds one entry per call, in call order. The tests compare the whole list, so a missing,
    // extra or reordered call fails.
    std::vector<std::string> heard;
    void Note(std::string what) { heard.push_back(std::move(what)); }
    // Writes the flag as text so that bool and string calls land in the same list and their order
    // can be compared.
    void Flag(bool on) { heard.push_back(on ? "true" : "false"); }
    void Ping() { heard.push_back("ping"); }
};

void RegisterProbe() {
    // The templates below name this type and its methods as strings, so both data-wired tests call
    // this before they load a template. Ping is left out because it is reached by member pointer
    // from C++ and not by name.
    engine::Reflect<WiringProbe>("WiringProbe").Method("Note", &WiringProbe::Note).Method("Flag", &WiringProbe::Flag);
}

const char* kProject = R"({"tags": ["Untagged", "Enemy"], "layers": {"0": "Default"}, "buildList": ["Main"]})";

// The lookup goes through the base type LevelLoadManager while the files hold two different
// derived types, so the result shows that any derived asset counts.
TEST(SingletonAssetTest, GivesTheFirstLoadedAssetAndNothingWhenNoneOrAfterTheDataChanged) {
    ScratchDir data;
    data.Write("project.json", kProject);
    // The file in b is written before the one in a, with a different index. An answer of 2 would
    // mean that write order decided, and 1 means that path order did.
    data.Write("assets/b/Loader.json", R"({"type": "TemplateLevelManager", "currLevelIndex": 2})");
    data.Write("assets/a/Loader.json", R"({"type": "SceneLevelManager", "currLevelIndex": 1})");
    {
        // The inner scope ends this game before the next one starts on the same directory.
        HeadlessGame game(data.path());
        EXPECT_EQ(LevelLoadManager::Instance(), nullptr) << "nothing is loaded until something asks for it";
        engine::AssetDatabase::LoadAll("assets");
        ASSERT_NE(LevelLoadManager::Instance(), nullptr);
        EXPECT_EQ(LevelLoadManager::Instance()->currLevelIndex, 1) << "the first in path order, of any derived type";
    }
    // Both files are still on disk, but LoadAll is not called again. An asset found here could
    // therefore only be a leftover of the first game.
    HeadlessGame fresh(data.path());
    EXPECT_EQ(LevelLoadManager::Instance(), nullptr) << "an asset of the previous data root is gone, not dangling";
}

TEST(SignalsTest, ListenersRunInRegistrationOrderAndDestroyedOnesAreSkipped) {
    HeadlessGame game;
    GameSignal signal;
    std::vector<std::string> heard;
    auto* probe = engine::CreateObject("Holder")->AddComponent<WiringProbe>();
    signal.Register([&] { heard.push_back("first"); });
    // Registered with its component, unlike the lambdas, so the signal can tell when the listener
    // has been destroyed.
    signal.Register(probe, &WiringProbe::Ping);
    // The token is kept because Unregister needs it later; the other two listeners are never
    // unregistered by hand.
    engine::SlotToken third = signal.Register([&] { heard.push_back("third"); });
    signal.Raise();
    // Ping writes to the probe's own list, so this line checks the order of the two lambdas and
    // the next one only that the probe was called once.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"ping"}));

    // The frame that follows puts the destruction behind us before the next raise. The probe
    // pointer must not be read from here on.
    engine::Destroy(probe->sceneObject());
    game.Frames(1);
    signal.Unregister(third);
    heard.clear();
    signal.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "the destroyed listener is skipped, the removed one gone";
}

TEST(SignalsTest, ValueSignalsAndSharedValuesHandTheirValueToEveryListener) {
    IntSignal ints;
    std::vector<int> got;
    ints.Register([&](int v) { got.push_back(v); });
    // Multiplying by ten tells the listeners apart: raising 3 gives 3 from the first and 30 from
    // this one, in that order.
    ints.Register([&](int v) { got.push_back(v * 10); });
    ints.Raise(3);
    EXPECT_EQ(got, (std::vector<int>{3, 30}));

    SharedInt shared;
    std::vector<int> seen;
    engine::SlotToken token = shared.Register([&](int v) { seen.push_back(v); });
    shared.SetValue(5);
    shared.SetValue(5);
    EXPECT_EQ(shared.Value(), 5);
    EXPECT_EQ(seen, (std::vector<int>{5, 5})) << "every write notifies, changed or not";
    shared.Unregister(token);
    shared.SetValue(6);
    EXPECT_EQ(seen.size(), 2u);

    SharedStringList list;
    // The list starts empty, so writing index 2 fills indexes 0 and 1 with empty strings and
    // leaves three entries.
    list.Set(2, "coins");
    EXPECT_EQ(list.Value, (std::vector<std::string>{"", "", "coins"})) << "writing past the end grows the list";
    // Reading past the end gives an empty string instead of failing.
    EXPECT_EQ(list.Get(7), "");
}

TEST(SignalsTest, ListenerComponentsWiredInDataPassTheRaisedValueToMethodsOfItsKind) {
    ScratchDir data;
    data.Write("project.json", kProject);
    data.Write("assets/Offer.json", R"({"type": "BoolSignal"})");
    // Flag is wired with the constant true and the test raises false, so the log shows which of
    // the two values reached the method.
    data.Write("templates/Wiring.json", R"({
        "components": [{"type": "BoolSignalListener", "signal": {"asset": "assets/Offer"}, "response": [
            {"target": {"ref": "Probe", "component": "WiringProbe"}, "method": "Flag", "arg": true},
            {"target": {"ref": "Probe", "component": "WiringProbe"}, "method": "Note", "arg": "then"}]}],
        "children": [{"name": "Probe", "components": [{"type": "WiringProbe"}]}]})");
    HeadlessGame game(data.path());
    RegisterProbe();
    engine::SceneObject* wiring = engine::Templates::Load("templates/Wiring").Instantiate();
    ASSERT_NE(wiring, nullptr);
    auto* offer = engine::AssetDatabase::Load<BoolSignal>("assets/Offer");
    ASSERT_NE(offer, nullptr);
    offer->Raise(false);
    auto* probe = wiring->FindChild("Probe")->Get<WiringProbe>();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"false", "then"}))
        << "the bool method gets the raised value, not its constant; the other keeps its constant";

    // The listener sits on the root, so switching the root off disables it. Had it still heard the
    // signal, its two calls would bring the count to 4.
    wiring->SetActive(false);
    offer->Raise(true);
    EXPECT_EQ(probe->heard.size(), 2u) << "a disabled listener does not hear";
    EXPECT_TRUE(game.dataErrors().empty()) << game.dataErrors().front();
}

TEST(LifecycleCallbacksTest, EachMomentCallsItsWiredCallback) {
    ScratchDir data;
    data.Write("project.json", kProject);
    // Builds the JSON for a callback with a single call: Note on the probe, with the name of the
    // moment as its argument.
    auto call = [](const char* what) {
        return std::string(R"([{"target": {"ref": "Probe", "component": "WiringProbe"}, "method": "Note", "arg": ")") +
               what + "\"}]";
    };
    // The probe is a sibling of the watched object, not a part of it, so its log can still be read
    // once Watched is destroyed.
    data.Write("templates/Life.json",
               std::string(R"({"children": [{"name": "Probe", "components": [{"type": "WiringProbe"}]},
        {"name": "Watched", "components": [{"type": "LifecycleCallbacks", "OnAwakeCallback": )") +
                   call("awake") + ", \"OnEnableCallback\": " + call("enable") +
                   ", \"OnStartCallback\": " + call("start") + ", \"OnDisableCallback\": " + call("disable") +
                   ", \"OnDestroyCallback\": " + call("destroy") + "}]}]}");
    HeadlessGame game(data.path());
    RegisterProbe();
    engine::SceneObject* life = engine::Templates::Load("templates/Life").Instantiate();
    // The message is evaluated only on failure, and the error list may be empty even then, so
    // front() is guarded.
    ASSERT_NE(life, nullptr) << (game.dataErrors().empty() ? "" : game.dataErrors().front());
    auto* probe = life->FindChild("Probe")->Get<WiringProbe>();
    // The start callback is expected before the first disable, so a frame has to pass before the
    // object is switched off.
    game.Frames(1);
    engine::SceneObject* watched = life->FindChild("Watched");
    watched->SetActive(false);
    watched->SetActive(true);
    // Destroying an object that is still active gives disable and then destroy. Switching it off
    // and on before that adds disable and enable, but no second awake or start.
    engine::Destroy(watched);
    game.Frames(1);
    EXPECT_EQ(probe->heard,
              (std::vector<std::string>{"awake", "enable", "start", "disable", "enable", "disable", "destroy"}));
}

// The reward tables and the tuned feel and pay are content: the shipped asset sets them, the
// rest of it holds the defaults of a new asset.
TEST(SettingsTest, TheGamesTuningAssetHoldsTheDefaultsOfANewAssetBesidesItsTunedFields) {
    HeadlessGame game;
    auto* stored = engine::AssetDatabase::Load<Settings>("assets/tuning/Settings");
    ASSERT_NE(stored, nullptr);
    // A default-constructed Settings stands for a new asset.
    Settings fresh;
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find<Settings>();
    ASSERT_NE(type, nullptr);
    // The comparison below sees only registered fields. This count has to change whenever a field
    // is registered or removed.
    EXPECT_EQ(type->fields().size(), 36u) << "every field of the tuning table is registered";
    engine::Json shipped = type->ReadFields(stored);
    EXPECT_FALSE(stored->SmallRewards.empty());
    EXPECT_FALSE(stored->LargeRewards.empty());
    shipped.erase("SmallRewards");
    shipped.erase("LargeRewards");
    engine::Json defaults = type->ReadFields(&fresh);
    defaults.erase("SmallRewards");
    defaults.erase("LargeRewards");
    // A tuned field must differ from its default and is then dropped from both sides, so the final
    // comparison covers the rest. Tuning another field in the asset fails that comparison until
    // its name is added here, and setting one of these back to its default fails the check inside
    // the loop.
    for (const char* tuned : {"SlowMotionDuration", "PlayerPostMortemSlowMotionDuration",
                              "MaxCameraDistanceFromPlayer", "SlowMotionJumpDuration", "CoinsRewardPerMatch"}) {
        EXPECT_NE(shipped[tuned], defaults[tuned]) << tuned << " is tuned in the shipped asset";
        shipped.erase(tuned);
        defaults.erase(tuned);
    }
    EXPECT_EQ(shipped, defaults);
    EXPECT_EQ(int(fresh.recoilMode), 2);
    EXPECT_EQ(int(fresh.recoilModeChallenge), 1);
}

}  // namespace
