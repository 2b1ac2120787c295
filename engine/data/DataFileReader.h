// Reading a hand-parsed JSON data file (sound recipes, video clips; meshes use ReadFile only)
// while collecting error lines in the data layer's form (DataError):
// "<file>: <json pointer>: expected <what>, found <value>". Every problem is collected, so a
// validator lists them all and a loader logs the first.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/Json.h"

namespace engine {

class DataFileErrors {
public:
    // Lines go to `out` (may be null: only counted).
    DataFileErrors(std::string file, std::vector<std::string>* out) : file_(std::move(file)), out_(out) {}

    void Add(const DataError& error);
    void Add(std::string_view pointer, std::string_view message);
    void Expected(std::string_view pointer, std::string_view expected, const nlohmann::json& found);
    int count() const { return count_; }
    const std::string& file() const { return file_; }
    // The first line added ("" when none), for a loader's single log line.
    const std::string& first() const { return first_; }

private:
    std::string file_;
    std::vector<std::string>* out_;
    std::string first_;
    int count_ = 0;
};

// The members of one JSON object. Members not in `known` are reported as unknown, so a typo
// ("atack") is caught rather than silently ignored. A reader over a non-object reports it once
// and every read returns false.
class DataFileReader {
public:
    DataFileReader(const nlohmann::json& value, std::string pointer, DataFileErrors& errors,
                   std::initializer_list<std::string_view> known)
        : DataFileReader(value, std::move(pointer), errors,
                         std::span<const std::string_view>(known.begin(), known.size())) {}
    DataFileReader(const nlohmann::json& value, std::string pointer, DataFileErrors& errors,
                   std::span<const std::string_view> known);

    // Reads and parses a file (comments allowed unless told); its problems and false when it cannot.
    static bool ReadFile(const std::string& path, nlohmann::json& out, DataFileErrors& errors,
                         bool allowComments = true);
    // "a number in [min, max]", for hand-written reads.
    static std::string RangeText(double min, double max);
    // A number as an error line shows it: 0.2, 1, 1e+06 (six significant digits).
    static std::string FormatNumber(double value);

    bool isObject() const { return object_ != nullptr; }
    const nlohmann::json* Find(std::string_view key) const;
    std::string PointerOf(std::string_view key) const { return pointer_ + "/" + JsonPointerToken(key); }
    const std::string& pointer() const { return pointer_; }
    DataFileErrors& errors() { return errors_; }

    // Each Read leaves `out` unchanged when the member is absent (an error only when required)
    // or malformed, and returns true only when it read a valid value.
    bool Number(std::string_view key, float& out, float min, float max, bool required = false);
    bool Int(std::string_view key, int& out, int min, int max, bool required = false);
    bool String(std::string_view key, std::string& out, bool required = false);
    bool Bool(std::string_view key, bool& out, bool required = false);
    // A string that must be one of `names`; `out` receives its index.
    bool Choice(std::string_view key, int& out, std::initializer_list<std::string_view> names, bool required = false);
    // Reports a missing member (for members read by hand).
    void Missing(std::string_view key, std::string_view expected);

private:
    const nlohmann::json* Member(std::string_view key, std::string_view expected, bool required);

    const nlohmann::json* object_ = nullptr;
    std::string pointer_;
    DataFileErrors& errors_;
};

}  // namespace engine
