// The rest of the program. The build splits the program in two: meridan.wasm
// holds what runs up to the first screen, meridan.deferred.wasm everything
// else (the areas, their procedures and solvers, help, files, printing). The
// page fetches the rest as soon as the first screen is up, and hands the
// program no key until it is in, so the program never calls into a part
// that has not come; once in, it stays for as long as the page is open, so
// the page goes on working without the network. A fetch that fails, or that
// brings no byte for a while, is tried again, and the page says so.
// Linked in front of web/page.js, which uses it; knows nothing of the
// program but its file.
// eslint-disable-next-line no-unused-vars
function makeRestLoader(file, say) {
  'use strict';
  // A fetch that brings no byte for this long is given up and tried again.
  const SilenceMs = 20000;
  // The waits before the next attempt, the last one repeated.
  const RetryMs = [1000, 3000, 10000, 30000];

  let primary = null;   // the first part's own exports (not the runtime's wrappers)
  let compiled = null;  // the rest, compiled
  let inPlace = false;  // the rest is instantiated: its functions are in the table
  let loading = null;
  let retryNow = null;

  async function fetchBytes() {
    const controller = new AbortController();
    let timer = setTimeout(() => controller.abort(), SilenceMs);
    const restart = () => {
      clearTimeout(timer);
      timer = setTimeout(() => controller.abort(), SilenceMs);
    };
    try {
      const response = await fetch(file, { signal: controller.signal });
      if (!response.ok) throw new Error('the server answered ' + response.status);
      if (!response.body) return new Uint8Array(await response.arrayBuffer());
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        restart();
        parts.push(value);
        length += value.length;
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    } catch (error) {
      throw controller.signal.aborted ? new Error('nothing came for ' + SilenceMs / 1000 + ' s') : error;
    } finally {
      clearTimeout(timer);
    }
  }

  // Puts the rest's functions in the program's table. Its imports are the
  // first part's exports; a rest that does not fit them is no network fault
  // and is not tried again.
  function instantiate() {
    if (inPlace) return;
    new WebAssembly.Instance(compiled, { primary });
    inPlace = true;
  }

  function pause(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, ms);
      retryNow = () => {
        clearTimeout(timer);
        resolve();
      };
    });
  }

  // Resolves once the rest is in place; tries until it is.
  function load() {
    if (loading) return loading;
    loading = (async () => {
      for (let attempt = 0; !compiled; ++attempt) {
        try {
          compiled = await WebAssembly.compile(await fetchBytes());
        } catch (error) {
          const wait = RetryMs[Math.min(attempt, RetryMs.length - 1)];
          say.waiting(String(error.message || error), wait);
          await pause(wait);
        }
      }
      try {
        instantiate();
      } catch (error) {
        say.failed(String(error.message || error));
        throw error;
      }
      say.loaded();
    })();
    return loading;
  }

  return {
    // The first part's exports, as the page instantiated it.
    setPrimary: (exports) => { primary = exports; },
    load,
    ready: () => inPlace,
    retry: () => retryNow && retryNow(),
    // What the runtime calls when the program calls into the rest before it
    // is in place (nothing should: the page holds the keys back until then).
    // Compiled, it is put in place at once; otherwise the program cannot go
    // on, and says so.
    now: () => {
      if (!compiled) throw new Error('the program needs ' + file + ', which has not come yet');
      instantiate();
    },
  };
}
