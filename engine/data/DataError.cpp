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

std::string DataError::ToString() const {
    std::string line = file + ": ";
    if (!pointer.empty()) line += pointer + ": ";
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
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
