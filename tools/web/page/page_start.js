// The page's side of the game: the canvas, the status line, the console, and the hooks the other
// scripts of the page add to (Module.onFirstFrame, Module.onRunEnded). Loaded before the program.
var statusLine = document.getElementById('status');
var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.log(text); },
  setStatus: function (text) { statusLine.textContent = text; statusLine.hidden = !text; },
  onAbort: function (what) { statusLine.hidden = false; statusLine.textContent = 'The game stopped: ' + what; },
  // Each script of the page adds what it does once the title is drawn (firstFrame) and when the
  // game ends its run (runEnded).
  firstFrameHooks: [],
  runEndedHooks: [],
  onFirstFrame: function () {
    Module.canvas.style.visibility = 'visible';
    Module.firstFrameHooks.forEach(function (f) { f(); });
  },
  onRunEnded: function () { Module.runEndedHooks.forEach(function (f) { f(); }); },
};
// The program's debug log is silent unless the address asks for it (…/?debug-log), as
// QUILVANE_DEBUG_LOG asks the desktop game.
if (/[?&]debug-log(&|=|$)/.test(location.search))
  Module.preRun = [function () { ENV.QUILVANE_DEBUG_LOG = '1'; }];
Module.canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); }, false);
// No long-press menu over the game.
Module.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
// Sound: browsers start it only after a gesture, so the program opens the audio device at the
// player's first one (Module.audioAllowed), not during the start-up, where it would only cost time.
(function () {
  var kinds = ['pointerdown', 'touchstart', 'keydown'];
  function allow() {
    Module.audioAllowed = true;
    kinds.forEach(function (k) { window.removeEventListener(k, allow, true); });
    if (Module.calledRun && Module._quilvane_retry_audio) Module._quilvane_retry_audio();
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  kinds.forEach(function (k) { window.addEventListener(k, allow, true); });
})();
// The canvas's WebGL context is made while the program is still on its way: making it is one of
// the longest pieces of the start-up, and the program's own request then finds it made. After
// the page's first paint, which it would hold back. The attributes are those the program asks
// for (platform/scene/application_web.cpp). It is made at one pixel, the size the program's
// window first gives the canvas while it measures the page (a size it already has costs nothing,
// where each other one is a new drawing buffer); the styles size the canvas on the page.
requestAnimationFrame(function () {
  setTimeout(function () {
    Module.canvas.width = Module.canvas.height = 1;
    Module.canvas.getContext('webgl', { alpha: true, depth: false, stencil: false, antialias: false,
      premultipliedAlpha: true, preserveDrawingBuffer: false });
  }, 0);
});
// The manifest is linked once the title is drawn: the browser fetches it and an icon as soon as
// it sees the link, and before the first frame they would share a slow line with what the title
// needs.
Module.firstFrameHooks.push(function () {
  var link = document.createElement('link');
  link.rel = 'manifest';
  link.href = 'manifest.webmanifest';
  document.head.appendChild(link);
});
