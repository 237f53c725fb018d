// What the page's end-to-end tests share: a server for the built page, the
// browser, the key-script tokens as key presses, the screen read back, and
// the table of devices with their gestures (a tap on a touch screen, a click
// elsewhere). Each test file starts the browser with startBrowser() and
// stops it with stopBrowser().
//
//   MERIDAN_SITE=DIR         the built page (default: build-web/site)
//   MERIDAN_SCREENSHOTS=DIR  also writes the page's screenshots into DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium, devices } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = path.resolve(process.env.MERIDAN_SITE || path.join(here, '..', '..', 'build-web', 'site'));
export const screenshots = process.env.MERIDAN_SCREENSHOTS || '';
// The page must be up, start-up screen shown, within this time.
export const StartupLimitMs = 2000;

// ---- Serving the folder ----

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Files a test puts beside the page (a teacher's exercise), by path.
export const besideThePage = new Map();

export function serve(folder) {
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (besideThePage.has(pathname)) {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      response.end(besideThePage.get(pathname));
      return;
    }
    const file = path.join(folder, path.normalize(pathname.endsWith('/') ? pathname + 'index.html' : pathname));
    if (!file.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}

// ---- Keys ----

// The key-script tokens of the headless program, as the keys a student presses.
const Named = {
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6',
  ENTER: 'Enter', TAB: 'Tab', ESC: 'Escape', BS: 'Backspace', SPACE: 'Space',
  UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
  PGUP: 'PageUp', PGDN: 'PageDown',
};

export function keysOf(script) {
  const keys = [];
  for (let i = 0; i < script.length; ++i) {
    const c = script[i];
    if (c === '\n') continue;
    if (c === '{' && script[i + 1] === '{') {
      keys.push('{');
      ++i;
    } else if (c === '{') {
      const close = script.indexOf('}', i);
      const name = script.slice(i + 1, close);
      assert.ok(close > i && Named[name], 'unknown key token {' + name + '}');
      keys.push(Named[name]);
      i = close;
    } else {
      keys.push(c === ' ' ? 'Space' : c);
    }
  }
  return keys;
}

// Waits until the program has read every key and waits for the next one.
export async function settle(page) {
  await page.waitForFunction(() => window.meridan.idle(), null, { polling: 'raf', timeout: 30000 });
}

export async function type(page, script) {
  for (const key of keysOf(script)) await page.keyboard.press(key);
  await settle(page);
}

// Presses the keys and returns the download that the last of them starts.
export async function typeForDownload(page, script) {
  const download = page.waitForEvent('download', { timeout: 10000 });
  for (const key of keysOf(script)) await page.keyboard.press(key);
  const done = await download;
  await settle(page);
  return { name: done.suggestedFilename(), bytes: fs.readFileSync(await done.path()) };
}

export async function screen(page) {
  return page.evaluate(() => window.meridan.screenText());
}

export function rows(text) { return text.split('\n').slice(0, 25); }
export function row(text, r) { return rows(text)[r - 1].trimEnd(); }

// The whole page at its smallest zoom, for the README.
export async function shoot(page, name) {
  if (!screenshots) return;
  fs.mkdirSync(screenshots, { recursive: true });
  const size = page.viewportSize();
  await page.setViewportSize({ width: 660, height: 580 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: path.join(screenshots, name) });
  await page.setViewportSize(size);
}

// ---- The browser ----

// The browser and the address of the page, once startBrowser has run.
export const live = { browser: null, address: '', server: null };

export async function startBrowser() {
  assert.ok(fs.existsSync(path.join(site, 'meridan.wasm')), 'no built page in ' + site + ' (run scripts/web --build-only)');
  live.server = await serve(site);
  live.address = 'http://127.0.0.1:' + live.server.address().port + '/';
  const executablePath = findOnPath('chromium');
  assert.ok(executablePath, 'chromium is not on PATH');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot run as root; otherwise it stays on (Playwright
  // would turn it off unless told).
  const root = process.getuid && process.getuid() === 0;
  if (root) args.push('--no-sandbox');
  live.browser = await chromium.launch({ executablePath, args, headless: true, chromiumSandbox: !root });
}

export async function stopBrowser() {
  if (live.browser) await live.browser.close();
  if (live.server) live.server.close();
}

export async function openPage() {
  const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 }, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(live.address);
  await page.evaluate(() => window.meridan.ready);
  await settle(page);
  page.problems = problems;
  return page;
}

// The time of the first screen (performance.now() when the program first
// waits for a key) in count cold loads, on a CPU slowed rate times; sorted.
// Cold loads of the page: for each, when the first screen was up and when
// the rest of the program was in (the keys then go to it), in ms of page
// time, each list sorted.
export async function loadTimes(context, rate, count) {
  const first = [];
  const whole = [];
  for (let i = 0; i < count; ++i) {
    const page = await context.newPage();
    if (rate > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(live.address);
    const [shown, keys] = await page.evaluate(async () => {
      await window.meridan.ready;
      const at = performance.now();
      await window.meridan.whole;
      return [at, performance.now()];
    });
    first.push(shown);
    whole.push(keys);
    await page.close();
  }
  const sorted = (list) => list.sort((a, b) => a - b);
  return { first: sorted(first), whole: sorted(whole) };
}

export async function firstScreenTimes(context, rate, count) {
  return (await loadTimes(context, rate, count)).first;
}

export async function closePage(page) {
  assert.deepEqual(page.problems, [], 'the page reported errors');
  await page.context().close();
}

// ---- Every device ----

// A device profile as Chromium takes it (the iPhone's own browser is WebKit,
// whose profile Chromium plays as well as it can).
function profile(name, label) {
  const { defaultBrowserType, ...options } = devices[name];
  return { name: label, ...options };
}

export const Devices = [
  profile('Pixel 7', 'Pixel 7'),
  profile('Pixel 7 landscape', 'Pixel 7 on its side'),
  profile('iPhone 13', 'iPhone 13'),
  profile('iPhone 13 landscape', 'iPhone 13 on its side'),
  profile('iPad (gen 7)', 'iPad'),
  { name: '1366x768 laptop', viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 },
  { name: '500 px window', viewport: { width: 500, height: 700 }, deviceScaleFactor: 1 },
];
// Devices[n] by what the tests need of them.
export const Phone = Devices[0];
export const Laptop = Devices[5];

export async function openOn(device, query = '') {
  const { name, ...options } = device;
  const context = await live.browser.newContext({ ...options, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(live.address + query);
  await page.evaluate(() => window.meridan.ready);
  await settle(page);
  page.problems = problems;
  page.device = device;
  return page;
}

// The centre of cell (c, r) of the 80 x 25 grid on the canvas as shown.
export async function cellPoint(page, c, r) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (((c - 1) * 8 + 4) * box.width) / 640, y: box.y + (((r - 1) * 19 + 9) * box.height) / 480 };
}

export async function clickCell(page, c, r) {
  const { x, y } = await cellPoint(page, c, r);
  if (page.device.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await settle(page);
}

// An on-screen key: tapped on a touch screen, clicked elsewhere, where the
// keys are shown on request first.
export async function pressButton(page, name) {
  if (await page.locator('#keys').isHidden()) await page.getByRole('button', { name: 'On-screen keys' }).click();
  const button = page.getByRole('toolbar', { name: 'Keys' }).getByRole('button', { name, exact: true });
  if (page.device.hasTouch) await button.tap();
  else await button.click();
  await settle(page);
}

// The binary entry form with counts and objective typed; the selection is on
// the first coefficient of the first constraint (row 9).
export const BipForm = '{F2}2{F3}1{ENTER}3{ENTER}2{ENTER}Max{ENTER}5{ENTER}4{ENTER}3{ENTER}';
// The interactive one-dimensional search with f = 12 X - 2 X^2 and its
// derivative entered: the selection on the lower bound (column 15 of row 6).
export const OneDimBounds = '{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}-2{ENTER}2{ENTER}0{ENTER}' +
  '12{ENTER}0{ENTER}-4{ENTER}1{ENTER}0{ENTER}';

