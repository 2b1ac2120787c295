/*
 * Turns each JSON asset file into one cached object per normalized path. LoadIfPresent does the
 * work: it looks the path up, parses the file, finds the registered type under "type", creates the
 * asset and decodes its fields. Load adds the report for a missing file, and LoadAll sends the
 * files it finds under a directory through Load. Failures are cached like successes, so a bad file
 * is reported once and gives nullptr from then on.
 */
#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/data/DataPaths.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/internal/DataState.h"

namespace engine {
namespace {

constexpr std::string_view kTypeKey = "type";

struct AssetEntry {
    std::unique_ptr<Asset> asset;  // null: the file was missing or bad (reported once)
    // Tells a file that did not exist from one that was there but bad, since asset is null for
    // both.
    bool missing = false;
};

// Ordered by path, so LoadAll and All<T> list assets in a stable order.
std::map<std::string, AssetEntry>& Cache() {
    static std::map<std::string, AssetEntry> cache;
    return cache;
}

// Goes through the JSON writer, so quotes and backslashes inside the name come out escaped.
std::string Quoted(std::string_view s) { return Json(std::string(s)).dump(); }

// Each null return has reported its reason first, so the caller can leave without a report of its
// own.
const TypeInfo* AssetTypeOf(const Json& doc, DecodeContext& ctx) {
    if (!doc.is_object()) {
        ctx.Error("an object {\"type\": \"AssetType\", ...fields}", doc);
        return nullptr;
    }
    if (!doc.contains(kTypeKey) || !doc[kTypeKey].is_string()) {
        ctx.ErrorAt("/type", "the name of a registered data asset type",
                    doc.contains(kTypeKey) ? DescribeJson(doc[kTypeKey]) : "no \"type\"");
        return nullptr;
    }
    const std::string& name = doc[kTypeKey].get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Get().Find(name);
    if (!type || type->kind() != TypeKind::Asset || !type->CanCreate()) {
        std::string suggestion = SuggestName(name, TypeRegistry::Get().Names(TypeKind::Asset));
        // An unknown name gets no reason here, only the suggestion if there is one; a known name
        // is told whether its kind is wrong or it cannot be created.
        std::string why = !type ? "" : type->kind() != TypeKind::Asset ? " (not a data asset type)" : " (abstract)";
        ctx.ErrorAt("/type", "a registered data asset type",
                    Quoted(name) + why + (suggestion.empty() ? "" : " (did you mean " + Quoted(suggestion) + "?)"));
        return nullptr;
    }
    return type;
}

// The asset is built as today; a required field the file leaves empty is only reported.
void ReportRequiredGaps(const TypeInfo& type, const Json& doc, DecodeContext& ctx) {
    for (const auto& field : type.fields()) {
        if (!field->required() || field->GivenIn(doc)) continue;
        // Must be alive when pointer() is read below, as it makes the pointer name the field.
        DecodeContext::Key k(ctx, field->name());
        ReportDataError(DataError::RequiredMissing(ctx.file(), ctx.pointer()));
    }
}

}  // namespace

Asset* AssetDatabase::LoadIfPresent(std::string_view rawPath, bool& missing) {
    std::string path = DataPaths::Normalize(rawPath);
    auto& cache = Cache();
    // A hit repeats the first outcome, null after a failure. It can also be an asset whose fields
    // are still being read, when two assets refer to each other.
    if (auto it = cache.find(path); it != cache.end()) {
        missing = it->second.missing;
        return it->second.asset.get();
    }
    // Added before parsing, so every early return below leaves a null entry that prevents a second
    // attempt. References into a std::map survive insertions, so entry stays valid while decoding
    // loads further assets.
    AssetEntry& entry = cache[path];
    JsonParseResult parsed = ParseJsonFile(DataPaths::ResolveJson(path).string());
    std::string file = DataPaths::DisplayJson(path);
    missing = entry.missing = parsed.status == JsonParseResult::Status::Missing;
    if (missing) return nullptr;
    if (!ReportJsonProblems(file, parsed)) return nullptr;
    DecodeContext ctx(file);
    const TypeInfo* type = AssetTypeOf(parsed.value, ctx);
    if (!type) return nullptr;
    // In the cache before its fields are read, so assets that refer to each other load.
    entry.asset = type->CreateAsset();
    Asset* asset = entry.asset.get();
    asset->path_ = path;
    asset->typeName_ = type->name();
    DecodeFields(*type, type->FromAsset(asset), parsed.value, ctx, {kTypeKey});
    ReportRequiredGaps(*type, parsed.value, ctx);
    asset->OnLoad();
    return asset;
}

Asset* AssetDatabase::Load(std::string_view path) {
    bool missing = false;
    // Asked before the load, which adds an entry in any case. A missing path is thus reported on
    // the first request only, and not at all here if LoadIfPresent met it earlier.
    bool known = Cache().count(DataPaths::Normalize(path)) > 0;
    Asset* asset = LoadIfPresent(path, missing);
    if (missing && !known) ReportDataError({DataPaths::DisplayJson(path), "", "a data asset file", "no such file"});
    return asset;
}

std::vector<Asset*> AssetDatabase::LoadAll(std::string_view dir) {
    std::vector<std::string> paths;
    std::error_code ec;
    std::filesystem::path base = DataPaths::Resolve(dir);
    // With an error code the iterator does not throw when the directory is absent; the walk ends
    // at once and the result is empty.
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        paths.push_back(std::filesystem::relative(it->path(), DataPaths::Root()).generic_string());
    }
    // Directory iteration has no defined order, so sorting is what makes load order and error
    // order repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<Asset*> out;
    for (const std::string& p : paths)
        if (Asset* a = Load(p)) out.push_back(a);
    return out;
}

std::vector<Asset*> AssetDatabase::Loaded() {
    std::vector<Asset*> out;
    for (auto& [path, entry] : Cache())
        if (entry.asset) out.push_back(entry.asset.get());
    return out;
}

void AssetDatabase::ReportWrongType(const Asset& asset, const std::string& wanted) {
    ReportDataError(
        {DataPaths::DisplayJson(asset.path()), "/type", "an asset of type " + wanted, Quoted(asset.typeName())});
}

std::string AssetDatabase::TypeLabel(const std::type_info& type) { return TypeLabelOf(type); }

// Destroys every cached asset, so no pointer handed out earlier may be used after this call.
void ResetAssetCache() { Cache().clear(); }

}  // namespace engine
