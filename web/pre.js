// Runs before the game's module starts, in the page and under node.
var ENVIRONMENT_IS_NODE_PRE = typeof process === 'object' && typeof process.versions === 'object' &&
    typeof process.versions.node === 'string';

if (ENVIRONMENT_IS_NODE_PRE) {
  // Node has a global fetch now, which the loader would prefer to reading the .wasm file
  // from disk (and fail on a path): hide it, so node runs take the file-system path.
  globalThis.fetch = undefined;
  // Under node the command line is node's own, and the saves stay in memory. The files it
  // names (a replay to play or record, a report) are the host's, relative to the working
  // folder: that folder is mounted and entered, so a replay recorded by the native game
  // plays here, and the other way round.
  Module['arguments'] = process.argv.slice(2);
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: process.cwd() }, '/host');
    FS.chdir('/host');
  });
} else {
  // The page gives the command line (from its URL) and shows the progress and problems.
  Module['arguments'] = Module['arguments'] || [];
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    // The preferences store lives in /save, kept in IndexedDB: read it back before the
    // game starts, and copy it back after every committed transaction (Module.tdSave,
    // called by the engine). A storage the browser refuses leaves the game playing with
    // a store in memory and one message on the page.
    ENV['XDG_DATA_HOME'] = '/save';
    FS.mkdir('/save');
    var storageProblem = function (why) {
      if (Module['onStorageProblem']) Module['onStorageProblem'](String(why));
    };
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser keeps no storage for pages');
      FS.mount(IDBFS, {}, '/save');
    } catch (e) {
      storageProblem(e && e.message ? e.message : e);
      return;
    }
    addRunDependency('save');
    FS.syncfs(true, function (err) {
      if (err) storageProblem(err && err.message ? err.message : err);
      removeRunDependency('save');
    });
    var saving = false, again = false;
    Module['tdSave'] = function () {
      if (saving) { again = true; return; }
      saving = true;
      FS.syncfs(false, function (err) {
        saving = false;
        if (err) storageProblem(err && err.message ? err.message : err);
        if (Module['onSaved']) Module['onSaved'](!err);
        if (again) { again = false; Module['tdSave'](); }
      });
    };
  });
  Module['tdState'] = function () {
    return JSON.parse(UTF8ToString(Module['ccall']('td_web_state', 'number', [], [])));
  };
  Module['tdBack'] = function () { Module['ccall']('td_web_back', null, [], []); };
}
// SDL's browser audio asks the runtime to start its Web Audio context on the first touch,
// click or key (browsers start sound only then); this emscripten predates that helper.
var autoResumeAudioContext = function (context) {
  if (typeof window !== 'object') return;
  var resume = function () { if (context.state === 'suspended') context.resume(); };
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
};

// SDL's audio calls back into the game through the runtime's dynCall, which this build
// leaves out; its calls take no 64-bit arguments, so the table entry serves.
var dynCall = function (sig, ptr, args) { return getWasmTableEntry(ptr).apply(null, args || []); };

// The authored data and the font sit at the paths the native game uses.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { ENV['TUMBLEDOME_ASSETS'] = '/assets'; });
