// Runs before the program starts: the settings folder is a file system kept in the browser's
// IndexedDB, loaded before main() so that the first screen reads the saved progress. Where the
// browser refuses storage (private windows), Module.storageRefused says why and the program
// keeps its settings in memory.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/persistent';
  var settled = false;
  function settle(error) {
    if (settled) return;
    settled = true;
    if (error) {
      Module.storageRefused = String(error && error.message || error);
      try { FS.unmount(folder); } catch (e) {}
    }
    removeRunDependency('settings-folder');
  }
  addRunDependency('settings-folder');
  function load() {
    try {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
  }
  // One tab at a time plays on the folder: two would each write back what they read before
  // the other's changes. The lock is held until the tab closes. A tab that finds it held
  // plays nothing and never writes; once the lock comes to it, it reads the folder again and
  // then says it is free (the program asks every second).
  var lockName = 'quilvane-settings';
  var locks = typeof navigator !== 'undefined' && navigator.locks;

  // The tabs' channel: a waiting tab asks the one holding the lock to show itself, and the
  // holder asks the browser to bring it forward (many browsers refuse) and marks its name
  // in the tab strip until the player has looked at it, then answers.
  var channel = null;
  function tabChannel() {
    if (!channel && typeof BroadcastChannel !== 'undefined') {
      try { channel = new BroadcastChannel('quilvane-tabs'); } catch (e) {}
    }
    return channel;
  }
  var plainTitle = null, unmark = 0;
  function unmarkTitle() {
    clearTimeout(unmark);
    if (plainTitle !== null) document.title = plainTitle;
    plainTitle = null;
  }
  function markTitle() {
    if (plainTitle === null) plainTitle = document.title;
    document.title = '\u2605 ' + plainTitle;
    // Left long enough to be found; a tab already in view drops it sooner once seen.
    clearTimeout(unmark);
    unmark = setTimeout(unmarkTitle, document.visibilityState === 'visible' ? 8000 : 60000);
  }
  document.addEventListener('visibilitychange', function () {
    if (plainTitle !== null && document.visibilityState === 'visible') {
      clearTimeout(unmark);
      unmark = setTimeout(unmarkTitle, 3000);
    }
  });
  function answerCalls() {
    var c = tabChannel();
    if (!c) return;
    c.addEventListener('message', function (e) {
      if (!e.data || e.data.ask !== 'show' || !Module.settingsLockHeld) return;
      try { window.focus(); } catch (x) {}
      markTitle();
      c.postMessage({ answer: 'shown' });
    });
  }
  Module.holderHasShown = false;
  Module.askHolderToShow = function () {
    var c = tabChannel();
    if (!c) return 0;
    if (!Module.listensForHolder) {
      Module.listensForHolder = true;
      c.addEventListener('message', function (e) {
        if (e.data && e.data.answer === 'shown') Module.holderHasShown = true;
      });
    }
    Module.holderHasShown = false;
    c.postMessage({ ask: 'show' });
    return 1;
  };

  if (locks) {
    locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) {
        Module.settingsLockHeld = true;
        answerCalls();
        load();
        return new Promise(function () {});
      }
      Module.settingsHeldElsewhere = true;
      load();
      locks.request(lockName, function () {
        answerCalls();
        FS.syncfs(true, function (error) {
          if (error) console.log('settings: reading the browser\'s copy again failed: ' + error);
          Module.settingsLockHeld = true;
          Module.settingsHeldElsewhere = false;
        });
        return new Promise(function () {});
      });
    }).catch(function (error) {
      console.log('settings: no lock for the settings (' + error + '); another tab may write them too');
      if (!Module.settingsLockHeld && !Module.settingsHeldElsewhere) load();
    });
  } else {
    load();
  }
  // A browser that neither answers nor refuses must not keep the game from starting.
  setTimeout(function () { settle('no answer from IndexedDB'); }, 5000);

  // Writes the folder through to IndexedDB; a write asked for during one runs after it.
  var writing = false, again = false;
  Module.storagePending = 0;
  Module.writeSettingsFolder = function () {
    if (Module.storageRefused || Module.settingsHeldElsewhere) return;
    if (writing) { again = true; return; }
    writing = true;
    Module.storagePending++;
    FS.syncfs(false, function (error) {
      writing = false;
      Module.storagePending--;
      if (error) console.log('settings: writing to the browser failed: ' + error);
      if (again) { again = false; Module.writeSettingsFolder(); }
    });
  };
  // A tab that is hidden may be closed without another word: keep what is there.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.writeSettingsFolder();
  });
});
