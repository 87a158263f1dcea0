// The phone's back gesture or button is the game's back key. The page keeps one history entry of
// its own above the page's address: a step back from it reaches the game as the back key, and the
// entry is put back. When the game ends its run (the back key on the title), the page steps back
// once more and leaves, as an app closes.
(function () {
  var kEntry = { quilvane: 'back' };
  var leaving = false;
  function guard() {
    if (!history.state || history.state.quilvane !== kEntry.quilvane) history.pushState(kEntry, '');
  }
  window.addEventListener('popstate', function () {
    if (leaving) return;
    if (Module._quilvane_back_key) Module._quilvane_back_key();
    guard();
  });
  Module.firstFrameHooks.push(guard);
  Module.runEndedHooks.push(function () {
    leaving = true;
    // Below the page's own entry; a page opened with no history before it stays, as an
    // installed app's window does until the phone closes it.
    history.go(-2);
  });
})();
