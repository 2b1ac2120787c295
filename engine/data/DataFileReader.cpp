/*
 * Reads JSON objects member by member for code that parses its files by hand, gathering every
 * problem as a line instead of stopping at the first. ReadFile parses the document; a
 * DataFileReader is then built over one object and reports unknown members at once. Its typed
 * getters write their out argument only when the value passes, so a false return leaves the
 * caller's default in place. The reader points into the JSON value, which must outlive it.
 */
#include "engine/data/DataFileReader.h"

#include <cmath>
#include <sstream>

namespace engine {

void DataFileErrors::Add(const DataError& error) {
    std::string line = error.ToString();
    // The first line is kept even when there is no list to append to.
    if (count_ == 0) first_ = line;
    ++count_;
    if (out_) out_->push_back(std::move(line));
}

void DataFileErrors::Add(std::string_view pointer, std::string_view message) {
    Add(DataError{file_, std::string(pointer), "", "", std::string(message)});
}

void DataFileErrors::Expected(std::string_view pointer, std::string_view expected, const nlohmann::json& found) {
    Add(DataError{file_, std::string(pointer), std::string(expected), DescribeJson(found)});
}

bool DataFileReader::ReadFile(const std::string& path, nlohmann::json& out, DataFileErrors& errors,
                              bool allowComments) {
    JsonParseResult parsed = ParseJsonFile(path, allowComments);
    std::vector<DataError> problems = JsonProblems(errors.file(), parsed);
    for (const DataError& e : problems) errors.Add(e);
    if (!problems.empty()) return false;
    // Reached only without problems, so a failed read leaves out untouched.
    out = std::move(parsed.value);
    return true;
}

// Stream formatting keeps six significant digits and drops trailing zeros: 10.0 gives "10", and a
// float 0.1 widened to double still gives "0.1".
std::string DataFileReader::FormatNumber(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

std::string DataFileReader::RangeText(double min, double max) {
    return "a number in [" + FormatNumber(min) + ", " + FormatNumber(max) + "]";
}

DataFileReader::DataFileReader(const nlohmann::json& value, std::string pointer, DataFileErrors& errors,
                               std::span<const std::string_view> known)
    : pointer_(std::move(pointer)), errors_(errors) {
    // After this one error object_ stays null, which makes every getter return false without
    // reporting each member as missing.
    if (!value.is_object()) {
        errors_.Expected(pointer_, "an object", value);
        return;
    }
    object_ = &value;
    for (const auto& [key, member] : value.items()) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || k == key;
        if (isKnown) continue;
        std::string list;
        // With "clip" and "volume" known, a member "volum" is reported as "unknown member (known:
        // clip, volume)".
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        errors_.Add(PointerOf(key), "unknown member (known: " + list + ")");
    }
}

const nlohmann::json* DataFileReader::Find(std::string_view key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

void DataFileReader::Missing(std::string_view key, std::string_view expected) {
    errors_.Add(PointerOf(key), "missing (expected " + std::string(expected) + ")");
}

const nlohmann::json* DataFileReader::Member(std::string_view key, std::string_view expected, bool required) {
    const nlohmann::json* v = Find(key);
    // A missing optional member is not an error; the getter just returns false.
    if (!v && required && object_) Missing(key, expected);
    return v;
}

bool DataFileReader::Number(std::string_view key, float& out, float min, float max, bool required) {
    std::string expected = RangeText(min, max);
    const nlohmann::json* v = Member(key, expected, required);
    if (!v) return false;
    // Both bounds are allowed. The comparison is done in double, before rounding: with max 1, the
    // value 1.00000001 is refused although it would become exactly 1 as a float.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
        errors_.Expected(PointerOf(key), expected, *v);
        return false;
    }
    out = v->get<float>();
    return true;
}

bool DataFileReader::Int(std::string_view key, int& out, int min, int max, bool required) {
    std::string expected = "an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    const nlohmann::json* v = Member(key, expected, required);
    if (!v) return false;
    // A whole number written as a float counts, so 3 and 3.0 both pass and 3.5 does not.
    bool integral =
        v->is_number_integer() || (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>());
    if (!integral || v->get<double>() < min || v->get<double>() > max) {
        errors_.Expected(PointerOf(key), expected, *v);
        return false;
    }
    // The range test above has to come first: it guarantees that the value fits an int.
    out = int(v->get<double>());
    return true;
}

bool DataFileReader::String(std::string_view key, std::string& out, bool required) {
    const nlohmann::json* v = Member(key, "a string", required);
    if (!v) return false;
    if (!v->is_string()) {
        errors_.Expected(PointerOf(key), "a string", *v);
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool DataFileReader::Bool(std::string_view key, bool& out, bool required) {
    const nlohmann::json* v = Member(key, "true or false", required);
    if (!v) return false;
    if (!v->is_boolean()) {
        errors_.Expected(PointerOf(key), "true or false", *v);
        return false;
    }
    out = v->get<bool>();
    return true;
}

// Gives the position in names, so their order must match the numbers the caller expects: with
// "once", "loop" the string "loop" sets out to 1. Matching is exact, including case.
bool DataFileReader::Choice(std::string_view key, int& out, std::initializer_list<std::string_view> names,
                            bool required) {
    std::string expected = "one of";
    for (std::string_view n : names) expected += " \"" + std::string(n) + "\"";
    const nlohmann::json* v = Member(key, expected, required);
    if (!v) return false;
    if (v->is_string()) {
        int index = 0;
        for (std::string_view n : names) {
            if (n == v->get_ref<const std::string&>()) {
                out = index;
                return true;
            }
            ++index;
        }
    }
    // Reached by a value that is not a string as well as by an unlisted name.
    errors_.Expected(PointerOf(key), expected, *v);
    return false;
}

}  // namespace engine
