// Three buttons that play the UI sounds, for trying them out on a demo screen.
#pragma once

#include "engine/scene/Component.h"

namespace Korvel::Audio {

class SoundManagerButtonsTest : public engine::Component {
public:
    static void RegisterType();

    void Sound1Button();  // "click"
    void Sound2Button();  // "gratification"
    void Sound3Button();  // "success"
};

}  // namespace Korvel::Audio
