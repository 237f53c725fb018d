// Hostile numbers typed anywhere: every number a recorded session types into
// a field (a run of number characters between two ENTER or TAB keys) is
// replaced, one at a time, by each of 1e308, -1e308, 1e-320, 99999999999,
// nan and inf, and the session is run again in-process under the sanitizers.
//
//   meridan_hostile_sweep [--quiet] SEED_FOLDER...
//
// The seeds are program-keys inputs (adapter byte, then key bytes). A run
// that takes more than ten seconds is a loop that does not end and aborts, as
// does any sanitizer report. Every screen, printout or reopened saved work
// that shows a number which is not finite is listed with the session, the
// field and the value typed.
//
// 1e308 and -1e308 are the largest reals there are, and arithmetic on them
// overflows: the formatting shows such results as Inf, -Inf or NaN, and they
// are listed for the record. The other four must not give a
// number that is not finite anywhere (the parser reads them as 0, as a tiny
// real or clamped), and neither may any work saved in the main loop fail to
// reopen to the same bytes: those are faults, and the exit status is 1.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/model_file.h"
#include "shell/main_loop.h"
#include "support/fuzz_support.h"
#include "toolkit/grid.h"

namespace {

const char* const HostileNumbers[] = {"1e308", "-1e308", "1e-320", "99999999999", "nan", "inf"};

bool NumberChar(uint8_t c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || c == '/';
}
bool FieldEnd(uint8_t c) { return c == 13 || c == 9; }

struct Run {
  size_t from, to;  // [from, to) in the key bytes
};

// The typed numbers of a session: runs of number characters with an ENTER or
// TAB (not a scan code) on both sides.
std::vector<Run> TypedNumbers(const std::vector<uint8_t>& keys) {
  std::vector<Run> runs;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (!NumberChar(keys[i]) || !FieldEnd(keys[i - 1])) continue;
    if (i >= 2 && keys[i - 2] == 0) continue;  // the 13 was a scan code
    size_t j = i;
    while (j < keys.size() && NumberChar(keys[j])) ++j;
    if (j < keys.size() && FieldEnd(keys[j])) runs.push_back({i, j});
    i = j;
  }
  return runs;
}

// The first line of text that shows a number which is not finite, or "".
std::string NonFiniteLine(const std::string& text) {
  for (size_t i = 0; i + 3 <= text.size(); ++i) {
    bool nan = text.compare(i, 3, "NaN") == 0;
    bool inf = text.compare(i, 3, "Inf") == 0 &&
               (i + 3 == text.size() || (!std::isalpha(static_cast<unsigned char>(text[i + 3])) && text[i + 3] != '.'));
    if ((nan || inf) && (i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1])))) {
      size_t from = text.rfind('\n', i);
      from = from == std::string::npos ? 0 : from + 1;
      size_t to = text.find('\n', i);
      std::string line = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      return line;
    }
  }
  return std::string();
}

[[noreturn]] void Hung(int) {
  const char message[] = "\n==== a session ran for more than ten seconds: a loop that does not end\n";
  ssize_t ignored = write(2, message, sizeof message - 1);
  (void)ignored;
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  bool quiet = false;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
      if (entry.is_regular_file()) seeds.push_back(entry.path().string());
  }
  std::sort(seeds.begin(), seeds.end());
  FuzzInitOnce();
  signal(SIGALRM, Hung);

  // What was found, by the line shown: one example each. Faults apart.
  std::map<std::string, std::string> overflows, faults;
  long runs = 0;
  for (const std::string& path : seeds) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (seed.size() < 2) continue;
    std::vector<uint8_t> keys(seed.begin() + 1, seed.end());
    for (const Run& run : TypedNumbers(keys)) {
      const std::string original(keys.begin() + static_cast<long>(run.from), keys.begin() + static_cast<long>(run.to));
      for (const char* hostile : HostileNumbers) {
        std::vector<uint8_t> typed(keys.begin(), keys.begin() + static_cast<long>(run.from));
        typed.insert(typed.end(), hostile, hostile + std::strlen(hostile));
        typed.insert(typed.end(), keys.begin() + static_cast<long>(run.to), keys.end());
        ++runs;
        alarm(10);
        StartFreshProgram(seed[0]);
        bool waiting = FeedKeys(typed) != SessionEnd::KeysRanOut;
        std::string where = std::filesystem::path(path).filename().string() + ": " + original + " -> " + hostile;
        const bool largest = std::strcmp(hostile, "1e308") == 0 || std::strcmp(hostile, "-1e308") == 0;
        std::map<std::string, std::string>& findings = largest ? overflows : faults;
        std::string line = NonFiniteLine(ScreenText());
        if (!line.empty()) findings.emplace("screen:  " + line, where);
        line = NonFiniteLine(ReadWorkFile("PRINTOUT.TXT"));
        if (!line.empty()) findings.emplace("printer: " + line, where);
        if (waiting) {
          // The saved work must open to the same work, and show no such
          // number once it is open.
          std::vector<uint8_t> first = SavedBytes();
          if (!first.empty()) {
            if (!DeserializeWork(first) || SavedBytes() != first) {
              faults.emplace("file:    a saved work does not reopen to the same bytes", where);
            } else {
              appState.screenDrawn = false;
              MarkDirty(1, 25);
              RefreshScreen();
              line = NonFiniteLine(ScreenText());
              if (!line.empty()) findings.emplace("reopened: " + line, where);
            }
          }
        }
        alarm(0);
      }
    }
  }
  std::printf("%ld runs with a hostile number typed into a field\n", runs);
  std::printf("%zu kinds of overflow of 1e308 or -1e308, shown as Inf, -Inf or NaN\n", overflows.size());
  if (!quiet)
    for (const auto& [what, example] : overflows) std::printf("  %s\n      (%s)\n", what.c_str(), example.c_str());
  std::printf("%zu faults\n", faults.size());
  for (const auto& [what, example] : faults) std::printf("  %s\n      (%s)\n", what.c_str(), example.c_str());
  return faults.empty() ? 0 : 1;
}
