// data/project.json -> ProjectSettings:
//     {"tags": ["Untagged", "Player", ...],
//      "layers": {"0": "Default", "8": "Player", ...},            (index -> name; others unnamed)
//      "collisions": {"onlyWith": {"Shell": ["Platform", "Ground"]},  (collides with these only)
//                     "ignore": [["Player", "PlayerProjectile"], ...]},  (pairs that never collide)
//      "buildList": ["Loader", "Game"]}
// Every layer pair collides unless the file says otherwise; "onlyWith" is applied before
// "ignore". The tag "Untagged" is always present.
#pragma once

#include "engine/scene/ProjectSettings.h"

namespace engine {

// Reads project.json of the data root into out: the engine's settings (Engine::project(), the
// one copy, which templates also resolve layer and tag names against) or a scratch copy. False,
// with errors reported, when the file is missing or bad; out then holds what could be read
// over the defaults.
bool LoadProjectSettings(ProjectSettings& out);

}  // namespace engine
