// The game's only persistent store: int, float and string values by key, kept in
// `<DataDir>/prefs.json` as one flat JSON object that other programs may read.
//
// Values are typed: reading a key stored with another type gives the default. The store loads
// on first use (or at Load). Changes reach the disk at the end of the frame in which they were
// made, when an Engine runs frames (PrefsFlushSystem); without an Engine only Save writes, and
// pending changes are written when the program exits normally. Each write is atomic: a crash
// at any moment leaves the previous or the new file, never a torn one; the previous version is
// kept as prefs.json.bak. See PrefsStore::Load for how unreadable files are recovered.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    // A non-finite value is refused with a log line (the file cannot hold it).
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool HoldsString(std::string_view key);
    // The value as the file writes it (a number as its JSON text, a string as it is); "" when absent.
    static std::string GetAsText(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes now; nothing when nothing changed. False (after one log line)
    // when the file could not be written; the changes then stay in memory.
    static bool Save();
    // (Re)reads the store from disk now, dropping unsaved changes; reports a bad file at once
    // instead of at first use.
    static void Load();
    static bool HasUnsavedChanges();
    // `<DataDir>/prefs.json`; the directory is created if needed.
    static std::filesystem::path FilePath();

    // Tests: forgets the store without writing it and points it at dir (also the DataDir);
    // the next use loads from there.
    static void ResetForTests(const std::filesystem::path& dir);

private:
    friend class PrefsFlushSystem;
    // The frame-end write: only when a change is pending and the last write of it did not fail.
    static void FlushIfDue();
};

}  // namespace engine
