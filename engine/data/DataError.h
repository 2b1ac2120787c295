// One problem found in a data file, and where reported problems go. An error line reads
//   data/levels/level_07.json: /children/3/components/1/shootingInterval: expected a number, found "fast"
// Every reported error is logged once (engine::Log error level) and handed to every
// DataErrorCollector alive at that moment.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct DataError {
    std::string file;      // as shown: "data/" + the path under the data root
    std::string pointer;   // JSON pointer ("/children/3/shootingInterval"), or a text position; may be empty
    std::string expected;  // what the data should have held
    std::string found;     // what it held
    // Set instead of expected/found by validators of other modules, whose lines come whole.
    std::string message{};

    std::string ToString() const;
    // A line already written as "data/x.json: /pointer: what is wrong".
    static DataError FromLine(const std::string& line);
    // A required field (FieldInfo::required()) that the data leaves empty; pointer names the field.
    static DataError RequiredMissing(std::string file, std::string pointer);
};

void ReportDataError(DataError error);

// Gathers the errors reported while it lives (nested collectors each get every error).
// A quiet collector also keeps them out of the log, for callers that print the list themselves.
class DataErrorCollector {
public:
    explicit DataErrorCollector(bool quiet = false);
    ~DataErrorCollector();
    DataErrorCollector(const DataErrorCollector&) = delete;
    DataErrorCollector& operator=(const DataErrorCollector&) = delete;

    const std::vector<DataError>& errors() const { return errors_; }
    bool empty() const { return errors_.empty(); }

private:
    friend void ReportDataError(DataError error);
    std::vector<DataError> errors_;
    bool quiet_;
};

}  // namespace engine
