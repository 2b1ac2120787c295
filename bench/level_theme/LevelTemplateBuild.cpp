/*
 * Builds JSON documents in memory and writes them below a data root, so that the level can be
 * loaded through the data layer like any other template. WriteLevelData copies the project file,
 * writes the three materials and then the two templates. The level template names the platform
 * template by path, and the renderers name the materials by path, so the strings in the builders
 * have to agree with the file names written at the end. Pair, Single and PlatformTemplate return
 * values and touch no files; Write is the one place where the JSON goes to disk.
 */
#include "LevelTemplateBuild.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace level_theme_bench {

namespace {

using Json = nlohmann::json;

// These counts are repeated in LevelThemeBench.cpp for the level built in code. The two timings
// compare levels of the same make-up only while both lists agree.
constexpr int kPlatforms = 40, kShards = 8, kBeams = 6, kWalls = 12, kCrates = 16, kPlants = 12, kGrounds = 2;

// An ofstream does not create missing folders, so the parent is made first. The stream is a
// temporary that closes at the end of its statement, which leaves the file complete when Write
// returns.
void Write(const std::filesystem::path& file, const Json& j) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
}

// The json library turns a braced list into an object when each element is a pair starting with a
// string, and into an array otherwise. An extra or missing brace level therefore changes the shape
// of the document without a compile error.
Json Renderer(const char* material, const char* mesh = "primitives/Box") {
    return {{"type", "MeshRenderer"}, {"mesh", {{"mesh", mesh}}}, {"material", {{"material", material}}}};
}
Json Themeable(const char* kind) { return {{"type", "Themeable"}, {"themeableType", kind}}; }
// The component key is left out, not written as null, when a reference is to an object, as for
// FullPlatform, and not to a component on it.
Json Ref(const std::string& path, const char* component = nullptr) {
    Json r = {{"ref", path}};
    if (component) r["component"] = component;
    return r;
}

Json PlatformTemplate() {
    Json shards = Json::array();
    // Centres run from -1.75 for i = 0 to 1.75 for i = 7. Eight shards scaled to 0.5 cover the
    // same width of 4 as the Full object they stand in for.
    for (int i = 0; i < kShards; ++i)
        shards.push_back(
            {{"name", "Shard" + std::to_string(i)},
             {"transform", {{"position", {-1.75 + 0.5 * i, 0, 0}}, {"scale", {0.5, 0.5, 1}}}},
             {"components",
              {{{"type", "RigidBody"}, {"mass", 0.2}}, {{"type", "BoxCollider"}}, Renderer("materials/bench/Stone")}}});
    Json beams = Json::array();
    // A spacing of 2 matches the y scale of 2, so the beams form one column without gaps. They can
    // share a name because no reference goes to a single beam.
    for (int i = 0; i < kBeams; ++i)
        beams.push_back({{"name", "Beam"},
                         {"transform", {{"position", {0, -2.0 * i, 0}}, {"scale", {0.3, 2, 0.3}}}},
                         {"components", {Renderer("materials/bench/Stone")}}});
    return {{"name", "Platform"},
            {"layer", "Platform"},
            {"components",
             {Themeable("Platform"),
              {{"type", "PlatformBehaviour"},
               {"BeamsContainer", Ref("Beams")},
               {"Stand", Ref("Stand")},
               {"FullPlatform", Ref("Full")},
               {"BrokenPlatform", Ref("Broken")},
               {"PlatformShards", Ref("Shards")},
               {"Colliders", Ref("Colliders")}}}},
            {"children",
             {{{"name", "Full"},
               {"transform", {{"scale", {4, 0.5, 2}}}},
               {"components", {Renderer("materials/bench/Stone")}}},
              {{"name", "Broken"},
               {"active", false},
               {"transform", {{"scale", {4, 0.5, 2}}}},
               {"components", {Renderer("materials/bench/Stone")}}},
              {{"name", "Shards"}, {"active", false}, {"children", shards}},
              {{"name", "Colliders"},
               {"children",
                {{{"name", "Solid"},
                  {"components",
                   {{{"type", "BoxCollider"}, {"size", {4, 0.5, 2}}},
                    {{"type", "PlatformColliderBehaviour"}, {"Platform", Ref("", "PlatformBehaviour")}}}}}}}},
              {{"name", "Beams"}, {"transform", {{"position", {0, -1, 0}}}}, {"children", beams}},
              {{"name", "Stand"},
               {"transform", {{"position", {0, -12, 0}}}},
               {"components", {Renderer("materials/bench/Stone")}}}}}};
}

// Both references are paths that begin with the object's own name, so name has to be unique among
// the level's children. For "Crate3" they read "Crate3/A" and "Crate3/B".
Json Pair(const char* name, const char* behaviour, const char* first, const char* second, const char* kind, double x) {
    return {{"name", name},
            {"transform", {{"position", {x, 0.5, 0}}}},
            {"components",
             {Themeable(kind),
              {{"type", behaviour},
               {first, Ref(std::string(name) + "/A", "MeshRenderer")},
               {second, Ref(std::string(name) + "/B", "MeshRenderer")}},
              {{"type", "BoxCollider"}}}},
            {"children",
             {{{"name", "A"}, {"components", {Renderer("materials/bench/Wood")}}},
              {{"name", "B"}, {"active", false}, {"components", {Renderer("materials/bench/Wood")}}}}}};
}

// No path leads to these objects, so the callers may reuse one name for all of them.
Json Single(const char* name, const char* behaviour, const char* kind, double x) {
    return {{"name", name},
            {"transform", {{"position", {x, 1, 0}}}},
            {"components",
             {Themeable(kind), Renderer("materials/bench/Wood"), {{"type", "BoxCollider"}}, {{"type", behaviour}}}}};
}

Json LevelTemplate() {
    Json children = Json::array();
    // Eight columns 5 apart and five rows 4 apart. Platform 13 is in column 5 and row 1, at x = 25
    // and y = 7; the row relies on i / 8 being an integer division.
    for (int i = 0; i < kPlatforms; ++i)
        children.push_back({{"template", "templates/bench/Platform"},
                            {"name", "Platform" + std::to_string(i)},
                            {"transform", {{"position", {(i % 8) * 5.0, 3.0 + (i / 8) * 4.0, 0}}}}});
    // The temporary string behind c_str() lives until the whole statement ends, and Pair has
    // copied its text into the JSON by then.
    for (int i = 0; i < kGrounds; ++i)
        children.push_back(Pair(("Ground" + std::to_string(i)).c_str(), "GroundBehaviour", "MeshRegular", "MeshSquared",
                                "Ground", i * 20.0));
    for (int i = 0; i < kCrates; ++i)
        children.push_back(Pair(("Crate" + std::to_string(i)).c_str(), "CrateBehaviour", "BoxRegular", "BoxChallenge",
                                "Crates", i * 2.0));
    for (int i = 0; i < kWalls; ++i) children.push_back(Single("Wall", "WallBehaviour", "Wall", i * 3.0));
    for (int i = 0; i < kPlants; ++i) children.push_back(Single("Plant", "PlantBehaviour", "Plants", i * 3.0));
    Json layers = Json::array();
    // Counted from 1 because the references below ask for Layer1 to Layer4.
    for (int i = 1; i <= 4; ++i)
        layers.push_back({{"name", "Layer" + std::to_string(i)},
                          {"components", {Renderer("materials/bench/Sky", "primitives/Quad")}}});
    children.push_back({{"name", "Background"},
                        {"components",
                         {Themeable("Background"),
                          {{"type", "BackgroundParallaxBehaviour"},
                           {"Layer1", Ref("Background/Layer1", "MeshRenderer")},
                           {"Layer2", Ref("Background/Layer2", "MeshRenderer")},
                           {"Layer3", Ref("Background/Layer3", "MeshRenderer")},
                           {"Layer4", Ref("Background/Layer4", "MeshRenderer")}}}},
                        {"children", layers}});
    return {{"name", "Level"}, {"children", children}};
}

}  // namespace

// Has to run before the data root is loaded. The result is a literal, so it stays valid for the
// whole program, and it has the same form as the platform's path above: relative to root and
// without the .json ending.
const char* WriteLevelData(const std::filesystem::path& root, const std::filesystem::path& projectJson) {
    std::filesystem::create_directories(root);
    // Overwriting lets the same root be written again; without it a second copy would throw. A
    // missing projectJson throws in either case.
    std::filesystem::copy_file(projectJson, root / "project.json", std::filesystem::copy_options::overwrite_existing);
    Write(root / "materials/bench/Stone.json", {{"shader", "Lit"}, {"properties", {{"_Color", {0.6, 0.6, 0.6}}}}});
    Write(root / "materials/bench/Wood.json", {{"shader", "Lit"}, {"properties", {{"_Color", {0.6, 0.4, 0.2}}}}});
    Write(root / "materials/bench/Sky.json",
          {{"shader", "BackgroundLayer"}, {"properties", {{"_Tint", {0.5, 0.7, 1.0}}}}});
    Write(root / "templates/bench/Platform.json", PlatformTemplate());
    Write(root / "templates/bench/Level.json", LevelTemplate());
    return "templates/bench/Level";
}

}  // namespace level_theme_bench
