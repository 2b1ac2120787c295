#pragma once

namespace engine {
// Makes audio sources and clips known to data ({"clip": "gun1"}) and checks data/sounds/.
void RegisterAudioTypes();
}  // namespace engine
