// A scene named in data; converts to its name.
#pragma once

#include <string>

namespace Korvel::LevelManagement {

struct SceneField {
    std::string sceneAsset;  // the scene file, for tools only
    std::string sceneName;

    const std::string& SceneName() const { return sceneName; }
    operator const std::string&() const { return sceneName; }

    static void RegisterType();
};

}  // namespace Korvel::LevelManagement
