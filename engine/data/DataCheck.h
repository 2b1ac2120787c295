// The data validator behind `kickback --check-data`: loads every file under the data root the
// way the game would and returns every problem found.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/Json.h"

namespace engine {

// Checks one file of a folder the data layer does not own (sprites/, sounds/, animations/):
// dataPath is "sounds/shot.json"; problems go through ReportDataError.
using DataValidator = std::function<void(const std::string& dataPath)>;
// Registers a validator for every file under data/<folder>/ (more than one may be registered).
void RegisterDataValidator(std::string folder, DataValidator validator);

// Reports lines that another module's validator wrote as "<file>: <problem>", showing the
// file as a data path ("data/sounds/x.json") when it lies under the data root.
void ReportValidatorLines(const std::vector<std::string>& lines);

// Checks one .json file of a folder whose module parses it by hand (other files are left
// alone): reads it (no comments) and hands the document to `check` with the file as shown;
// every line either writes is reported.
using JsonFileCheck =
    std::function<void(const Json& document, const std::string& shown, std::vector<std::string>& lines)>;
void ValidateJsonDataFile(const std::string& dataPath, const JsonFileCheck& check);

// Makes `root` the data root (SetRoot: caches start empty) and checks project.json (loaded
// into the engine's settings, which the templates are checked against; the check brings its
// own engine when none exists) and that the build list's scenes exist, assets/**,
// templates/**, resources/**, levels/** (each template also built once, unadopted, so
// references of the wrong type show) and scenes/**, then runs the registered validators.
// Errors are collected, not logged.
std::vector<DataError> CheckData(const std::filesystem::path& root);

}  // namespace engine
