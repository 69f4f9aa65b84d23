// The page's side of the engine's web host (linked in front of the program as its pre-js):
// the data folder kept in the browser's storage (IndexedDB), copied in before the game starts and
// out after every durable write; the safe-area insets the page's CSS reports; sound unlocked by the
// first touch or key. The page may set Module.brimloDataDir (default /data) and Module.brimloNotice
// (shows a one-line message), and reads Module.brimloState() (the game's state, as JSON).
(function () {
  var dataDir = Module.brimloDataDir || '/data';
  var said = {};
  function notice(key, text) {
    if (said[key]) return;  // each message once a visit
    said[key] = true;
    if (Module.brimloNotice) Module.brimloNotice(text);
    else console.log(text);
  }
  function errorText(e) {
    if (!e) return 'unknown error';
    if (e.name || e.message) return (e.name || 'Error') + (e.message ? ': ' + e.message : '');
    return String(e);
  }

  Module.brimloStorage = { persistent: false, reason: 'not opened yet' };
  Module.brimloSyncs = 0;
  var syncing = false, again = false;

  function inMemory(why) {
    Module.brimloStorage = { persistent: false, reason: why };
    notice('memory', 'Progress is kept in memory only: ' + why + '.');
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(dataDir);
    var idb = null;
    try { idb = window.indexedDB; } catch (e) { inMemory('the browser refuses the page its storage (' + errorText(e) + ')'); return; }
    if (!idb) { inMemory('this browser gives the page no storage'); return; }
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('brimlo-storage');
    var settled = false;
    FS.syncfs(true, function (err) {
      if (settled) return;
      settled = true;
      if (err) {
        // The folder stays a plain in-memory one: the game runs, nothing is copied out.
        inMemory('the browser storage could not be opened (' + errorText(err) + ')');
      } else {
        Module.brimloStorage = { persistent: true, reason: '' };
      }
      removeRunDependency('brimlo-storage');
    });
  });

  // After each durable write (the C++ host calls it); at most one copy runs, one more follows.
  Module.brimloSyncOut = function () {
    if (!Module.brimloStorage.persistent) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        notice('save', 'Progress could not be saved in this browser (' + errorText(err) + '); it is kept in memory for this visit.');
      } else {
        Module.brimloSyncs++;
      }
      if (again) { again = false; Module.brimloSyncOut(); }
    });
  };
  // Whether every durable write so far has been copied out (or could not be).
  Module.brimloSyncIdle = function () { return !syncing && !again; };
  window.addEventListener('pagehide', function () { Module.brimloSyncOut(); });

  // The safe areas: a probe padded by env(safe-area-inset-*), read when the page changes size.
  var probe = null;
  function readInsets() {
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
      document.body.appendChild(probe);
    }
    var cs = getComputedStyle(probe);
    Module.brimloInsets = [parseFloat(cs.paddingTop) || 0, parseFloat(cs.paddingRight) || 0,
                           parseFloat(cs.paddingBottom) || 0, parseFloat(cs.paddingLeft) || 0];
  }
  Module.brimloInsets = [0, 0, 0, 0];
  window.addEventListener('resize', readInsets);
  window.addEventListener('orientationchange', readInsets);
  if (document.body) readInsets(); else document.addEventListener('DOMContentLoaded', readInsets);

  // Browsers keep sound locked until the player touches the page: resume SDL's audio context then.
  function unlockSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  });

  Module.brimloState = function () {
    return JSON.parse(UTF8ToString(Module._brimlo_state()));
  };
})();
