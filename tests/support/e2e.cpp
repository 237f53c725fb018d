#include "support/e2e.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

std::string MakeTempDir() {
  char tmpl[] = "/tmp/meridan-test-XXXXXX";
  char* d = mkdtemp(tmpl);
  return d ? std::string(d) : std::string("/tmp");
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

std::string RunResult::Row(int r) const {
  if (r < 1 || r > 25) return std::string();
  size_t pos = static_cast<size_t>(r - 1) * 81;
  if (pos >= screen.size()) return std::string(80, ' ');
  return screen.substr(pos, 80);
}

std::string RunResult::File(const std::string& name) const { return ReadFileText(dir + "/" + name); }

RunResult RunMeridan(const std::string& keys, const RunOptions& options) {
  RunResult result;
  result.dir = options.workDir.empty() ? MakeTempDir() : options.workDir;
  for (const auto& f : options.files) WriteFileText(result.dir + "/" + f.first, f.second);
  std::string screenPath = result.dir + "/screen.txt";
  std::string outPath = result.dir + "/output.txt";
  // Beside the folder, not in it: tests list the files a run leaves there.
  std::string overdrawPath = result.dir + "-overdraw.txt";
  unlink(screenPath.c_str());
  unlink(overdrawPath.c_str());

  std::vector<std::string> args = {MERIDAN_BINARY, "--headless", "--keys", keys, "--screen-text", screenPath,
                                   "--adapter", options.adapter};
  if (options.screenshot) {
    args.push_back("--screenshot");
    args.push_back(result.dir + "/screen.png");
  }
  if (options.useDataDir) {
    args.push_back("--data-dir");
    args.push_back(MERIDAN_TEST_DATA_DIR);
  }
  for (const auto& a : options.extraArgs) args.push_back(a);

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(result.dir.c_str()) != 0) _exit(127);
    if (options.fileSizeLimit > 0) {
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    setenv("MERIDAN_OVERDRAW_LOG", overdrawPath.c_str(), 1);
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  auto start = std::chrono::steady_clock::now();
  while (true) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(options.timeoutSeconds)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.screen = ReadFileText(screenPath);
  result.printer = ReadFileText(result.dir + "/PRINTOUT.TXT");
  result.output = ReadFileText(outPath);
  result.overdraw = ReadFileText(overdrawPath);
  unlink(overdrawPath.c_str());
  if (options.checkOverdraw && !result.overdraw.empty())
    ADD_FAILURE() << "text drawn over text or off the screen (adapter " << options.adapter << ") after the keys\n  "
                  << keys << "\n" << result.overdraw;
  return result;
}
