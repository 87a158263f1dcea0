// Registers the service worker (sw.js, written by the build) that keeps this build's files for
// offline starts. Registered once the files of later screens are in, so a first visit downloads
// the title first; a visit that already has the worker starts from its copy.
(function () {
  if (!('serviceWorker' in navigator)) return;
  Module.laterFiles.arrivedHooks.push(function () {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.log('offline: the service worker was refused: ' + e);
    });
  });
})();
