#include "game/services/SoundManager.h"

#include "game/core/NotBuiltYet.h"

namespace Korvel::Audio {

void SoundManager::PlaySound(std::string_view, int) { NotBuiltYet("SoundManager.PlaySound"); }

}  // namespace Korvel::Audio
