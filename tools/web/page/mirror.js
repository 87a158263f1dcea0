// The screen reader's view of the game: the running screen's texts, its buttons as real buttons
// and the grids it draws (the board, the level grid) as grids of cells, described by the game
// (platform/mirror/) whenever what it shows has changed, and pressed as a tap presses. The
// mirror is out of sight: the canvas stays what a sighted player sees, and touch, mouse and the
// keys of a player on the canvas reach the game as before. Keys on a control of the mirror are
// the control's (Enter, Space, Tab) or go on to the game (the arrows on a grid move the game's
// own cursor, and the reader's focus follows it). A dialog takes the focus to its first button,
// and closing it brings the focus back to where it was.
(function () {
  var root = null;
  var shown = null;
  var focusBeforeDialog = null;
  // An arrow went to the game from a grid: the next cursor it shows takes the reader's focus.
  var followCursor = false;

  function make() {
    root = document.createElement('div');
    root.id = 'quilvane-mirror';
    root.className = 'quilvane-screen-reader-only';
    (document.getElementById('game') || document.body).appendChild(root);
    root.addEventListener('keydown', keyDown);
    root.addEventListener('keyup', ownKeyOnly);
    // The browser clicks a button from Enter's keypress: a page listener that cancels it
    // (SDL's, on the window) would keep the click from happening.
    root.addEventListener('keypress', ownKeyOnly);
    root.addEventListener('click', click);
    root.addEventListener('focusin', focusIn);
  }

  function isGridCell(element) {
    return element && element.getAttribute && element.getAttribute('role') === 'gridcell';
  }

  // Enter and Space on a button are its click (the browser's); Tab moves the reader's focus.
  // Neither may reach the game's own keys as well, which would press its focused button too.
  function keyDown(e) {
    var own = e.key === 'Enter' || e.key === ' ' || e.key === 'Tab';
    if (isGridCell(e.target)) {
      if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        e.stopPropagation();
        if (!e.repeat) pressCell(e.target);
        return;
      }
      if (/^Arrow/.test(e.key)) followCursor = true;
    }
    if (own) e.stopPropagation();
  }

  function ownKeyOnly(e) {
    if (e.key === 'Enter' || e.key === ' ' || e.key === 'Tab') e.stopPropagation();
  }

  function click(e) {
    var t = e.target;
    if (t.tagName === 'BUTTON' && shown) {
      Module._quilvane_mirror_press(shown.revision, Number(t.getAttribute('data-index')));
    } else if (isGridCell(t)) {
      pressCell(t);
    }
  }

  function cellPlace(cell) {
    return {
      grid: Number(cell.getAttribute('data-grid')),
      row: Number(cell.getAttribute('data-row')),
      column: Number(cell.getAttribute('data-column')),
    };
  }

  function pressCell(cell) {
    if (!shown) return;
    var p = cellPlace(cell);
    Module._quilvane_mirror_press_cell(shown.revision, p.grid, p.row, p.column);
  }

  // The reader came to a cell: the game's cursor goes there, so that its keys go on from it.
  function focusIn(e) {
    if (!isGridCell(e.target) || !shown || e.target.getAttribute('data-ours') === '1') return;
    var p = cellPlace(e.target);
    Module._quilvane_mirror_focus_cell(shown.revision, p.grid, p.row, p.column);
  }

  function focusQuietly(element) {
    element.setAttribute('data-ours', '1');
    element.focus();
    element.removeAttribute('data-ours');
  }

  // The element at `index` of `parent`'s children, made `tag` if it is not one already.
  function child(parent, index, tag) {
    var e = parent.children[index];
    if (e && e.tagName === tag.toUpperCase()) return e;
    var made = document.createElement(tag);
    if (e) parent.replaceChild(made, e);
    else parent.appendChild(made);
    return made;
  }

  function trim(parent, count) {
    while (parent.children.length > count) parent.removeChild(parent.lastChild);
  }

  function setText(e, text) {
    if (e.textContent !== text) e.textContent = text;
  }

  function setAttr(e, name, value) {
    if (e.getAttribute(name) !== value) e.setAttribute(name, value);
  }

  // The screen, or its dialog: the texts, then the buttons, then each grid; elements are kept
  // where they stay the same kind, so the reader's focus stays on a control that only changed.
  function fill(m) {
    var holder = child(root, 0, 'div');
    if (m.dialog) {
      setAttr(holder, 'role', 'dialog');
      setAttr(holder, 'aria-modal', 'true');
      setAttr(holder, 'aria-labelledby', 'quilvane-mirror-text-0');
    } else {
      holder.removeAttribute('role');
      holder.removeAttribute('aria-modal');
      holder.removeAttribute('aria-labelledby');
    }
    var at = 0;
    m.texts.forEach(function (text, i) {
      var p = child(holder, at++, 'p');
      p.id = 'quilvane-mirror-text-' + i;
      setText(p, text);
    });
    if (m.dialog && !m.texts.length) holder.removeAttribute('aria-labelledby');
    m.buttons.forEach(function (name, i) {
      var b = child(holder, at++, 'button');
      b.type = 'button';
      setAttr(b, 'data-index', String(i));
      setText(b, name);
    });
    m.grids.forEach(function (g, gi) {
      var grid = child(holder, at++, 'div');
      setAttr(grid, 'role', 'grid');
      setAttr(grid, 'aria-label', g.name);
      var current = g.cursor >= 0 && g.cursor < g.cells.length ? g.cursor : 0;
      for (var r = 0; r < g.rows; ++r) {
        var row = child(grid, r, 'div');
        setAttr(row, 'role', 'row');
        for (var c = 0; c < g.columns; ++c) {
          var k = r * g.columns + c;
          var cell = child(row, c, 'div');
          setAttr(cell, 'role', 'gridcell');
          setAttr(cell, 'data-grid', String(gi));
          setAttr(cell, 'data-row', String(r));
          setAttr(cell, 'data-column', String(c));
          setAttr(cell, 'data-key', 'cell:' + gi + ':' + k);
          cell.tabIndex = k === current ? 0 : -1;
          setText(cell, g.cells[k] || '');
        }
        trim(row, g.columns);
      }
      trim(grid, g.rows);
    });
    trim(holder, at);
  }

  function focusedKey() {
    var f = document.activeElement;
    if (!f || !root || !root.contains(f)) return null;
    return f.tagName === 'BUTTON' ? 'button:' + f.textContent : f.getAttribute('data-key');
  }

  function find(key) {
    if (!key) return null;
    if (key.indexOf('button:') === 0) {
      var name = key.slice(7);
      var all = root.querySelectorAll('button');
      for (var i = 0; i < all.length; ++i) if (all[i].textContent === name) return all[i];
      return null;
    }
    return root.querySelector('[data-key="' + key + '"]');
  }

  // Where the reader starts on a screen: the grid's cursor, else the first button.
  function start() {
    return root.querySelector('[role="gridcell"][tabindex="0"]') || root.querySelector('button');
  }

  function build(m) {
    if (!root) make();
    var before = shown;
    var wasDialog = before && before.dialog;
    var inMirror = focusedKey();
    var hadFocus = inMirror !== null;
    if (m.dialog && !wasDialog) focusBeforeDialog = inMirror;
    root.lang = m.language || 'en';
    document.documentElement.lang = root.lang;
    shown = m;
    fill(m);

    // Only a reader already in the mirror is moved: a player on the canvas keeps the page's
    // focus where it is.
    if (!hadFocus) return;
    var target = null;
    if (m.dialog && !wasDialog) {
      target = root.querySelector('button');
    } else if (!m.dialog && wasDialog) {
      target = before.screen === m.screen ? find(focusBeforeDialog) : null;
      focusBeforeDialog = null;
    } else if (!before || before.screen !== m.screen) {
      target = start();
    } else if (followCursor && isGridCell(document.activeElement)) {
      target = root.querySelector('[role="gridcell"][tabindex="0"]');
    }
    followCursor = false;
    if (!target && !root.contains(document.activeElement)) target = find(inMirror) || start();
    if (target && target !== document.activeElement) focusQuietly(target);
  }

  Module.showScreenMirror = build;
})();
