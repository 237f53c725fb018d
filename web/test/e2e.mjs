// End-to-end test of the Meridan page in Debian's Chromium, driven by
// Playwright: the page is served from the built folder, a short exercise of
// each area is typed as key presses, and the screen (through the page's
// window.meridan.screenText()) and the downloads (printouts, saved models)
// are checked. Open is tried from the session's own folder and, in a fresh
// page, through the file picker. Then every device's gestures, the folder
// kept over a reload, the screen reader's text, copy and paste, ?open=NAME,
// and the messages of failures. web/test/phone.mjs tests the page on phones.
//
//   MERIDAN_SITE=DIR node --test web/test/e2e.mjs   (see harness.mjs)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  BipForm, Devices, Laptop, OneDimBounds, Phone, StartupLimitMs, besideThePage, clickCell, closePage, keysOf, live,
  openOn, openPage, pressButton, row, rows, screen, screenshots, settle, shoot, site, startBrowser, stopBrowser, type,
  typeForDownload,
} from './harness.mjs';

before(startBrowser);
after(stopBrowser);

// ---- Start-up and keys ----

test('the page shows the start-up screen quickly, pixel-exact, and keeps the keys for the program', async () => {
  const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 } });
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(live.address);
  const shownAt = await page.evaluate(async () => {
    await window.meridan.ready;
    return performance.now();
  });
  const wall = Date.now() - started;
  console.log(`# start-up screen after ${Math.round(shownAt)} ms of page time (${wall} ms as the test saw it)`);
  assert.ok(shownAt < StartupLimitMs, `start-up took ${shownAt} ms`);
  await settle(page);
  const start = await screen(page);
  assert.equal(rows(start).length, 25);
  assert.ok(rows(start).every((line) => line.length === 80));
  assert.match(row(start, 1), /Welcome to MERIDAN/);
  assert.equal(row(start, 8), 'Meridan is a tutor for mathematical programming.  You choose an area (F2):');
  assert.equal(row(start, 24), 'F1-File         F2-Area         F3-Procedure            F5-Help         F6-Demo');

  // Whole-number zoom with crisp pixels: at this size each pixel is 2 x 2
  // device pixels, each the colour of its framebuffer pixel.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const box = c.getBoundingClientRect();
    const shown = (x, y) => Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
    const same = [];
    for (let i = 0; i < 64; ++i) {
      const x = i % 8;
      const y = 23 * 19 + 5 + Math.floor(i / 8);
      same.push(shown(2 * x + 1, 2 * y + 1).join() === window.meridan.framePixel(x, y).join());
    }
    return { width: c.width, height: c.height, css: box.width, cssHeight: box.height, same };
  });
  assert.deepEqual([canvas.width, canvas.height, canvas.css, canvas.cssHeight], [1280, 960, 1280, 960]);
  assert.ok(canvas.same.every(Boolean), 'a shown pixel differs from its framebuffer pixel');
  // The canvas shows the framebuffer in the palette: the blue background and
  // the yellow F of F1 in the key bar.
  const pixels = await page.evaluate(() => ({
    background: window.meridan.framePixel(630, 470),
    row24: Array.from({ length: 8 * 8 }, (_, i) => window.meridan.framePixel(i % 8, 23 * 19 + 5 + Math.floor(i / 8))),
  }));
  assert.deepEqual(pixels.background, [0x00, 0x00, 0xaa]);
  assert.ok(pixels.row24.some((rgb) => rgb.join() === [0xff, 0xff, 0x55].join()), 'no yellow in the key bar');
  await shoot(page, 'web-startup.png');

  // F2 opens the Area menu and 4 cancels it; TAB stays with the program; F5
  // is the program's Help key, not a reload.
  await page.evaluate(() => { window.stillHere = true; });
  await type(page, '{F2}');
  assert.equal(row(await screen(page), 5), '         1. Dynamic Programming');
  await type(page, '4{TAB}{F5}');
  assert.equal(row(await screen(page), 1), 'General Help');
  assert.equal(await page.evaluate(() => window.stillHere), true, 'a key reloaded or left the page');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');

  // File / Quit ends the program; the page says so.
  for (const key of keysOf('{ENTER}{F1}5')) await page.keyboard.press(key);
  await page.waitForFunction(() => window.meridan.ended(), null, { timeout: 10000 });
  assert.match(await page.locator('#notice').innerText(), /Meridan has ended/);
  assert.equal(await page.locator('#notice').isVisible(), true);
  await context.close();
});

test('the page address chooses the adapter: CGA lines are shown twice, on black', async () => {
  const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 } });
  const page = await context.newPage();
  await page.goto(live.address + '?adapter=cga');
  await page.evaluate(() => window.meridan.ready);
  await settle(page);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const box = c.getBoundingClientRect();
    return [c.width, c.height, box.width, box.height, window.meridan.framePixel(630, 150)];
  });
  assert.deepEqual(canvas, [1280, 800, 1280, 800, [0, 0, 0]]);
  assert.equal(row(await screen(page), 24), 'F1-File         F2-Area         F3-Procedure            F5-Help         F6-Demo');
  await context.close();
});

test('?coach=1 in the page address starts the program with the coach on', async () => {
  const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 } });
  const page = await context.newPage();
  await page.goto(live.address + '?coach=1');
  await page.evaluate(() => window.meridan.ready);
  await type(page, '{F2}3{F3}1');
  assert.equal(row(await screen(page), 7).trimEnd(),
    'The coach is on: it checks every step, and T gives a hint (C turns it off).');
  await type(page, '{ENTER}');
  assert.equal(row(await screen(page), 25).slice(65), 'Coach on T:hint');
  await context.close();
});

// ---- Dynamic programming ----

// Two vans for three districts (the demonstration's model): entry by the
// formula S - X, the tableau stage by stage, both optimal solutions recorded.
const DpExercise =
  '{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11' +
  '0{ENTER}2{ENTER}0{ENTER}0{ENTER}4{ENTER}1{ENTER}6{ENTER}2{ENTER}' +
  '0{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}0{ENTER}{RIGHT}i{RIGHT}i{RIGHT}{ENTER}0{ENTER}4{ENTER}' +
  '{RIGHT}{ENTER}4{ENTER}0{ENTER}{RIGHT}i{RIGHT}{ENTER}0{ENTER}6{ENTER}{RIGHT}{ENTER}4{ENTER}4{ENTER}' +
  '{RIGHT}{ENTER}8{ENTER}0{ENTER}{TAB}' +
  '2{ENTER}2{ENTER}0{ENTER}2{ENTER}{ENTER}0{ENTER}8{ENTER}{RIGHT}{ENTER}5{ENTER}4{ENTER}{RIGHT}{ENTER}7{ENTER}0{ENTER}{TAB}' +
  '1{ENTER}0{ENTER}1{ENTER}Y{ENTER}1{ENTER}1{ENTER}0{ENTER}{ENTER}';

const DpPrintout =
  'Interactive Deterministic Dynamic Programming Algorithm Solution\r\n\r\n\r\n' +
  'Number of Stages = 3\r\n\r\n\r\n' +
  'Calculations:\r\n\r\n\r\n\r\n' +
  ' S3  |  f3*(S3)  |  X3*\r\n' +
  '_____|___________|_____\r\n' +
  '  0  |    0      |  0 \r\n' +
  '  1  |    4      |  1 \r\n' +
  '  2  |    6      |  2 \r\n\r\n\r\n\r\n' +
  ' \\ X2|    f2(S2, X2)    |         |\r\n' +
  '  \\  |                  |         |\r\n' +
  ' S2\\ | 0     1     2    | f2*(S2) | X2*\r\n' +
  '_____|__________________|_________|_____\r\n' +
  '  0  | 0     ---   ---  |  0      | 0\r\n' +
  '  1  | 4     4     ---  |  4      | 0,1\r\n' +
  '  2  | 6     8     8    |  8      | 1,2\r\n\r\n\r\n\r\n' +
  ' \\ X1|    f1(S1, X1)    |         |\r\n' +
  '  \\  |                  |         |\r\n' +
  ' S1\\ | 0     1     2    | f1*(S1) | X1*\r\n' +
  '_____|__________________|_________|_____\r\n' +
  '  2  | 8     9     7    |  9      | 1\r\n\r\n\r\n\r\n\r\n' +
  'Optimal solution(s):\r\n\r\n\r\n' +
  'Optimal  |\r\n' +
  'solution |   X1*   X2*   X3*\r\n' +
  '_________|__________________\r\n' +
  '    1    |    1     0     1 \r\n' +
  '    2    |    1     1     0 \r\n' +
  '\f\r\n';

let savedModel = null;  // the download of Save, opened again in a fresh page

test('dynamic programming: solve the vans model, print it, save it and open it again', async () => {
  const page = await openPage();
  await type(page, DpExercise);
  const solved = await screen(page);
  assert.equal(row(solved, 2), 'S1 f1*(S1) X1*           S2 f2*(S2) X2*           S3 f3*(S3) X3*');
  assert.equal(row(solved, 4), '2   9      1             0   0      0             0   0      0');
  assert.equal(row(solved, 6), '                         2   8      1,2           2   6      2');
  assert.equal(row(solved, 16), 'All of the optimal solutions have been entered (if there are more, press ESC).');
  assert.equal(row(solved, 19), '     1         1       0       1');
  assert.equal(row(solved, 20), '     2         1       1       0');
  assert.equal(row(solved, 25), 'A:Dynamic Programming           P:Solve Model');
  await shoot(page, 'web-dynamic.png');

  const printout = await typeForDownload(page, '{F1}4{ENTER}');
  assert.equal(printout.name, 'PRINTOUT.TXT');
  assert.equal(printout.bytes.toString('latin1'), DpPrintout);
  assert.equal(await screen(page), solved, 'the printout changed the screen');

  // Save hands over the file under the typed name.
  const saved = await typeForDownload(page, '{F1}3vans{ENTER}');
  assert.equal(saved.name, 'vans.DAT');
  assert.equal(saved.bytes.readInt16LE(0), 2, 'model file version');
  assert.equal(await screen(page), solved);
  savedModel = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'meridan-web-')), 'vans.DAT');
  fs.writeFileSync(savedModel, saved.bytes);

  // In the same session the file is there: Open takes it without a picker.
  let picked = false;
  page.on('filechooser', () => { picked = true; });
  await type(page, '{F1}1{F1}2vans{ENTER}');
  assert.equal(picked, false, 'the picker opened for a file the session has');
  assert.equal(await screen(page), solved);
  await closePage(page);
});

test('Open in a fresh page asks for the file and stores it under the typed name', async () => {
  assert.ok(savedModel, 'the dynamic-programming test saves the model first');
  const page = await openPage();
  const chooser = page.waitForEvent('filechooser', { timeout: 10000 });
  await type(page, '{F1}2');
  for (const key of keysOf('vans{ENTER}')) await page.keyboard.press(key);
  await (await chooser).setFiles(savedModel);
  await settle(page);
  const opened = await screen(page);
  assert.equal(row(opened, 4), '2   9      1             0   0      0             0   0      0');
  assert.equal(row(opened, 20), '     2         1       1       0');
  assert.equal(row(opened, 25), 'A:Dynamic Programming           P:Solve Model');

  // A cancelled choice leaves the program's own message.
  const again = page.waitForEvent('filechooser', { timeout: 10000 });
  await type(page, '{F1}2');
  for (const key of keysOf('other{ENTER}')) await page.keyboard.press(key);
  await (await again).setFiles([]);
  await settle(page);
  assert.match(await screen(page), /Can't find other\.DAT/);
  await type(page, '{ENTER}');
  assert.equal(row(await screen(page), 4), '2   9      1             0   0      0             0   0      0');
  await closePage(page);
});

// ---- Integer programming ----

// Max 3X1 + 5X2 + X3 with 6X1 + 8X2 + 4X3 <= 11, binary: the whole tree,
// branching on X1, X3, X2 and X2, to the incumbent (0, 1, 0) with Z = 5.
const BipExercise =
  '{F2}2{F3}1{ENTER}3{ENTER}1{ENTER}Max{ENTER}3{ENTER}5{ENTER}1{ENTER}6{ENTER}8{ENTER}4{ENTER}<{ENTER}11{ENTER}' +
  '{F3}2{ENTER}' +
  '{ENTER}1{ENTER}{LEFT}{ENTER}3{ENTER}{LEFT}if{UP}{RIGHT}{ENTER}2{ENTER}{LEFT}f' +
  '{UP}{UP}{UP}{RIGHT}{ENTER}2{ENTER}{LEFT}f';

test('integer programming: a binary model solved by branch-and-bound, and its printout', async () => {
  const page = await openPage();
  await type(page, BipExercise);
  const tree = await screen(page);
  assert.equal(row(tree, 1), 'Incumbent:');
  assert.equal(row(tree, 2), ' X = ( 0, 1, 0)');
  assert.equal(row(tree, 3), ' Z*= 5');
  assert.equal(row(tree, 4), '                                      X1');
  assert.equal(row(tree, 7), '         5                                       4                 Inf.');
  assert.equal(row(tree, 18), 'LP-Relaxation Optimal Solution: (    1,    0,    1), Z = 4.');
  assert.equal(row(tree, 25), 'A:Integer Programming           P:Binary IP Algorithm');
  await shoot(page, 'web-integer.png');

  const printout = await typeForDownload(page, '{F1}4{ENTER}');
  const lines = printout.bytes.toString('latin1').split('\r\n');
  assert.equal(lines[0], 'Binary Integer Programming Branch and Bound Algorithm');
  assert.ok(lines.includes('Max Z =     3 X1 +   5 X2 +   1 X3 '), 'the objective');
  assert.ok(lines.includes('            6 X1 +   8 X2 +   4 X3  <= 11   '), 'the constraint');
  for (const node of ['--- X1=1,X=(1,0.62,0),Z=6.12', '--- X2=0,X=(1,0,1),Z=4,F', 'X=(0.5,1,0),Z=6.5',
                      '--- X3=0,X=(0,1,0),Z=5,F', '--- X2=0,X=(0,0,1),Z=1,F'])
    assert.ok(lines.some((line) => line.endsWith(node)), 'tree node ' + node);
  const end = lines.indexOf('Optimal Solution:');
  assert.ok(end > 0, 'the optimal solution');
  assert.deepEqual(lines.slice(end, end + 3), ['Optimal Solution:', ' X = (0,1,0)', ' Z*= 5']);
  await closePage(page);
});

// Max 3X1 + 2X2 with 2X1 + 2X2 <= 3, the root branched on X2, the current
// node X2 = 0.
const TwoVariableTree = '{F2}2{F3}1{ENTER}2{ENTER}1{ENTER}Max{ENTER}3{ENTER}2{ENTER}2{ENTER}2{ENTER}<{ENTER}3{ENTER}' +
  '{F3}2{ENTER}{ENTER}2{ENTER}{LEFT}';

// Every eighth pixel of the screen as the program drew it.
async function framePixels(page) {
  return page.evaluate(() => {
    const seen = [];
    for (let y = 0; y < 480; y += 8) for (let x = 0; x < 640; x += 8) seen.push(window.meridan.framePixel(x, y).join());
    return seen.join(' ');
  });
}

test('the picture of a model of two variables: G, by the key or the on-screen key, and ESC back to the very tree', async () => {
  const page = await openOn(Phone);
  await type(page, TwoVariableTree);
  const tree = await screen(page);
  assert.match(row(tree, 22), /G: the picture\.$/);
  assert.deepEqual(await page.locator('#letters button').allTextContents(), ['f', 'i', 'G']);
  const treePixels = await framePixels(page);
  await pressButton(page, 'Type G');
  const picture = await screen(page);
  assert.equal(row(picture, 1), 'The subproblem of the current node, in the plane of X1 and X2');
  assert.equal(row(picture, 25), 'ENTER or ESC: back.      F5: what the picture shows.');
  assert.ok(rows(picture).some((line) => line.includes('its LP optimum')), 'the legend');
  const picturePixels = await framePixels(page);
  assert.notEqual(picturePixels, treePixels);
  await type(page, '{F5}');
  assert.ok(rows(await screen(page)).some((line) => line.startsWith('The picture of the current node (G)')), 'its help');
  await type(page, '{ENTER}');
  assert.equal(await framePixels(page), picturePixels, 'the picture again after its help');
  await type(page, '{ESC}');
  assert.equal(await screen(page), tree);
  assert.equal(await framePixels(page), treePixels, 'the tree as it was');
  await type(page, 'g');
  assert.equal(row(await screen(page), 1), 'The subproblem of the current node, in the plane of X1 and X2');
  await type(page, '{ENTER}');
  assert.equal(await screen(page), tree);
  assert.deepEqual(page.problems, []);
  await closePage(page);
});

// ---- Nonlinear programming ----

// Max 12X - 3X^4 - 2X^6 on [0, 2] with its derivative, two bisection steps.
const OneDimExercise =
  '{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}' +
  '12{ENTER}0{ENTER}-12{ENTER}3{ENTER}-12{ENTER}5{ENTER}0{ENTER}' +
  '0{ENTER}2{ENTER}U{ENTER}L{ENTER}';

const OneDimPrintout = [
  'Interactive One-Dimensional Search Procedure',
  '',
  'Max f(X) =    12 X -   3 X^4 -   2 X^6 ',
  '',
  'df(X)/dX =    12  -  12 X^3 -  12 X^5 ',
  '',
  'Lower Bound: 0          Upper Bound: 2    ',
  '',
  '',
  'Iteration | df(X)/dX |   X(L)   |   X(U)   |  New X\'  |  f(X\')',
  '__________|__________|__________|__________|__________|__________',
  '     0    |          |       0  |       2  |       1  |       7',
  '     1    |  -   12  |       0  |       1  |     0.5  |  5.7812',
  '     2    |  +10.12  |     0.5  |       1  |    0.75  |  7.6948',
  '  Stop    |          |          |          |          |',
  '\f',
  '',
];

test('nonlinear programming: an interactive one-dimensional search, and its printout', async () => {
  const page = await openPage();
  await type(page, OneDimExercise);
  const search = await screen(page);
  assert.equal(row(search, 2), ' Max f(X) =    12 X1-   3 X14-   2 X16');
  assert.equal(row(search, 6), 'Lower Bound:  0              Upper Bound:   2');
  assert.equal(row(search, 10), '   0               0       2       1        7');
  assert.equal(row(search, 11), '   1       -12     0       1       0.5      5.7812');
  assert.equal(row(search, 12), '   2       +10.12  0.5     1       0.75     7.6948');
  assert.equal(row(search, 22), 'Is new X\' the new upper or lower bound?          U');
  await shoot(page, 'web-nonlinear.png');

  const printout = await typeForDownload(page, '{F1}4{ENTER}');
  assert.deepEqual(printout.bytes.toString('latin1').split('\r\n'), OneDimPrintout);
  await closePage(page);
});

// ---- Every device ----
const Gestures = [
  {
    name: 'tap the on-screen keys',
    run: async (page) => {
      await pressButton(page, 'F2');
      assert.equal(row(await screen(page), 3), '         Area Menu:');
      await type(page, '2');
      await pressButton(page, 'F3');
      await type(page, '1');
      await pressButton(page, 'Enter');
      // The counts: 3 rubbed out to 2, TAB on, Up and Down back and forth, 1,
      // Enter; then Right to X1's coefficient, Left back to Max, Right again.
      await type(page, '3');
      for (const name of ['Backspace']) await pressButton(page, name);
      await type(page, '2');
      for (const name of ['Tab', 'Up', 'Down']) await pressButton(page, name);
      await type(page, '1');
      for (const name of ['Enter', 'Right', 'Left', 'Right']) await pressButton(page, name);
      await type(page, '6');
      await pressButton(page, 'Enter');
    },
    check: (text) => {
      assert.equal(row(text, 1), 'Number of Binary Variables:       2');
      assert.equal(row(text, 3), 'Number of Functional Constraints: 1');
      assert.match(row(text, 5), /^Max Z = {5}6 X1/);
    },
  },
  {
    name: 'tap Esc on the on-screen keys',
    run: async (page) => {
      await type(page, '{F2}2{F3}1{ENTER}3{ENTER}');
      await pressButton(page, 'Esc');  // back to the number of variables
      await type(page, '4{ENTER}');
    },
    check: (text) => assert.equal(row(text, 1), 'Number of Binary Variables:       4'),
  },
  {
    name: 'click the key bar',
    run: async (page) => clickCell(page, 20, 24),
    check: (text) => {
      assert.equal(row(text, 3), '         Area Menu:');
      assert.equal(row(text, 12), '         Choose an area (1-4):');
    },
  },
  {
    // On a touch screen the first tap marks the line and the second chooses it.
    name: 'click a menu line',
    run: async (page) => {
      await type(page, '{F2}');
      await clickCell(page, 15, 6);
      if (page.device.hasTouch) {
        assert.equal(row(await screen(page), 3), '         Area Menu:', 'one tap chose the line');
        assert.equal(await page.locator('#mark').isVisible(), true, 'the tapped line is not marked');
        await clickCell(page, 15, 6);
      }
    },
    check: (text) => assert.match(row(text, 25), /^A:Integer Programming/),
  },
  {
    name: 'click a field of the entry form and type into it',
    run: async (page) => {
      await type(page, BipForm);
      await clickCell(page, 20, 11);
      await type(page, '7{ENTER}');
    },
    // The coefficient of X2 in the second constraint (the open field after it
    // covers the "+" that follows).
    check: (text) => assert.match(row(text, 11), /^ {12}0 X1 \+ {4}7 X2 .{5}0 X3 < 0$/),
  },
  {
    name: 'click a field of the one-dimensional search and type into it',
    run: async (page) => {
      await type(page, OneDimBounds);
      // The upper bound, then back to the lower one: the 4 typed is entered
      // on the way, as the arrow would enter it.
      await clickCell(page, 46, 6);
      await type(page, '4');
      await clickCell(page, 16, 6);
    },
    check: (text) => assert.match(row(text, 6), /^Lower Bound: {2}0 {14}Upper Bound: {3}4 *$/),
  },
];

for (const device of Devices) {
  test(`${device.name}: the whole screen, as large as fits, and nothing to scroll`, async () => {
    const page = await openOn(device);
    const layout = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      const f = document.getElementById('frame').getBoundingClientRect();
      return { left: c.left, top: c.top, right: c.right, bottom: c.bottom, width: c.width, height: c.height,
               frameWidth: f.width, frameHeight: f.height, innerWidth, innerHeight,
               scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
               keys: !document.getElementById('keys').hidden, backing: document.getElementById('screen').width };
    });
    const ratio = device.deviceScaleFactor;
    assert.ok(layout.left >= 0 && layout.top >= 0, 'the screen starts inside the page');
    assert.ok(layout.right <= layout.innerWidth + 0.5 && layout.bottom <= layout.innerHeight + 0.5, 'the screen ends inside the page');
    assert.ok(layout.scrollWidth <= layout.innerWidth && layout.scrollHeight <= layout.innerHeight, 'nothing to scroll');
    assert.ok(Math.abs(layout.width / layout.height - 4 / 3) < 0.01, 'the 4:3 picture keeps its shape');
    // The largest zoom that fits, whole when a whole zoom comes within a
    // tenth of it; the canvas holds a device pixel for each pixel shown.
    const fits = Math.min((layout.frameWidth * ratio) / 640, (layout.frameHeight * ratio) / 480);
    const zoom = (layout.width * ratio) / 640;
    const whole = Math.floor(fits);
    if (whole >= 1 && whole / fits >= 0.9) assert.ok(Math.abs(zoom - whole) < 0.01, `zoom ${zoom} should be ${whole}`);
    else assert.ok(Math.abs(zoom - fits) < 0.01, `zoom ${zoom} should be ${fits}`);
    assert.ok(Math.abs(layout.backing - layout.width * ratio) < 1.5, 'a device pixel for each pixel shown');
    // The on-screen keys come by themselves on touch screens only.
    assert.equal(layout.keys, Boolean(device.hasTouch));
    console.log(`# ${device.name}: screen ${Math.round(layout.width)}x${Math.round(layout.height)} CSS px, zoom ${zoom.toFixed(2)}`);
    if (screenshots) {
      fs.mkdirSync(screenshots, { recursive: true });
      await page.screenshot({ path: path.join(screenshots, `web-${device.name.replace(/\W+/g, '-')}.png`) });
    }
    await closePage(page);
  });

  for (const gesture of Gestures) {
    test(`${device.name}: ${gesture.name}`, async () => {
      const page = await openOn(device);
      await gesture.run(page);
      gesture.check(await screen(page));
      await closePage(page);
    });
  }
}

test('a tap on a field brings up the phone keyboard, numbers for a number field, and its typing reaches the program', async () => {
  const page = await openOn(Phone);
  await type(page, '{F2}2{F3}1{ENTER}');
  await clickCell(page, 35, 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  assert.equal(await page.evaluate(() => document.activeElement.inputMode), 'decimal');
  // A soft keyboard sends characters as input, not as key presses.
  await page.evaluate(() => {
    const input = document.getElementById('typing');
    input.value = '4';
    input.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: '4' }));
    input.dispatchEvent(new InputEvent('input', { inputType: 'insertLineBreak' }));
  });
  await settle(page);
  assert.equal(row(await screen(page), 1), 'Number of Binary Variables:       4');
  assert.equal(await page.evaluate(() => document.getElementById('typing').value), '');
  await closePage(page);
});

// ---- Work that survives ----

test('saved models and printouts survive a reload; Open finds them by name; leaving unsaved work warns', async () => {
  const page = await openOn(Laptop);
  await type(page, BipForm);
  assert.equal(await page.evaluate(() => window.meridan.unsaved()), true);
  const saved = await typeForDownload(page, '{F1}3exam{ENTER}');
  assert.equal(saved.name, 'exam.DAT');
  await typeForDownload(page, '{F1}4{ENTER}');
  await page.evaluate(() => window.meridan.kept());
  assert.equal(await page.evaluate(() => window.meridan.unsaved()), false);
  const form = await screen(page);

  await page.reload();
  await page.evaluate(() => window.meridan.ready);
  await settle(page);
  let picked = false;
  page.on('filechooser', () => { picked = true; });
  await type(page, '{F1}2exam{ENTER}');
  assert.equal(picked, false, 'the picker opened for a file kept in the browser');
  assert.equal(await screen(page), form);
  assert.equal(await page.evaluate(() => window.meridan.unsaved()), false, 'the work just opened is saved work');
  const printout = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/home/web_user/PRINTOUT.TXT')));
  assert.match(printout, /Max Z =/);

  // Changed work asks before the page goes.
  await type(page, '9{ENTER}');
  assert.equal(await page.evaluate(() => window.meridan.unsaved()), true);
  const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
    resolve(dialog.type());
    await dialog.accept();
  }));
  const closed = new Promise((resolve) => page.once('close', resolve));
  await page.close({ runBeforeUnload: true });
  assert.equal(await asked, 'beforeunload');
  await closed;
  await page.context().close();
});

// ---- Screen readers, copy and paste ----

test('the live region says what changed after each key; the screen copies as text; a paste types into the field', async () => {
  const page = await openOn(Laptop);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  assert.match(await page.locator('#screen').getAttribute('aria-label'), /Meridan screen/);
  assert.equal(await page.locator('#live').getAttribute('aria-live'), 'polite');
  await type(page, '{F2}');
  const live = await page.locator('#live').textContent();
  assert.match(live, /Area Menu:/);
  assert.match(live, /3\. Nonlinear Programming/);
  assert.equal(await page.locator('#screen-text').textContent(), rows(await screen(page)).map((l) => l.trimEnd()).join('\n'));
  await type(page, '2');
  assert.match(await page.locator('#live').textContent(), /A:Integer Programming/);

  await page.getByRole('button', { name: 'Copy screen' }).click();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await screen(page));

  await type(page, '{F3}1{ENTER}');
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '5\nignored');
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await type(page, '{ENTER}');
  assert.equal(row(await screen(page), 1), 'Number of Binary Variables:       5');
  // A key that changes one line: the live region says that line only.
  await type(page, '{UP}');
  await type(page, '4');
  assert.equal(await page.locator('#live').textContent(), 'Number of Binary Variables:       4');
  await closePage(page);
});

// ---- Links and failures ----

test('?open=NAME opens a model file that lies beside the page; a missing one says what failed', async () => {
  const maker = await openOn(Laptop);
  await type(maker, BipForm);
  const saved = await typeForDownload(maker, '{F1}3exercise{ENTER}');
  const form = await screen(maker);
  await closePage(maker);
  besideThePage.set('/exercise.DAT', saved.bytes);

  const page = await openOn(Phone, '?open=exercise.DAT');
  await page.waitForFunction(() => /Enter BIP Model/.test(window.meridan.screenText()), null, { timeout: 10000 });
  await settle(page);
  assert.equal(await screen(page), form);
  await closePage(page);

  const missing = await openOn(Laptop, '?open=nothing.DAT');
  assert.match(await missing.locator('#notice').innerText(), /Cannot open nothing\.DAT: the server answered 404/);
  assert.match(row(await screen(missing), 1), /Welcome to MERIDAN/);
  await missing.context().close();
});

test('opened from disk the page says to serve it over http; a program that cannot load says what failed', async () => {
  const context = await live.browser.newContext();
  const page = await context.newPage();
  await page.goto('file://' + path.join(site, 'index.html'));
  const notice = page.locator('#notice');
  await notice.waitFor({ state: 'visible' });
  assert.match(await notice.innerText(), /served over http.*python3 -m http\.server/s);
  await page.waitForTimeout(500);
  assert.match(await notice.innerText(), /python3 -m http\.server/, 'the message stays');

  const broken = await context.newPage();
  await broken.route('**/meridan.wasm', (route) => route.fulfill({ status: 404, body: '' }));
  await broken.goto(live.address);
  await broken.waitForFunction(() => /stopped/.test(document.getElementById('notice').innerText), null, { timeout: 10000 });
  assert.match(await broken.locator('#notice').innerText(), /meridan\.wasm could not be loaded/);
  await context.close();
});

test('the rest of the program comes after the first screen: a fetch that fails is tried again, the page says so, and keys typed meanwhile are kept', async () => {
  const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 } });
  const page = await context.newPage();
  let asked = 0;
  await page.route('**/meridan.deferred.wasm', (route) =>
    (++asked === 1 ? route.fulfill({ status: 503, body: '' }) : route.continue()));
  await page.goto(live.address);
  await page.evaluate(() => window.meridan.ready);
  await page.keyboard.press('F2');
  await page.waitForFunction(() => /rest of its program/.test(document.getElementById('notice').innerText));
  assert.match(await page.locator('#notice').innerText(), /meridan\.deferred\.wasm: the server answered 503.*tries again/s);
  await page.evaluate(() => window.meridan.whole);
  await settle(page);
  assert.equal(asked, 2);
  assert.equal(await page.locator('#notice').isVisible(), false, 'the notice stays after the rest came in');
  assert.equal(row(await screen(page), 5), '         1. Dynamic Programming', 'F2, typed before the rest came, was lost');
  await context.close();
});
