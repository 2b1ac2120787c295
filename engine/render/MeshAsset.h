// Meshes composed in data: a JSON file lists parts, each a primitive with its parameters, a
// local pose and a colour, plus optional blend shapes given as other poses of some parts.
//
//   {"type": "Mesh",
//    "blendShapes": ["RoundHead", "Female"],
//    "parts": [
//      {"primitive": "capsule", "radius": 0.3, "height": 1.1,
//       "position": [0, 0.55, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//       "color": [0.9, 0.5, 0.2, 1]},
//      {"primitive": "sphere", "radius": 0.1, "position": [0.3, 1.4, 0],
//       "shapes": {"RoundHead": {"scale": [0, 0, 0]}}}]}
//
// primitive: box | sphere | capsule | cylinder | quad | roundedBox. Parameters (all optional,
// defaults as in Primitives.h): size ([x, y, z]; quad [x, y]) for box, roundedBox and quad;
// radius for sphere, capsule, cylinder and the edges of roundedBox; height for capsule and
// cylinder; segments and rings (detail). rotation is Euler degrees; color is [r, g, b] or
// [r, g, b, a] in 0..1. A shape pose lists only what differs from the part's own pose.
// Unknown members are reported (they are usually typos).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Builds the mesh; on problems appends one line per problem ("source: /json/path: what was
// expected, found what") to errors and returns false.
bool ParseMeshJson(const nlohmann::json& json, std::string_view source, Mesh& out, std::vector<std::string>& errors);
// The same checks without keeping the mesh (the data checker).
bool ValidateMeshJson(const nlohmann::json& json, std::string_view source, std::vector<std::string>& errors);
bool LoadMeshFile(const std::string& path, Mesh& out, std::vector<std::string>& errors);

// The mesh of a file, loaded once and kept for the life of the program. Never null: a missing
// or broken file logs one error line naming the file and gives the placeholder.
const Mesh* LoadMeshAsset(const std::string& path);
// A magenta box that marks a mesh that could not be loaded.
const Mesh* PlaceholderMesh();

// The resource loader of {"mesh": ...}: "primitives/Box" (Sphere, Capsule, Cylinder, Quad,
// RoundedBox) or a data path of data/meshes/; why says what went wrong when it gives null.
const Mesh* LoadMeshResource(const std::string& dataPath, std::string& why);
// The data checker's validator of one file of data/meshes/.
void ValidateMeshDataFile(const std::string& dataPath);

}  // namespace engine
