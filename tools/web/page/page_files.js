// The player's files for the game: the page's file chooser, and a file dropped anywhere on the
// page. What the browser reads is handed to the program (Module.pageFiles.receive, set by
// platform/input/page_files_web.cpp once the program takes files), which treats it as a file
// dropped on a desktop window. Until then a drop only stops the browser from leaving the game
// to show the file.
Module.pageFiles = (function () {
  var files = {
    // Set by the program: the most it reads of a file, and what takes a file in.
    largest: -1,
    receive: null,
  };
  var chooser = null;

  // Once the files of the later screens are in: the screen a file opens draws with them.
  function hand(what) {
    if (!files.receive) return;
    var give = function () { files.receive(what); };
    if (Module.laterFiles && Module.laterFiles.pending) Module.laterFiles.arrivedHooks.push(give);
    else give();
  }

  function handFile(file) {
    // One byte past the limit is enough for the program to see a file too large.
    file.slice(0, files.largest + 1).arrayBuffer().then(
      function (buffer) { hand({ bytes: new Uint8Array(buffer) }); },
      function (e) {
        console.log('page files: ' + file.name + ' could not be read: ' + e);
        hand({ unreadable: true });
      });
  }

  function dropsFiles(e) {
    var types = e.dataTransfer && e.dataTransfer.types;
    return Boolean(types && Array.prototype.indexOf.call(types, 'Files') >= 0);
  }

  window.addEventListener('dragover', function (e) {
    if (!dropsFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = files.receive ? 'copy' : 'none';
  });
  window.addEventListener('drop', function (e) {
    if (!dropsFiles(e)) return;
    e.preventDefault();
    if (!files.receive) return;
    // The first of several: the game reads one file at a time.
    var item = e.dataTransfer.items && e.dataTransfer.items[0];
    var entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
    if (entry && entry.isDirectory) hand({ folder: true });
    else if (e.dataTransfer.files.length) handFile(e.dataTransfer.files[0]);
  });

  // The page's own chooser, opened by the program from a button press.
  files.choose = function () {
    if (!files.receive) return false;
    if (!chooser) {
      chooser = document.createElement('input');
      chooser.type = 'file';
      chooser.id = 'quilvane-file-chooser';
      chooser.accept = '.txt,text/plain';
      chooser.hidden = true;
      chooser.tabIndex = -1;
      chooser.addEventListener('change', function () {
        if (chooser.files.length) handFile(chooser.files[0]);
        // The same file chosen again is a new choice.
        chooser.value = '';
      });
      document.body.appendChild(chooser);
    }
    chooser.click();
    return true;
  };
  return files;
})();
