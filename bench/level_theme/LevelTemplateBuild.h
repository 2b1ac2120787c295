// A level-sized template written to a scratch data root (materials, a platform template with
// shards and beams, a level of platform instances, grounds, walls, crates, plants and the
// background), for timing how long building it into ready objects takes.
#pragma once

#include <filesystem>

namespace level_theme_bench {

// Writes the data under root (created); returns the level's template path.
const char* WriteLevelData(const std::filesystem::path& root, const std::filesystem::path& projectJson);

}  // namespace level_theme_bench
