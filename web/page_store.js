// The files the page keeps in the browser (IndexedDB), one record a file,
// keyed by its name; linked in front of web/page.js, which uses it. A save
// writes its own record and no other, so two tabs of the page never delete
// each other's files. Knows nothing of the program.
// eslint-disable-next-line no-unused-vars
function makeFileStore(StoreName, StoreTable, failed) {
  'use strict';
  let opened = null;  // the open database, once asked for

  function openStore() {
    if (opened) return opened;
    opened = new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(StoreName, 1);
      } catch (error) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(StoreTable);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
    return opened;
  }

  function storeRequest(mode, work) {
    return openStore().then((db) => new Promise((resolve) => {
      if (!db) {
        resolve(undefined);
        return;
      }
      const transaction = db.transaction(StoreTable, mode);
      const request = work(transaction.objectStore(StoreTable));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = transaction.onabort = () => {
        failed(transaction.error);
        resolve(undefined);
      };
    }));
  }

  const get = (name) => storeRequest('readonly', (table) => table.get(name));
  const put = (name, bytes) => storeRequest('readwrite', (table) => table.put(bytes, name));
  // Names and files read in one transaction, so they belong together.
  const all = () => {
    const found = [];
    return storeRequest('readonly', (table) => {
      const cursor = table.openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) return;
        found.push([String(cursor.result.key), cursor.result.value]);
        cursor.result.continue();
      };
      return cursor;
    }).then(() => found);
  };

  // Earlier versions of the page kept the whole folder in a store of
  // Emscripten's (one database named after the folder); its files come over
  // once, without replacing any of the same name.
  function oldFolder(folder) {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(folder);
      } catch (error) {
        resolve([]);
        return;
      }
      request.onupgradeneeded = () => request.transaction.abort();
      request.onerror = () => resolve([]);
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          resolve([]);
          return;
        }
        const found = [];
        const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) {
            db.close();
            resolve(found);
            return;
          }
          const value = at.value;
          if (value && value.contents && (value.mode & 0o170000) === 0o100000) {
            found.push([String(at.key).slice(String(at.key).lastIndexOf('/') + 1), new Uint8Array(value.contents)]);
          }
          at.continue();
        };
        cursor.onerror = () => resolve(found);
      };
    });
  }

  // Resolve to the file's bytes (undefined for none), after the write, to
  // every [name, bytes] kept, and to those of the old folder store.
  return { get, put, all, oldFolder };
}
