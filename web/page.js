// The page around the game: loading progress, sound from the first touch, no browser gestures over the
// game, and the service worker that keeps the game for offline play.
(function () {
  var canvas = document.getElementById('canvas');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');

  // The game's files by their build names (named after their contents) and sizes, filled in by scripts/web.
  var files = @GAME_FILES@;

  // The code and the data are fetched at once, side by side, and the bar counts every byte of both as it
  // arrives; the code compiles while it downloads. The loader starts when the data is in.
  var loaded = { wasm: 0, data: 0 };
  var total = files.wasm.size + files.data.size;
  function fetchCounted(key) {
    return fetch(files[key].name).then(function (response) {
      if (!response.ok || !response.body) throw new Error(files[key].name + ': HTTP ' + response.status);
      var reader = response.body.getReader();
      var stream = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            loaded[key] += part.value.byteLength;
            progress.style.width = Math.min(100, 100 * (loaded.wasm + loaded.data) / total) + '%';
            controller.enqueue(part.value);
          });
        }
      });
      return new Response(stream, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
    });
  }
  var compiled = fetchCounted('wasm').then(function (response) {
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  var data = null;
  fetchCounted('data').then(function (response) { return response.arrayBuffer(); }).then(function (bytes) {
    data = bytes;
    var script = document.createElement('script');
    script.src = files.js.name;
    document.body.appendChild(script);
  }).catch(failed);

  function failed(what) { status.textContent = 'The game could not load: ' + what; }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    locateFile: function (name) { return name === 'soulstair.wasm' ? files.wasm.name : name === 'soulstair.data' ? files.data.name : name; },
    getPreloadedPackage: function () { var bytes = data; data = null; return bytes; },
    instantiateWasm: function (imports, done) {
      compiled.then(function (module) { return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); }); })
        .catch(failed);
      return {};
    },
    setStatus: function () {},
    onAbort: function (what) { status.textContent = 'The game stopped: ' + what; },
    postRun: [function () {
      // The game's first frame is drawn on the next display refresh.
      requestAnimationFrame(function () {
        document.getElementById('loading').className = 'cover done';
        document.body.dataset.state = 'running';
      });
      registerWorker();
    }]
  };

  // Browsers let sound play only after a gesture: the sound device the game opened starts at the first touch.
  function resumeSound() {
    var context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (context && context.state !== 'running') context.resume();
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // The game is the whole screen: no long-press menu, no pinch or double-tap zoom, no scrolling.
  var block = function (e) { e.preventDefault(); };
  document.addEventListener('contextmenu', block);
  document.addEventListener('gesturestart', block);
  document.addEventListener('dblclick', block);
  document.addEventListener('touchmove', block, { passive: false });
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  canvas.addEventListener('touchstart', function () { canvas.focus(); }, { passive: true });

  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('offline play is not available: ' + e);
    });
  }
})();
