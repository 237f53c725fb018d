// Files and processes that could make the program wait for ever or lose a
// student's file: named pipes and devices, printer commands that never end,
// links, signals in the middle of a save, two programs saving one name, and
// file names that are not what the prompt shows.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/e2e.h"

namespace {

namespace fs = std::filesystem;

const std::string Message = "         ";  // the column-10 indent of the messages

// What the folder holds besides the files a run itself writes.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name != "screen.txt" && name != "output.txt") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// ---- Pipes and devices ----

TEST(FileSafety, PipesAndDevicesAreADiskErrorAtOnce) {
  struct Case {
    const char* what;
    std::string keys;
    std::string message;
    std::vector<std::string> args;
  } cases[] = {
      {"Open of a named pipe", "{F1}2pipe.DAT{ENTER}", "Disk error.", {}},
      {"Open of a device", "{F1}2zero.DAT{ENTER}", "Disk error.", {}},
      {"Save over a named pipe", "{F2}2{F1}3pipe.DAT{ENTER}", "Disk error.", {}},
      {"a named pipe as the printer", "{F2}2{F1}4{ENTER}", "The printer cannot be used.", {"--printer", "pipe.DAT"}},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.workDir = MakeTempDir();
    o.extraArgs = c.args;
    o.timeoutSeconds = 10;
    ASSERT_EQ(mkfifo((o.workDir + "/pipe.DAT").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (o.workDir + "/zero.DAT").c_str()), 0);
    const auto start = std::chrono::steady_clock::now();
    RunResult r = RunMeridan(c.keys, o);
    EXPECT_FALSE(r.timedOut) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    EXPECT_EQ(Trim(r.Row(10)), Message + c.message) << c.what;
    struct stat st;
    ASSERT_EQ(lstat((o.workDir + "/pipe.DAT").c_str(), &st), 0) << c.what;
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << c.what << ": the pipe was replaced";
  }
}

// ---- A printer command that never ends ----

// Whether the process runs on (a zombie left to a parent that never reaps it
// runs no more).
bool Running(const std::string& pid) {
  const std::string stat = ReadFileText("/proc/" + pid + "/stat");
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

TEST(FileSafety, APrinterCommandThatNeverEndsIsStoppedAndTheProgramGoesOn) {
  RunOptions o;
  o.workDir = MakeTempDir();
  // The shell and what it started note their process numbers.
  o.extraArgs = {"--printer", "|echo $$ >pids; sleep 100 & echo $! >>pids; wait"};
  o.timeoutSeconds = 40;
  const auto start = std::chrono::steady_clock::now();
  RunResult r = RunMeridan("{F2}2{F1}4{ENTER}", o);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r.timedOut);
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_EQ(Trim(r.Row(10)), Message + "The printout could not be finished.");
  const std::string reason = Trim(r.Row(11)).substr(9) + " " + Trim(r.Row(12)).substr(9);
  EXPECT_EQ(reason, "The printer command echo $$ >pids; sleep 100 & echo $! >>pids; wait was still running after 10 "
                    "seconds and was stopped.")
      << r.screen;
  // What it started is stopped with it: nothing of it runs on.
  std::istringstream pids(ReadFileText(o.workDir + "/pids"));
  int count = 0;
  for (std::string pid; pids >> pid; ++count) EXPECT_FALSE(Running(pid)) << "process " << pid;
  EXPECT_EQ(count, 2);
}

// ---- Links ----

TEST(FileSafety, SaveWritesThroughSymbolicLinksAndKeepsHardLinks) {
  const std::string dir = MakeTempDir();
  fs::create_directory(dir + "/real");
  WriteFileText(dir + "/real/target.DAT", "old");
  ASSERT_EQ(symlink("real/target.DAT", (dir + "/link.DAT").c_str()), 0);
  ASSERT_EQ(symlink("real/new.DAT", (dir + "/dangling.DAT").c_str()), 0);
  WriteFileText(dir + "/shared.DAT", "old");
  ASSERT_EQ(link((dir + "/shared.DAT").c_str(), (dir + "/other-name.DAT").c_str()), 0);
  ASSERT_EQ(chmod((dir + "/shared.DAT").c_str(), 0640), 0);
  RunOptions o;
  o.workDir = dir;
  RunResult r = RunMeridan("{F2}2{F1}3link{ENTER}{F1}3dangling{ENTER}{F1}3shared{ENTER}", o);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string saved = ReadFileText(dir + "/real/target.DAT");
  EXPECT_EQ(saved.substr(0, 2), std::string("\x02\x00", 2)) << "the linked file was left old";
  EXPECT_TRUE(fs::is_symlink(dir + "/link.DAT"));
  EXPECT_EQ(ReadFileText(dir + "/link.DAT"), saved);
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling.DAT"));
  EXPECT_EQ(ReadFileText(dir + "/real/new.DAT"), saved);
  // Both names still share one file, with its mode, holding the new work.
  struct stat a, b;
  ASSERT_EQ(stat((dir + "/shared.DAT").c_str(), &a), 0);
  ASSERT_EQ(stat((dir + "/other-name.DAT").c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_EQ(a.st_nlink, 2u);
  EXPECT_EQ(a.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadFileText(dir + "/other-name.DAT"), saved);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"dangling.DAT", "link.DAT", "other-name.DAT", "real", "shared.DAT"}));
  EXPECT_EQ(Listing(dir + "/real"), (std::vector<std::string>{"new.DAT", "target.DAT"}));
}

// ---- Signals ----

// Saves again and again, in dir; returns how the program ended once the
// signal was sent after delay.
int SaveUntilSignalled(const std::string& dir, int signal, std::chrono::microseconds delay) {
  std::string keys = "{F2}3{F3}5{ENTER}";
  for (int i = 0; i < 400; ++i) keys += "{F1}3work{ENTER}";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    // As a program started from a terminal or a desktop has them, whatever
    // the test runner ignores.
    for (int s : {SIGTERM, SIGHUP, SIGINT}) std::signal(s, SIG_DFL);
    execl(MERIDAN_BINARY, MERIDAN_BINARY, "--headless", "--keys", keys.c_str(), "--data-dir", MERIDAN_TEST_DATA_DIR,
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(delay);
  kill(pid, signal);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(FileSafety, ASignalDuringSaveEndsTheProgramAndLeavesNoTemporaryFile) {
  const std::string dir = MakeTempDir();
  // The size of one whole save of that work.
  RunOptions o;
  o.workDir = dir;
  RunMeridan("{F2}3{F3}5{ENTER}{F1}3work{ENTER}", o);
  const std::string whole = ReadFileText(dir + "/work.DAT");
  ASSERT_GT(whole.size(), 3000u);
  int signalled = 0;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    for (int run = 0; run < 12; ++run) {
      const int status = SaveUntilSignalled(dir, signal, std::chrono::microseconds(3000 + 2500 * run));
      if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), signal);  // it ends as the signal asks
        ++signalled;
      }
      EXPECT_EQ(Listing(dir), (std::vector<std::string>{"work.DAT"})) << "signal " << signal << ", run " << run;
      EXPECT_TRUE(ReadFileText(dir + "/work.DAT") == whole) << "signal " << signal << ", run " << run;
    }
  }
  EXPECT_GT(signalled, 18) << "the signals came too late to meet a save";
}

// ---- Two programs, one new name ----

// The first save of a name makes no empty file of it to see whether one can
// be made (another program saving that name meanwhile would lose its file):
// the name appears once, whole, when the finished file is renamed to it.
TEST(FileSafety, TheFirstSaveOfANameNeverCreatesTheNameItself) {
  const std::string dir = MakeTempDir();
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  RunOptions o;
  o.workDir = dir;
  RunResult r = RunMeridan("{F2}2{F1}3fresh{ENTER}", o);
  ASSERT_FALSE(r.File("fresh.DAT").empty());
  std::vector<uint32_t> events;
  alignas(inotify_event) char buffer[8192];
  ssize_t n;
  while ((n = read(watch, buffer, sizeof buffer)) > 0) {
    for (char* p = buffer; p < buffer + n;) {
      auto* e = reinterpret_cast<inotify_event*>(p);
      if (e->len > 0 && std::string(e->name) == "fresh.DAT") events.push_back(e->mask);
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  EXPECT_EQ(events, (std::vector<uint32_t>{IN_MOVED_TO}));
}

// ---- File names ----

TEST(FileSafety, TheFileNamePromptSaysWhatANameHoldsAndRefusesTheRestVisibly) {
  struct Case {
    std::string typed;     // before ENTER
    std::string refusal;   // row 19 after the typed keys: the last refusal ("" for none)
    std::string saved;     // the file the folder holds after ENTER
  } cases[] = {
      {"my work", "A name cannot hold a blank.", "mywork.DAT"},
      {"caf\xc3\xa9", "A name cannot hold letters other than A to Z.", "caf.DAT"},
      {"a*b?", "A name cannot hold \"?\".", "ab.DAT"},
      {"Lesson_3-b.mod", "", "Lesson_3-b.mod"},
      {std::string(200, 'n'), "A name holds at most 85 characters.", std::string(85, 'n') + ".DAT"},
  };
  for (const Case& c : cases) {
    RunResult typing = RunMeridan("{F2}2{F1}3" + c.typed);
    EXPECT_EQ(Trim(typing.Row(17)), std::string(29, ' ') + "A name may hold letters, digits and . _ - / :");
    EXPECT_EQ(Trim(typing.Row(19)), c.refusal.empty() ? "" : std::string(29, ' ') + c.refusal) << c.typed;
    RunResult r = RunMeridan("{F2}2{F1}3" + c.typed + "{ENTER}");
    EXPECT_EQ(Listing(r.dir), (std::vector<std::string>{c.saved})) << c.typed;
  }
  // A folder on the way is the student's, the extension goes to the file.
  const std::string dir = MakeTempDir();
  fs::create_directory(dir + "/sub");
  RunOptions o;
  o.workDir = dir + "/sub";
  RunResult up = RunMeridan("{F2}2{F1}3../up{ENTER}", o);
  EXPECT_FALSE(ReadFileText(dir + "/up.DAT").empty()) << up.screen;
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"sub", "up.DAT"}));
}

}  // namespace
