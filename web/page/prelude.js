// Runs inside nook.js before the game: the save lives in the browser's IndexedDB (database
// "Nook", store "files", one record per file of /data under its path), copied into /data before
// main() starts and written back after every frame that changed a file there and whenever the
// page is hidden or left. One write is one transaction whose complete, error and abort are all
// answered, and one that takes too long counts as failed, so saving never stalls: a failed
// write is tried again at the next change. Where storage is missing or fails the game plays on
// and tells the player that progress can't be saved. An append-only file (the analytics, the
// session's recording) grows by records of its new bytes only, not rewritten whole at every
// event, for as long as it is the same file with the same first bytes: one replaced (a
// recording rotated) is stored whole again. /data is also written back twice a second, so a
// killed tab loses at most about the last second of its recording.
const nookDatabase = 'Nook';
const nookFiles = 'files';
const nookTimeoutMs = 5000;
const nookNoStorage = "Progress can't be saved in this browser";
const nookAppended = /\.(jsonl|nookreplay)$/;
const nookPersistEveryMs = 500;

let nookDb = null;            // the open database; null where there is none
let nookStoreUnreadable = false;
let nookSyncing = false;
let nookSyncAgain = false;
let nookProblem = '';
// Per path: what is stored of it: { stamp, node, size, hash, pieces } (node: the file's node in
// the file system; hash: of its stored bytes, for an appended file; pieces: records after the
// first).
let nookStored = new Map();

// 32-bit FNV-1a, going on from `hash`.
function nookHash(bytes, hash = 0x811c9dc5) {
  for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
  return hash;
}

// What is stored of a file whose stored bytes are `bytes`.
function nookRecord(path, bytes, pieces) {
  return { stamp: nookStamp(path), node: FS.stat(path).ino, size: bytes.length,
           hash: nookAppended.test(path) ? nookHash(bytes) : 0, pieces };
}

// Whether `bytes`, the file at `path` now, is what is stored of it with more after it.
function nookGrew(path, stored, bytes) {
  return nookAppended.test(path) && stored.size > 0 && bytes.length > stored.size &&
         FS.stat(path).ino === stored.node && nookHash(bytes.subarray(0, stored.size)) === stored.hash;
}

// A request's or a transaction's end as a promise that settles within the timeout.
function nookSettle(start, what) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(what + ' took longer than ' +
                                                    nookTimeoutMs + ' ms')), nookTimeoutMs);
    const done = (f) => (value) => { clearTimeout(timer); f(value); };
    start(done(resolve), done(reject));
  });
}

function nookOpen() {
  if (typeof indexedDB === 'undefined' || !indexedDB) return Promise.reject(new Error('no IndexedDB'));
  return nookSettle((resolve, reject) => {
    const request = indexedDB.open(nookDatabase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(nookFiles);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error || new Error('the database cannot be opened'));
    request.onblocked = () => console.warn('[Save] the database is held by another tab');
  }, 'opening the database');
}

function nookReadAll(db) {
  return nookSettle((resolve, reject) => {
    const transaction = db.transaction([nookFiles], 'readonly');
    const records = [];
    const cursor = transaction.objectStore(nookFiles).openCursor();
    cursor.onsuccess = () => {
      if (!cursor.result) return;
      records.push([cursor.result.key, cursor.result.value]);
      cursor.result.continue();
    };
    transaction.oncomplete = () => resolve(records);
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error || new Error('reading was aborted'));
  }, 'reading the save');
}

// Records are "<path>" (a file's first bytes) and "<path>\0<offset>" (bytes appended later).
function nookLoad(records) {
  const files = new Map();
  // NOTE: no destructuring here: the minifier of emscripten's tools drops it from loops.
  for (const record of records) {
    const key = record[0];
    const value = record[1];
    if (typeof key !== 'string' || !(value instanceof Uint8Array)) {
      throw new Error('a stored record is not a file: ' + key);
    }
    const parts = key.split('\0');
    const path = parts[0];
    if (!path.startsWith('/data/')) throw new Error('a stored record is outside /data: ' + key);
    if (!files.has(path)) files.set(path, []);
    files.get(path).push({ offset: Number(parts[1] || 0), bytes: value });
  }
  for (const path of files.keys()) {
    const pieces = files.get(path);
    pieces.sort((a, b) => a.offset - b.offset);
    const size = pieces.reduce((sum, piece) => sum + piece.bytes.length, 0);
    const whole = new Uint8Array(size);
    let at = 0;
    for (const piece of pieces) {
      whole.set(piece.bytes, at);
      at += piece.bytes.length;
    }
    const folder = path.substring(0, path.lastIndexOf('/'));
    if (folder !== '/data') FS.mkdirTree(folder);
    FS.writeFile(path, whole);
    nookStored.set(path, nookRecord(path, whole, pieces.length - 1));
  }
}

function nookStamp(path) {
  const stat = FS.stat(path);
  return stat.size + ':' + stat.mtime.getTime();
}

function nookPaths(folder = '/data', found = []) {
  for (const name of FS.readdir(folder)) {
    if (name === '.' || name === '..') continue;
    const path = folder + '/' + name;
    if (FS.isDir(FS.stat(path).mode)) nookPaths(path, found);
    else found.push(path);
  }
  return found;
}

function nookChanged() {
  const paths = nookPaths();
  return paths.length !== nookStored.size ||
         paths.some((path) => !nookStored.has(path) || nookStored.get(path).stamp !== nookStamp(path));
}

// Tells the game (once it runs) whether its progress can be stored.
function nookSetProblem(problem) {
  nookProblem = problem;
  if (Module._NookStoreProblem) Module.ccall('NookStoreProblem', null, ['string'], [problem]);
}
Module.nookReportStore = () => nookSetProblem(nookProblem);

// Earlier versions kept the save in a database named "/data" (a file-system mirror); a player
// who has nothing in ours yet gets their files from there, stored in ours at the first write.
function nookOldFiles() {
  return nookSettle((resolve, reject) => {
    const request = indexedDB.open('/data');
    // No such database: creating it empty is not wanted.
    request.onupgradeneeded = () => request.transaction.abort();
    request.onerror = () => resolve([]);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        return resolve([]);
      }
      const transaction = db.transaction(['FILE_DATA'], 'readonly');
      const records = [];
      const cursor = transaction.objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) return;
        const key = cursor.result.key;
        const value = cursor.result.value;
        if (typeof key === 'string' && key.startsWith('/data/') && value &&
            value.contents instanceof Uint8Array) records.push([key, value.contents]);
        cursor.result.continue();
      };
      transaction.oncomplete = () => {
        db.close();
        resolve(records);
      };
      transaction.onerror = transaction.onabort = () => reject(transaction.error);
    };
  }, 'reading the earlier save');
}

Module.preRun = [].concat(Module.preRun || [], () => {
  FS.mkdir('/data');
  addRunDependency('nook-save');
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  nookOpen().then((db) => nookReadAll(db).then((records) => (records.length > 0
      ? Promise.resolve([]) : nookOldFiles().catch(() => [])).then((earlier) => {
    nookDb = db;
    try {
      nookLoad(records);
      nookLoad(earlier);
      for (const record of earlier) nookStored.delete(record[0]);  // not in ours yet
    } catch (error) {
      // A stored save that cannot be read is kept as it is, never replaced by a new game's.
      console.error('[Save] cannot read the stored save; this session will not store one:', error);
      nookStoreUnreadable = true;
      nookProblem = nookNoStorage;
    }
  }))).catch((error) => {
    console.error('[Save] no storage for the save; this session will not store one:', error);
    nookProblem = nookNoStorage;
  }).finally(() => removeRunDependency('nook-save'));
});

// One transaction: every file that changed, whole or by its new bytes; files gone are deleted.
function nookWrite() {
  const paths = nookPaths();
  const next = new Map();
  return nookSettle((resolve, reject) => {
    const transaction = nookDb.transaction([nookFiles], 'readwrite');
    const store = transaction.objectStore(nookFiles);
    for (const path of paths) {
      const stamp = nookStamp(path);
      const stored = nookStored.get(path);
      if (stored && stored.stamp === stamp) {
        next.set(path, stored);
        continue;
      }
      const bytes = FS.readFile(path);
      if (stored && nookGrew(path, stored, bytes)) {
        const added = bytes.slice(stored.size);
        store.put(added, path + '\0' + stored.size);
        next.set(path, { stamp, node: stored.node, size: bytes.length,
                         hash: nookHash(added, stored.hash), pieces: stored.pieces + 1 });
      } else {
        if (stored && stored.pieces > 0) store.delete(IDBKeyRange.bound(path + '\0', path + '\0\uffff'));
        store.put(bytes, path);
        next.set(path, nookRecord(path, bytes, 0));
      }
    }
    for (const path of nookStored.keys()) {
      if (next.has(path)) continue;
      store.delete(path);
      store.delete(IDBKeyRange.bound(path + '\0', path + '\0\uffff'));
    }
    transaction.oncomplete = () => resolve(next);
    transaction.onerror = () => reject(transaction.error || new Error('the write failed'));
    transaction.onabort = () => reject(transaction.error || new Error('the write was aborted'));
  }, 'storing the save');
}

// Writes /data back when it changed since the last write; `always` for the page going away.
// A write that failed is tried again only once something changes, never frame after frame.
let nookFailedAt = null;  // what /data held when a write last failed
Module.nookPersist = (always) => {
  if (!nookDb || nookStoreUnreadable) {
    if (always && Module.onNookSaved) Module.onNookSaved(false);
    return;
  }
  if (nookSyncing) {
    nookSyncAgain = true;
    return;
  }
  if (!nookChanged()) {
    if (always && Module.onNookSaved) Module.onNookSaved(true);
    return;
  }
  const now = nookPaths().map(nookStamp).join('|');
  if (!always && now === nookFailedAt) return;
  nookSyncing = true;
  let stored = false;
  nookWrite().then((next) => {
    nookStored = next;
    stored = true;
    if (nookProblem) nookSetProblem('');
  }).catch((error) => {
    console.error('[Save] cannot store the save:', error && error.message || error);
    nookFailedAt = now;
    nookSetProblem(nookNoStorage);
  }).finally(() => {
    nookSyncing = false;
    if (Module.onNookSaved) Module.onNookSaved(stored);
    if (nookSyncAgain) {
      nookSyncAgain = false;
      Module.nookPersist(false);
    }
  });
};

// Whether what /data holds now is what IndexedDB holds.
Module.nookSaveStored = () => Boolean(nookDb) && !nookSyncing && !nookChanged();

// "Save replay": the file at `path` downloaded under its own name; false when there is none.
Module.nookSaveReplay = (path) => {
  if (!FS.analyzePath(path).exists) return false;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([FS.readFile(path)],
                                           { type: 'application/octet-stream' }));
  link.download = path.substring(path.lastIndexOf('/') + 1);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  return true;
};

// On the window, so it runs after the game's own listener on the document, which writes out
// the recording's last records as the page goes.
window.addEventListener('visibilitychange', () => {
  if (document.hidden) Module.nookPersist(true);
});
window.addEventListener('pagehide', () => Module.nookPersist(true));
// Frames stop being drawn while the game is still, but its recording goes on.
setInterval(() => Module.nookPersist(false), nookPersistEveryMs);
