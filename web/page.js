// The page around the game: loading progress, sound from the first touch, no browser gestures over the
// game, and the service worker that keeps the game for offline play.
(function () {
  var canvas = document.getElementById('canvas');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = (100 * m[1] / m[2]) + '%';
      status.textContent = text ? text.replace(/\s*\(.*\)$/, '') : '';
    },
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
