// Where data lives. A data path names a file under the data root without the root itself:
// "templates/Enemy" (templates, assets and scenes drop their ".json"), "sprites/ui/button.svg".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataPaths {
public:
    // Default: data/ of the working directory; the program sets the one it was given or found.
    static const std::filesystem::path& Root();
    // Start-up (--data) and tests only: forgets every loaded asset, template and resource,
    // and the loaded project settings, since they belong to the old root.
    static void SetRoot(std::filesystem::path root);

    // "templates/Enemy.json", "/templates/Enemy", "./templates/Enemy" -> "templates/Enemy".
    static std::string Normalize(std::string_view dataPath);
    // The file of a data path, as given (for files that carry their extension).
    static std::filesystem::path Resolve(std::string_view dataPath);
    // The file of a JSON document: Normalize(dataPath) + ".json".
    static std::filesystem::path ResolveJson(std::string_view dataPath);
    // How error lines name a JSON document: "data/templates/Enemy.json".
    static std::string DisplayJson(std::string_view dataPath);
    // How error lines name any file: "data/sprites/ui/button.svg".
    static std::string Display(std::string_view dataPath);
    static bool JsonExists(std::string_view dataPath);
};

}  // namespace engine
