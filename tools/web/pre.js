// Runs inside the game's module before main(): where files live, what the page's address asks for,
// and the copy of the saves into IndexedDB.

// The page's query becomes options: ?crowd=100&autoplay=careful -> --crowd 100 --autoplay=careful.
Module["arguments"] = ["--data-dir", "/persist", "--resources", "/resources"];
(function() {
  var valued = {crowd: 1, seed: 1, lang: 1, ads: 1, "safe-area": 1, frames: 1, seconds: 1, games: 1};
  var q = new URLSearchParams(location.search);
  q.forEach(function(value, key) {
    if (!/^[a-z][a-z-]*$/.test(key)) return;
    if (valued[key]) Module["arguments"].push("--" + key, value);
    else if (key === "fps") Module.etFpsOverlay = true;
    else Module["arguments"].push(value ? "--" + key + "=" + value : "--" + key);
  });
})();

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  if (Module.etFpsOverlay) ENV["EMBERTIDE_FPS_OVERLAY"] = "1";
  // Saves, options, logs and the download cache: IndexedDB, read back before the game starts.
  FS.mkdir("/persist");
  FS.mount(IDBFS, {}, "/persist");
  addRunDependency("embertide-saves");
  FS.syncfs(true, function(err) {
    if (err) console.warn("Embertide: could not read saved data", err);
    removeRunDependency("embertide-saves");
  });
});

// Every finished write is copied to IndexedDB at once; writes that come while a copy runs are taken
// by one more copy after it. etWritten counts writes, etPersisted the writes known to be in IndexedDB,
// etSettled the writes whose copy has ended, stored or failed.
Module.etWritten = 0;
Module.etPersisted = 0;
Module.etSettled = 0;
(function() {
  var busy = false, again = false;
  function run() {
    busy = true;
    var upTo = Module.etWritten;
    FS.syncfs(false, function(err) {
      busy = false;
      if (err) console.warn("Embertide: could not store data", err);
      else Module.etPersisted = upTo;
      Module.etSettled = upTo;
      if (again) { again = false; run(); return; }
      // A failed copy lets the game go on too: it keeps running on what it has in memory.
      if (Module.etOnStored) Module.etOnStored();
    });
  }
  Module.etPersist = function() {
    Module.etWritten++;
    if (busy) again = true;
    else run();
  };
  // Logs and anything else written without a save: copied when the page goes away.
  var flush = function() { if (document.visibilityState === "hidden") Module.etPersist(); };
  document.addEventListener("visibilitychange", flush);
  window.addEventListener("pagehide", function() { Module.etPersist(); });
})();

// Time from the page's start to its first frame and to the ready screen, for the page's figures;
// "main" is when the compiled game and its files are there and main() begins.
Module.etTimes = {};
Module["onRuntimeInitialized"] = function() { Module.etTimes.main = performance.now(); };
