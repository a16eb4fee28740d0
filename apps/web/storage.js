// In a browser the player's files (progress, settings, the consent answer) live in the
// data directory /save, kept in the browser's IndexedDB: read back before the game starts,
// and written through after every save the game makes (Module.cgPersist, called once a
// saved file is in place). Storage that is blocked (a private window, a policy) or full is
// reported through Module.onStorage and Module.cgStorage; the game plays on, keeping its
// files for this visit only.
if (typeof window === 'object') {
  Module['cgDataDir'] = '/save';
  Module['cgStorage'] = {state: 'loading', error: ''};
  var cgReportStorage = function(state, error) {
    Module['cgStorage'] = {state: state, error: error ? String(error.message || error) : ''};
    if (Module['onStorage']) Module['onStorage'](state, Module['cgStorage'].error);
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
    addRunDependency('cg-storage');
    FS.syncfs(true, function(error) {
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
    FS.syncfs(false, function(error) {
      cgSyncing = false;
      if (error) {
        cgReportStorage('failed', error);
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
