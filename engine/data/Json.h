// JSON as the data layer reads it: parsing files with line/column on malformed text and
// duplicate keys reported, and short descriptions of values for error lines.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

using Json = nlohmann::json;

struct JsonParseResult {
    enum class Status { Ok, Missing, Unreadable, Malformed };
    Status status = Status::Ok;
    Json value;
    // Malformed: where (1-based) and what the parser saw.
    int line = 0;
    int column = 0;
    std::string problem;
    // JSON pointers of keys written twice in one object (the last one wins in `value`).
    std::vector<std::string> duplicateKeys;
};

// Parses JSON text (no exceptions escape). Comments are allowed only where asked (hand-written
// recipes and clips).
JsonParseResult ParseJson(std::string_view text, bool allowComments = false);
// Reads and parses a file; Missing when it does not exist.
JsonParseResult ParseJsonFile(const std::string& filePath, bool allowComments = false);

// What is wrong with a parsed file (missing, unreadable, malformed, keys written twice), as
// data errors of `file` (as shown: "data/..."); empty when nothing is.
std::vector<DataError> JsonProblems(const std::string& file, const JsonParseResult& parsed);
// Reports JsonProblems but for a missing file, which is the caller's to report. False when
// there is no usable document.
bool ReportJsonProblems(const std::string& file, const JsonParseResult& parsed);

// The value as an error line shows it: short values verbatim ("fast", 3.5, {"ref":"A"}),
// long ones summarised (an object of 12 members).
std::string DescribeJson(const Json& value);
// One token of a JSON pointer, escaped ("a/b" -> "a~1b").
std::string JsonPointerToken(std::string_view key);

// The closest candidate to a misspelt name, or "" when none is close enough.
std::string SuggestName(std::string_view wrong, const std::vector<std::string>& candidates);

}  // namespace engine
