#include "game/services/SoundManager.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

namespace Korvel::Audio {

void SoundManager::PlaySound(std::string_view, int) { NotBuiltYet("SoundManager.PlaySound"); }

void SoundManager::RegisterType() { engine::Reflect<SoundManager>("SoundManager"); }

}  // namespace Korvel::Audio
