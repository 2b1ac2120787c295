// The save folder (--data-dir /saves) lives on the browser's IndexedDB: read from it before
// the game starts, written back after each save (engine/prefs/BrowserStorage).
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function mountSaves() {
  FS.mkdir("/saves");
  FS.mount(IDBFS, {}, "/saves");
  addRunDependency("saves");
  FS.syncfs(true, function (err) {
    if (err) {
      console.error("saves: the stored progress could not be read:", err);
      if (Module.onSavesSyncFailed) Module.onSavesSyncFailed(err);
    }
    removeRunDependency("saves");
  });
});
