/*
 * Turns JSON text into a document with a status, and turns what went wrong into data errors.
 * ParseJsonFile reads the file whole and hands it to ParseJson, which runs the library's event
 * parser over a DomBuilder that writes straight into the result. JsonProblems words that result as
 * errors and ReportJsonProblems sends them on. The remaining functions supply text for messages:
 * shortened values, escaped pointer tokens and the nearest known name.
 */
#include "engine/data/Json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/DataError.h"

namespace engine {
namespace {

// Counted in bytes of the dumped text, so a string's quotes and escapes use up part of it.
constexpr size_t kMaxShownChars = 60;

// Builds the DOM from SAX events so that a malformed file gives its position without an
// exception, and keys written twice are noticed (a plain parse keeps the last silently).
class DomBuilder {
public:
    explicit DomBuilder(JsonParseResult& result) : result_(result) {}

    // Put returns the address of the stored value, which is never null, so these handlers yield
    // true and parsing goes on.
    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(Json(v)); }
    bool string(std::string& v) { return Put(Json(std::move(v))); }
    // JSON text has no binary values; the library's SAX interface requires the method all the
    // same.
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k) {
        // Checked before Put creates the member, so a hit means a repeat. In {"a":{"b":1,"b":2}}
        // the second b records "/a/b".
        if (stack_.back()->contains(k)) result_.duplicateKeys.push_back(Pointer() + "/" + JsonPointerToken(k));
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        errorPosition_ = position;
        std::string what = ex.what();
        // The library's text is "[json.exception...] parse error at line L, column C: <problem>".
        size_t colon = what.find(": ", what.find("column"));
        // Without "column" in the text both searches give npos, and the whole message is kept.
        result_.problem = colon == std::string::npos ? what : what.substr(colon + 2);
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    size_t errorPosition() const { return errorPosition_; }

private:
    // Stores a value as the root, at the end of the innermost open array, or under key_ in the
    // innermost open object. The pointers in stack_ survive an array's reallocation because only
    // the innermost container grows, and none of its own elements is open at that time.
    Json* Put(Json&& v) {
        if (stack_.empty()) {
            result_.value = std::move(v);
            return &result_.value;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        // A repeated key finds its old slot here and overwrites it, which is how the last value
        // wins.
        Json& slot = parent[key_];
        slot = std::move(v);
        return &slot;
    }
    bool Open(Json&& container) {
        std::string token;
        // Taken before Put grows the array, so the size is the new container's own index: the
        // third element gets "2". The key is copied because nested keys overwrite key_. The root's
        // token stays empty and Pointer skips it.
        if (!stack_.empty()) token = stack_.back()->is_array() ? std::to_string(stack_.back()->size()) : key_;
        stack_.push_back(Put(std::move(container)));
        tokens_.push_back(std::move(token));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        tokens_.pop_back();
        return true;
    }
    std::string Pointer() const {
        std::string p;
        for (size_t i = 1; i < tokens_.size(); ++i) {
            p += '/';
            p += JsonPointerToken(tokens_[i]);
        }
        return p;
    }

    JsonParseResult& result_;
    std::vector<Json*> stack_;
    std::vector<std::string> tokens_;
    std::string key_;
    bool failed_ = false;
    size_t errorPosition_ = 0;
};

void LineAndColumn(std::string_view text, size_t position, int& line, int& column) {
    // The parser's position counts the character it stopped on (1-based).
    size_t end = std::min(position > 0 ? position - 1 : 0, text.size());
    line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    column = int(end - lineStart) + 1;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text, bool allowComments) {
    JsonParseResult result;
    DomBuilder builder(result);
    // The true asks for strict parsing: text left over after the first value is an error. The
    // return value is not needed, as the builder remembers a failure.
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, allowComments);
    if (builder.failed()) {
        result.status = JsonParseResult::Status::Malformed;
        // Drops the half-built document, so a malformed result carries no partial data.
        result.value = Json();
        LineAndColumn(text, builder.errorPosition(), result.line, result.column);
    }
    return result;
}

JsonParseResult ParseJsonFile(const std::string& filePath, bool allowComments) {
    // Binary mode keeps line endings as they are on disk, so the parser's positions match the
    // file's bytes.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        JsonParseResult r;
        std::error_code ec;
        r.status = std::filesystem::exists(filePath, ec) ? JsonParseResult::Status::Unreadable
                                                         : JsonParseResult::Status::Missing;
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), allowComments);
}

// A status other than Ok gives exactly one error; an Ok result gives one for each recorded repeat,
// or an empty list.
std::vector<DataError> JsonProblems(const std::string& file, const JsonParseResult& parsed) {
    switch (parsed.status) {
        case JsonParseResult::Status::Missing:
            return {{file, "", "an existing file", "none"}};
        case JsonParseResult::Status::Unreadable:
            return {{file, "", "a readable file", "a file that cannot be read"}};
        case JsonParseResult::Status::Malformed:
            return {{file, "line " + std::to_string(parsed.line) + ", column " + std::to_string(parsed.column),
                     "valid JSON", parsed.problem}};
        case JsonParseResult::Status::Ok:
            break;
    }
    std::vector<DataError> problems;
    for (const std::string& pointer : parsed.duplicateKeys) {
        // Slashes inside a key are already escaped as ~1, so the last slash does start the last
        // token.
        size_t slash = pointer.rfind('/');
        problems.push_back({file, pointer, "each member once in its object",
                            Json(pointer.substr(slash + 1)).dump() + " a second time"});
    }
    return problems;
}

// Repeated keys are reported but still give true, since the document is usable with the last
// values.
bool ReportJsonProblems(const std::string& file, const JsonParseResult& parsed) {
    if (parsed.status == JsonParseResult::Status::Missing) return false;
    for (DataError& e : JsonProblems(file, parsed)) ReportDataError(std::move(e));
    return parsed.status == JsonParseResult::Status::Ok;
}

std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    if (text.size() <= kMaxShownChars) return text;
    // 56 bytes of the dump plus the four added characters make exactly the limit of 60, with the
    // closing quote restored.
    if (value.is_string()) return text.substr(0, kMaxShownChars - 4) + "...\"";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
    if (value.is_array()) return "an array of " + std::to_string(value.size()) + " values";
    return text;
}

std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    // One pass over the input, so the ~ of an inserted ~1 is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string SuggestName(std::string_view wrong, const std::vector<std::string>& candidates) {
    auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    // Edits between the two (a swap of neighbours counts as one edit), ignoring case.
    auto distance = [&](std::string_view a, std::string_view b) {
        // d[i][j] is the number of edits between the first i characters of a and the first j of b;
        // row and column 0 stand for an empty prefix.
        std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
        for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j) {
                size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // Two crossed neighbours continue from the state before both, at one edit rather
                // than two substitutions.
                if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    // Up to half the name's length in edits still reads as a typo rather than another name.
    size_t best = std::max<size_t>(1, wrong.size() / 2) + 1;
    std::string found;
    for (const std::string& c : candidates) {
        size_t d = distance(wrong, c);
        // best is an exclusive bound: a four-letter name starts at 3 and accepts up to 2 edits.
        // Being strict, the test also keeps the earlier candidate on a tie.
        if (d < best) {
            best = d;
            found = c;
        }
    }
    return found;
}

}  // namespace engine
