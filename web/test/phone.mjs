// The page on phones, tablets and small windows: a sharp screen at any zoom,
// the keys beside the screen on a phone on its side and over the phone's
// keyboard, the letters the step takes as keys of their own, minus and
// slash, a tap where the program waits for ENTER, links to the exercises,
// the warning before leaving only when work would be lost, two tabs that
// keep each other's files, keyboards that compose words, what a screen
// reader and the keyboard alone get (axe-core finds nothing), and the weight
// and speed of the first screen.
//
//   MERIDAN_SITE=DIR node --test web/test/phone.mjs   (see harness.mjs)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import {
  BipForm, Devices, Laptop, Phone, clickCell, closePage, live, loadTimes, openOn, pressButton, row, screen, screenshots, settle,
  startBrowser, stopBrowser, type, typeForDownload,
} from './harness.mjs';

before(startBrowser);
after(stopBrowser);

// The bytes the page may take before its first screen, gzipped, and the
// time to that screen on a CPU slowed four times (a phone's), from the start
// of the navigation. The page comes in 200 KiB: what runs up to the first
// screen is one part of the program (69 KiB with the page and its script),
// and the rest (180 KiB) is fetched once that screen is up. It took 361 KiB
// with its data files inside, 179 KiB once they were fetched when wanted and
// the program built for size, and 228 KiB in one part once the program
// computed in exact arithmetic; the two parts together took 233 KiB at the
// split and 251 KiB once the program drew the geometry of a model (the G
// key), zoomed and wrote its numbers' every digit. The second bound stops
// them from growing unnoticed. The time, 210 to 650 ms on the development
// machine as loaded as it was, is more than the 100 ms wanted (the browser
// itself takes 50 to 110 ms there to lay out the page without the program);
// its bound catches a page that got much slower without failing on a busy
// machine.
const FirstScreenBytes = 200 * 1024;
const WholeProgramBytes = 260 * 1024;
const ThrottledFirstScreenMs = 2000;
const ThrottledWholeMs = 5000;

const BipTree = '{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}Max{ENTER}3{ENTER}5{ENTER}1{ENTER}6{ENTER}8{ENTER}4{ENTER}' +
  '<{ENTER}11{ENTER}{F3}2{ENTER}{ENTER}1{ENTER}{LEFT}';

// ---- A sharp screen ----

// Every stroke of the key bar's letters is there at any zoom: each yellow
// framebuffer pixel of row 24 shows as a pixel more yellow than the blue
// around it, near its own place on the canvas. Nearest-neighbour scaling
// below a zoom of 1 drops whole columns ("F2-Arca").
async function strokesKept(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const sx = c.width / 640;
    const sy = c.height / 480;
    let lost = 0;
    let strokes = 0;
    for (let y = 23 * 19; y < 23 * 19 + 19; ++y) {
      for (let x = 0; x < 640; ++x) {
        if (window.meridan.framePixel(x, y).join() !== '255,255,85') continue;
        ++strokes;
        // The red channel is 0 in the blue background and 255 in the letters.
        let best = 0;
        const cx = Math.floor((x + 0.5) * sx);
        const cy = Math.floor((y + 0.5) * sy);
        for (let dy = -1; dy <= 1; ++dy)
          for (let dx = -1; dx <= 1; ++dx) {
            const px = Math.min(c.width - 1, Math.max(0, cx + dx));
            const py = Math.min(c.height - 1, Math.max(0, cy + dy));
            best = Math.max(best, shown[(py * c.width + px) * 4]);
          }
        if (best < 96) ++lost;
      }
    }
    return { strokes, lost };
  });
}

for (const device of Devices) {
  test(`${device.name}: every stroke of the letters shows, the keys sit where the thumbs are`, async () => {
    const page = await openOn(device);
    const kept = await strokesKept(page);
    assert.ok(kept.strokes > 100, 'the key bar has letters');
    assert.equal(kept.lost, 0, `${kept.lost} of ${kept.strokes} pixels of the letters are lost`);
    const layout = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return { screen: box('screen'), keys: box('keys'), keysShown: !document.getElementById('keys').hidden,
               innerWidth, innerHeight };
    });
    if (layout.keysShown && layout.innerWidth > layout.innerHeight) {
      assert.ok(layout.keys.left >= layout.screen.right - 0.5, 'the keys stand beside the screen');
      assert.ok(layout.screen.height >= 0.85 * layout.innerHeight, 'the screen takes the height');
    } else if (layout.keysShown) {
      assert.ok(layout.keys.top >= layout.screen.bottom - 0.5, 'the keys stand under the screen');
    }
    assert.ok(layout.keys.right <= layout.innerWidth + 0.5 && layout.keys.bottom <= layout.innerHeight + 0.5,
              'the keys are on the page');
    if (screenshots) {
      fs.mkdirSync(screenshots, { recursive: true });
      await type(page, '{F2}2{F3}');
      await page.screenshot({ path: path.join(screenshots, `phone-${device.name.replace(/\W+/g, '-')}.png`) });
    }
    await closePage(page);
  });
}

test('with the phone keyboard up the screen keeps its size and the keys sit over the keyboard', async () => {
  const page = await openOn(Phone);
  const before = await page.locator('#screen').boundingBox();
  // What a phone does when its keyboard comes up: the visible part of the
  // page shrinks, the page does not.
  await page.evaluate(() => {
    const visible = window.visualViewport;
    Object.defineProperty(visible, 'height', { configurable: true, get: () => innerHeight - 330 });
    visible.dispatchEvent(new Event('resize'));
  });
  const afterKeyboard = await page.locator('#screen').boundingBox();
  assert.deepEqual(afterKeyboard, before);
  const keys = await page.locator('#keys').boundingBox();
  const innerHeight = await page.evaluate(() => innerHeight);
  assert.ok(keys.y + keys.height <= innerHeight - 330 + 1, 'the keys are above the phone keyboard');
  assert.ok(keys.y >= before.y + before.height - 1, 'the keys do not cover the screen');
  await closePage(page);
});

// ---- Keys the step takes ----

test('the letters the step takes are keys of their own; minus and slash type into numbers', async () => {
  const page = await openOn(Phone);
  const letters = async () => page.locator('#letters button').allTextContents();
  assert.deepEqual(await letters(), []);
  await type(page, '{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}');
  assert.deepEqual(await letters(), ['Max', 'Min']);
  await pressButton(page, 'Type Min');
  await type(page, '{ENTER}');
  assert.match(row(await screen(page), 5), /^Min Z =/);
  // -1/3 for the first coefficient, by the on-screen keys.
  await pressButton(page, 'Minus');
  await type(page, '1');
  await pressButton(page, 'Slash');
  await type(page, '3{ENTER}');
  assert.match(row(await screen(page), 5), /^Min Z = *-0\.333 X1/);
  await type(page, '5{ENTER}1{ENTER}6{ENTER}8{ENTER}4{ENTER}');
  assert.deepEqual(await letters(), ['<', '=', '>']);

  // The tree walk: f and i.
  await type(page, '{F1}1' + BipTree);
  assert.deepEqual(await letters(), ['f', 'i']);
  const walked = await screen(page);
  await pressButton(page, 'Type f');
  assert.notEqual(await screen(page), walked, 'f did nothing');
  await closePage(page);
});

// ---- Taps ----

test('a tap where the program waits for ENTER is ENTER; a marked menu line is chosen by Enter', async () => {
  const page = await openOn(Phone);
  await type(page, '{F6}1');
  const first = await screen(page);
  await clickCell(page, 40, 12);
  const tapped = await screen(page);
  assert.notEqual(tapped, first);
  const other = await openOn(Phone);
  await type(other, '{F6}1{ENTER}');
  assert.equal(await screen(other), tapped);
  await closePage(other);

  await type(page, '{ESC}{ESC}{ESC}{F2}');
  await clickCell(page, 15, 7);
  assert.equal(row(await screen(page), 3), '         Area Menu:');
  await pressButton(page, 'Enter');
  assert.match(row(await screen(page), 25), /^A:Nonlinear Programming/);
  await closePage(page);
});

test("a tap where a procedure's step waits for ENTER is ENTER; on a tree's step it is not", async () => {
  // The interactive gradient search of 2X2 - X1^2 - X2^2 from (0, 0), at
  // "Press ENTER to solve for t*".
  const lineSearch = '{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}' +
    '2{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}' +
    '0{ENTER}0{ENTER}0{ENTER}2{ENTER}';
  const page = await openOn(Phone);
  await type(page, lineSearch);
  assert.match(row(await screen(page), 22), /^Press ENTER to solve for t/);
  await clickCell(page, 40, 15);
  const tapped = await screen(page);
  assert.match(row(tapped, 20), /f is maximized at: +t\* = 0\.5$/);
  const other = await openOn(Phone);
  await type(other, lineSearch + '{ENTER}');
  assert.equal(await screen(other), tapped);
  await closePage(other);
  await closePage(page);
  // The tree's step takes f, i and ENTER: a tap off its nodes branches nothing.
  const treePage = await openOn(Phone);
  await type(treePage, BipTree);
  const tree = await screen(treePage);
  assert.match(row(tree, 22), /Press ENTER to branch on the current node/);
  await clickCell(treePage, 70, 16);
  assert.equal(await screen(treePage), tree);
  await closePage(treePage);
});

// ---- Zoom ----

// The cells (column, row, width) in page pixels on the canvas as shown.
async function cellsBox(page, [column, row, width]) {
  const box = await page.locator('#screen').boundingBox();
  const across = box.width / 80;
  const down = box.height / 25;
  return { left: box.x + (column - 1) * across, right: box.x + (column - 1 + width) * across,
           top: box.y + (row - 1) * down, bottom: box.y + row * down };
}

async function selectionInView(page) {
  const room = await page.locator('#frame').boundingBox();
  const cells = await cellsBox(page, await page.evaluate(() => window.meridan.selection()));
  return cells.left >= room.x - 0.5 && cells.right <= room.x + room.width + 0.5 &&
         cells.top >= room.y - 0.5 && cells.bottom <= room.y + room.height + 0.5;
}

// Fingers on the screen, as a phone's touch screen reports them: each step
// puts them at the points given (a step of [] lifts them).
async function touch(page, steps) {
  const cdp = await page.context().newCDPSession(page);
  let down = 0;
  for (const points of steps) {
    const type = !points.length ? 'touchEnd' : down ? 'touchMove' : 'touchStart';
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    down = points.length;
  }
  await settle(page);
}

for (const device of Devices.filter((d) => d.hasTouch)) {
  test(`${device.name}: the Zoom key magnifies around the selection, the view follows it, taps land; fingers move and magnify`, async () => {
    const page = await openOn(device);
    await type(page, BipForm);
    const whole = await page.locator('#screen').boundingBox();
    const room = await page.locator('#frame').boundingBox();
    await pressButton(page, 'Zoom');
    assert.equal(await page.locator('#zoom').getAttribute('aria-pressed'), 'true');
    const zoomed = await page.locator('#screen').boundingBox();
    assert.ok(Math.abs(zoomed.width - 3 * whole.width) < 2, `${zoomed.width} wide, not three times ${whole.width}`);
    assert.ok(await selectionInView(page), 'the open field is out of the view');
    if (screenshots) await page.screenshot({ path: path.join(screenshots, 'phone-zoomed.png') });

    // Typing moves the selection along the constraint and on to the next row:
    // the view goes with it.
    const seen = [];
    for (const keys of ['6{ENTER}', '2{ENTER}', '4{ENTER}', '<{ENTER}', '24{ENTER}', '1{ENTER}']) {
      await type(page, keys);
      seen.push(await page.evaluate(() => window.meridan.selection()));
      assert.ok(await selectionInView(page), `the selection ${seen.at(-1)} is out of the view after ${keys}`);
    }
    assert.ok(new Set(seen.map(([c]) => c)).size >= 3, 'the selection did not move across the screen');

    // A tap on a field in view goes there as on the whole screen.
    const [column, fieldRow] = await page.evaluate(() => window.meridan.selection());
    await type(page, '5{ENTER}');
    const cells = await cellsBox(page, [column, fieldRow, 1]);
    await page.touchscreen.tap((cells.left + cells.right) / 2, (cells.top + cells.bottom) / 2);
    await settle(page);
    assert.deepEqual((await page.evaluate(() => window.meridan.selection())).slice(0, 2), [column, fieldRow]);

    // One finger moves the view and taps nothing.
    const before = { box: await page.locator('#screen').boundingBox(), screen: await screen(page),
                     selection: await page.evaluate(() => window.meridan.selection()) };
    const x = room.x + room.width / 2;
    const y = room.y + room.height / 2;
    await touch(page, [[[x, y]], [[x + 20, y + 10]], [[x + 60, y + 30]], [[x + 90, y + 40]], []]);
    const moved = await page.locator('#screen').boundingBox();
    assert.ok(Math.abs(moved.x - before.box.x - 90) < 2 || Math.abs(moved.y - before.box.y - 40) < 2,
              `the view did not move with the finger (${before.box.x},${before.box.y} to ${moved.x},${moved.y})`);
    assert.equal(await screen(page), before.screen, 'the finger that moved the view tapped');
    assert.deepEqual(await page.evaluate(() => window.meridan.selection()), before.selection);

    // Two fingers apart magnify more, together back to the whole screen.
    await touch(page, [[[x - 20, y], [x + 20, y]], [[x - 40, y], [x + 40, y]], [[x - 50, y], [x + 50, y]], []]);
    const pinched = await page.locator('#screen').boundingBox();
    assert.ok(pinched.width > zoomed.width * 1.2, `two fingers apart left it ${pinched.width} wide`);
    await touch(page, [[[x - 100, y], [x + 100, y]], [[x - 30, y], [x + 30, y]], [[x - 5, y], [x + 5, y]], []]);
    const back = await page.locator('#screen').boundingBox();
    assert.deepEqual([back.x, back.y, back.width, back.height], [whole.x, whole.y, whole.width, whole.height]);

    // The Zoom key magnifies again and then gives back the whole screen.
    await pressButton(page, 'Zoom');
    assert.ok(await selectionInView(page));
    await pressButton(page, 'Zoom');
    assert.equal(await page.locator('#zoom').getAttribute('aria-pressed'), 'false');
    const again = await page.locator('#screen').boundingBox();
    assert.deepEqual([again.x, again.y, again.width, again.height], [whole.x, whole.y, whole.width, whole.height]);
    await closePage(page);
  });
}

test('magnified, the view follows the current node of a branch-and-bound tree', async () => {
  const page = await openOn(Phone);
  await type(page, BipTree);
  await pressButton(page, 'Zoom');
  for (const keys of ['{UP}', '{RIGHT}', '{UP}', '{LEFT}']) {
    await type(page, keys);
    assert.notEqual((await page.evaluate(() => window.meridan.selection()))[0], 0, 'no current node');
    assert.ok(await selectionInView(page), `the current node is out of the view after ${keys}`);
  }
  await closePage(page);
});

// ---- Links ----

test('?open= finds the exercises that come with Meridan and adds .DAT; a file beside the page comes first', async () => {
  const page = await openOn(Laptop, '?open=BIP1');
  await page.waitForFunction(() => /A:Integer Programming/.test(window.meridan.screenText()), null, { timeout: 10000 });
  await settle(page);
  assert.match(row(await screen(page), 25), /^A:Integer Programming/);
  assert.equal(await page.evaluate(() => window.meridan.unsaved()), false, 'an exercise just opened is no lost work');
  // The browser reports the answer of the server, which has no BIP1.DAT
  // beside the page, before the exercise is opened.
  page.problems = page.problems.filter((problem) => !/404/.test(problem));
  await closePage(page);

  const lower = await openOn(Laptop, '?open=dp1');
  await lower.waitForFunction(() => /A:Dynamic Programming +P:/.test(window.meridan.screenText()), null,
                              { timeout: 10000 });
  lower.problems = lower.problems.filter((problem) => !/404/.test(problem));
  await closePage(lower);
});

// ---- The warning before leaving ----

test('leaving warns only when work would be lost', async () => {
  const page = await openOn(Laptop);
  const unsaved = () => page.evaluate(() => window.meridan.unsaved());
  await type(page, '{F2}2');
  assert.equal(await unsaved(), false, 'only an area chosen');
  await type(page, '{F3}1{ENTER}3{ENTER}');
  assert.equal(await unsaved(), true, 'a model begun');
  await typeForDownload(page, '{F1}3leave{ENTER}');
  assert.equal(await unsaved(), false, 'just saved');
  await type(page, '{F1}1');
  assert.equal(await unsaved(), false, 'File / New after a Save');
  await type(page, '{F2}1{F3}1{ENTER}2{ENTER}');
  assert.equal(await unsaved(), true);
  await type(page, '{F1}2DP2{ENTER}');
  assert.equal(await unsaved(), false, 'an exercise just opened');
  await closePage(page);
});

// ---- Two tabs ----

test('two tabs keep each other\'s saved files; one opens what the other saved', async () => {
  const { name, ...laptop } = Laptop;
  const context = await live.browser.newContext({ ...laptop, acceptDownloads: true });
  const open = async () => {
    const page = await context.newPage();
    await page.goto(live.address);
    await page.evaluate(() => window.meridan.ready);
    await settle(page);
    return page;
  };
  const first = await open();
  const second = await open();
  await type(first, BipForm);
  await typeForDownload(first, '{F1}3first{ENTER}');
  await first.evaluate(() => window.meridan.kept());
  await type(second, '{F2}2{F3}1{ENTER}4{ENTER}');
  await typeForDownload(second, '{F1}3second{ENTER}');
  await typeForDownload(second, '{F1}4{ENTER}');
  await second.evaluate(() => window.meridan.kept());
  await typeForDownload(first, '{F1}4{ENTER}');
  await first.evaluate(() => window.meridan.kept());

  // The second tab opens the first one's file without asking for it on disk.
  let picked = false;
  second.on('filechooser', () => { picked = true; });
  await type(second, '{F1}2first{ENTER}');
  assert.equal(picked, false);
  assert.match(row(await screen(second), 5), /^Max Z = +5 X1/);

  const third = await open();
  const files = await third.evaluate(() => Module.FS.readdir('/home/web_user'));
  for (const name of ['first.DAT', 'second.DAT', 'PRINTOUT.TXT']) assert.ok(files.includes(name), name + ' is gone');
  const printout = await third.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/home/web_user/PRINTOUT.TXT')));
  assert.equal(printout.split('Binary Integer Programming Model:').length - 1, 2, 'both printouts are kept');
  await context.close();
});

// ---- Keyboards that compose words ----

// What an Android keyboard with suggestions sends: the word rewritten at
// each letter while it is composed, then committed.
async function compose(page, word) {
  await page.evaluate((text) => {
    const input = document.getElementById('typing');
    input.focus();
    input.dispatchEvent(new CompositionEvent('compositionstart', { data: '' }));
    for (let i = 1; i <= text.length; ++i) {
      input.value = text.slice(0, i);
      input.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', data: input.value,
                                                    isComposing: true }));
    }
    input.dispatchEvent(new CompositionEvent('compositionend', { data: text }));
  }, word);
  await page.waitForTimeout(50);
  await settle(page);
}

test('a keyboard that composes words types only what it commits', async () => {
  const page = await openOn(Phone);
  await type(page, '{F1}3');
  await compose(page, 'lesson');
  // The open field covers the prompt's colon.
  assert.match(row(await screen(page), 15), /Enter filename +lesson$/);
  await type(page, '{ESC}');
  await type(page, '{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}');
  await compose(page, 'Min');
  await page.evaluate(() => document.getElementById('typing').dispatchEvent(
    new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
  await settle(page);
  assert.match(row(await screen(page), 5), /^Min Z =/);
  await closePage(page);
});

// ---- Screen readers and the keyboard alone ----

test('axe-core finds nothing; Shift+Tab leaves the screen, focus shows; the tree is there as text', async () => {
  const page = await openOn(Laptop);
  const require = createRequire(import.meta.url);
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => v.id));
  assert.deepEqual(found, []);
  assert.equal(await page.locator('h1').count(), 1);

  await page.locator('#screen').focus();
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'show-keys');
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), 'none');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'copy', 'Tab walks the page\'s buttons');
  await page.locator('#screen').focus();

  await type(page, BipTree);
  const text = await page.locator('#screen-text').textContent();
  assert.match(text, /Branch-and-bound tree:/);
  assert.match(text, /X1=0,X=\(0,1,0.75\),Z=5.75/);
  assert.match(text, /Current node: X1=0/);
  await type(page, '{UP}');
  assert.match(await page.locator('#live').textContent(), /Current node: X=\(/);
  await closePage(page);
});

// ---- Weight and speed ----

test('the first screen comes after at most 200 KiB gzipped, the rest of the program after it, and soon on a CPU four times slower', async () => {
  const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 } });
  const page = await context.newPage();
  const fetched = [];
  // Each answer is noted as it comes, its bytes when they have been read.
  page.on('response', (response) => {
    fetched.push({ url: response.url(), read: response.body().catch(() => Buffer.alloc(0)) });
  });
  await page.goto(live.address);
  const shownAt = await page.evaluate(async () => {
    await window.meridan.ready;
    return performance.getEntriesByName('meridan-ready')[0].startTime;
  });
  await page.evaluate(() => window.meridan.whole);
  await settle(page);
  // When each fetch began, in the page's time.
  const began = new Map(await page.evaluate(() =>
    performance.getEntriesByType('resource').map((entry) => [entry.name, entry.startTime])));
  for (const f of fetched) f.body = await f.read;
  const isRest = (f) => /\/meridan\.deferred\.wasm$/.test(f.url);
  const gzipSum = (files) => files.reduce((sum, f) => sum + zlib.gzipSync(f.body, { level: 9 }).length, 0);
  for (const f of fetched) console.log(`#   ${f.url} ${f.body.length} bytes, fetch began at ${Math.round(began.get(f.url) ?? 0)} ms`);
  const before = gzipSum(fetched.filter((f) => !isRest(f)));
  const whole = gzipSum(fetched);
  console.log(`# before the first screen (up at ${Math.round(shownAt)} ms): ${(before / 1024).toFixed(1)} KiB gzipped; ` +
              `with the rest of the program ${(whole / 1024).toFixed(1)} KiB`);
  assert.ok(!fetched.some((f) => /\/data\//.test(f.url)), 'a data file was fetched before the first screen');
  const rest = fetched.filter(isRest);
  assert.equal(rest.length, 1, 'the rest of the program was fetched once');
  assert.ok(began.get(rest[0].url) >= shownAt, 'the rest of the program was fetched before the first screen was up');
  assert.ok(before <= FirstScreenBytes, `${before} bytes gzipped before the first screen`);
  assert.ok(whole <= WholeProgramBytes, `${whole} bytes gzipped with the rest of the program`);
  // Help is fetched when first asked for.
  await type(page, '{F2}2{F5}');
  assert.ok(fetched.some((f) => /\/data\/[A-Z]+\.HLP$/.test(f.url)), 'the help file was not fetched');
  assert.notEqual(row(await screen(page), 1), '');

  const times = await loadTimes(context, 4, 5);
  const listed = (list) => list.map((t) => Math.round(t)).join(', ');
  console.log(`# first screen on a 4x slower CPU: ${listed(times.first)} ms; the rest in: ${listed(times.whole)} ms`);
  assert.ok(times.first[2] < ThrottledFirstScreenMs, `the median first screen took ${times.first[2]} ms`);
  assert.ok(times.whole[2] < ThrottledWholeMs, `the median rest of the program came in after ${times.whole[2]} ms`);
  await context.close();
});
