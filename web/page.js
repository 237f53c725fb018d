// The page side of the browser backend, linked in front of the program
// (--pre-js). It draws the framebuffer on the canvas with whole-number zoom,
// turns key presses into the bytes a PC keyboard read gives, keeps them until
// the program reads them, and moves files between the program's folder (in
// the page's memory) and the student's disk. window.meridan is the small
// interface that the page's own test uses.
(function () {
  'use strict';

  // F1..F6, the arrows and PgUp/PgDn arrive as a 0 byte and the scan code.
  const Extended = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64,
    ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80,
    PageUp: 73, PageDown: 81,
  };
  const Plain = { Enter: 13, Tab: 9, Escape: 27, Backspace: 8 };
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

  // The largest whole number of device pixels per framebuffer pixel that fits,
  // so that every pixel stays a crisp square.
  function fit() {
    if (!canvas) return;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.parentElement.getBoundingClientRect();
    // Room below for the notice and the line of help under the screen.
    const below = document.querySelector('main').getBoundingClientRect().bottom - box.bottom;
    const room = Math.max(1, window.innerHeight - box.top - below - 8);
    const across = Math.floor((box.width * ratio) / frameWidth);
    const down = Math.floor((room * ratio) / (frameHeight * lineRepeat()));
    const zoom = Math.max(1, Math.min(across, down));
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
    return new Promise((resolve) => {
      reader = resolve;
      handOver();
    });
  }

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
    const bytes = keyBytes(event);
    if (!bytes) return;
    event.preventDefault();  // F5 must not reload the page, TAB not move the focus
    keys.push(...bytes);
    handOver();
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
    try {
      download(baseName(path), new Blob([FS.readFile(path)], { type: 'application/octet-stream' }));
    } catch (error) {
      console.error('Meridan: cannot hand over ' + path + ': ' + error);
    }
  }

  function offerText(name, bytes) {
    download(name, new Blob([bytes], { type: 'text/plain' }));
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

  const adapter = new URLSearchParams(window.location.search).get('adapter');
  Module.arguments = adapter ? ['--adapter', adapter] : [];
  Module.page = { start, show, nextKey, keyWaiting: () => keys.length > 0, ended: programEnded,
                  offerFile, offerText, pickFile };
  Module.onAbort = (what) => showNotice('Meridan has stopped: ' + String(what).replace(/[&<>"]/g, '') +
                                        '. <a href="">Start it again</a>.');
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('resize', fit);

  window.meridan = {
    // Resolves once the program first waits for a key: the start-up screen is up.
    ready,
    // The screen as 25 lines of 80 characters (the program's screen text).
    screenText: () => UTF8ToString(Module._meridan_screen_text()),
    // True while the program waits for a key and none is queued.
    idle: () => reader !== null && keys.length === 0,
    ended: () => ended,
  };
})();
