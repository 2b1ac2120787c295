/*
 * Reads the project settings document into a ProjectSettings: tags, build list, layer names and
 * which layers collide. LoadProjectSettings parses the file, then passes each section to a helper
 * that fills a local copy and reports through one shared DecodeContext. Bad entries are reported
 * and skipped, so a single load can show several mistakes. Layer names have to be in place before
 * collisions are read, because LayerIndex looks them up there.
 */
#include "engine/data/ProjectLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/data/DataPaths.h"
#include "engine/data/DecodeContext.h"
#include "engine/data/FieldCodec.h"

namespace engine {
namespace {

constexpr std::string_view kProjectPath = "project";
constexpr std::string_view kUntagged = "Untagged";

// Appends the valid names to out and goes on past bad ones. The check for repeats covers
// everything already in out, not just this array.
bool ReadNames(const Json& j, std::vector<std::string>& out, const char* what, DecodeContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("an array of ") + what, j);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        DecodeContext::Key k(ctx, i);
        if (!j[i].is_string() || j[i].get_ref<const std::string&>().empty()) {
            ctx.Error(std::string("a non-empty name of ") + what, j[i]);
            ok = false;
        } else if (std::find(out.begin(), out.end(), j[i].get<std::string>()) != out.end()) {
            ctx.Error(std::string("each of the ") + what + " once", j[i]);
            ok = false;
        } else {
            out.push_back(j[i].get<std::string>());
        }
    }
    return ok;
}

void ReadLayers(const Json& j, ProjectSettings& p, DecodeContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("an object of layer names by index {\"0\": \"Default\", ...}", j);
        return;
    }
    // Clears the names p started with, so an index the data leaves out ends up unnamed.
    p.layers = {};
    for (const auto& [key, name] : j.items()) {
        DecodeContext::Key k(ctx, key);
        int index = -1;
        // At most two digits reach stoi, so it can neither throw nor overflow. Keys such as "-1",
        // "100" or "x" leave index at -1 and get the same error as "32".
        bool numeric = !key.empty() && key.size() <= 2 && std::all_of(key.begin(), key.end(), ::isdigit);
        if (numeric) index = std::stoi(key);
        if (index < 0 || index >= kLayerCount) {
            ctx.ErrorText("a layer index 0-31", Json(key).dump());
            continue;
        }
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            ctx.Error("a layer name", name);
            continue;
        }
        // Members come in text order of their keys, so "10" precedes "2": if both give the same
        // name, layer 10 keeps it and "2" is reported.
        if (std::find(p.layers.begin(), p.layers.end(), name.get<std::string>()) != p.layers.end()) {
            ctx.Error("each layer name once", name);
            continue;
        }
        p.layers[size_t(index)] = name.get<std::string>();
    }
}

// Returns the index of the named layer, or -1 once the error is reported, so callers just skip. A
// value that is not a string never enters the loop. Unnamed layers are passed over, so "" matches
// none of them.
int LayerIndex(const Json& name, const ProjectSettings& p, DecodeContext& ctx) {
    for (int l = 0; name.is_string() && l < kLayerCount; ++l)
        if (!p.layers[size_t(l)].empty() && p.layers[size_t(l)] == name.get_ref<const std::string&>()) return l;
    ctx.Error("a layer named in \"layers\"", name);
    return -1;
}

// "ignore" is applied after "onlyWith", so it can switch off a pair that "onlyWith" has just
// allowed.
void ReadCollisions(const Json& j, ProjectSettings& p, DecodeContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("an object {\"onlyWith\": {...}, \"ignore\": [...]}", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "onlyWith" || key == "ignore") continue;
        DecodeContext::Key k(ctx, key);
        ctx.ErrorText("\"onlyWith\" or \"ignore\"", Json(key).dump());
    }
    if (j.contains("onlyWith")) {
        DecodeContext::Key k(ctx, "onlyWith");
        const Json& only = j["onlyWith"];
        if (!only.is_object()) ctx.Error("an object of layer -> the only layers it collides with", only);
        static const Json kNone = Json::object();
        for (const auto& [layerName, others] : (only.is_object() ? only : kNone).items()) {
            DecodeContext::Key lk(ctx, layerName);
            int layer = LayerIndex(Json(layerName), p, ctx);
            if (layer < 0) continue;
            if (!others.is_array()) {
                ctx.Error("an array of layer names", others);
                continue;
            }
            // Done only once the list is known to be an array, so a malformed one changes nothing.
            // The layer itself is switched off too and collides with its own kind only if listed;
            // an empty list leaves it with no partners.
            for (int l = 0; l < kLayerCount; ++l) p.SetLayersCollide(layer, l, false);
            for (size_t i = 0; i < others.size(); ++i) {
                DecodeContext::Key ik(ctx, i);
                int other = LayerIndex(others[i], p, ctx);
                if (other >= 0) p.SetLayersCollide(layer, other, true);
            }
        }
    }
    if (j.contains("ignore")) {
        DecodeContext::Key k(ctx, "ignore");
        const Json& pairs = j["ignore"];
        if (!pairs.is_array()) ctx.Error("an array of layer name pairs [[\"A\", \"B\"], ...]", pairs);
        // The array test is repeated in the condition because indexing another kind of value by
        // number would throw.
        for (size_t i = 0; pairs.is_array() && i < pairs.size(); ++i) {
            DecodeContext::Key ik(ctx, i);
            const Json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2) {
                ctx.Error("a pair of layer names [\"A\", \"B\"]", pair);
                continue;
            }
            // Both names are looked up before either is tested, so two unknown names give two
            // errors.
            int a = LayerIndex(pair[0], p, ctx), b = LayerIndex(pair[1], p, ctx);
            if (a >= 0 && b >= 0) p.SetLayersCollide(a, b, false);
        }
    }
}

}  // namespace

bool LoadProjectSettings(ProjectSettings& out) {
    std::string file = DataPaths::DisplayJson(kProjectPath);
    JsonParseResult parsed = ParseJsonFile(DataPaths::ResolveJson(kProjectPath).string());
    // ReportJsonProblems stays silent about a missing file, so that case is reported here. This
    // and the other early returns leave out untouched.
    if (parsed.status == JsonParseResult::Status::Missing) {
        ReportDataError({file, "", "the project settings file", "none"});
        return false;
    }
    if (!ReportJsonProblems(file, parsed)) return false;
    const Json& doc = parsed.value;
    DecodeContext ctx(file);
    if (!doc.is_object()) {
        ctx.Error("an object {\"tags\", \"layers\", \"collisions\", \"buildList\"}", doc);
        return false;
    }
    // Sections absent from the document keep the values a new ProjectSettings has.
    ProjectSettings p;
    for (const auto& [key, value] : doc.items()) {
        DecodeContext::Key k(ctx, key);
        if (key == "tags") {
            p.tags.clear();
            ReadNames(value, p.tags, "tags", ctx);
            // A list without the name gets it in front: ["Player"] becomes ["Untagged", "Player"].
            // If it is listed, its place is kept. A value that is not an array leaves just this
            // one tag.
            if (std::find(p.tags.begin(), p.tags.end(), kUntagged) == p.tags.end())
                p.tags.insert(p.tags.begin(), std::string(kUntagged));
        } else if (key == "buildList") {
            ReadNames(value, p.buildList, "scenes", ctx);
        } else if (key != "layers" && key != "collisions") {
            ctx.ErrorText("\"tags\", \"layers\", \"collisions\" or \"buildList\"", Json(key).dump());
        }
    }
    // Layers before collisions, which name them.
    if (doc.contains("layers")) {
        DecodeContext::Key k(ctx, "layers");
        ReadLayers(doc["layers"], p, ctx);
    }
    // The loop above could not do this, since it visits keys in sorted order and "collisions"
    // comes before "layers". A layer rejected in "layers" is unknown here, so naming it gives a
    // further error.
    if (doc.contains("collisions")) {
        DecodeContext::Key k(ctx, "collisions");
        ReadCollisions(doc["collisions"], p, ctx);
    }
    // Assigned even after errors: the caller then gets false along with whatever could be read.
    out = p;
    return ctx.errorCount() == 0;
}

}  // namespace engine
