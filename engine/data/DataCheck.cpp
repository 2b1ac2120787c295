/*
 * Checks a whole data root by loading or building its files and returning the errors reported on
 * the way. CheckData sets up a quiet collector first, so assets, templates and validators report
 * as usual and the list fills by itself. Validators registered for a folder run in the same walk,
 * and the last two functions turn their text lines into data errors.
 */
#include "engine/data/DataCheck.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataFileReader.h"
#include "engine/data/DataPaths.h"
#include "engine/data/ProjectLoader.h"
#include "engine/data/Templates.h"
#include "engine/data/internal/CompiledTemplate.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

constexpr std::string_view kJson = ".json";

// Built on first use, so a validator can be registered even from another file's static
// initialiser.
std::map<std::string, std::vector<DataValidator>>& Validators() {
    static std::map<std::string, std::vector<DataValidator>> validators;
    return validators;
}

// Paths are relative to root with forward slashes, and sorted so that errors come in the same
// order on each run.
std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

void CheckTemplate(const std::string& path) {
    TemplateLibrary& library = TemplateLibrary::Get();
    const CompiledTemplate* t = library.Compile(library.Entry(path), nullptr);
    if (!t) return;
    // One unadopted build: references whose target is of the wrong type only show here.
    std::vector<SceneObject*> table(t->shape.size(), nullptr);
    // Whatever Build puts here is destroyed on return.
    std::vector<std::unique_ptr<SceneObject>> roots;
    t->Build(table.data(), roots);
}

void CheckBuildList(const ProjectSettings& project) {
    for (size_t i = 0; i < project.buildList.size(); ++i) {
        std::string scene = "scenes/" + project.buildList[i];
        if (!DataPaths::JsonExists(scene))
            ReportDataError({DataPaths::DisplayJson("project"), "/buildList/" + std::to_string(i),
                             "a scene with a file " + DataPaths::DisplayJson(scene),
                             Json(project.buildList[i]).dump() + " (no such file)"});
    }
}

}  // namespace

void RegisterDataValidator(std::string folder, DataValidator validator) {
    Validators()[std::move(folder)].push_back(std::move(validator));
}

std::vector<DataError> CheckData(const std::filesystem::path& root) {
    DataPaths::SetRoot(root);
    // Must exist before project settings are read, or their errors would go to the log and be
    // absent from the result.
    DataErrorCollector collector(true);
    // Component constructors may expect an engine; the check brings its own when none exists.
    std::optional<Engine> engine;
    if (!Engine::Exists()) engine.emplace();
    // Templates are checked against this root's project settings, so they become the engine's.
    ProjectSettings& project = Engine::Get().project();
    // Reset first, so a setting this root leaves out does not keep its value from an earlier root.
    project = ProjectSettings{};
    // Even when the load returns false, any build list entries it did read are checked.
    if (LoadProjectSettings(project) || !project.buildList.empty()) CheckBuildList(project);
    // Gap reports are held back during the walk and asked for after it, while the collector is
    // still alive to receive them.
    TemplateLibrary::Get().DeferGapReports(true);
    for (const std::string& file : FilesUnder(root)) {
        // "levels/level_07.json" gives "levels". "project.json" has no slash, so the whole name
        // comes back and the folder != file test below excludes it.
        std::string folder = file.substr(0, file.find('/'));
        bool json = file.ends_with(kJson) && folder != file;
        if (json && folder == "assets")
            AssetDatabase::Load(file);
        else if (json && (folder == "templates" || folder == "resources" || folder == "levels" || folder == "scenes"))
            CheckTemplate(file);
        // Outside the json test on purpose of reach: validators get files of every extension and
        // must filter for themselves, as ValidateJsonDataFile does.
        if (auto it = Validators().find(folder); it != Validators().end())
            for (const DataValidator& v : it->second) v(file);
    }
    TemplateLibrary::Get().ReportGapsOfRoots();
    TemplateLibrary::Get().DeferGapReports(false);
    return collector.errors();
}

void ValidateJsonDataFile(const std::string& dataPath, const JsonFileCheck& check) {
    if (!dataPath.ends_with(kJson)) return;
    std::vector<std::string> lines;
    std::string shown = DataPaths::Display(dataPath);
    // Shares lines with check, so reading problems and content problems end up in one list.
    DataFileErrors found(shown, &lines);
    Json document;
    if (DataFileReader::ReadFile(DataPaths::Resolve(dataPath).string(), document, found, false))
        check(document, shown, lines);
    ReportValidatorLines(lines);
}

void ReportValidatorLines(const std::vector<std::string>& lines) {
    std::string root = DataPaths::Root().string();
    // The closing slash keeps the match to whole folder names: with root "/w/data",
    // "/w/data/sounds/x.json" is shown as "data/sounds/x.json", while "/w/database/x.json" stays
    // as it is.
    if (!root.empty() && root.back() != '/') root += '/';
    for (const std::string& line : lines) {
        std::string shown = line;
        if (!root.empty() && shown.starts_with(root)) shown = "data/" + shown.substr(root.size());
        ReportDataError(DataError::FromLine(shown));
    }
}

}  // namespace engine
