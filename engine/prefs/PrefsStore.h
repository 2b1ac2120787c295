// The contents of the preference store and their file: typed values by key, kept as one flat
// JSON object. Prefs is the game's static facade over one instance; tools and tests may use
// their own.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    // In the file: int as a JSON integer, float as a JSON number with a fraction or exponent,
    // string as a JSON string.
    using Value = std::variant<int, float, std::string>;

    PrefsStore() = default;
    ~PrefsStore();  // writes pending changes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Replaces what is in memory with the content of file (unsaved changes are dropped).
    // A missing file is an empty store, or the backup when one exists (a crash can leave only
    // that). An unreadable file is moved aside as `<file>.corrupt-<UTC YYYYMMDD-HHMMSS>` and the
    // store starts from `<file>.bak` when that reads, else empty (an unreadable backup is moved
    // aside the same way, so no later save replaces it). Something other than a regular file
    // (a FIFO, a directory) is left alone: the store starts from the backup and is not written
    // this run. A value of a type the store
    // cannot keep is reported and dropped, and the file is moved aside the same way so the
    // dropped values stay on disk. Each case logs; what was recovered is written at the next save.
    void Load(std::filesystem::path file);
    // Forgets the file and the values without writing anything.
    void Unload();
    bool loaded() const { return loaded_; }
    const std::filesystem::path& file() const { return file_; }

    // Writes the file when there are unsaved changes (previous version kept as `<file>.bak`).
    // True when the file holds every change; a failed write logs one line and keeps the
    // changes in memory for the next attempt.
    bool Save();
    bool dirty() const { return dirty_; }
    // Dirty and not failed since the last change: frame-end flushes retry only after a change,
    // so a store that cannot be written logs once per change, not once per frame.
    bool flushDue() const { return dirty_ && !writeFailed_; }

    const Value* Find(std::string_view key) const;
    // Each returns true when the store changed (setting a key to the value it holds is no
    // change). A non-finite float is refused with a log line: JSON cannot hold it.
    bool Set(std::string_view key, Value value);
    bool Erase(std::string_view key);
    bool Clear();

    // The file's text for the current values.
    std::string ToText() const;
    // One value as the file writes it.
    static std::string ValueText(const Value& value);

private:
    using Map = std::map<std::string, Value, std::less<>>;

    void SetAside(std::string_view problem);
    std::string RecoverFromBackup();
    void MarkDirty();

    std::filesystem::path file_;
    Map values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writeFailed_ = false;
    // Set when an unreadable file could not be moved aside (writing would destroy it), or when
    // what is there is not a regular file.
    bool writesBlocked_ = false;
};

}  // namespace engine
