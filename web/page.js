// The page around the game: the command line from the address, the loading bar, the
// messages, back through the history, sound started by the first touch, full screen, and
// the offline cache.
(function () {
  'use strict';
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar div');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');

  const say = (text) => { status.textContent = text; };
  const warn = (text) => { notice.textContent = text; notice.style.display = 'block'; };

  // WebGL2 or nothing: say so plainly instead of a blank page.
  if (!document.createElement('canvas').getContext('webgl2')) {
    bar.parentElement.style.display = 'none';
    say('Tumbledome needs WebGL 2, which this browser does not offer (or has turned off). ' +
        'Try an up-to-date Chrome, Firefox or Safari.');
    return;
  }

  // The address mirrors the command line, for tests and demos: ?seed=7&stage=2&autopilot=1
  // &result=win&result-after=12, and ?watch=N, with which the game reloads the page to watch
  // a saved match. Only these are passed on; the game checks their values.
  const valued = ['seed', 'stage', 'result', 'result-after', 'watch'];
  const flags = ['autopilot'];
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const [name, value] of query) {
    if (valued.includes(name)) args.push('--' + name, value);
    else if (flags.includes(name) && value !== '0') args.push('--' + name);
  }

  // Progress: the wasm's download (the game's data are inside it), then compiling.
  let got = 0, total = 0;
  const show = () => { if (total > 0) bar.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%'; };

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    instantiateWasm: (imports, done) => {
      fetch('tumbledome.wasm').then(async (response) => {
        if (!response.ok) throw new Error('tumbledome.wasm: ' + response.status);
        total = +response.headers.get('Content-Length') || 0;
        say('Downloading…');
        const reader = response.body.getReader();
        const parts = [];
        for (;;) {
          const { done: end, value } = await reader.read();
          if (end) break;
          parts.push(value);
          got += value.length;
          show();
        }
        say('Starting…');
        const bytes = await new Blob(parts).arrayBuffer();
        return WebAssembly.instantiate(bytes, imports);
      }).then((result) => done(result.instance, result.module))
        .catch((e) => { say('The game could not be loaded: ' + e.message); });
      return {};
    },
    onRuntimeInitialized: () => { loading.style.display = 'none'; canvas.focus(); },
    onStorageProblem: (why) => {
      warn('Progress cannot be saved in this browser (' + why + '): the game plays, but nothing is kept.');
    },
    onQuit: () => {
      loading.style.display = 'flex';
      bar.parentElement.style.display = 'none';
      say('Thanks for playing. Reload the page to play again.');
    },
    onAbort: (what) => { loading.style.display = 'flex'; say('The game stopped: ' + what); },
  };

  // Back (the browser's button, a phone's back gesture) never leaves the game by accident:
  // one extra history entry, and its pop is a back press.
  history.pushState({ tumbledome: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ tumbledome: true }, '');
    if (Module.tdBack && Module.calledRun) Module.tdBack();
  });

  // No pinch zoom, long-press menu or scroll on the game.
  for (const type of ['gesturestart', 'dblclick']) document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // Full screen where the browser allows it: on a phone the first touch asks for it (a
  // browser grants it only for a gesture); on a desktop the browser's own key does it.
  if (document.fullscreenEnabled && window.matchMedia('(pointer: coarse)').matches) {
    window.addEventListener('touchend', () => {
      if (!document.fullscreenElement) document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }, { once: true });
  }

  // Offline after the first visit.
  if ('serviceWorker' in navigator && !query.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  const script = document.createElement('script');
  script.src = 'tumbledome.js';
  script.onerror = () => say('The game could not be loaded (tumbledome.js).');
  document.body.appendChild(script);
})();
