/*
 * Holds typed preference values in memory and moves them to and from one JSON file, with a backup
 * beside it. Load parses the file and turns to the backup when the file is missing or unreadable;
 * a damaged file is moved aside under a new name, and the values that survive are marked dirty so
 * that a later Save writes them. Changes need an earlier Load and mark the store dirty only when
 * they alter something. Once a damaged file can't be moved aside, or something other than a
 * regular file is in its place, writesBlocked_ makes Save refuse until the next Unload.
 */
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/OverflowingNumbers.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {
namespace {

using nlohmann::json;
using std::filesystem::path;

constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kCorruptSuffix = ".corrupt-";
constexpr const char* kStampFormat = "%Y%m%d-%H%M%S";  // UTC
constexpr int kIndent = 2;

// Joins several lambdas into one callable, so that std::visit in ToJson picks one by the type the
// value holds.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

path BackupOf(const path& file) {
    path backup = file;
    // Appending with += adds no directory separator: prefs.json becomes prefs.json.bak in the same
    // folder.
    backup += kBackupSuffix;
    return backup;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // A four-digit year gives 15 characters, well within the buffer. Two moves in the same second
    // get the same stamp, and MoveAside then tells them apart with "-2".
    std::strftime(text, sizeof text, kStampFormat, &utc);
    return text;
}

// A float written with the fewest digits that read back to the same float (0.1f as 0.1, not
// as the double nearest to it).
double ShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    // Reading the float's digits back as a double lets the JSON writer print 0.1 instead of
    // 0.10000000149011612. A whole 5.0f still comes out as 5.0, so it loads as a float and not as
    // an int.
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

bool IsValidUtf8(std::string_view text) {
    // Smallest code point of each sequence length, to refuse overlong encodings.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    constexpr uint32_t kLargest = 0x10FFFF, kSurrogateFirst = 0xD800, kSurrogateLast = 0xDFFF;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 4;
        // Since i is below the size, the subtraction can't wrap, and passing this test keeps
        // text[i + k] inside the text.
        if (extra > 3 || extra >= text.size() - i) return false;  // bad lead byte or cut short
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
        // leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below the 0x80 that a two-byte sequence must reach, so it is
        // refused.
        if (code < kSmallest[extra] || code > kLargest || (code >= kSurrogateFirst && code <= kSurrogateLast))
            return false;
        i += extra + 1;
    }
    return true;
}

// The store's value for a JSON value, or nothing (with why in problem) for a type it cannot keep.
std::optional<PrefsStore::Value> FromJson(const json& value, std::string& problem) {
    constexpr int64_t kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    // This test must come first: is_number_integer() is true for unsigned numbers too, and one
    // beyond the int64 range would wrap there, 2^64 - 1 turning into an acceptable -1.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= uint64_t(kIntMax)) return int(value.get<uint64_t>());
        problem = "an integer outside the 32-bit range";
    } else if (value.is_number_integer()) {
        int64_t number = value.get<int64_t>();
        if (number >= kIntMin && number <= kIntMax) return int(number);
        problem = "an integer outside the 32-bit range";
    } else if (value.is_number_float()) {
        float number = float(value.get<double>());
        // 1e39 fits a double but turns into infinity as a float, so it is dropped.
        if (std::isfinite(number)) return number;
        problem = "a number outside the float range";
    } else if (value.is_string()) {
        return value.get<std::string>();
    } else {
        problem = std::string("a JSON ") + value.type_name();
    }
    return std::nullopt;
}

struct Parsed {
    // Stays true when single values were dropped; the caller must look at dropped as well to know
    // whether the file held more than the store took.
    bool readable = false;
    std::string problem;               // why the whole file is unreadable
    std::vector<std::string> dropped;  // one description per value that was dropped
};

// Adds the values to out, which the callers pass in empty: emplace would keep a value already
// stored under the same key.
Parsed Parse(std::string_view text, std::map<std::string, PrefsStore::Value, std::less<>>& out) {
    Parsed parsed;
    if (text.empty()) {
        parsed.problem = "the file is empty";
        return parsed;
    }
    // A number no double holds would make the whole file unreadable: only its value is dropped.
    std::string tamed(text);
    std::vector<OverflowingNumber> huge = NullOverflowingNumbers(tamed);
    json doc = json::parse(tamed, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        parsed.problem = "not valid JSON";
        return parsed;
    }
    if (!doc.is_object()) {
        parsed.problem = std::string("a JSON ") + doc.type_name() + " where an object belongs";
        return parsed;
    }
    parsed.readable = true;
    for (const auto& [key, value] : doc.items()) {
        std::string problem;
        // The init capture gives the lambda a plain reference, because C++17 doesn't let it
        // capture a structured binding directly.
        auto tooLarge = std::find_if(huge.begin(), huge.end(), [&, &name = key](const auto& n) { return n.member == name; });
        // Only a null counts as the overflowing number; if the key ended up with an ordinary
        // value, that value is stored as usual.
        if (tooLarge != huge.end() && value.is_null())
            parsed.dropped.push_back("'" + key + "' holds " + tooLarge->token + ", a number outside the float range");
        else if (auto stored = FromJson(value, problem))
            out.emplace(key, std::move(*stored));
        else
            parsed.dropped.push_back("'" + key + "' holds " + problem);
    }
    return parsed;
}

void ReportDropped(const path& file, const std::vector<std::string>& dropped) {
    for (const std::string& what : dropped)
        Log::Error("Prefs: in " + file.string() + ", " + what + ", which the store cannot keep: dropped");
}

}  // namespace

PrefsStore::~PrefsStore() {
    // A failed earlier write doesn't matter here: pending changes get one last try.
    if (loaded_ && dirty_) Save();
}

// Drops unsaved changes without writing them, and lifts a block on writing, so the next Load
// judges the file afresh.
void PrefsStore::Unload() {
    file_.clear();
    values_.clear();
    loaded_ = dirty_ = writeFailed_ = writesBlocked_ = false;
}

void PrefsStore::Load(path file) {
    Unload();
    file_ = std::move(file);
    // Set before reading, so a store whose file is bad still counts as loaded and isn't read again
    // at each access.
    loaded_ = true;
    std::string text, error;
    AtomicFile::ReadStatus status = AtomicFile::Read(file_, text, error);
    if (status == AtomicFile::ReadStatus::Missing) {
        // Only the backup: the unreadable file was moved aside and nothing was written since.
        std::error_code ignored;
        // The error_code overload doesn't throw on a file system error; the backup then counts as
        // absent.
        if (!std::filesystem::exists(BackupOf(file_), ignored)) return;
        Log::Warning("Prefs: " + file_.string() + " is missing; " + RecoverFromBackup());
        if (!values_.empty()) MarkDirty();
        return;
    }
    if (status == AtomicFile::ReadStatus::NotRegular) {
        // Not ours to move or replace: the run goes on from the backup and writes nothing.
        writesBlocked_ = true;
        Log::Error("Prefs: " + error + ": it is left as it is and nothing is saved this run; " + RecoverFromBackup());
        return;
    }
    Parsed parsed;
    if (status == AtomicFile::ReadStatus::Ok)
        parsed = Parse(text, values_);
    else
        parsed.problem = error;
    if (!parsed.readable) {
        values_.clear();
        SetAside(parsed.problem);
    } else if (!parsed.dropped.empty()) {
        ReportDropped(file_, parsed.dropped);
        // The next save would write the file without the dropped values, so the original is moved
        // aside first.
        SetAside({});
    }
}

// Moves the file aside so that nothing in it is lost; an empty problem means the file was
// readable and only some values were dropped, so the rest stays.
void PrefsStore::SetAside(std::string_view problem) {
    std::string error;
    // After the move, the next Save finds no target to turn into a backup, so the existing backup
    // outlives that save.
    path aside = AtomicFile::MoveAside(file_, kCorruptSuffix + UtcStamp(), error);
    writesBlocked_ = aside.empty();
    std::string where = aside.empty() ? "couldn't be kept aside (" + error + "), so it will not be written this run"
                                      : "kept aside as " + aside.filename().string();
    if (problem.empty()) {
        Log::Warning("Prefs: " + file_.string() + " " + where + "; its other values are kept");
    } else {
        // Has to run before the check for values below, which decides whether recovered ones get
        // written back.
        std::string from = RecoverFromBackup();
        Log::Error("Prefs: " + file_.string() + " is unreadable (" + std::string(problem) + "): " + where + "; " +
                   from);
    }
    if (!values_.empty()) MarkDirty();
}

// Fills the store from the backup; returns what happened, for the caller's log line.
std::string PrefsStore::RecoverFromBackup() {
    path backup = BackupOf(file_);
    std::string text, error;
    AtomicFile::ReadStatus status = AtomicFile::Read(backup, text, error);
    if (status == AtomicFile::ReadStatus::Missing) return "no backup, starting empty";
    Parsed parsed;
    if (status == AtomicFile::ReadStatus::Ok)
        parsed = Parse(text, values_);
    else
        parsed.problem = error;
    if (!parsed.readable) {
        values_.clear();
        // The next save but one would turn the current file into the backup: keep this one aside.
        std::string kept = "left as it is";
        if (status != AtomicFile::ReadStatus::NotRegular) {
            std::string moveError;
            path aside = AtomicFile::MoveAside(backup, kCorruptSuffix + UtcStamp(), moveError);
            kept = aside.empty() ? "couldn't be kept aside (" + moveError + ")"
                                 : "kept aside as " + aside.filename().string();
            // Only ever sets the flag: SetAside may already have blocked writing because of the
            // main file, and a successful move here must not lift that.
            if (aside.empty()) writesBlocked_ = true;
        }
        return "the backup " + backup.filename().string() + " is unreadable too (" + parsed.problem + ", " + kept +
               "), starting empty";
    }
    ReportDropped(backup, parsed.dropped);
    return "starting from the backup " + backup.filename().string();
}

bool PrefsStore::Save() {
    // Comes before the assert, so saving a store that was never loaded is a harmless success.
    if (!dirty_) return true;
    assert(loaded_ && "PrefsStore::Save before Load");
    if (writesBlocked_) {
        Log::Error("Prefs: not saving " + file_.string() +
                   ": what is there is not a regular file, or unreadable and couldn't be kept aside");
        writeFailed_ = true;
        return false;
    }
    std::string error;
    if (!AtomicFile::Replace(file_, ToText(), BackupOf(file_), error)) {
        Log::Error("Prefs: couldn't save " + file_.string() + " (" + error + "); the changes stay in memory");
        writeFailed_ = true;
        return false;
    }
    dirty_ = writeFailed_ = false;
    return true;
}

// Save records a failure in writeFailed_ and a new change clears it, so the frame-end flush tries
// again after a change instead of failing every frame.
void PrefsStore::MarkDirty() {
    dirty_ = true;
    writeFailed_ = false;
}

// The pointer leads into the map: it lasts until the key is erased or the store is cleared or
// reloaded, and a later Set changes the value behind it.
const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool PrefsStore::Set(std::string_view key, Value value) {
    assert(loaded_ && "PrefsStore::Set before Load");
    if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
        Log::Error("Prefs: '" + std::string(key) + "' can't be set to " + (std::isnan(*number) ? "NaN" : "infinity") +
                   ": the store keeps finite numbers only");
        return false;
    }
    const std::string* text = std::get_if<std::string>(&value);
    if (!IsValidUtf8(key) || (text && !IsValidUtf8(*text)))
        Log::Warning("Prefs: '" + std::string(key) +
                     "' is not valid UTF-8 text; the file stores U+FFFD for the bad bytes");
    auto found = values_.find(key);
    // Values of different types are never equal, so replacing int 1 with float 1.0 is a change and
    // gets written.
    if (found != values_.end() && found->second == value) return false;
    if (found == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    MarkDirty();
    return true;
}

bool PrefsStore::Erase(std::string_view key) {
    assert(loaded_ && "PrefsStore::Erase before Load");
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    MarkDirty();
    return true;
}

bool PrefsStore::Clear() {
    assert(loaded_ && "PrefsStore::Clear before Load");
    if (values_.empty()) return false;
    values_.clear();
    // An emptied store is dirty too: Save then writes {}, and the old values don't return from the
    // file at the next Load.
    MarkDirty();
    return true;
}

namespace {
json ToJson(const PrefsStore::Value& value) {
    return std::visit(Overloaded{[](int number) { return json(number); },
                                 [](float number) { return json(ShortestDouble(number)); },
                                 [](const std::string& text) { return json(text); }},
                      value);
}
}  // namespace

std::string PrefsStore::ToText() const {
    // Starting from an object makes an empty store {}; a default json would be null, which Parse
    // rejects.
    json doc = json::object();
    for (const auto& [key, value] : values_) doc[key] = ToJson(value);
    // With the replace handler, invalid UTF-8 becomes U+FFFD; the default handler would throw.
    return doc.dump(kIndent, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace) + "\n";
}

// An indent of -1 puts everything on one line. A string would come out in JSON quotes, which is
// why Prefs::GetAsText returns strings itself.
std::string PrefsStore::ValueText(const Value& value) {
    return ToJson(value).dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

}  // namespace engine
