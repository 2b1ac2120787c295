// The praise banners of the UI kit (great, fantastic, awesome, bravo, completed), one image
// each on its own banner object, inactive until shown; a shown banner's own timing hides it
// again. Its sentences are part of the kit's slot signatures, so the enumeration is declared
// with the class.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "game/ui_kit/GratificationResources.h"
#include "game/ui_kit/Gratifications.h"

namespace engine {
class ParticleSystem;
class UIImage;
}  // namespace engine

namespace KUI {

class GratificationsManger : public engine::Component {
public:
    static void RegisterType();

    enum class SENTENCE : int32_t { GOOD = 0, FANTASTIC = 1, AWESOME = 2, BRAVO = 3, COMPLETED = 4 };

    std::vector<GratificationResources> gratificationResources;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    const GratificationResources* gratificationsResourcesToUse = nullptr;
    engine::Ref<engine::UIImage> greatGO;
    engine::Ref<engine::UIImage> fantasticGO;
    engine::Ref<engine::UIImage> completedGO;
    engine::Ref<engine::UIImage> awesomeGO;
    engine::Ref<engine::UIImage> bravoGO;
    bool particlesON = false;
    std::vector<SENTENCE> gratificationSentences;
    int cicleCount = 0;
    float showSeconds = 1.2f;  // real seconds a shown banner stays up

    void SetSettings(Gratifications::COLOR_GRATIFICATIONS color, Gratifications::PARTICLES_GRATIFICATIONS particles);
    void Show(SENTENCE sentence);
    void ShowCicle();
    void ShowRandom();
    void ResetCicle();
    void PlayParticles();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideLater(engine::SceneObject* banner);
};

}  // namespace KUI

template <>
struct engine::EnumNames<KUI::GratificationsManger::SENTENCE> {
    using E = KUI::GratificationsManger::SENTENCE;
    static constexpr engine::EnumName<E> values[] = {{E::GOOD, "GOOD"},
                                                     {E::FANTASTIC, "FANTASTIC"},
                                                     {E::AWESOME, "AWESOME"},
                                                     {E::BRAVO, "BRAVO"},
                                                     {E::COMPLETED, "COMPLETED"}};
};
