// Where the screen UI finds its files: the data root that sprite paths are relative to, and
// the font file. The root is the data layer's (DataPaths::Root) unless a test sets another.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class UIResources {
public:
    // Folder that relative sprite paths ("sprites/ui/button.svg") are read from instead of the
    // data layer's root; "" (the default): that root.
    static const std::string& dataRoot();
    static void SetDataRoot(std::string root);
    // An absolute path stays as it is; a relative one is joined to the data root.
    static std::string Resolve(std::string_view path);

    // Font file used by Text when no font is given. Empty (the default): DejaVu Sans, looked
    // up in the usual system folder, then through fc-match.
    static const std::string& fontPath();
    static void SetFontPath(std::string path);
};

}  // namespace engine
