/*
 * Turns a JSON document into a Material, either for a caller that already has the JSON or for a
 * cached load by data path. ParseMaterialJson does the work for both the loader and the data
 * checker: it writes values into the Material as it goes and appends one line per problem, so a
 * single run can report several mistakes. The loader reads the file first, parses into a fresh
 * Material and caches it only when nothing was reported. The checker parses into a throwaway
 * Material and keeps only the lines.
 */
#include "engine/render/MaterialAsset.h"

#include <map>
#include <memory>

#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Json.h"
#include "engine/render/ImageFile.h"

namespace engine {

bool ParseMaterialJson(const nlohmann::json& root, std::string_view source, Material& out,
                       std::vector<std::string>& errors, const std::string& textureDir,
                       const TextureResolver& resolve) {
    // The caller's list may already hold lines from earlier work, so success means that this call
    // added none, not that the list is empty.
    size_t before = errors.size();
    auto fail = [&](const std::string& path, const std::string& what) {
        errors.push_back(DataError{std::string(source), path, "", "", what}.ToString());
    };
    if (!root.is_object()) {
        fail("", "expected an object with a shader and properties, found " + DescribeJson(root));
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "type" && it.key() != "shader" && it.key() != "properties" && it.key() != "name")
            fail("/" + JsonPointerToken(it.key()), "unknown member");
    if (auto t = root.find("type"); t != root.end() && *t != "Material")
        fail("/type", "expected \"Material\", found " + t->dump());
    if (auto n = root.find("name"); n != root.end() && n->is_string()) out.name = n->get<std::string>();
    auto shader = root.find("shader");
    if (shader == root.end() || !shader->is_string()) {
        fail("/shader", "expected a shader name, found " + (shader == root.end() ? "nothing" : shader->dump()));
    } else {
        // The name is set before it is checked because shaderInfo() describes the shader now set
        // on the material. An unknown name therefore stays in out as well as being reported.
        out.SetShader(shader->get<std::string>());
        if (!out.shaderInfo().known) fail("/shader", "unknown shader " + shader->dump());
    }
    auto props = root.find("properties");
    // A material without properties is valid, but the result still depends on the problems found
    // above.
    if (props == root.end()) return errors.size() == before;
    if (!props->is_object()) {
        fail("/properties", "expected an object of named values, found " + DescribeJson(*props));
        return false;
    }
    for (auto it = props->begin(); it != props->end(); ++it) {
        const nlohmann::json& v = it.value();
        std::string path = "/properties/" + JsonPointerToken(it.key());
        if (v.is_number()) {
            out.SetFloat(it.key(), v.get<float>());
        } else if (v.is_string()) {
            std::string file = v.get<std::string>();
            // A resolver replaces the default loading entirely, so textureDir has no effect when
            // one is given.
            out.SetTexture(it.key(), resolve ? resolve(file) : LoadImageAsset(textureDir + "/" + file));
        } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
                   std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
            // A list of three gets 1 as its fourth component: [1, 0.5, 0] is stored as (1, 0.5, 0,
            // 1). A list of two or five fails the size test above and is reported.
            float w = v.size() == 4 ? v[3].get<float>() : 1.0f;
            out.SetVector(it.key(), {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), w});
        } else {
            fail(path, "expected a number, a list of 3 or 4 numbers or a texture file, found " + DescribeJson(v));
        }
    }
    return errors.size() == before;
}

namespace {

bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& why) {
    JsonParseResult parsed = ParseJsonFile(file);
    std::vector<DataError> problems = JsonProblems(file, parsed);
    if (parsed.status == JsonParseResult::Status::Missing)
        why = "no such file";
    else if (!problems.empty())
        why = "expected " + problems.front().expected + ", found " + problems.front().found;
    // The value is moved out even when there were problems, so callers must look at the result
    // before using out.
    out = std::move(parsed.value);
    return problems.empty();
}

}  // namespace

// Materials live for the rest of the program, like every resource handed to data.
const Material* LoadMaterialResource(const std::string& path, std::string& why) {
    // The map holds pointers, so a Material keeps its address as more are added. The key is the
    // path as the caller wrote it, not the resolved file.
    static std::map<std::string, std::unique_ptr<Material>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    nlohmann::json json;
    if (!ReadJsonFile(DataPaths::ResolveJson(path).string(), json, why)) return nullptr;
    auto material = std::make_unique<Material>();
    std::vector<std::string> errors;
    if (!ParseMaterialJson(json, DataPaths::DisplayJson(path), *material, errors, DataPaths::Root().string())) {
        why = errors.empty() ? "a broken material" : errors.front();
        // Nothing is cached on failure, so the next request for this path reads the file again.
        return nullptr;
    }
    return (cache[path] = std::move(material)).get();
}

void ValidateMaterialDataFile(const std::string& dataPath) {
    ValidateJsonDataFile(dataPath, [](const Json& document, const std::string& shown, std::vector<std::string>& lines) {
        Material scratch;
        ParseMaterialJson(document, shown, scratch, lines, DataPaths::Root().string());
    });
}

}  // namespace engine
