// The browser backend (WebAssembly): the framebuffer goes to the page's canvas,
// keys come from the page as PC key bytes, waits give the browser its turn.
// The page side lives in web/page.js; only the browser build links this.
#pragma once
#include "platform/backend.h"

const Backend& WebBackend();

// Model files and printouts cross to the student's own disk: Save and each
// finished printout become downloads, Open fetches a file the session does not
// have through the browser's file picker. Set up once before graphics starts.
void UseWebFileTransfers();
