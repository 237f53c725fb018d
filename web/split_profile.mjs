// Runs the page's program up to its first screen, outside a browser, and
// writes down which of its functions ran: what wasm-split keeps in the first
// part of the program (meridan.wasm) while the rest goes to
// meridan.deferred.wasm (see web/CMakeLists.txt). The program is the one
// that wasm-split --instrument made, with the page's own script
// (meridan.js); the page around it is a stand-in that takes everything and
// draws nothing, so the program and the page's script run exactly as far as
// they do in a browser before the first key: start-up and the first screen.
//
//   node split_profile.mjs SITE_DIR OUT.prof [ADDRESS_QUERY]
//
// ADDRESS_QUERY is the page address's query (?adapter=cga, ?coach=1), so
// that each way to start has its functions kept.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const [site, out, query = ''] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node split_profile.mjs SITE_DIR OUT.prof [ADDRESS_QUERY]');
  process.exit(2);
}

// Anything a page element, a canvas or a browser object is asked for: a
// callable that answers every property with another such thing, keeps what is
// set on it, and reads as 0 or "".
function standIn() {
  const kept = {};
  const target = function () {};
  return new Proxy(target, {
    get(_, name) {
      if (name === Symbol.toPrimitive) return (hint) => (hint === 'number' ? 0 : '');
      if (name === 'then') return undefined;  // not a promise
      if (Object.prototype.hasOwnProperty.call(kept, name)) return kept[name];
      const made = standIn();
      kept[name] = made;
      return made;
    },
    set(_, name, value) {
      kept[name] = value;
      return true;
    },
    apply: () => standIn(),
    construct: () => standIn(),
  });
}

const elements = new Map();
const document = standIn();
document.readyState = 'complete';
document.getElementById = (id) => {
  if (!elements.has(id)) elements.set(id, standIn());
  return elements.get(id);
};
document.createElement = () => standIn();
document.body = standIn();

const window = {
  location: { search: query, protocol: 'http:', href: 'http://localhost/' + query, host: 'localhost', origin: 'http://localhost' },
  document,
  navigator: { maxTouchPoints: 0, userActivation: null },
  matchMedia: () => ({ matches: false }),
  addEventListener: () => {},
  removeEventListener: () => {},
  devicePixelRatio: 1,
  innerWidth: 1280,
  innerHeight: 1024,
  visualViewport: null,
  requestAnimationFrame: (f) => setTimeout(f, 0),
  getSelection: () => '',
};
const bytes = fs.readFileSync(path.join(site, 'meridan.wasm'));
window.meridanCode = WebAssembly.compile(bytes);
const context = vm.createContext(Object.assign(window, {
  window, console, setTimeout, clearTimeout, setInterval, clearInterval, performance, TextDecoder, TextEncoder,
  URL, URLSearchParams, WebAssembly, Uint8ClampedArray, ImageData: function () {}, Blob: function () {},
  fetch: () => Promise.reject(new Error('no network here')), AbortController,
}));
vm.runInContext(fs.readFileSync(path.join(site, 'meridan.js'), 'utf8'), context, { filename: 'meridan.js' });

const limit = setTimeout(() => {
  console.error('split_profile: the program did not reach its first screen (' + (query || 'no query') + ')');
  process.exit(1);
}, 60000);
// The program waits for its first key; the page asks it nothing more before
// the rest of the program is in, which it cannot fetch here.
await vm.runInContext('window.meridan.ready', context);
await new Promise((resolve) => setTimeout(resolve, 50));
clearTimeout(limit);

// The profile goes to the top of the program's memory: nothing runs after.
const asm = vm.runInContext('Module.asm', context);
const heap = vm.runInContext('HEAPU8', context);
const room = 1 << 16;
const at = heap.length - room;
const length = asm.__write_profile(at, room);
if (!(length > 0 && length <= room)) {
  console.error('split_profile: the program wrote no profile (linked without -sSPLIT_MODULE?)');
  process.exit(1);
}
fs.writeFileSync(out, heap.slice(at, at + length));
process.exit(0);
