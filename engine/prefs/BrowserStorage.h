// The browser build keeps its save folder in memory, mounted over the browser's IndexedDB by
// the page before the game starts; Persist copies the folder to IndexedDB after a write, so
// progress outlives the tab. A refused copy is logged as an error (and the page is told).
#pragma once

#ifdef __EMSCRIPTEN__

namespace engine {

class BrowserStorage {
public:
    // Starts copying the save folder to lasting storage; one copy at a time, a write during
    // one asks for another after it.
    static void Persist();
    // The copy's outcome, from the browser (its callbacks).
    static void OnPersisted(bool ok);
};

}  // namespace engine

#endif
