/*
 * Sets up one headless run of the game and drives it frame by frame. The constructor clears the
 * process-wide state an earlier run may have left, registers the data types and only then loads
 * the data. Pointer calls just queue events, so a test must run frames before they show any
 * effect. The destructor ends the engine and points the data root back at the source tree for the
 * next test.
 */
#include "tests/support/GameFixture.h"

#include <fstream>
#include <sstream>

#include "engine/EngineTypes.h"
#include "engine/data/DataPaths.h"
#include "engine/data/DataStartup.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/services/ConsentStore.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace kbtest {

void RegisterDataTypes() {
    engine::RegisterEngineDataTypes();
    RegisterGameTypes();
}

HeadlessGame::HeadlessGame(const std::filesystem::path& dataRoot) {
    engine::Prefs::ResetForTests(prefsDir_.path());
    engine::Input::Reset();
    // Class-wide state of the game that outlives one run.
    KUI::KUITemplateManager::UIdisable = false;
    Korvel::VideoTutorial::VideoTutorialManager::isActive = false;
    engine_->SetClock(std::make_unique<engine::VirtualClock>(60.0));
    engine::ConsentStore::SetPossiblyInEEA(true);
    RegisterDataTypes();
    engine_->System<engine::InputSystem>();
    engine::InitData(dataRoot);
}

std::vector<std::string> HeadlessGame::dataErrors() const {
    std::vector<std::string> out;
    for (const auto& e : dataErrors_.errors()) out.push_back(e.ToString());
    return out;
}

HeadlessGame::~HeadlessGame() {
    // Members are destroyed only after this body, so without the explicit reset the engine would
    // still be alive when the root changes.
    engine_.reset();
    engine::DataPaths::SetRoot(KB_SOURCE_DATA_DIR);
}

bool HeadlessGame::LoadScene(std::string_view name) {
    if (!engine_->LoadScene(name)) return false;
    // Applied at once instead of at a frame's end, so the name check below sees the new scene.
    engine_->ApplyPendingSceneLoad();
    return engine_->activeScene().name() == name;
}

void HeadlessGame::Frames(int count) { engine_->RunFrames(count); }

void HeadlessGame::Seconds(float seconds) {
    // The microsecond of slack keeps rounding from adding a frame: with frames of 1/60 s, 0.5 s
    // ends after 30, not 31.
    double until = engine::Time::timeAsDouble() + seconds - 1e-6;
    // Counted from the call, not from the moment the game clock stops.
    double realUntil = engine::Time::unscaledTimeAsDouble() + seconds - 1e-6;
    auto standsStill = [] { return engine::Time::gameClockHeld() || engine::Time::timeScale() <= 0; };
    do engine_->RunFrame();
    while (engine::Time::timeAsDouble() < until && !(standsStill() && engine::Time::unscaledTimeAsDouble() >= realUntil));
}

namespace {
void QueuePointer(engine::InputEvent::Type type, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    engine::Input::Queue(e);
}
}  // namespace

void HeadlessGame::Press(engine::Vec2 at) { QueuePointer(engine::InputEvent::Type::PointerDown, at); }
void HeadlessGame::Drag(engine::Vec2 to) { QueuePointer(engine::InputEvent::Type::PointerMove, to); }
void HeadlessGame::Release(engine::Vec2 at) { QueuePointer(engine::InputEvent::Type::PointerUp, at); }

void HeadlessGame::Tap(engine::Vec2 at) {
    Press(at);
    // A frame between the two events lets the press be handled before the release arrives.
    engine_->RunFrame();
    Release(at);
    engine_->RunFrame();
}

engine::SceneObject* HeadlessGame::Find(std::string_view name) const { return engine::FindObject(name); }

std::string HeadlessGame::PrefsFileText() const {
    std::ifstream in(prefsDir_.path() / engine::Prefs::kFileName, std::ios::binary);
    if (!in) return "";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace kbtest
