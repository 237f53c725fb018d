// The page side of the browser backend, linked in front of the program
// (--pre-js). It shows the framebuffer (web/page_screen.js), turns key
// presses, on-screen keys, a phone's keyboard and clicks into the bytes a PC
// keyboard read gives, keeps them
// until the program reads them, keeps the files the program saves in the
// browser (IndexedDB, one file at a time, so that tabs never undo each
// other's), fetches the data files when they are first wanted, moves files
// between the browser and the student's disk, and tells screen readers what
// the screen says. window.meridan is the small interface that the page's own
// test uses.
(function () {
  'use strict';

  // F1..F6, the arrows and PgUp/PgDn arrive as a 0 byte and the scan code.
  const Extended = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64,
    ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80,
    PageUp: 73, PageDown: 81,
  };
  const Plain = { Enter: 13, Tab: 9, Escape: 27, Backspace: 8 };
  // A click travels as a 0 byte, this scan code, and the cell's column and row.
  const ScanPointer = 240;
  // The program's folder, kept in the browser between visits, and the folder
  // of the data files (web/CMakeLists.txt puts README.MTH there).
  const StudentFolder = '/home/web_user';
  const DataFolder = '/meridan';
  // The phone's keyboard is up when the visible part of the page is shorter
  // than the page by more than this many CSS pixels.
  const KeyboardHeight = 120;
  // The browser's store of the files the program saves (IndexedDB; see
  // web/page_store.js).
  const StoreName = 'meridan-files';
  const StoreTable = 'files';
  // Model files are a few kilobytes; a file this large is not one.
  const MaxOpenedFile = 16 << 20;
  // A file picker that reports neither a choice nor a cancel is taken as
  // cancelled this long after the page has the focus back.
  const PickerGrace = 1500;

  const keys = [];          // typed, not yet read
  let reader = null;        // resolves the program's pending key read
  let ended = false;
  let canvas = null;
  let screen = null;  // web/page_screen.js, once the program starts
  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });
  const fromDisk = window.location.protocol === 'file:';
  const touch = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  // The work as it stood when last saved or opened (a digest); 0 until the
  // program first waits for a key.
  let savedDigest = 0;
  let startDigest = 0;  // the work as the page started: nothing to lose
  let digestAfterOpen = false;  // Open was asked for: the next wait takes the new work as saved
  let syncing = Promise.resolve();
  let lastAnnounced = [];
  let waitSeen = false;  // the page has caught up with the program's present wait

  function $(id) { return document.getElementById(id); }

  function showNotice(html) {
    const notice = $('notice');
    if (!notice) return;
    notice.innerHTML = html;
    notice.hidden = false;
  }

  function hideNotice() {
    const notice = $('notice');
    if (notice) notice.hidden = true;
  }

  // ---- Screen ----

  // The keys stand beside a screen wider than tall; the screen takes the
  // room that is left.
  function layout() {
    document.body.classList.toggle('side', !$('keys').hidden && window.innerWidth > window.innerHeight);
    if (screen) screen.fit();
  }

  function start(width, height) {
    performance.mark('meridan-started');
    canvas = $('screen');
    screen = makeScreen(canvas, placeMark);
    document.body.classList.toggle('side', !$('keys').hidden && window.innerWidth > window.innerHeight);
    screen.start(width, height);
    canvas.focus();
    canvas.addEventListener('click', onCanvasClick);
  }

  function show(pointer, width, height) {
    if (screen) screen.show(pointer, width, height);
  }

  // Where the selection stands: column, row and width in cells, column 0
  // for none.
  function selection() {
    const at = rest.ready() ? Module._meridan_selection() : 0;
    return [at >> 16, (at >> 8) & 255, at & 255];
  }

  function toggleZoom() {
    if (!screen) return;
    screen.toggleZoom(...selection());
    $('zoom').setAttribute('aria-pressed', String(screen.zoomed()));
  }

  // The phone's keyboard covers the lower part of the page without making it
  // smaller: the screen keeps its size and place, and the on-screen keys move
  // up to sit on top of the phone's keyboard while it is up.
  function onVisibleChange() {
    const visible = window.visualViewport;
    const keys = $('keys');
    if (!visible || !keys) return;
    const covered = window.innerHeight - (visible.offsetTop + visible.height);
    const up = covered > KeyboardHeight && !document.body.classList.contains('side');
    keys.classList.toggle('over-keyboard', up);
    keys.style.bottom = up ? covered + 'px' : '';
  }

  function programEnded() {
    ended = true;
    showNotice('Meridan has ended. <a href="">Start it again</a>.');
  }

  // ---- Keyboard ----

  // The program takes keys once the rest of it is in and the student's
  // folder is filled; the first screen waits for neither, nor either for the
  // other.
  let folderFilled = false;
  let folderDone;
  const folderReady = new Promise((resolve) => { folderDone = resolve; });
  const takesKeys = () => rest.ready() && folderFilled;
  const whenTakesKeys = () => Promise.all([rest.load(), folderReady]);

  function handOver() {
    if (reader && keys.length && takesKeys()) {
      const resolve = reader;
      reader = null;
      resolve(keys.shift());
    }
  }

  let firstKey = true;
  function nextKey() {
    if (firstKey) performance.mark('meridan-ready');
    firstKey = false;
    readyResolve();
    waitSeen = false;
    // Until the rest of the program is in, the page asks the program nothing
    // (its questions are answered by the rest) and hands it no key.
    setTimeout(() => whenTakesKeys().then(() => {
      handOver();
      programWaits();
    }, () => {}), 0);
    return new Promise((resolve) => {
      reader = resolve;
      handOver();
    });
  }

  function push(bytes) {
    if (ended) return;
    // A menu line marked by a tap is chosen by ENTER; any other key forgets it.
    if (markedLine && bytes.length === 1 && bytes[0] === Plain.Enter) bytes = markedLine.bytes;
    unmark();
    keys.push(...bytes);
    handOver();
  }

  // The program has read every key and waits: the screen is final for now.
  function programWaits() {
    if (!reader || keys.length || ended) return;
    waitSeen = true;
    const digest = Module._meridan_work_digest() >>> 0;
    if (!startDigest) startDigest = digest;
    if (!savedDigest || digestAfterOpen) savedDigest = digest;
    digestAfterOpen = false;
    announce();
    const typing = $('typing');
    const kind = Module._meridan_field_kind();
    if (kind !== fieldKind) resetTyping();
    fieldKind = kind;
    typing.inputMode = kind === 2 ? 'decimal' : 'text';
    showLetterKeys(UTF8ToString(Module._meridan_step_keys()));
    if (screen.zoomed()) screen.follow(...selection());
  }

  // Work would be lost on leaving: it is neither as last saved or opened nor
  // as empty as the page started (File / New after a Save loses nothing).
  function workUnsaved() {
    if (!savedDigest || ended) return false;
    const digest = Module._meridan_work_digest() >>> 0;
    return digest !== savedDigest && digest !== startDigest;
  }

  // ---- Screen readers ----

  // The whole screen in the canvas's description, and the lines that changed
  // since the last wait in the live region, which screen readers speak. While
  // a branch-and-bound tree is walked its nodes follow as text, since the
  // tree itself is only drawn.
  function announce() {
    const lines = screenText().split('\n').slice(0, 25).map((line) => line.trimEnd());
    const tree = UTF8ToString(Module._meridan_tree_text());
    const all = tree ? lines.concat(tree.split('\n')) : lines;
    $('screen-text').textContent = all.join('\n');
    const changed = all.filter((line, i) => line !== '' && line !== lastAnnounced[i]);
    lastAnnounced = all;
    if (changed.length) $('live').textContent = changed.join('\n');
  }

  // Empty until the rest of the program, which answers, is in.
  function screenText() { return rest.ready() ? UTF8ToString(Module._meridan_screen_text()) : ''; }

  // The bytes of one key press, or null for a key the program does not read
  // (those, and the browser's own shortcuts, are left to the browser).
  function keyBytes(event) {
    const shortcut = event.ctrlKey || event.metaKey || event.altKey;
    if (event.key in Extended) return shortcut ? null : [0, Extended[event.key]];
    if (event.key in Plain) return shortcut ? null : [Plain[event.key]];
    if (event.key.length !== 1) return null;
    if (shortcut && !event.getModifierState('AltGraph')) return null;
    const code = event.key.charCodeAt(0);
    // Only printable ASCII: the program's texts and font have nothing else.
    return code >= 32 && code <= 126 ? [code] : null;
  }

  // Keys go to the program while the screen (or the phone's keyboard, or
  // nothing) has the focus; the page's own buttons keep theirs. Shift+Tab,
  // which the program has no use for, leaves the screen for the page's
  // buttons.
  function onKeyDown(event) {
    if (ended || event.isComposing || event.keyCode === 229) return;
    const target = event.target;
    const ours = !target || target === document.body || target === canvas || target.id === 'typing';
    if (!ours) return;
    if (event.key === 'Tab' && event.shiftKey) {
      event.preventDefault();
      $('show-keys').focus();
      return;
    }
    // The phone's keyboard sends its characters as input, ENTER and
    // Backspace as keys of its own (onTypingInput, onTypingKey).
    if (target.id === 'typing' && (event.key.length === 1 || event.key === 'Enter' || event.key === 'Backspace')) return;
    const bytes = keyBytes(event);
    if (!bytes) return;
    event.preventDefault();  // F5 must not reload the page, TAB not move the focus
    push(bytes);
  }

  function namedKeyBytes(name) {
    if (name in Extended) return [0, Extended[name]];
    if (name in Plain) return [Plain[name]];
    return [];
  }

  // Printable ASCII of the first line of a text, as typed keys.
  function typedBytes(text) {
    const bytes = [];
    for (const c of String(text).split(/\r?\n|\r/)[0]) {
      const code = c.charCodeAt(0);
      if (code >= 32 && code <= 126) bytes.push(code);
    }
    return bytes;
  }

  // A phone's own keyboard types into the hidden input. A keyboard that
  // composes words (suggestions, an input method) rewrites the word as it
  // goes; only what it has committed reaches the program, and a change to
  // text already passed on is passed as Backspaces and the new characters.
  let passedOn = '';   // the input's text the program has
  let fieldKind = 0;

  function resetTyping() {
    passedOn = '';
    const input = $('typing');
    if (input) input.value = '';
  }

  function passOnTyping() {
    const text = $('typing').value;
    let same = 0;
    while (same < text.length && same < passedOn.length && text[same] === passedOn[same]) ++same;
    const bytes = [];
    for (let i = same; i < passedOn.length; ++i) bytes.push(Plain.Backspace);
    bytes.push(...typedBytes(text.slice(same)));
    passedOn = text;
    if (bytes.length) push(bytes);
  }

  function onTypingInput(event) {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    if (event.inputType === 'insertLineBreak') {
      resetTyping();
      push([Plain.Enter]);
      return;
    }
    // Backspace on nothing left to take back rubs out what the field shows.
    if (event.inputType === 'deleteContentBackward' && $('typing').value === passedOn) {
      push([Plain.Backspace]);
      return;
    }
    passOnTyping();
  }

  function onTypingKey(event) {
    // ENTER, and Backspace with nothing typed, arrive as keys on most phones.
    if (event.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      resetTyping();
      push([Plain.Enter]);
    } else if (event.key === 'Backspace' && $('typing').value === '') {
      event.preventDefault();
      push([Plain.Backspace]);
    }
  }

  function onPaste(event) {
    const text = event.clipboardData && event.clipboardData.getData('text');
    if (!text || (event.target && event.target.id === 'typing')) return;
    event.preventDefault();
    push(typedBytes(text));
  }

  // Ctrl+C with nothing selected copies the screen as text.
  function onCopy(event) {
    const selection = window.getSelection && String(window.getSelection());
    if (selection || !event.clipboardData || !rest.ready()) return;
    event.clipboardData.setData('text/plain', screenText());
    event.preventDefault();
  }

  async function copyScreen() {
    await rest.load();
    const text = screenText();
    try {
      await navigator.clipboard.writeText(text);
      showBriefly('The screen is copied as text.');
    } catch (error) {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      const copied = document.execCommand && document.execCommand('copy');
      area.remove();
      showBriefly(copied ? 'The screen is copied as text.' : 'This browser does not allow copying: ' + error);
    }
  }

  function showBriefly(text) {
    const notice = $('notice');
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(() => { if (notice.textContent === text) notice.hidden = true; }, 3000);
  }

  // ---- Pointer ----

  // A line of a menu tapped once on a touch screen is marked, and chosen by a
  // second tap on it or by ENTER: a tap a few pixels off never chooses the
  // line next to it at once.
  let markedLine = null;  // { line, bytes }

  function unmark() {
    markedLine = null;
    $('mark').hidden = true;
  }

  function mark(line, row, bytes) {
    markedLine = { line, row, bytes };
    placeMark();
  }

  // The box over the marked line, wherever the screen stands and however
  // large it is.
  function placeMark() {
    if (!markedLine) return;
    const box = canvas.getBoundingClientRect();
    const frame = canvas.parentElement.getBoundingClientRect();
    const height = screen.frameHeight();
    const rowHeight = Math.floor(((height - 1) * 2 + 25) / 50) * screen.lineRepeat();
    const scale = box.height / (height * screen.lineRepeat());
    const across = box.width / screen.frameWidth();
    const shown = $('mark');
    shown.style.left = box.left - frame.left + 8 * 8 * across + 'px';
    shown.style.width = 64 * 8 * across + 'px';
    shown.style.top = box.top - frame.top + (markedLine.row - 1) * rowHeight * scale + 'px';
    shown.style.height = rowHeight * scale + 'px';
    shown.hidden = false;
  }

  // A click or tap on the canvas: the cell under it goes to the program,
  // which decides what it means. On a phone a tap while a field is open also
  // brings up the keyboard.
  function onCanvasClick(event) {
    if (ended || screen.endsGesture()) return;  // a finger moved the view: no tap
    if (!takesKeys()) {
      whenTakesKeys().then(() => onCanvasClick(event), () => {});
      return;
    }
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * screen.frameWidth()) / box.width);
    const y = Math.floor(((event.clientY - box.top) * screen.frameHeight()) / box.height);
    const cell = Module._meridan_cell_at(x, y);
    if (cell) {
      const bytes = [0, ScanPointer, cell >> 8, cell & 255];
      const line = Module._meridan_menu_line_at(cell >> 8, cell & 255);
      if (line && event.pointerType === 'touch' && (!markedLine || markedLine.line !== line)) {
        mark(line, cell & 255, bytes);
      } else {
        push(bytes);
      }
    }
    if (touch && Module._meridan_field_kind()) $('typing').focus();
    else canvas.focus();
  }

  // The letters and words the screen takes now (its step says which), as
  // keys of their own; minus and slash stand beside them always, since a
  // phone's number keyboard may have neither.
  let shownLetters = null;

  function showLetterKeys(words) {
    if (words === shownLetters) return;
    shownLetters = words;
    const row = $('letters');
    row.replaceChildren();
    for (const word of words.split(' ').filter(Boolean)) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = word;
      button.dataset.text = word;
      button.setAttribute('aria-label', 'Type ' + word);
      row.appendChild(button);
    }
    layout();
  }

  function onKeysPointerDown(event) {
    // The focus stays where typing goes (the canvas or the phone's keyboard).
    if (event.target.closest('button')) event.preventDefault();
  }

  function onKeysClick(event) {
    const button = event.target.closest('button');
    if (!button) return;
    if (button.id === 'keyboard') {
      resetTyping();
      $('typing').focus();
    } else if (button.id === 'zoom') {
      toggleZoom();
    } else if (button.dataset.key) {
      push(namedKeyBytes(button.dataset.key));
    } else if (button.dataset.text) {
      push(typedBytes(button.dataset.text));
    }
  }

  function showKeys(shown) {
    $('keys').hidden = !shown;
    $('show-keys').setAttribute('aria-pressed', String(shown));
    layout();
  }

  function setUpControls() {
    $('keys').addEventListener('pointerdown', onKeysPointerDown);
    $('keys').addEventListener('click', onKeysClick);
    // After a tool the keys go to the program again, ENTER included.
    $('show-keys').addEventListener('click', () => {
      showKeys($('keys').hidden);
      canvas && canvas.focus();
    });
    $('copy').addEventListener('click', () => {
      copyScreen();
      canvas && canvas.focus();
    });
    $('typing').addEventListener('input', onTypingInput);
    $('typing').addEventListener('compositionend', () => setTimeout(passOnTyping, 0));
    $('typing').addEventListener('keydown', onTypingKey);
    $('typing').addEventListener('blur', resetTyping);
    const asked = new URLSearchParams(window.location.search).get('keys');
    showKeys(asked === null ? touch : asked !== '0');
  }

  // ---- Files ----

  function baseName(path) { return path.slice(path.lastIndexOf('/') + 1); }

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The program has written the file; should the page fail to read it back,
  // the program carries on and the file stays in the session's folder.
  function offerFile(path) {
    savedDigest = Module._meridan_work_digest() >>> 0;
    try {
      const bytes = FS.readFile(path);
      keepFile(baseName(path), bytes);
      download(baseName(path), new Blob([bytes], { type: 'application/octet-stream' }));
    } catch (error) {
      console.error('Meridan: cannot hand over ' + path + ': ' + error);
    }
  }

  // A finished printout: a download of its own, and the end of PRINTOUT.TXT,
  // which every tab of the page appends to.
  function offerText(name, bytes) {
    const printout = 'PRINTOUT.TXT';
    syncing = syncing.then(async () => {
      const kept = await storeGet(printout);
      const whole = new Uint8Array((kept ? kept.length : 0) + bytes.length);
      if (kept) whole.set(kept);
      whole.set(bytes, whole.length - bytes.length);
      try {
        FS.writeFile(StudentFolder + '/' + printout, whole);
      } catch (error) {
        console.warn('Meridan: cannot write ' + printout + ': ' + error);
      }
      await storePut(printout, whole);
    });
    download(name, new Blob([bytes], { type: 'text/plain' }));
  }

  // ---- The files kept in the browser ----

  const store = makeFileStore(StoreName, StoreTable, (error) =>
    showNotice('Meridan could not keep its files in this browser: ' + escapeHtml(String(error)) +
               '. Saved models still arrive as downloads.'));
  const storeGet = store.get;
  const storePut = store.put;

  // Writes one file to the store; the promise of the last write is
  // window.meridan.kept().
  function keepFile(name, bytes) {
    syncing = syncing.then(() => storePut(name, bytes));
  }

  function escapeHtml(text) { return String(text).replace(/[&<>"]/g, (c) => '&#' + c.charCodeAt(0) + ';'); }

  function fileExists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (error) {
      return false;
    }
  }

  // The files kept in the browser, read while the program's code comes in:
  // [name, bytes] of each, with those of the old store that the new one has
  // not (they go into the new one).
  function readKept() {
    return Promise.all([store.all(), store.oldFolder(StudentFolder)]).then(([found, older]) => {
      const kept = found || [];
      const names = new Set(kept.map((file) => file[0]));
      for (const file of older) {
        if (names.has(file[0])) continue;
        kept.push(file);
        keepFile(file[0], file[1]);
      }
      return kept;
    });
  }

  // The student's folder: the files kept in the browser, and the model file
  // of ?open=NAME. The program starts meanwhile: it reads no file of the
  // folder before its first key, which waits for this.
  function fillFolder() {
    performance.mark('meridan-compiled');
    (async () => {
      try {
        for (const file of await keptAtStart) FS.writeFile(StudentFolder + '/' + file[0], file[1]);
      } catch (error) {
        showNotice('Meridan could not read the files it kept in this browser (' + escapeHtml(String(error)) +
                   '); files last only as long as the page.');
      }
      await fetchAskedModel();
    })().finally(() => {
      performance.mark('meridan-folder-read');
      folderFilled = true;
      folderDone();
    });
  }

  // A data file beside the page (help, demonstration, exercise), fetched the
  // first time the program looks for it; 1 once it is in the data folder.
  const dataFetched = new Map();

  function fetchData(name) {
    if (!(Module.dataFiles || []).includes(name)) return Promise.resolve(0);
    if (!dataFetched.has(name)) {
      dataFetched.set(name, fetch('data/' + name).then(async (response) => {
        if (!response.ok) throw new Error('the server answered ' + response.status);
        FS.writeFile(DataFolder + '/' + name, new Uint8Array(await response.arrayBuffer()));
        return 1;
      }).catch((error) => {
        console.warn('Meridan: cannot fetch data/' + name + ': ' + error);
        dataFetched.delete(name);  // asked again, it is tried again
        return 0;
      }));
    }
    return dataFetched.get(name);
  }

  // ?open=NAME: a teacher's exercise beside the page, or one of the exercises
  // that come with Meridan. A name without a dot gets .DAT, as at Open. A
  // file of that name the student already has here is the student's own work
  // and is kept.
  async function fetchAskedModel() {
    const asked = new URLSearchParams(window.location.search).get('open');
    if (!asked) return;
    let url;
    try {
      url = new URL(asked, window.location.href);
    } catch (error) {
      url = null;
    }
    let name = url ? baseName(decodeURIComponent(url.pathname)) : '';
    if (name && !name.includes('.')) {
      name += '.DAT';
      url = new URL(name, url);
    }
    if (!url || url.origin !== window.location.origin || !/^[A-Za-z0-9_.-]{1,15}$/.test(name)) {
      showNotice('Cannot open ' + escapeHtml(asked) + ': give the name of a model file beside this page, ' +
                 'up to 15 letters, digits, dots, dashes or underlines.');
      return;
    }
    const path = StudentFolder + '/' + name;
    const exercise = (Module.dataFiles || []).includes(name.toUpperCase());
    if (!fileExists(path)) {
      try {
        const response = await fetch(url, { cache: 'no-cache' });
        if (!response.ok) throw new Error('the server answered ' + response.status + ' ' + response.statusText);
        const bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes.length > MaxOpenedFile) throw new Error('it is too large to be a model file');
        FS.writeFile(path, bytes);
        keepFile(name, bytes);
      } catch (error) {
        // Open itself finds the exercises that come with Meridan.
        if (!exercise) {
          showNotice('Cannot open ' + escapeHtml(name) + ': ' + escapeHtml(error.message || String(error)) + '.');
          return;
        }
      }
    }
    // Opened the way a student opens a file: File, Open, the name.
    push([0, Extended.F1, '2'.charCodeAt(0), ...typedBytes(name), Plain.Enter]);
  }

  // Asks the student for the file to open and stores it in the program's
  // folder under the name typed at the program's prompt. Resolves once the
  // file is stored or the choice is cancelled; Open then finds it or says
  // that it cannot. The ENTER that ended the prompt lets the page open the
  // picker at once; without that permission the student clicks a button.
  async function pickFile(path) {
    // Another tab of the page may have saved it since this one started.
    const kept = await storeGet(baseName(path));
    if (kept) {
      FS.writeFile(path, kept);
      return;
    }
    return new Promise((resolve) => {
      const input = document.createElement('input');
      input.type = 'file';
      input.hidden = true;
      let done = false;
      const finish = () => {
        if (done) return;
        done = true;
        window.removeEventListener('focus', onFocus);
        input.remove();
        hideNotice();
        canvas && canvas.focus();
        resolve();
      };
      const onFocus = () => setTimeout(() => { if (!input.files || !input.files.length) finish(); }, PickerGrace);
      input.addEventListener('change', async () => {
        const file = input.files && input.files[0];
        try {
          if (file && file.size <= MaxOpenedFile) {
            const bytes = new Uint8Array(await file.arrayBuffer());
            FS.writeFile(path, bytes);
            keepFile(baseName(path), bytes);
          }
        } catch (error) {
          console.warn('Meridan: cannot store ' + path + ': ' + error);
        }
        finish();
      });
      input.addEventListener('cancel', finish);
      document.body.appendChild(input);
      const open = () => {
        input.click();
        setTimeout(() => window.addEventListener('focus', onFocus), 0);
      };
      if (!navigator.userActivation || navigator.userActivation.isActive) {
        open();
      } else {
        const name = baseName(path).replace(/[&<>"]/g, (c) => '&#' + c.charCodeAt(0) + ';');
        showNotice('Open ' + name + ': <button id="pick">Choose the file</button> <button id="nopick">Cancel</button>');
        $('pick').onclick = () => { hideNotice(); open(); };
        $('nopick').onclick = finish;
      }
    });
  }

  // ---- Start ----

  const RestFile = 'meridan.deferred.wasm';
  const restNotice = 'Meridan is still loading the rest of its program';
  const rest = makeRestLoader(RestFile, {
    waiting: (why, ms) => {
      showNotice(restNotice + ' (' + escapeHtml(RestFile) + ': ' + escapeHtml(why) + '); it tries again in ' +
                 Math.round(ms / 1000) + ' s. Keys typed meanwhile are kept. <button id="rest-retry">Try now</button>');
      $('rest-retry').onclick = () => rest.retry();
    },
    loaded: () => { if ($('notice').textContent.startsWith(restNotice)) hideNotice(); },
    failed: (why) => stopped(RestFile + ' does not belong to this meridan.wasm (' + why + ')'),
  });

  // Names what failed to load instead of leaving a black page.
  function stopped(what) {
    if (fromDisk) return;  // the page has said to serve it over http
    let text = String(what).replace(/[&<>"]/g, '');
    if (/fetch|wasm|WebAssembly|instantiate/i.test(text))
      text = 'its program file meridan.wasm could not be loaded from ' + escapeHtml(window.location.host) + ' (' + text + ')';
    showNotice('Meridan has stopped: ' + text + '. <a href="">Start it again</a>.');
  }

  const query = new URLSearchParams(window.location.search);
  const adapter = query.get('adapter');
  Module.arguments = (adapter ? ['--adapter', adapter] : []).concat(query.get('coach') === '1' ? ['--coach'] : []);
  Module.page = { start, show, nextKey, keyWaiting: () => keys.length > 0, ended: programEnded,
                  offerFile, offerText, pickFile, fetchData, opened: () => { digestAfterOpen = true; } };
  Module.onAbort = stopped;
  // The code the page began to compile in its head; when that could not be
  // done (a server that does not call it application/wasm), the bytes.
  if (!fromDisk) {
    Module.instantiateWasm = (imports, done) => {
      Promise.resolve(window.meridanCode)
        .then((code) => code || fetch('meridan.wasm').then((response) => {
          if (!response.ok) throw new Error('meridan.wasm: the server answered ' + response.status);
          return response.arrayBuffer();
        }).then((bytes) => WebAssembly.compile(bytes)))
        .then((code) => WebAssembly.instantiate(code, imports).then((instance) => {
          rest.setPrimary(instance.exports);
          done(instance, code);
        }))
        .catch((error) => stopped('fetch of meridan.wasm failed: ' + error));
      return {};
    };
  }
  Module.loadSplitModule = () => {
    try {
      rest.now();
    } catch (error) {
      abort(String(error.message || error));
    }
  };
  const keptAtStart = fromDisk ? Promise.resolve([]) : readKept();
  keptAtStart.catch(() => {});  // said by fillFolder
  Module.preRun = (Module.preRun || []).concat([fillFolder]);
  if (fromDisk) {
    // The browser will not fetch the program from a file: do not try.
    Module.preRun.push(() => addRunDependency('served over http'));
  }
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('resize', layout);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', onVisibleChange);
    window.visualViewport.addEventListener('scroll', onVisibleChange);
  }
  document.addEventListener('paste', onPaste);
  document.addEventListener('copy', onCopy);
  window.addEventListener('beforeunload', (event) => {
    if (!workUnsaved()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpControls);
  else setUpControls();

  window.meridan = {
    // Resolves once the program first waits for a key: the start-up screen is up.
    ready,
    // Resolves once the rest of the program is in and the keys go to it.
    whole: ready.then(whenTakesKeys).then(() => performance.mark('meridan-whole')),
    // The screen as 25 lines of 80 characters (the program's screen text).
    screenText,
    // True while the program waits for a key and none is queued, and the
    // page has told screen readers what the screen says.
    idle: () => reader !== null && keys.length === 0 && waitSeen,
    ended: () => ended,
    // Resolves when the files saved so far are in the browser's store.
    kept: () => syncing,
    // The framebuffer pixel (x, y) as the program drew it: [R, G, B].
    framePixel: (x, y) => screen.framePixel(x, y),
    // True when leaving the page now would lose work not saved.
    unsaved: workUnsaved,
    // Where the selection stands: [column, row, width] in cells, column 0 for none.
    selection,
  };
})();
