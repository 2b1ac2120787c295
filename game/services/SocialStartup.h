// Social start-up: initialises the social SDK (a local stand-in that records its calls in the
// event log) at creation and reports each application activation to it: at start and on every
// return to the foreground.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class SocialStartup : public engine::Component {
public:
    static inline engine::Ref<SocialStartup> instance;

    void OnCreate() override;
    void OnPause(bool paused) override;

    static void RegisterType();

private:
    // Activation now when the SDK is initialised, else initialise it and activate when done.
    void InitializeOrActivate();
};
