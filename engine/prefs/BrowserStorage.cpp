/*
 * Copies the in-memory save folder to the browser's lasting storage without making the game wait.
 * Requests made while a copy runs merge into one further copy, and each outcome comes back from
 * JavaScript into C++, where only a change between working and failing is logged.
 */
#include "engine/prefs/BrowserStorage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool gFailing = false;  // said once per run of failures, not for every write

// clang-format off
EM_JS(void, StartSavesSync, (), {
    var sync = Module.kbSavesSync || (Module.kbSavesSync = {busy: false, again: false});
    if (sync.busy) { sync.again = true; return; }
    sync.busy = true;
    FS.syncfs(false, function done(err) {
        if (err) {
            console.error("saves: the browser refused to store them:", err);
            if (Module.onSavesSyncFailed) Module.onSavesSyncFailed(err);
        }
        // The outcome is reported before any follow-up copy starts; three writes during one copy
        // lead to just one more.
        _KbSavesSynced(err ? 0 : 1);
        if (sync.again) { sync.again = false; FS.syncfs(false, done); } else { sync.busy = false; }
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void KbSavesSynced(int ok) { BrowserStorage::OnPersisted(ok != 0); }

void BrowserStorage::Persist() { StartSavesSync(); }

void BrowserStorage::OnPersisted(bool ok) {
    if (!ok && !gFailing)
        Log::Error("saves: the browser did not store the progress; it lasts only until the page closes");
    if (ok && gFailing) Log::Info("saves: the browser stores the progress again");
    gFailing = !ok;
}

}  // namespace engine

#endif
