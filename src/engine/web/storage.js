// The browser's persistent storage for the game: /persist is kept in IndexedDB. It is filled before
// main() runs, copied back after every write of the stored settings (Module.soulstairSync) and when the
// page is hidden or left. IndexedDB commits each copy in one transaction: a page killed at any moment
// keeps the last completed copy, so at most the write in flight is lost.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/persist';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('soulstair-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('stored settings: cannot read the browser storage (' + error + '); starting afresh');
    removeRunDependency('soulstair-storage');
  });
  var running = false, again = false;
  Module.soulstairSync = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('stored settings: cannot write the browser storage (' + error + ')');
      if (Module.onStorageSynced) Module.onStorageSynced(error);
      if (again) { again = false; Module.soulstairSync(); }
    });
  };
  Module.storageBusy = function () { return running || again; };
  var flush = function () { Module.soulstairSync(); };
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);
});
