// The page side of the browser backend, linked in front of the program
// (--pre-js). It draws the framebuffer on the canvas at the largest zoom that
// fits, turns key presses, on-screen keys, a phone's keyboard and clicks into
// the bytes a PC keyboard read gives, keeps them until the program reads
// them, keeps the program's folder in the browser (IndexedDB) and moves files
// between it and the student's disk, and tells screen readers what the screen
// says. window.meridan is the small interface that the page's own test uses.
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
  // The program's folder, kept in the browser between visits.
  const StudentFolder = '/home/web_user';
  // A whole-number zoom is used when it fills at least this share of the
  // area the largest zoom would; below it pixels are scaled by a fraction.
  const WholeZoomShare = 2 / 3;
  // Model files are a few kilobytes; a file this large is not one.
  const MaxOpenedFile = 16 << 20;
  // A file picker that reports neither a choice nor a cancel is taken as
  // cancelled this long after the page has the focus back.
  const PickerGrace = 1500;

  const keys = [];          // typed, not yet read
  let reader = null;        // resolves the program's pending key read
  let ended = false;
  let canvas = null;
  let context = null;
  let frameWidth = 640;
  let frameHeight = 480;
  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });
  const fromDisk = window.location.protocol === 'file:';
  const touch = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  // The work as it stood when last saved or opened (a digest); 0 until the
  // program first waits for a key.
  let savedDigest = 0;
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

  // CGA's 200 lines were shown on a 4:3 monitor: each line is shown twice.
  function lineRepeat() { return frameHeight <= 200 ? 2 : 1; }

  // The zoom in device pixels per framebuffer pixel: the largest that fits
  // the room left beside the keys and tools, whole when a whole number fills
  // enough of it (every pixel a crisp square), otherwise the fraction that
  // fits, still drawn nearest-neighbour. The screen is never cut or scrolled.
  function zoomFor(acrossCss, downCss, ratio) {
    const fits = Math.min((acrossCss * ratio) / frameWidth, (downCss * ratio) / (frameHeight * lineRepeat()));
    const whole = Math.floor(fits);
    if (whole >= 1 && (whole / fits) * (whole / fits) >= WholeZoomShare) return whole;
    return Math.max(fits, 0.1);
  }

  function fit() {
    if (!canvas) return;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.parentElement.getBoundingClientRect();
    const zoom = zoomFor(box.width, box.height, ratio);
    canvas.style.width = (frameWidth * zoom) / ratio + 'px';
    canvas.style.height = (frameHeight * lineRepeat() * zoom) / ratio + 'px';
  }

  function start(width, height) {
    canvas = $('screen');
    context = canvas.getContext('2d', { alpha: false });
    frameWidth = width;
    frameHeight = height;
    canvas.width = width;
    canvas.height = height;
    fit();
    canvas.focus();
    canvas.addEventListener('click', onCanvasClick);
  }

  function show(pointer, width, height) {
    if (!context) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  function programEnded() {
    ended = true;
    showNotice('Meridan has ended. <a href="">Start it again</a>.');
  }

  // ---- Keyboard ----

  function handOver() {
    if (reader && keys.length) {
      const resolve = reader;
      reader = null;
      resolve(keys.shift());
    }
  }

  function nextKey() {
    readyResolve();
    waitSeen = false;
    if (!keys.length) setTimeout(programWaits, 0);
    return new Promise((resolve) => {
      reader = resolve;
      handOver();
    });
  }

  function push(bytes) {
    if (ended) return;
    keys.push(...bytes);
    handOver();
  }

  // The program has read every key and waits: the screen is final for now.
  function programWaits() {
    if (!reader || keys.length || ended) return;
    waitSeen = true;
    const digest = Module._meridan_work_digest() >>> 0;
    if (!savedDigest || (digestAfterOpen && digest !== savedDigest)) savedDigest = digest;
    digestAfterOpen = false;
    announce();
    const typing = $('typing');
    const kind = Module._meridan_field_kind();
    typing.inputMode = kind === 2 ? 'decimal' : 'text';
  }

  function workUnsaved() {
    return savedDigest !== 0 && !ended && (Module._meridan_work_digest() >>> 0) !== savedDigest;
  }

  // ---- Screen readers ----

  // The whole screen in the canvas's description, and the lines that changed
  // since the last wait in the live region, which screen readers speak.
  function announce() {
    const lines = screenText().split('\n').slice(0, 25).map((line) => line.trimEnd());
    $('screen-text').textContent = lines.join('\n');
    const changed = lines.filter((line, i) => line !== '' && line !== lastAnnounced[i]);
    lastAnnounced = lines;
    if (changed.length) $('live').textContent = changed.join('\n');
  }

  function screenText() { return UTF8ToString(Module._meridan_screen_text()); }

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

  function onKeyDown(event) {
    if (ended || event.isComposing) return;
    if (event.target && event.target.tagName === 'BUTTON' && (event.key === 'Enter' || event.key === ' ')) return;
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

  // A phone's own keyboard types into the hidden input; every character is
  // passed on and the input kept empty.
  function onTypingInput(event) {
    const input = event.target;
    if (event.inputType === 'insertLineBreak') push([Plain.Enter]);
    else if (event.inputType === 'deleteContentBackward') push([Plain.Backspace]);
    else if (input.value) push(typedBytes(input.value));
    input.value = '';
  }

  function onPaste(event) {
    const text = event.clipboardData && event.clipboardData.getData('text');
    if (!text) return;
    event.preventDefault();
    push(typedBytes(text));
  }

  // Ctrl+C with nothing selected copies the screen as text.
  function onCopy(event) {
    const selection = window.getSelection && String(window.getSelection());
    if (selection || !event.clipboardData) return;
    event.clipboardData.setData('text/plain', screenText());
    event.preventDefault();
  }

  async function copyScreen() {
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

  // A click or tap on the canvas: the cell under it goes to the program,
  // which decides what it means. On a phone a tap while a field is open also
  // brings up the keyboard.
  function onCanvasClick(event) {
    if (ended) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * frameWidth) / box.width);
    const y = Math.floor(((event.clientY - box.top) * frameHeight) / box.height);
    const cell = Module._meridan_cell_at(x, y);
    if (cell) push([0, ScanPointer, cell >> 8, cell & 255]);
    if (touch && Module._meridan_field_kind()) $('typing').focus();
    else canvas.focus();
  }

  function showKeys(shown) {
    $('keys').hidden = !shown;
    $('show-keys').setAttribute('aria-pressed', String(shown));
    fit();
  }

  function setUpControls() {
    for (const button of $('keys').querySelectorAll('button[data-key]')) {
      // The focus stays where typing goes (the canvas or the phone's keyboard).
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('click', () => push(namedKeyBytes(button.dataset.key)));
    }
    $('keyboard').addEventListener('pointerdown', (event) => event.preventDefault());
    $('keyboard').addEventListener('click', () => $('typing').focus());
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
    keepFolder();
    try {
      download(baseName(path), new Blob([FS.readFile(path)], { type: 'application/octet-stream' }));
    } catch (error) {
      console.error('Meridan: cannot hand over ' + path + ': ' + error);
    }
  }

  function offerText(name, bytes) {
    keepFolder();
    download(name, new Blob([bytes], { type: 'text/plain' }));
  }

  // ---- The folder kept in the browser ----

  // Writes the program's folder to IndexedDB; the promise of the last write
  // is window.meridan.kept().
  function keepFolder() {
    if (!FS.filesystems || !FS.filesystems.IDBFS) return;
    syncing = syncing.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) showNotice('Meridan could not keep its files in this browser: ' + escapeHtml(String(error)) +
                              '. Saved models still arrive as downloads.');
        resolve();
      });
    }));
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

  // Before the program starts: the folder as the last visit left it, and the
  // model file of ?open=NAME, fetched from beside the page.
  function prepareFolder() {
    const IDBFS = FS.filesystems && FS.filesystems.IDBFS;
    if (!IDBFS) return;
    addRunDependency('meridan-folder');
    try {
      FS.mount(IDBFS, {}, StudentFolder);
    } catch (error) {
      showNotice('Meridan could not open its folder in this browser (' + escapeHtml(String(error)) +
                 '); files last only as long as the page.');
      removeRunDependency('meridan-folder');
      return;
    }
    FS.syncfs(true, (error) => {
      if (error) showNotice('Meridan could not read the files it kept in this browser (' +
                            escapeHtml(String(error)) + '); files last only as long as the page.');
      fetchAskedModel().finally(() => removeRunDependency('meridan-folder'));
    });
  }

  // ?open=NAME: a teacher's exercise beside the page. A file of that name the
  // student already has here is the student's own work and is kept.
  async function fetchAskedModel() {
    const asked = new URLSearchParams(window.location.search).get('open');
    if (!asked) return;
    let url;
    try {
      url = new URL(asked, window.location.href);
    } catch (error) {
      url = null;
    }
    const name = url ? baseName(decodeURIComponent(url.pathname)) : '';
    if (!url || url.origin !== window.location.origin || !/^[A-Za-z0-9_.-]{1,15}$/.test(name)) {
      showNotice('Cannot open ' + escapeHtml(asked) + ': give the name of a model file beside this page, ' +
                 'up to 15 letters, digits, dots, dashes or underlines.');
      return;
    }
    const path = StudentFolder + '/' + name;
    if (!fileExists(path)) {
      try {
        const response = await fetch(url, { cache: 'no-cache' });
        if (!response.ok) throw new Error('the server answered ' + response.status + ' ' + response.statusText);
        const bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes.length > MaxOpenedFile) throw new Error('it is too large to be a model file');
        FS.writeFile(path, bytes);
      } catch (error) {
        showNotice('Cannot open ' + escapeHtml(name) + ': ' + escapeHtml(error.message || String(error)) + '.');
        return;
      }
    }
    // Opened the way a student opens a file: File, Open, the name.
    digestAfterOpen = true;
    push([0, Extended.F1, '2'.charCodeAt(0), ...typedBytes(name), Plain.Enter]);
  }

  // Asks the student for the file to open and stores it in the program's
  // folder under the name typed at the program's prompt. Resolves once the
  // file is stored or the choice is cancelled; Open then finds it or says
  // that it cannot. The ENTER that ended the prompt lets the page open the
  // picker at once; without that permission the student clicks a button.
  function pickFile(path) {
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
          if (file && file.size <= MaxOpenedFile) FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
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
                  offerFile, offerText, pickFile, opening: () => { digestAfterOpen = true; } };
  Module.onAbort = stopped;
  Module.preRun = (Module.preRun || []).concat([prepareFolder]);
  if (fromDisk) {
    // The browser will not fetch the program from a file: do not try.
    Module.preRun.push(() => addRunDependency('served over http'));
  }
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('resize', fit);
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
    // The screen as 25 lines of 80 characters (the program's screen text).
    screenText,
    // True while the program waits for a key and none is queued, and the
    // page has told screen readers what the screen says.
    idle: () => reader !== null && keys.length === 0 && waitSeen,
    ended: () => ended,
    // Resolves when the folder has been written to the browser's storage.
    kept: () => syncing,
    // True when leaving the page now would lose work not saved.
    unsaved: workUnsaved,
  };
})();
