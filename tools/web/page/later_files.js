// Fetches the files of the screens after the title (pictures, the music) once the title is
// drawn, and writes them below /assets. Until they are in, the program holds the player's input
// (Module.laterFiles.pending) and this says so on the page; then it tells the program, which
// hands the held input on, opens the fonts again in their full cut and starts the music if it was
// waiting for its file.
// The file: a 32-bit little-endian length, that many bytes of JSON [[path, size], ...], then
// the files' bytes in the same order.
Module.laterFiles = {
  pending: true,
  url: 'quilvane-later.data',
  arrivedHooks: [],
  waitedFor: function () { Module.setStatus('Loading…'); },
};
(function () {
  var later = Module.laterFiles;
  var retryMs = 2000;

  function store(buffer) {
    var head = new DataView(buffer).getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, head)));
    var offset = 4 + head;
    index.forEach(function (entry) {
      var path = entry[0], size = entry[1];
      var slash = path.lastIndexOf('/');
      var folder = '/assets' + (slash > 0 ? '/' + path.slice(0, slash) : '');
      var name = path.slice(slash + 1);
      Module.FS_createPath('/', folder.slice(1), true, true);
      // The title's fonts, cut to its own texts, give way to their full cut.
      try { Module.FS_unlink(folder + '/' + name); } catch (e) { /* not there: a new file */ }
      Module.FS_createDataFile(folder, name, new Uint8Array(buffer, offset, size), true, true, true);
      offset += size;
    });
  }

  function arrived() {
    later.pending = false;
    Module.setStatus('');
    Module._quilvane_later_files_in();
    later.arrivedHooks.forEach(function (f) { f(); });
  }

  function fetchLater() {
    // Low priority: nothing on the title needs it.
    fetch(later.url, { priority: 'low' })
      .then(function (r) {
        if (!r.ok) throw new Error(later.url + ': ' + r.status);
        return r.arrayBuffer();
      })
      .then(function (buffer) {
        store(buffer);
        arrived();
      })
      .catch(function (e) {
        // Offline on a first visit, or a lost connection: try again, a little later each time.
        console.log('later files: ' + e.message + '; trying again');
        setTimeout(fetchLater, retryMs);
        retryMs = Math.min(retryMs * 2, 30000);
      });
  }

  Module.firstFrameHooks.push(function () { setTimeout(fetchLater, 0); });
})();
