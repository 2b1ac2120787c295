#include "engine/prefs/Prefs.h"

#include "engine/prefs/BrowserStorage.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PrefsFlushSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

// A function-local static: the store's destructor writes pending changes at a normal exit.
// Frame-end flushes that come later (an Engine outliving main) see the flag and do nothing.
bool gStoreDestroyed = false;

struct StaticStore {
    PrefsStore store;
    ~StaticStore() { gStoreDestroyed = true; }  // the member's destructor, which writes, runs next
};

PrefsStore& Store() {
    static StaticStore instance;
    return instance.store;
}

// Changes made while an Engine runs are written at the end of their frame.
void EnsureFlushing() {
    if (Engine::Exists()) Engine::Get().System<PrefsFlushSystem>();
}

PrefsStore& Loaded() {
    PrefsStore& store = Store();
    if (!store.loaded()) {
        store.Load(Prefs::FilePath());
        if (store.dirty()) EnsureFlushing();  // recovered values are written back
    }
    return store;
}

void Change(bool changed) {
    if (changed) EnsureFlushing();
}

// A written store is copied on to the browser's lasting storage (the browser build).
bool Persisted(bool saved) {
#ifdef __EMSCRIPTEN__
    if (saved) BrowserStorage::Persist();
#endif
    return saved;
}

template <class T>
T Read(std::string_view key, T defaultValue) {
    const PrefsStore::Value* value = Loaded().Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefsStore::Value* value = Loaded().Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Change(Loaded().Set(key, value)); }
void Prefs::SetFloat(std::string_view key, float value) { Change(Loaded().Set(key, value)); }
void Prefs::SetString(std::string_view key, std::string_view value) { Change(Loaded().Set(key, std::string(value))); }

bool Prefs::HasKey(std::string_view key) { return Loaded().Find(key) != nullptr; }

bool Prefs::HoldsString(std::string_view key) {
    const PrefsStore::Value* value = Loaded().Find(key);
    return value && std::holds_alternative<std::string>(*value);
}

std::string Prefs::GetAsText(std::string_view key) {
    const PrefsStore::Value* value = Loaded().Find(key);
    if (!value) return {};
    if (const std::string* text = std::get_if<std::string>(value)) return *text;
    return PrefsStore::ValueText(*value);
}
void Prefs::DeleteKey(std::string_view key) { Change(Loaded().Erase(key)); }
void Prefs::DeleteAll() { Change(Loaded().Clear()); }

bool Prefs::Save() { return Persisted(Loaded().Save()); }

void Prefs::Load() {
    Store().Unload();
    Loaded();
}

bool Prefs::HasUnsavedChanges() { return Store().dirty(); }

std::filesystem::path Prefs::FilePath() { return DataDir::Path() / kFileName; }

void Prefs::ResetForTests(const std::filesystem::path& dir) {
    Store().Unload();
    DataDir::Set(dir);
}

void Prefs::FlushIfDue() {
    if (gStoreDestroyed) return;
    PrefsStore& store = Store();
    if (store.flushDue()) Persisted(store.Save());
}

}  // namespace engine
