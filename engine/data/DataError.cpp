/*
 * Formats data errors and passes each to the log and to the live collectors. Collectors join one
 * shared list when constructed and leave it when destroyed; a single quiet one silences the log
 * for all of them.
 */
#include "engine/data/DataError.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<DataErrorCollector*>& Collectors() {
    static std::vector<DataErrorCollector*> collectors;
    return collectors;
}
}  // namespace

DataError DataError::FromLine(const std::string& line) {
    DataError e;
    // "data/x.json: /a: bad" splits at the first ": " into that file and the message "/a: bad".
    // The pointer stays empty, yet ToString gives back the same line.
    size_t colon = line.find(": ");
    e.file = colon == std::string::npos ? std::string() : line.substr(0, colon);
    e.message = colon == std::string::npos ? line : line.substr(colon + 2);
    return e;
}

DataError DataError::RequiredMissing(std::string file, std::string pointer) {
    return {std::move(file), std::move(pointer), "", "", "required reference is missing"};
}

std::string DataError::ToString() const {
    std::string line = file.empty() ? "" : file + ": ";
    if (!pointer.empty()) line += pointer + ": ";
    if (!message.empty()) return line + message;
    return line + "expected " + expected + ", found " + found;
}

void ReportDataError(DataError error) {
    bool quiet = false;
    for (DataErrorCollector* c : Collectors()) quiet = quiet || c->quiet_;
    if (!quiet) Log::Error(error.ToString());
    for (DataErrorCollector* c : Collectors()) c->errors_.push_back(error);
}

DataErrorCollector::DataErrorCollector(bool quiet) : quiet_(quiet) { Collectors().push_back(this); }

DataErrorCollector::~DataErrorCollector() {
    auto& list = Collectors();
    // Removed by value, so collectors may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
