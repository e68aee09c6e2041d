// Runs inside nook.js before the game: the save lives in the browser's IndexedDB, mirrored
// in /data. It is read in before main() starts, and written back after every frame that
// changed a file there and whenever the page is hidden or left. One write is one IndexedDB
// transaction, so an interrupted one leaves the last complete save.
// NOTE: preRun, though it waits for the downloads: writing files needs the wasm memory.
Module.preRun = [].concat(Module.preRun || [], () => {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('nook-save');
  FS.syncfs(true, (error) => {
      // A stored save that cannot be read is kept as it is, never replaced by a new game's.
      if (error) {
          console.error(
              '[Save] cannot read the stored save; this session will not store one:', error);
          nookStoreUnreadable = true;
      }
      Module.nookSaveStamp = saveStamp();
      removeRunDependency('nook-save');
  });
});

function saveStamp() {
    const parts = [];
    const walk = (folder) => {
        for (const name of FS.readdir(folder)) {
            if (name === '.' || name === '..') continue;
            const path = folder + '/' + name;
            const stat = FS.stat(path);
            if (FS.isDir(stat.mode))
                walk(path);
            else
                parts.push(path + ':' + stat.size + ':' + stat.mtime.getTime());
        }
    };
    walk('/data');
    return parts.join('|');
}

let nookStoreUnreadable = false;
let nookSyncing = false;
let nookSyncAgain = false;

// Writes /data back when it changed since the last write; `always` for the page going away.
Module.nookPersist = (always) => {
    if (nookStoreUnreadable) return;
    if (nookSyncing) {
        nookSyncAgain = true;
        return;
    }
    const stamp = saveStamp();
    if (!always && stamp === Module.nookSaveStamp) return;
    nookSyncing = true;
    FS.syncfs(false, (error) => {
        nookSyncing = false;
        if (error)
            console.error('[Save] cannot store the save:', error);
        else
            Module.nookSaveStamp = stamp;
        if (Module.onNookSaved) Module.onNookSaved(!error);
        if (nookSyncAgain) {
            nookSyncAgain = false;
            Module.nookPersist(false);
        }
    });
};

// Whether what /data holds now is what IndexedDB holds.
Module.nookSaveStored = () => !nookSyncing && saveStamp() === Module.nookSaveStamp;

document.addEventListener('visibilitychange', () => {
  if (document.hidden) Module.nookPersist(true);
});
window.addEventListener('pagehide', () => Module.nookPersist(true));
