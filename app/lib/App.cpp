#include "app/lib/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/AppOptions.h"
#include "app/lib/BalanceReportRun.h"
#include "app/lib/BeamRebuilder.h"
#include "app/lib/ClipRecorder.h"
#include "app/lib/GameDataLocation.h"
#include "app/lib/SoundRender.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataStartup.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SdlRumble.h"
#include "engine/platform/Window.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/ConsentStore.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsLocal.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/UntilLevel.h"
#include "game/debug/DevelopmentBuild.h"
#include "game/core/save/SaveManager.h"
#include "game/ui_kit/KUILevelManager.h"

namespace kickback {
namespace {

constexpr const char* kDemoScene = "KUIDemo";

// Steady-clock ticks differ from run to run, so a game without --seed plays out differently each
// time.
uint64_t SeedFromClock() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }

// Asked before each frame, so --frames 0 ends the run without running one. When both limits are
// set, the first one met stops the run.
bool ReachedLimit(const AppOptions& o) {
    if (o.frames && int64_t(engine::Time::frameCount()) >= *o.frames) return true;
    // The small margin absorbs rounding: sixty steps of 1/60 can add up to a hair under 1.0, and
    // --seconds 1 would then run one frame too many.
    if (o.seconds && engine::Time::timeAsDouble() + 1e-9 >= *o.seconds) return true;
    // A headless autoplay without a frame or time limit stops after a long but finite game.
    bool unbounded = o.headless && o.autoplay && !o.frames && !o.seconds;
    if (unbounded && engine::Time::timeAsDouble() >= kAutoplayCapSeconds) return true;
    return false;
}

// Errors go to stderr, one per line and then their count, and the verdict on valid data goes to
// stdout, so a script can rely on either the status or the stream.
int CheckDataAndReport(const std::filesystem::path& root) {
    std::vector<engine::DataError> errors = engine::CheckData(root);
    for (const engine::DataError& err : errors) std::fprintf(stderr, "%s\n", err.ToString().c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "check-data: %zu error(s)\n", errors.size());
        return kExitDataError;
    }
    std::printf("check-data: %s is valid\n", root.string().c_str());
    return kExitOk;
}

// --scene names a scene of the build list; the message lists them all when it does not.
bool KnownScene(engine::Engine& e, const std::string& name, std::string& message) {
    const std::vector<std::string>& scenes = e.project().buildList;
    if (name.empty() || std::find(scenes.begin(), scenes.end(), name) != scenes.end()) return true;
    message = "kickback: --scene: no scene named '" + name + "'; the scenes are:";
    for (const std::string& scene : scenes) message += " " + scene;
    return false;
}

// The kit's showcase is a developer's tool: a release build does not start it.
bool SceneAllowed(const std::string& name, std::string& message) {
    if (name != kDemoScene || Korvel::IsDevelopmentBuild()) return true;
    message = "kickback: --scene " + name + " is a development tool; this release build does not have it";
    return false;
}

void LoadFirstScene(const AppOptions& o, engine::Engine& e) {
    if (e.project().buildList.empty()) return;
    if (o.scene.empty())
        e.LoadScene(0);
    else
        e.LoadScene(o.scene);
    e.ApplyPendingSceneLoad();
}

int RunHeadless(const AppOptions& o, engine::Engine& e) {
    e.SetClock(std::make_unique<engine::VirtualClock>(o.fps));
    // The same screen as a window of that size, so --script points land where they would there.
    engine::Input::SetScreenSize({float(o.width), float(o.height)});
    engine::AudioSystem::Init(/*headless=*/true);
    engine::UISystem::Get().SetDrawListWanted(false);  // nothing is drawn: no quads, no baked glyphs
    LoadFirstScene(o, e);
    while (!e.quitRequested() && !ReachedLimit(o)) e.RunFrame();
    return kExitOk;
}

// Haptics become controller rumble in a window; headless runs keep the facility that feels nothing.
void UseControllerRumble() {
    std::string error;
    std::unique_ptr<engine::SdlRumble> rumble = engine::SdlRumble::Open(error);
    // A failed open is a warning and not an end to the run: the null rumble is still handed to
    // HapticsLocal below.
    if (!rumble) engine::Log::Warning("haptics: " + error);
    engine::Haptics::Use(std::make_unique<engine::HapticsLocal>(std::move(rumble)));
}

int RunWindowed(const AppOptions& o, engine::Engine& e) {
    engine::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    window.fullscreen = o.fullscreen;
    engine::WindowOpenResult opened = engine::Window::Open(window);
    if (!opened.ok()) {
        std::fprintf(stderr, "kickback: %s\n", opened.message.c_str());
        return opened.status == engine::WindowOpenStatus::NoDisplay ? kExitNoDisplay : kExitWindowFailed;
    }
    engine::Engine::Get().System<engine::Renderer>().SetUIDrawList(&engine::UISystem::Get().drawList());
    engine::AudioSystem::Init(/*headless=*/false);
    UseControllerRumble();
    // What the frames share lives on the heap: in the browser this function's frame is gone
    // once the page has the loop (only the caller's frame is kept).
    struct Loop {
        std::unique_ptr<ClipRecorder> recorder;
        int status = kExitOk;
        bool finished = false;  // the screenshot or the clip was taken: the run is over
    };
    auto loop = std::make_shared<Loop>();
    if (!o.recordClip.empty())
        loop->recorder = std::make_unique<ClipRecorder>(ClipOptions{o.recordClip, o.clipFrom, o.clipSeconds});
    // A screenshot or a clip is a reproducible picture: the virtual clock, like headless runs.
    if (o.screenshot.empty() && !loop->recorder)
        e.SetClock(std::make_unique<engine::RealClock>());
    else
        e.SetClock(std::make_unique<engine::VirtualClock>(o.fps));
    LoadFirstScene(o, e);
    engine::FrameLoop::Run([&o, &e, loop] {
        if (e.quitRequested() || ReachedLimit(o)) return false;
        e.RunFrame();
        if (!o.screenshot.empty() && int64_t(engine::Time::frameCount()) >= o.atFrame) {
            loop->status = engine::Screenshot::Save(o.screenshot) ? kExitOk : kExitDataError;
            loop->finished = true;
        } else if (loop->recorder && loop->recorder->AfterFrame()) {
            loop->status = loop->recorder->Write() ? kExitOk : kExitDataError;
            loop->finished = true;
        }
        return !loop->finished;
    });
    if (loop->recorder && !loop->finished) {
        std::fprintf(stderr, "kickback: --record-clip: the run ended before the clip was long enough\n");
        return kExitDataError;
    }
    return loop->status;
}

}  // namespace

int RunApp(int argc, char** argv) {
    AppOptions options;
    std::string message;
    switch (ParseCommandLine(argc, argv, options, message)) {
        case ParseResult::Help:
            std::printf("%s\n", message.c_str());
            return kExitOk;
        case ParseResult::UsageError:
            std::fprintf(stderr, "%s\n", message.c_str());
            return kExitUsage;
        case ParseResult::Run:
            break;
    }
    if (engine::Log::Level lowest; engine::Log::ParseLevel(options.logLevel, lowest)) engine::Log::SetLowestLevel(lowest);
    // Before the preference store is opened: the report's tries keep saves of their own.
    if (!options.balanceReport.empty()) return BalanceReportRun::Run(options);
    engine::Random::Seed(options.seed ? *options.seed : SeedFromClock());
    if (engine::AdsFill fill; engine::AdsMediation::ParseFill(options.adsFill, fill)) engine::AdsMediation::SetFill(fill);

    if (!options.dataDir.empty()) engine::DataDir::Set(options.dataDir);
    engine::ConsentStore::SetPossiblyInEEA(options.possiblyInEEA);
    engine::Prefs::Load();  // reports an unreadable store at start-up, not at first use

    engine::Engine e;
    engine::RegisterEngineDataTypes();
    RegisterGameTypes();
    std::filesystem::path dataRoot = options.dataRoot.empty() ? GameDataLocation::Find() : std::filesystem::path(options.dataRoot);
    if (dataRoot.empty()) {
        std::string looked;
        for (const auto& dir : GameDataLocation::Candidates()) looked += (looked.empty() ? "" : ", ") + dir.string();
        std::fprintf(stderr, "kickback: the game's data is not next to the program (looked in %s); name it with --data DIR\n",
                     looked.c_str());
        return kExitDataError;
    }
    if (options.checkData) return CheckDataAndReport(dataRoot);
    if (!options.renderSound.empty()) return RunSoundRender(options.renderSound, dataRoot / "sounds", options.wavDir);
    std::vector<engine::DataError> dataErrors;
    if (!engine::InitData(dataRoot, &dataErrors)) {
        // InitData has logged each error line already.
        return kExitDataError;
    }
    if (!options.rebuildBeams.empty()) return RunBeamRebuild(options.rebuildBeams);
    if (std::string unknown; !KnownScene(e, options.scene, unknown) || !SceneAllowed(options.scene, unknown)) {
        std::fprintf(stderr, "%s\n", unknown.c_str());
        return kExitUsage;
    }
    if (!options.script.empty()) {
        auto script = std::make_unique<engine::ScriptedInput>();
        std::vector<std::string> errors;
        if (!script->LoadFile(options.script, errors)) {
            for (const auto& err : errors) engine::Log::Error(err);
            return kExitDataError;
        }
        e.System<engine::InputSystem>().AddSource(std::move(script));
    }
    engine::Analytics::SetEndpointOverride(options.analyticsEndpoint);
    if (options.autoplay) e.System<engine::InputSystem>().AddSource(std::make_unique<AutoplayBot>());
    if (options.level) {
        SaveManager::StartAtLevel(*options.level);
        // The level label keeps its own count; a run started at a level shows that level's number.
        engine::Prefs::SetInt(KUI::KUILevelManager::kLevelKey, *options.level + 1);
    }
    std::unique_ptr<UntilLevel> untilLevel;
    if (options.untilLevel) untilLevel = std::make_unique<UntilLevel>(*options.untilLevel);
    int status = options.headless ? RunHeadless(options, e) : RunWindowed(options, e);
    if (status == kExitOk && untilLevel && !untilLevel->reached() && !e.quitRequested()) {
        std::fprintf(stderr, "kickback: the run ended before level %d started\n", *options.untilLevel);
        status = kExitLevelNotReached;
    }
    engine::Analytics::Shutdown();
    engine::AudioSystem::Shutdown();
    engine::Haptics::Use(nullptr);  // closes the controller before SDL goes
    return status;
}

}  // namespace kickback
