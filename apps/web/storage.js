// In a browser the player's files (progress, settings, the consent answer) live in the
// data directory /save, kept in the browser's IndexedDB: read back before the game starts,
// and written through after every save the game makes (Module.cgPersist, called once a
// saved file is in place). Storage that is blocked (a private window, a policy) or full is
// reported through Module.onStorage and Module.cgStorage (a store that stays full, once);
// the game plays on, keeping its files for this visit only, and a later save that fits is
// written through again.
if (typeof window === 'object') {
  Module['cgDataDir'] = '/save';
  Module['cgStorage'] = {state: 'loading', error: '', failedSaves: 0};
  var cgReportStorage = function(state, error) {
    Module['cgStorage'].state = state;
    Module['cgStorage'].error = error ? String(error.message || error) : '';
    if (Module['onStorage']) Module['onStorage'](state, Module['cgStorage'].error);
  };
  // The one sync of the file system with the browser's storage under way, if any: its
  // callback, called once. A write that does not fit (QuotaExceededError) aborts its
  // transaction, which IDBFS never hears of: the abort ends the sync here instead.
  var cgSyncEnd = null;
  var cgSync = function(populate, callback) {
    var ended = false;
    cgSyncEnd = function(error) {
      if (ended) return;
      ended = true;
      cgSyncEnd = null;
      callback(error);
    };
    FS.syncfs(populate, cgSyncEnd);
  };
  var cgWatchTransactions = function(db) {
    if (!db || db.cgWatched) return;
    db.cgWatched = true;
    var transaction = db.transaction;
    db.transaction = function() {
      var t = transaction.apply(db, arguments);
      t.addEventListener('abort', function() {
        if (!cgSyncEnd) return;
        // FS.syncfs counts the sync in flight until IDBFS calls back, which it never will.
        if (FS.syncFSRequests > 0) FS.syncFSRequests--;
        cgSyncEnd(t.error || new Error('the browser aborted the write'));
      });
      return t;
    };
  };
  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    var dir = Module['cgDataDir'];
    FS.mkdir(dir);
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      cgReportStorage('blocked', e);
      return;
    }
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) {
      getDB(name, function(error, db) {
        cgWatchTransactions(db);
        callback(error, db);
      });
    };
    addRunDependency('cg-storage');
    cgSync(true, function(error) {
      cgReportStorage(error ? 'blocked' : 'ready', error);
      removeRunDependency('cg-storage');
    });
  });
  var cgSyncing = false;
  var cgSyncAgain = false;
  var cgWhenSaved = [];
  // Resolves once every save made so far is in the browser's storage (or has failed).
  Module['cgWhenSaved'] = function() {
    return new Promise(function(resolve) {
      if (cgSyncing) {
        cgWhenSaved.push(resolve);
      } else {
        resolve();
      }
    });
  };
  Module['cgPersist'] = function() {
    if (Module['cgStorage'].state === 'blocked') return;
    if (cgSyncing) {
      cgSyncAgain = true;
      return;
    }
    cgSyncing = true;
    cgSync(false, function(error) {
      cgSyncing = false;
      // Said once while the store stays full; a save that fits afterwards makes it ready.
      if (error) {
        Module['cgStorage'].failedSaves++;
        if (Module['cgStorage'].state !== 'failed') cgReportStorage('failed', error);
      } else if (Module['cgStorage'].state !== 'ready') {
        cgReportStorage('ready');
      }
      if (cgSyncAgain) {
        cgSyncAgain = false;
        Module['cgPersist']();
        return;
      }
      cgWhenSaved.splice(0).forEach(function(resolve) { resolve(); });
    });
  };
}
