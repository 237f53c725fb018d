#include "support/e2e.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

// The folders the runs of this test process made. They go when the process
// ends: a suite makes tens of thousands of them, and left behind they filled
// the disk and made every later mkdtemp in /tmp slow. MERIDAN_KEEP_TEST_DIRS
// keeps them for a look after a failure.
struct MadeFolders {
  std::vector<std::string> paths;
  pid_t owner = getpid();  // a forked child that ends by exit() leaves them alone
  ~MadeFolders() {
    if (getpid() != owner || std::getenv("MERIDAN_KEEP_TEST_DIRS")) return;
    std::error_code ec;
    for (const std::string& path : paths) std::filesystem::remove_all(path, ec);
  }
};
MadeFolders madeFolders;

}  // namespace

std::string MakeTempDir() {
  char tmpl[] = "/tmp/meridan-test-XXXXXX";
  char* d = mkdtemp(tmpl);
  if (!d) return std::string("/tmp");
  madeFolders.paths.emplace_back(d);
  return std::string(d);
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::string s = ReadFileText(path);
  return std::vector<unsigned char>(s.begin(), s.end());
}

void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Trim(const std::string& s) {
  size_t end = s.find_last_not_of(" \n");
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::vector<TranscriptScreen> ReadTranscript(const std::string& text) {
  std::vector<TranscriptScreen> screens;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.rfind("--- ", 0) == 0)
      screens.push_back({line, {}});
    else if (!screens.empty())
      screens.back().rows.push_back(line);
  }
  return screens;
}

std::string RunResult::Row(int r) const {
  if (r < 1 || r > 25) return std::string();
  size_t pos = static_cast<size_t>(r - 1) * 81;
  if (pos >= screen.size()) return std::string(80, ' ');
  return screen.substr(pos, 80);
}

std::string RunResult::File(const std::string& name) const { return ReadFileText(dir + "/" + name); }

// The folder a replay begins in: a copy of the one the run began in.
static std::string CopyOfFolder(const std::string& from) {
  const std::string to = MakeTempDir();
  std::error_code ec;
  if (!from.empty())
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                          ec);
  return to;
}

// ---- The golden corpus ----
// With MERIDAN_GOLDEN_DIR set, every run leaves what it showed and wrote in
// that folder: KEY.txt (the run's inputs, exit, screen text, printout, output
// and every file of its folder) and KEY.png (the screenshot), KEY a hash of
// the inputs. Two recordings of the same suites compare byte for byte, so a
// change that should change no behaviour can show that it did not
// (scripts/golden). The run's folder is a fresh temporary name each time; it
// is written as $RUN, any other test folder as $TMP, and the checkout's source
// and build folders as $SOURCE and $BUILD.
namespace {

namespace fs = std::filesystem;

std::string GoldenDir() {
  const char* dir = std::getenv("MERIDAN_GOLDEN_DIR");
  return dir ? std::string(dir) : std::string();
}

void ReplaceAll(std::string& text, const std::string& from, const char* to) {
  for (size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + 4))
    text.replace(at, from.size(), to);
}

std::string Normalised(std::string text, const std::string& runDir) {
  ReplaceAll(text, runDir, "$RUN");
  // The checkout's own folders, so that two checkouts record the same corpus.
  ReplaceAll(text, MERIDAN_BUILD_DIR, "$BUILD");
  ReplaceAll(text, MERIDAN_SOURCE_TREE, "$SOURCE");
  static const std::regex otherDir("/tmp/meridan-test-[A-Za-z0-9]{6}");
  return std::regex_replace(text, otherDir, "$TMP");
}

// The files of a run's folder, by name, leaving out the ones RunMeridan itself
// writes there.
std::vector<std::pair<std::string, std::string>> FolderFiles(const std::string& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name == "screen.txt" || name == "output.txt" || name == "screen.png") continue;
    if (entry.is_directory()) {
      files.emplace_back(name + "/", "");
      continue;
    }
    // A named pipe or a device is named, never read: reading would wait.
    if (!entry.is_regular_file()) {
      files.emplace_back(name + " (no plain file)", "");
      continue;
    }
    files.emplace_back(name, ReadFileText(entry.path().string()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string GoldenInputs(const std::string& keys, const RunOptions& options, const std::string& dir) {
  std::ostringstream in;
  in << "adapter " << options.adapter << "\nuseDataDir " << options.useDataDir << "\nfileSizeLimit "
     << options.fileSizeLimit << "\nargs";
  for (const auto& a : options.extraArgs) in << " [" << a << "]";
  in << "\nkeys " << keys << "\n";
  for (const auto& f : FolderFiles(dir)) in << "input " << f.first << " (" << f.second.size() << ")\n" << f.second << "\n";
  return Normalised(in.str(), dir);
}

std::string GoldenKey(const std::string& inputs) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : inputs) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Written under a temporary name and renamed, since test processes run at
// once and the same run may come from more than one test.
void WriteGoldenFile(const std::string& path, const std::string& content) {
  std::string temp = path + ".part" + std::to_string(getpid());
  WriteFileText(temp, content);
  std::rename(temp.c_str(), path.c_str());
}

void RecordGolden(const std::string& inputs, const RunResult& result, const std::string& pngPath) {
  const std::string golden = GoldenDir();
  std::ostringstream out;
  out << inputs << "== exit " << result.exitCode << (result.timedOut ? " timed out" : "") << "\n== screen\n"
      << result.screen << "== printout\n" << result.printer << "== output\n" << result.output;
  for (const auto& f : FolderFiles(result.dir)) out << "== file " << f.first << " (" << f.second.size() << ")\n" << f.second << "\n";
  const std::string key = GoldenKey(inputs);
  WriteGoldenFile(golden + "/" + key + ".txt", Normalised(out.str(), result.dir));
  // A screen that shows a temporary folder's name differs in its pixels from
  // run to run; its text, normalised, stands for it.
  const bool showsFolder = Normalised(result.screen, result.dir) != result.screen;
  if (!pngPath.empty() && fs::exists(pngPath) && !showsFolder)
    WriteGoldenFile(golden + "/" + key + ".png", ReadFileText(pngPath));
}

}  // namespace

// ---- The glyph check on every adapter ----
// With MERIDAN_GLYPHS_EVERY_ADAPTER set, every run made on VGA is made again
// on EGA, Hercules and CGA, from a copy of the folder it began in, for the
// glyph check alone: what the test asserts holds of the VGA run, and every
// character must show whole on the others too.
namespace {

// A demonstration's screens are texts of its file laid out on VGA's rows, and
// are replayed on VGA alone.
bool ReplaysOnEveryAdapter(const std::string& keys, const RunOptions& options) {
  return options.checkGlyphs && options.adapter == "vga" && std::getenv("MERIDAN_GLYPHS_EVERY_ADAPTER") &&
         keys.find("{F6}") == std::string::npos;
}

void ReplayOnTheOtherAdapters(const std::string& keys, const RunOptions& options,
                              const std::vector<std::string>& folders);

}  // namespace

// ---- Running the program ----
namespace {

// A run of the headless program in dir with its standard output and error in
// outPath and the checks' findings in their logs; the child's process.
pid_t StartProgram(const std::vector<std::string>& args, const std::string& dir, const RunOptions& options,
                   const std::string& outPath, const std::string& overdrawLog, const std::string& repaintLog,
                   const std::string& glyphLog) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.c_str()) != 0) _exit(127);
  if (options.fileSizeLimit > 0) {
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  }
  if (!overdrawLog.empty()) setenv("MERIDAN_OVERDRAW_LOG", overdrawLog.c_str(), 1);
  if (!repaintLog.empty()) setenv("MERIDAN_REPAINT_LOG", repaintLog.c_str(), 1);
  if (!glyphLog.empty()) setenv("MERIDAN_GLYPH_LOG", glyphLog.c_str(), 1);
  int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
  }
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Waits for the run until the deadline, then ends it; false when it had to.
bool WaitForProgram(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
  while (true) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// ---- The other adapters ----
// A screen that equals its repaint on one adapter need not on another, whose
// rows are 19, 14 or 8 pixels high: a run that checks its repaints is made
// on the three other adapters too, for that check alone, each in a copy of
// the folder as it was before the run. A run that names a file or a command
// outside its folder (a printer, a transcript) is checked on its own
// adapter only, so that the copies cannot meet there. The sanitizer build
// leaves the whole check to the plain build: the screens are the same there,
// the sanitizers make each repaint many times slower, and the check's own
// code is tested in-process in both builds (repaint_check_test.cpp).
constexpr const char* Adapters[] = {"vga", "ega", "herc", "cga"};
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RepaintsChecked = false;
#else
constexpr bool RepaintsChecked = true;
#endif

bool NamesSomethingOutside(const RunOptions& options) {
  for (const std::string& a : options.extraArgs)
    if (a == "--printer" || a == "--transcript" || a == "--record" || a.rfind("--printer=", 0) == 0 ||
        a.rfind("--transcript=", 0) == 0 || a.rfind("--record=", 0) == 0)
      return true;
  return false;
}

struct OtherAdapterRun {
  std::string adapter;
  std::string dir;
  std::string repaintLog;
  pid_t pid = -1;
};

std::vector<OtherAdapterRun> StartOtherAdapters(const std::string& keys, const RunOptions& options,
                                                const std::string& dir) {
  std::vector<OtherAdapterRun> runs;
  if (!RepaintsChecked || !options.checkRepaint || NamesSomethingOutside(options)) return runs;
  for (const char* adapter : Adapters) {
    if (options.adapter == adapter) continue;
    OtherAdapterRun run;
    run.adapter = adapter;
    run.dir = CopyOfFolder(dir);
    run.repaintLog = run.dir + "-repaint.txt";
    std::vector<std::string> args = {MERIDAN_BINARY, "--headless", "--keys", keys, "--adapter", adapter};
    if (options.useDataDir) {
      args.push_back("--data-dir");
      args.push_back(MERIDAN_TEST_DATA_DIR);
    }
    for (const auto& a : options.extraArgs) args.push_back(a);
    run.pid = StartProgram(args, run.dir, options, run.dir + "-output.txt", "", run.repaintLog, "");
    runs.push_back(run);
  }
  return runs;
}

// What the runs' repaint checks noted, each under its adapter; a run that did
// not end in time is a finding too.
std::string FinishOtherAdapters(std::vector<OtherAdapterRun>& runs, std::chrono::steady_clock::time_point deadline) {
  std::string findings;
  for (OtherAdapterRun& run : runs) {
    int status = 0;
    const bool ended = WaitForProgram(run.pid, deadline, status);
    std::string found = ReadFileText(run.repaintLog);
    if (!ended) found += "the run did not end in time\n";
    if (!found.empty()) findings += "on " + run.adapter + ":\n" + found;
    std::error_code ec;
    fs::remove_all(run.dir, ec);
    fs::remove(run.repaintLog, ec);
    fs::remove(run.dir + "-output.txt", ec);
  }
  return findings;
}

}  // namespace

RunResult RunMeridan(const std::string& keys, const RunOptions& options) {
  // Copies of the folder as it is before the run, one for each replay.
  std::vector<std::string> replayFolders;
  if (ReplaysOnEveryAdapter(keys, options))
    for (int k = 0; k < 3; ++k) replayFolders.push_back(options.workDir.empty() ? std::string() : CopyOfFolder(options.workDir));
  RunResult result;
  result.dir = options.workDir.empty() ? MakeTempDir() : options.workDir;
  for (const auto& f : options.files) WriteFileText(result.dir + "/" + f.first, f.second);
  const bool golden = !GoldenDir().empty();
  const std::string goldenInputs = golden ? GoldenInputs(keys, options, result.dir) : std::string();
  // The recording's own screenshot goes beside the folder; a run under a file
  // size limit gets none, since writing it could break the limit.
  std::string pngPath;
  if (golden && options.screenshot) pngPath = result.dir + "/screen.png";
  else if (golden && options.fileSizeLimit == 0) pngPath = result.dir + "-golden.png";
  std::string screenPath = result.dir + "/screen.txt";
  std::string outPath = result.dir + "/output.txt";
  // Beside the folder, not in it: tests list the files a run leaves there.
  std::string overdrawPath = result.dir + "-overdraw.txt";
  std::string repaintPath = result.dir + "-repaint.txt";
  unlink(screenPath.c_str());
  unlink(overdrawPath.c_str());
  unlink(repaintPath.c_str());
  std::string glyphPath = result.dir + "-glyphs.txt";
  unlink(glyphPath.c_str());

  std::vector<std::string> args = {MERIDAN_BINARY, "--headless", "--keys", keys, "--screen-text", screenPath,
                                   "--adapter", options.adapter};
  if (options.screenshot) {
    args.push_back("--screenshot");
    args.push_back(result.dir + "/screen.png");
  } else if (!pngPath.empty()) {
    args.push_back("--screenshot");
    args.push_back(pngPath);
  }
  if (options.useDataDir) {
    args.push_back("--data-dir");
    args.push_back(MERIDAN_TEST_DATA_DIR);
  }
  for (const auto& a : options.extraArgs) args.push_back(a);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  std::vector<OtherAdapterRun> others = StartOtherAdapters(keys, options, result.dir);
  const pid_t pid =
      StartProgram(args, result.dir, options, outPath, overdrawPath,
                   RepaintsChecked && options.checkRepaint ? repaintPath : "",
                   options.checkGlyphs ? glyphPath : "");
  int status = 0;
  result.timedOut = !WaitForProgram(pid, deadline, status);
  const std::string otherFindings = FinishOtherAdapters(others, deadline);
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.screen = ReadFileText(screenPath);
  result.printer = ReadFileText(result.dir + "/PRINTOUT.TXT");
  result.output = ReadFileText(outPath);
  result.overdraw = ReadFileText(overdrawPath);
  result.repaint = ReadFileText(repaintPath);
  if (!result.repaint.empty()) result.repaint = "on " + options.adapter + ":\n" + result.repaint;
  // A run that hangs on its own adapter says so itself; the copies' hangs
  // alone would repeat it.
  if (!result.timedOut) result.repaint += otherFindings;
  unlink(overdrawPath.c_str());
  unlink(repaintPath.c_str());
  result.glyphs = ReadFileText(glyphPath);
  unlink(glyphPath.c_str());
  if (golden) {
    RecordGolden(goldenInputs, result, pngPath);
    if (!options.screenshot && !pngPath.empty()) unlink(pngPath.c_str());
  }
  if (options.checkOverdraw && !result.overdraw.empty())
    ADD_FAILURE() << "text drawn over text or off the screen (adapter " << options.adapter << ") after the keys\n  "
                  << keys << "\n" << result.overdraw;
  if (options.checkRepaint && !result.repaint.empty())
    ADD_FAILURE() << "the screen differs from its full repaint after the keys\n  " << keys << "\n" << result.repaint;
  if (options.checkGlyphs && !result.glyphs.empty())
    ADD_FAILURE() << "characters not whole on the screen (adapter " << options.adapter << ") after the keys\n  "
                  << keys << "\n" << result.glyphs;
  if (ReplaysOnEveryAdapter(keys, options)) ReplayOnTheOtherAdapters(keys, options, replayFolders);
  return result;
}

namespace {

void ReplayOnTheOtherAdapters(const std::string& keys, const RunOptions& options,
                              const std::vector<std::string>& folders) {
  const char* adapters[] = {"ega", "herc", "cga"};
  for (size_t k = 0; k < 3; ++k) {
    RunOptions replay = options;
    replay.adapter = adapters[k];
    replay.workDir = k < folders.size() ? folders[k] : std::string();
    replay.screenshot = false;
    replay.checkOverdraw = false;
    replay.checkRepaint = false;
    const RunResult r = RunMeridan(keys, replay);
    std::error_code ec;
    std::filesystem::remove_all(r.dir, ec);
  }
}

}  // namespace
