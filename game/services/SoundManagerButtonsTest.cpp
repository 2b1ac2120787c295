/*
 * Each handler asks the SoundManager singleton to play one named sound with no variant chosen, and
 * the registration exposes the handlers by name so that data can refer to them.
 */
#include "game/services/SoundManagerButtonsTest.h"

#include "engine/data/Reflect.h"
#include "game/services/SoundManager.h"

namespace Korvel::Audio {
namespace {

constexpr int kNoVariants = -1;

}  // namespace

void SoundManagerButtonsTest::Sound1Button() { SoundManager::Instance()->PlaySound("click", kNoVariants); }

void SoundManagerButtonsTest::Sound2Button() { SoundManager::Instance()->PlaySound("gratification", kNoVariants); }

void SoundManagerButtonsTest::Sound3Button() { SoundManager::Instance()->PlaySound("success", kNoVariants); }

// The strings are the names seen by reflection, so they must stay in step with any data that
// refers to them.
void SoundManagerButtonsTest::RegisterType() {
    engine::Reflect<SoundManagerButtonsTest>("SoundManagerButtonsTest")
        .Method("Sound1Button", &SoundManagerButtonsTest::Sound1Button)
        .Method("Sound2Button", &SoundManagerButtonsTest::Sound2Button)
        .Method("Sound3Button", &SoundManagerButtonsTest::Sound3Button);
}

}  // namespace Korvel::Audio
