// How long a branching (two subproblems solved exactly, the tree drawn
// again) takes in the page: the largest binary model the form accepts (five
// variables, six dense rows), its root branched and the branching taken back,
// again and again, in Debian's Chromium driven by Playwright. A key that does
// nothing is timed the same way, for what the measuring itself costs. Not a
// test: it prints the figures.
//
//   node bench/page_branching.mjs [SITE_FOLDER] [ROUNDS]
//   (SITE_FOLDER defaults to build-web/site; scripts/web --build-only makes
//   it, and its --test installs playwright-core in web/node_modules.)
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'web', 'package.json'));
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || path.join(here, '..', 'build-web', 'site'));
const rounds = Number(process.argv[3] || 40);

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(site, pathname.endsWith('/') ? pathname + 'index.html' : pathname);
  fs.readFile(file, (error, data) => {
    if (error) return response.writeHead(404).end();
    response.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

// Max 4.3X1 + 5.9X2 + 2.7X3 + 8.1X4 + 3.3X5 over six dense rows of tenths.
const model = {
  c: [4.3, 5.9, 2.7, 8.1, 3.3],
  rows: [
    [2.1, 3.7, 1.4, 5.2, 0.9, 11.3],
    [4.4, 0.6, 2.9, 1.1, 3.8, 9.7],
    [1.9, 2.2, 4.6, 3.3, 2.7, 10.1],
    [3.1, 4.8, 0.7, 2.6, 5.5, 12.9],
    [0.8, 1.5, 3.9, 4.4, 1.2, 8.6],
    [2.6, 3.4, 2.2, 1.9, 4.1, 10.4],
  ],
};
let script = '{F2}2{F3}1{ENTER}5{ENTER}6{ENTER}{ENTER}';
for (const c of model.c) script += c + '{ENTER}';
for (const row of model.rows) {
  for (const a of row.slice(0, 5)) script += a + '{ENTER}';
  script += '<{ENTER}' + row[5] + '{ENTER}';
}
script += '{F3}2{ENTER}';

const Named = { F1: 'F1', F2: 'F2', F3: 'F3', ENTER: 'Enter', ESC: 'Escape', UP: 'ArrowUp' };
function keysOf(text) {
  const keys = [];
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '{') {
      const end = text.indexOf('}', i);
      keys.push(Named[text.slice(i + 1, end)]);
      i = end;
    } else {
      keys.push(text[i]);
    }
  }
  return keys;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.evaluate(() => window.meridan.ready);
const idle = () => page.waitForFunction(() => window.meridan.idle(), null, { polling: 1 });
for (const key of keysOf(script)) await page.keyboard.press(key);
await idle();

// The first fractional variable of the root (row 18).
const text = await page.evaluate(() => window.meridan.screenText());
const values = text.split('\n')[17].match(/\(([^)]*)\)/)[1].split(',').map(Number);
const variable = values.findIndex((v) => v !== Math.round(v)) + 1;

// One key's time: from its press to the program waiting again, the screen drawn.
async function timed(keys) {
  for (const key of keys.slice(0, -1)) await page.keyboard.press(key);
  await idle();
  const start = Date.now();
  await page.keyboard.press(keys[keys.length - 1]);
  await idle();
  return Date.now() - start;
}

const branching = [], nothing = [];
for (let k = 0; k < rounds; ++k) {
  branching.push(await timed(keysOf('{ENTER}' + variable + '{ENTER}')));
  const tree = await page.evaluate(() => window.meridan.screenText());
  if (!tree.split('\n')[3].includes('X')) throw new Error('the root was not branched');
  for (const key of keysOf('{ESC}{ESC}')) await page.keyboard.press(key);
  await idle();
  nothing.push(await timed(keysOf('{UP}')));
}
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
console.log(`branching on X${variable} (two subproblems and the tree): median ${median(branching)} ms, ` +
            `longest ${Math.max(...branching)} ms over ${rounds}`);
console.log(`a key that changes nothing: median ${median(nothing)} ms, longest ${Math.max(...nothing)} ms`);
await browser.close();
server.close();
