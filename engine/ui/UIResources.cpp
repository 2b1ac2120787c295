/*
 * Keeps the UI's data root and font path in function-local statics and joins relative paths to
 * that root.
 */
#include "engine/ui/UIResources.h"

#include "engine/data/DataPaths.h"

namespace engine {
namespace {

std::string& Root() {
    static std::string root;
    return root;
}

std::string& FontOverride() {
    static std::string path;
    return path;
}

}  // namespace

const std::string& UIResources::dataRoot() { return Root(); }
void UIResources::SetDataRoot(std::string root) { Root() = std::move(root); }

std::string UIResources::Resolve(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    // An empty override means DataPaths::Root(), so setting "" undoes an earlier SetDataRoot.
    std::string out = Root().empty() ? DataPaths::Root().string() : Root();
    // Root "/data" and "a.svg" give "/data/a.svg"; a root already ending in a slash gets no second
    // one.
    if (!out.empty() && out.back() != '/') out += '/';
    out += path;
    return out;
}

const std::string& UIResources::fontPath() { return FontOverride(); }
void UIResources::SetFontPath(std::string path) { FontOverride() = std::move(path); }

}  // namespace engine
