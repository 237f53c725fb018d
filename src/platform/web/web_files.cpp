// Files on the student's own disk. The program's folder is kept in the
// browser (the page stores it in IndexedDB), and a saved model file and every
// finished printout are also handed over as downloads; Open asks for a file
// from disk when the folder has none of the typed name. The name is
// always the one typed at the program's own file-name prompt.
#include <emscripten.h>

#include <string>

#include "platform/disk.h"
#include "platform/printer.h"
#include "platform/web/web_backend.h"

namespace {

EM_JS(void, PageOfferFile, (const char* path), { Module.page.offerFile(UTF8ToString(path)); });
EM_JS(void, PageOfferText, (const char* name, const char* text, int length), {
  Module.page.offerText(UTF8ToString(name), HEAPU8.slice(text, text + length));
});
EM_JS(void, PageOpened, (), { Module.page.opened(); });
EM_ASYNC_JS(int, PageFetchData, (const char* name), { return await Module.page.fetchData(UTF8ToString(name)); });
EM_ASYNC_JS(void, PagePickFile, (const char* path), { await Module.page.pickFile(UTF8ToString(path)); });

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void OfferSavedFile(const std::string& path) { PageOfferFile(path.c_str()); }

// A file the session already has (saved or fetched earlier) is opened as it
// is; otherwise one another tab of the page has kept, or else the one the
// student picks, stored under the typed name.
void FetchWantedFile(const std::string& path) {
  if (FileExists(path)) return;
  PagePickFile(path.c_str());
}

// The work Open has brought counts as saved: leaving loses nothing of it.
void WorkOpened(const std::string&) { PageOpened(); }

// The help, demonstration and exercise files lie beside the page and are
// fetched when first wanted, so the first screen waits for none of them.
bool FetchDataFile(const std::string& name) { return PageFetchData(name.c_str()) != 0; }

void OfferPrintout(const std::string& text) {
  std::string name = BaseName(PrinterDestination());
  if (name.empty() || name[0] == '|') name = "PRINTOUT.TXT";
  PageOfferText(name.c_str(), text.data(), static_cast<int>(text.size()));
}

}  // namespace

void UseWebFileTransfers() {
  SetFileTransferHandlers(OfferSavedFile, FetchWantedFile);
  SetFileOpenedHandler(WorkOpened);
  SetDataFileFetcher(FetchDataFile);
  SetPrintoutHandler(OfferPrintout);
}
