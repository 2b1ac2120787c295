/*
 * Initialises the social SDK once and records an activation at creation and on each return to the
 * foreground. The initialised flag is static in SocialSdk, so it outlasts any single component.
 */
#include "game/services/SocialStartup.h"

#include "engine/data/Reflect.h"
#include "engine/services/EventLog.h"
#include "game/services/PersistentInstance.h"

namespace {

// The stand-in social SDK: initialised once per program run, as the real one is.
class SocialSdk {
public:
    static bool IsInitialized() { return initialized_; }
    static void Init(const std::function<void()>& onInitialized) {
        engine::EventLog::Append("social.initialize");
        // Set before the callback runs, so code called from it already finds the SDK initialised.
        initialized_ = true;
        if (onInitialized) onInitialized();
    }
    static void ActivateApp() { engine::EventLog::Append("social.activate"); }

private:
    static inline bool initialized_ = false;
};

}  // namespace

void SocialStartup::RegisterType() { engine::Reflect<SocialStartup>("SocialStartup"); }

void SocialStartup::OnCreate() {
    // A duplicate stops here and adds no activation of its own.
    if (Korvel::ClaimPersistentInstance(instance, *this)) InitializeOrActivate();
}

void SocialStartup::OnPause(bool paused) {
    if (!paused) InitializeOrActivate();
}

void SocialStartup::InitializeOrActivate() {
    // The first call records social.initialize and then social.activate; later calls record
    // social.activate alone.
    if (SocialSdk::IsInitialized())
        SocialSdk::ActivateApp();
    else
        SocialSdk::Init([] { SocialSdk::ActivateApp(); });
}
