// The shared set-up and checks of the fuzz targets (see fuzz_support.h).
#include "support/fuzz_support.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "dp/dp_model.h"
#include "files/model_file.h"
#include "nlp/sumt.h"
#include "platform/backend.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "shell/main_loop.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

namespace fs = std::filesystem;

namespace {

// The folder every target runs in; made once per process.
SessionFolder workFolder;

// Compares plain ASCII ranges, so a byte above 127 counts as no letter whatever the locale or the
// sign of char.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void FuzzFail(const std::string& message) {
  std::fprintf(stderr, "\n==== fuzz check failed: %s\n", message.c_str());
  // The screen and the printout as they stood, for the report.
  std::fprintf(stderr, "---- screen\n%s---- printer (last 3000 bytes)\n", ScreenText().c_str());
  // With no printout yet this is an empty string, and the report shows an empty printer part.
  std::string printout = ReadWorkFile("PRINTOUT.TXT");
  if (printout.size() > 3000) printout = printout.substr(printout.size() - 3000);
  std::fprintf(stderr, "%s\n----\n", printout.c_str());
  std::fflush(stderr);
  // abort runs no atexit handlers, so the clean-up registered in FuzzInitOnce is skipped and the
  // folder stays.
  std::abort();
}

void FuzzInitOnce() {
  // A path already set marks the set-up as done, so a second call neither makes another folder nor
  // registers the clean-up twice.
  if (!workFolder.path.empty()) return;
  if (!EnterSessionFolder(workFolder, MERIDAN_SOURCE_DATA_DIR)) FuzzFail("cannot make a working folder");
  // The folder goes when the process ends normally; a crash leaves it for
  // inspection.
  std::atexit([] { LeaveSessionFolder(workFolder); });
}

void ClearWorkFolder() { ClearSessionFolder(workFolder); }

// Only the low two bits of adapter count, so any input byte is a valid choice: 3 and 7 both pick
// Cga, 4 picks Vga again. The folder is emptied before the session starts, so a printout of the
// previous input cannot be taken for one of this run.
void StartFreshProgram(int adapter) {
  static const Adapter adapters[] = {Adapter::Vga, Adapter::Ega, Adapter::Herc, Adapter::Cga};
  ClearWorkFolder();
  // ResetShellForTests gives every piece of the work its start-up value.
  if (!StartSession({.start = SessionStart::Program, .adapter = adapters[adapter & 3]}))
    FuzzFail("graphics did not start");
}

std::vector<uint8_t> SavedBytes() {
  std::vector<uint8_t> bytes;
  std::string refusal;
  // A refusal drops whatever was written so far, so callers can take an empty result to mean that
  // nothing could be saved.
  if (!SerializeWork(bytes, refusal)) bytes.clear();
  return bytes;
}

// Replaces a file of the same name. The stream closes on return, so the bytes are out before the
// program opens the file.
void WriteWorkFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadWorkFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckNoNonFiniteText(const std::string& text, const char* where) {
  // Adding 3 to i, rather than taking 3 from the unsigned size, keeps texts shorter than three
  // characters out of the loop.
  for (size_t i = 0; i + 3 <= text.size(); ++i) {
    bool nan = text.compare(i, 3, "NaN") == 0;
    // "Inf." marks an infeasible node and "Infeasible" says it in words; a
    // bare "Inf" is an infinite number.
    bool inf = text.compare(i, 3, "Inf") == 0 && (i + 3 == text.size() || (!IsLetter(text[i + 3]) && text[i + 3] != '.'));
    // A letter just before makes it part of a word; a sign, digit or space does not, so "-Inf" is
    // still caught.
    if ((nan || inf) && (i == 0 || !IsLetter(text[i - 1]))) {
      // Cuts out the line around the match: in "a\nx Inf" the match is at 4, the line break before
      // it at 1, and the message quotes "x Inf".
      size_t from = text.rfind('\n', i);
      from = from == std::string::npos ? 0 : from + 1;
      size_t to = text.find('\n', i);
      FuzzFail(std::string("a number that is not finite on ") + where + ": " +
               text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    }
  }
}

void CheckScreenAndPrinter(const uint8_t* input, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(input), size);
  if (in.find("NaN") != std::string_view::npos || in.find("Inf") != std::string_view::npos) return;
  int digitRun = 0;
  for (size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(input[i]);
    // Any other byte restarts the count, so "12345.678" is still checked while "100000" skips the
    // check at its sixth digit.
    digitRun = (c >= '0' && c <= '9') ? digitRun + 1 : 0;
    if (digitRun >= 6) return;
    // Looks for two digits after the e and an optional sign: "1e30" and "1e-12" skip the check,
    // "1e5" does not.
    if ((c == 'e' || c == 'E') && i + 2 < size) {
      size_t j = i + 1;
      if (input[j] == '+' || input[j] == '-') ++j;
      if (j + 1 < size && std::isdigit(input[j]) && std::isdigit(input[j + 1])) return;
    }
  }
  CheckNoNonFiniteText(ScreenText(), "the screen");
  CheckNoNonFiniteText(ReadWorkFile("PRINTOUT.TXT"), "the printer");
}

// Leaves the reopened copy as the current work, so whatever the caller does next runs on that
// copy. A work that refuses to be saved at the start passes without a check.
void CheckSaveRoundTrip() {
  std::vector<uint8_t> first;
  std::string refusal;
  if (!SerializeWork(first, refusal)) return;
  // Built before the work is reopened, so that it describes the state that was saved.
  std::string where = "area " + std::to_string(appState.area) + ", procedure " + std::to_string(appState.procedure) +
                      ", step " + std::to_string(appState.procStep) + "." + std::to_string(appState.procSubStep) +
                      (editField.active ? ", field at " + std::to_string(editField.column) + "," +
                                              std::to_string(editField.row) + " width " + std::to_string(editField.width)
                                        : std::string(", no field"));
  if (!DeserializeWork(first)) FuzzFail("a saved work does not open again (" + where + ")");
  std::vector<uint8_t> second;
  // Here a refusal is a failure, unlike the first time, because this same work has just been
  // saved.
  if (!SerializeWork(second, refusal)) FuzzFail("a reopened work cannot be saved: " + refusal);
  if (first != second) {
    // When one save is only the beginning of the other, this ends at the length of the shorter
    // one.
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    // Sixteen bytes from the multiple of 8 at or below the difference: for offset 21 they are 16
    // to 31, fewer if the save ends sooner.
    auto hex = [at](const std::vector<uint8_t>& b) {
      std::string h;
      char buf[4];
      for (size_t i = at - at % 8; i < at - at % 8 + 16 && i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", b[i]);
        h += buf;
      }
      return h;
    };
    std::fprintf(stderr, "first save  %s\nsecond save %s\n", hex(first).c_str(), hex(second).c_str());
    FuzzFail("a reopened work saves different bytes (first difference at offset " + std::to_string(at) +
             ", sizes " + std::to_string(first.size()) + " and " + std::to_string(second.size()) + "; " + where + ")");
  }
}
