// A complete recorded session through the program, in-process on the
// in-memory screen: bench/session.keys is every key script of the end-to-end
// tests (but those that quit), one after another, 14,629 keystrokes through
// every area, procedure, demonstration, help page, Save, Open and Print.
// Reports keys per second. It runs in a folder of its own, since the session
// saves and prints.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "shell/app_state.h"

namespace {

struct SessionEnded {};
void ThrowSessionEnded() { throw SessionEnded{}; }

std::vector<uint8_t> SessionKeys(std::string& error) {
  std::ifstream in(std::string(MERIDAN_SOURCE_DIR) + "/bench/session.keys", std::ios::binary);
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> bytes;
  if (script.empty()) error = "bench/session.keys is missing";
  else ParseKeyScript(script, bytes, error);
  return bytes;
}

void BM_RecordedSession(benchmark::State& state) {
  std::string error;
  const std::vector<uint8_t> keys = SessionKeys(error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  char pattern[] = "/tmp/meridan-session-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no working folder");
    return;
  }
  fs::current_path(pattern);
  UseBackend(HeadlessBackend());
  SetRequestedAdapter(Adapter::Vga);
  SetDataDirectory(MERIDAN_SOURCE_DIR "/data");
  SetPrinterDestination("PRINTOUT.TXT");
  SetInputEndedHandler(ThrowSessionEnded);
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& entry : fs::directory_iterator(pattern)) fs::remove_all(entry.path());
    ResetShellForTests();
    HeadlessSetKeys(keys);
    state.ResumeTiming();
    try {
      StartGraphics();
      RunMainLoop();
    } catch (const SessionEnded&) {
    }
    CloseGraph();
  }
  // Keystrokes, not bytes: an extended key is a 0 byte and its scan code.
  size_t strokes = 0;
  for (size_t i = 0; i < keys.size(); i += keys[i] == 0 ? 2 : 1) ++strokes;
  state.counters["keys"] = static_cast<double>(strokes);
  state.counters["keys_per_second"] =
      benchmark::Counter(static_cast<double>(strokes), benchmark::Counter::kIsIterationInvariantRate);
  SetInputEndedHandler(nullptr);
  fs::current_path(home);
  fs::remove_all(pattern);
}
BENCHMARK(BM_RecordedSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
