// Materials in data:
//   {"type": "Material", "shader": "Lit",
//    "properties": {"_Color": [1, 0.5, 0, 1], "_Glossiness": 0.3, "_MainTex": "textures/crate.png"}}
// A number is a float property, a list of 3 numbers a colour (alpha 1), a list of 4 a vector or
// colour, a string a texture file (relative to the directory the caller gives).
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

// How a texture path is turned into an image; the default loads textureDir + "/" + path
// through LoadImageAsset (magenta placeholder when missing).
using TextureResolver = std::function<const Image*(const std::string& path)>;

// On problems appends "source: /json/path: ..." lines to errors and returns false; out then
// holds what could be read (an unknown shader is an error here, magenta when drawn).
bool ParseMaterialJson(const nlohmann::json& json, std::string_view source, Material& out,
                       std::vector<std::string>& errors, const std::string& textureDir = ".",
                       const TextureResolver& resolve = nullptr);

// The resource loader of {"material": "materials/X"}: loaded once, kept for the rest of the
// program like every resource handed to data; why says what went wrong when it gives null.
const Material* LoadMaterialResource(const std::string& dataPath, std::string& why);
// The data checker's validator of one file of data/materials/.
void ValidateMaterialDataFile(const std::string& dataPath);

}  // namespace engine
