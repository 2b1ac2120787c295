// The program's data directory: where the preference store and the event log live.
#pragma once

#include <filesystem>

namespace engine {

class DataDir {
public:
    // Overrides the location (the app passes --data-dir here); an empty path returns to the
    // default. Call it before the first use of anything kept there: Prefs reads the directory
    // when it loads.
    static void Set(std::filesystem::path dir);
    // The directory in use, created with its parents on the first call after Set. A directory
    // that cannot be created is reported once; the path is returned anyway, so the first write
    // into it reports its own error.
    static const std::filesystem::path& Path();
    // The location without an override: $XDG_DATA_HOME/kickback when that variable holds an
    // absolute path, else $HOME/.local/share/kickback (the home from the user database when HOME
    // is unset or empty).
    static std::filesystem::path Default();
};

}  // namespace engine
