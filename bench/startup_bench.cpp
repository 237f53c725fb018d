// The start-up of the headless program, from exec to exit with its first
// screen drawn, beside a program that does nothing (/bin/true): the
// difference is what Meridan itself costs, the rest is the system's price
// for any process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end with its output thrown away; false when it
// could not be started or did not end with code 0.
bool RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (!RunOnce(args)) {
      state.SkipWithError(("cannot run " + args[0]).c_str());
      return;
    }
  }
}

void BM_StartUpTrivialProgram(benchmark::State& state) { Measure(state, {"/bin/true"}); }
BENCHMARK(BM_StartUpTrivialProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpHeadless(benchmark::State& state) {
  Measure(state, {MERIDAN_BINARY, "--headless", "--keys", "", "--data-dir", MERIDAN_SOURCE_DIR "/data"});
}
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
