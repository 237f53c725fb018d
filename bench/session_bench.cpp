// A complete recorded session through the program, in-process on the
// in-memory screen: bench/session.keys is every key script of the end-to-end
// tests (but those that quit), one after another, 14,635 keystrokes through
// every area, procedure, demonstration, help page, Save, Open and Print.
// Reports keys per second. It runs in a folder of its own, since the session
// saves and prints.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "support/session.h"

namespace {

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
  SessionFolder folder;
  if (!EnterSessionFolder(folder, MERIDAN_SOURCE_DIR "/data")) {
    state.SkipWithError("no working folder");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ClearSessionFolder(folder);
    state.ResumeTiming();
    StartSession({.start = SessionStart::Program});
    FeedKeys(keys);
    CloseGraph();
  }
  // Keystrokes, not bytes: an extended key is a 0 byte and its scan code.
  size_t strokes = 0;
  for (size_t i = 0; i < keys.size(); i += keys[i] == 0 ? 2 : 1) ++strokes;
  state.counters["keys"] = static_cast<double>(strokes);
  state.counters["keys_per_second"] =
      benchmark::Counter(static_cast<double>(strokes), benchmark::Counter::kIsIterationInvariantRate);
  EndSession();
  LeaveSessionFolder(folder);
}
BENCHMARK(BM_RecordedSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
