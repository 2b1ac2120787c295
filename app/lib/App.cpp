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
#include "app/lib/GameDataLocation.h"
#include "app/lib/SoundRender.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataStartup.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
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

namespace kickback {
namespace {

uint64_t SeedFromClock() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }

bool ReachedLimit(const AppOptions& o) {
    if (o.frames && int64_t(engine::Time::frameCount()) >= *o.frames) return true;
    if (o.seconds && engine::Time::timeAsDouble() + 1e-9 >= *o.seconds) return true;
    // A headless autoplay without a frame or time limit stops after a long but finite game.
    bool unbounded = o.headless && o.autoplay && !o.frames && !o.seconds;
    if (unbounded && engine::Time::timeAsDouble() >= kAutoplayCapSeconds) return true;
    return false;
}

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
    engine::AudioSystem::Init(/*headless=*/true);
    LoadFirstScene(o, e);
    while (!e.quitRequested() && !ReachedLimit(o)) e.RunFrame();
    return kExitOk;
}

// Haptics become controller rumble in a window; headless runs keep the facility that feels nothing.
void UseControllerRumble() {
    std::string error;
    std::unique_ptr<engine::SdlRumble> rumble = engine::SdlRumble::Open(error);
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
        return kExitNoDisplay;
    }
    engine::Engine::Get().System<engine::Renderer>().SetUIDrawList(&engine::UISystem::Get().drawList());
    engine::AudioSystem::Init(/*headless=*/false);
    UseControllerRumble();
    // A screenshot run is a reproducible picture: the virtual clock, like headless runs.
    if (o.screenshot.empty())
        e.SetClock(std::make_unique<engine::RealClock>());
    else
        e.SetClock(std::make_unique<engine::VirtualClock>(o.fps));
    LoadFirstScene(o, e);
    while (!e.quitRequested() && !ReachedLimit(o)) {
        e.RunFrame();
        if (!o.screenshot.empty() && int64_t(engine::Time::frameCount()) >= o.atFrame)
            return engine::Screenshot::Save(o.screenshot) ? kExitOk : kExitDataError;
    }
    return kExitOk;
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
    if (std::string unknown; !KnownScene(e, options.scene, unknown)) {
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
