#pragma once

namespace engine {
// Makes video players and clips known to data ({"clip": "tap_to_shoot"}) and checks data/videos/.
void RegisterVideoTypes();
}  // namespace engine
