#pragma once

namespace engine {
// Makes the animator and its controllers known to data ({"controller": "animations/Enemy"}).
void RegisterAnimationTypes();
}  // namespace engine
