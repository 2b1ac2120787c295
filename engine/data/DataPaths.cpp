/*
 * Turns data paths into files under one process-wide root and into the labels that error lines
 * print, with Normalize as the shared step that lets a JSON document be named with or without its
 * extension.
 */
#include "engine/data/DataPaths.h"

#include "engine/data/internal/DataState.h"

namespace engine {
namespace {
constexpr std::string_view kJsonExtension = ".json";
// Fixed label: error lines say data/ even when SetRoot has moved the real root elsewhere.
constexpr std::string_view kShownRoot = "data/";
constexpr const char* kDefaultRoot = "data";

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = kDefaultRoot;
    return root;
}
}  // namespace

const std::filesystem::path& DataPaths::Root() { return RootStorage(); }

void DataPaths::SetRoot(std::filesystem::path root) {
    RootStorage() = std::move(root);
    DataState::Reset();
}

std::string DataPaths::Normalize(std::string_view path) {
    while (path.starts_with("./")) path.remove_prefix(2);
    while (path.starts_with('/')) path.remove_prefix(1);
    if (path.ends_with(kJsonExtension)) path.remove_suffix(kJsonExtension.size());
    return std::string(path);
}

// Leading slashes go first because joining an absolute path with operator/ would discard the root.
std::filesystem::path DataPaths::Resolve(std::string_view dataPath) {
    while (dataPath.starts_with('/')) dataPath.remove_prefix(1);
    return Root() / std::filesystem::path(dataPath);
}

std::filesystem::path DataPaths::ResolveJson(std::string_view dataPath) {
    // The extension is appended to the string, so a dot in the name survives: "levels/v1.2" gives
    // "levels/v1.2.json".
    return Root() / std::filesystem::path(Normalize(dataPath) + std::string(kJsonExtension));
}

std::string DataPaths::DisplayJson(std::string_view dataPath) {
    return std::string(kShownRoot) + Normalize(dataPath) + std::string(kJsonExtension);
}

std::string DataPaths::Display(std::string_view dataPath) {
    while (dataPath.starts_with('/')) dataPath.remove_prefix(1);
    return std::string(kShownRoot) + std::string(dataPath);
}

bool DataPaths::JsonExists(std::string_view dataPath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ResolveJson(dataPath), ec);
}

}  // namespace engine
