// The page's figures for the README: what it downloads before its first
// screen (each file and gzipped), what it fetches later, and how soon the
// first screen shows and how soon the rest of the program is in, five cold
// loads each in a fresh headless Chromium, as is and on a CPU slowed four
// times (Emulation.setCPUThrottlingRate).
//
//   scripts/web --figures      (MERIDAN_SITE=DIR node web/test/figures.mjs)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { live, loadTimes, site, startBrowser, stopBrowser } from './harness.mjs';

const kib = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
const gzipped = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;

const first = ['index.html', 'meridan.js', 'meridan.wasm'].map((name) => {
  const bytes = fs.readFileSync(path.join(site, name));
  return { name, size: bytes.length, gzip: gzipped(bytes) };
});
const rest = fs.readFileSync(path.join(site, 'meridan.deferred.wasm'));
const data = fs.readdirSync(path.join(site, 'data')).map((name) => fs.readFileSync(path.join(site, 'data', name)));
console.log('| before the first screen | bytes | gzipped |');
console.log('|---|---|---|');
for (const f of first) console.log(`| ${f.name} | ${kib(f.size)} | ${kib(f.gzip)} |`);
console.log(`| all of it | ${kib(first.reduce((s, f) => s + f.size, 0))} | ${kib(first.reduce((s, f) => s + f.gzip, 0))} |`);
console.log(`| right after it: meridan.deferred.wasm | ${kib(rest.length)} | ${kib(gzipped(rest))} |`);
console.log(`| later, when wanted: ${data.length} files in data/ | ${kib(data.reduce((s, b) => s + b.length, 0))} | ` +
            `${kib(data.reduce((s, b) => s + gzipped(b), 0))} |`);

await startBrowser();
const context = await live.browser.newContext({ viewport: { width: 1300, height: 1100 } });
const listed = (times) => `${times.map((t) => Math.round(t)).join(', ')} ms (median ${Math.round(times[2])} ms)`;
for (const rate of [1, 4]) {
  const times = await loadTimes(context, rate, 5);
  const cpu = rate === 1 ? 'as is' : rate + 'x slower';
  console.log(`first screen, CPU ${cpu}: ${listed(times.first)}`);
  console.log(`the rest of the program in, CPU ${cpu}: ${listed(times.whole)}`);
}
await context.close();
await stopBrowser();
