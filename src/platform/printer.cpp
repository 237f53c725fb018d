// The printer channel: a file appended to, or a pipe to a spooler command.
// Every failure is remembered until ClosePrinter reports it, so a printout is
// never called printed when it was not.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

namespace {

constexpr const char* DefaultPrinterFile = "PRINTOUT.TXT";

// Set at start-up from --printer; the default otherwise.
std::string destination = DefaultPrinterFile;

// How long a printer command may take to read the printout and end. A
// spooler takes well under a second; one that takes longer is stopped, and
// the student told, rather than leaving the program waiting on it.
constexpr int DefaultCommandLimit = 10000;
int commandLimit = DefaultCommandLimit;
// Between two looks at the command, the window is kept answering.
constexpr int CommandPollSlice = 20;
// A command that does not end on SIGTERM gets this long before SIGKILL.
constexpr int CommandStopGrace = 500;

// One printout, from OpenPrinter to ClosePrinter. A printout for a command
// is gathered here and handed over whole when it closes.
std::FILE* channel = nullptr;
bool pipeOpen = false;
std::string pipeText;
bool writeFailed = false;
std::string writeError;
void (*savedSigxfsz)(int) = SIG_DFL;
// Length of the printer file before this printout: a printout that cannot be
// written whole is taken back out of it. -1 for a pipe or an unknown length.
long startLength = -1;
// Set once at start-up by SetPrintoutHandler; the text of the open printout is
// kept only while there is one.
void (*printoutHandler)(const std::string& text) = nullptr;
std::string printoutText;

bool IsPipe(const std::string& d) { return !d.empty() && d[0] == '|'; }

void Put(const char* data, size_t size) {
  if (pipeOpen && size > 0) {
    pipeText.append(data, size);
    if (printoutHandler) printoutText.append(data, size);
    return;
  }
  if (!channel || writeFailed || size == 0) return;
  if (printoutHandler) printoutText.append(data, size);
  if (std::fwrite(data, 1, size, channel) != size) {
    writeFailed = true;
    writeError = std::strerror(errno);
  }
}

// While the program waits on the command, the window goes on taking events
// (keys typed meanwhile stay for later) and showing the screen.
void KeepScreenAnswering() {
  const Backend& backend = CurrentBackend();
  if (backend.keyWaiting) backend.keyWaiting();
  if (backend.present) backend.present();
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Waits up to ms for the process to end; true with its status when it did.
bool WaitForProcess(pid_t pid, int ms, int& status) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (true) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) {
      status = 0;
      return true;  // not ours to wait for any more
    }
    if (MillisecondsLeft(deadline) == 0) return false;
    poll(nullptr, 0, CommandPollSlice);
    KeepScreenAnswering();
  }
}

// Runs the command through the shell with the printout on its standard
// input, within the time limit. False with the reason when it could not be
// started, stopped reading, failed, or did not end in time (unfinished).
bool RunPrinterCommand(const std::string& command, const std::string& text, std::string& reason, bool& unfinished) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    reason = std::string("Cannot start the printer command: ") + std::strerror(errno);
    return false;
  }
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    reason = "Cannot start the printer command " + command + ": " + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // A group of its own, so that stopping it stops what it started.
    setpgid(0, 0);
    dup2(fds[0], STDIN_FILENO);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);
  close(fds[0]);
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  // A command that stops reading must end this printout, not the program.
  void (*savedSigpipe)(int) = std::signal(SIGPIPE, SIG_IGN);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(commandLimit);
  size_t done = 0;
  bool stoppedReading = false;
  while (done < text.size() && MillisecondsLeft(deadline) > 0) {
    ssize_t n = write(fds[1], text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      struct pollfd out = {fds[1], POLLOUT, 0};
      poll(&out, 1, CommandPollSlice);
      KeepScreenAnswering();
    } else {
      stoppedReading = true;
      break;
    }
  }
  close(fds[1]);
  std::signal(SIGPIPE, savedSigpipe);
  int status = 0;
  if (!WaitForProcess(pid, MillisecondsLeft(deadline), status)) {
    kill(-pid, SIGTERM);
    if (!WaitForProcess(pid, CommandStopGrace, status)) {
      kill(-pid, SIGKILL);
      WaitForProcess(pid, CommandStopGrace, status);
    }
    unfinished = true;
    reason = "The printer command " + command + " was still running after " + std::to_string(commandLimit / 1000) +
             " seconds and was stopped.";
    return false;
  }
  if (stoppedReading || done < text.size()) {
    reason = "Printing to |" + command + " failed: the printer command stopped reading the printout";
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    reason = "Printing to |" + command + " failed: the printer command reported an error";
    return false;
  }
  return true;
}

}  // namespace

void SetPrinterCommandLimit(int milliseconds) {
  commandLimit = milliseconds > 0 ? milliseconds : DefaultCommandLimit;
}

void SetPrinterDestination(const std::string& d) { destination = d.empty() ? DefaultPrinterFile : d; }

const std::string& PrinterDestination() { return destination; }

void SetPrintoutHandler(void (*handler)(const std::string& text)) { printoutHandler = handler; }

std::string PrinterDestinationDescription() {
  if (printoutHandler) return "The printout was offered as a download (" + std::string(DefaultPrinterFile) + ").";
  if (IsPipe(destination)) {
    std::string command = destination.substr(1);
    size_t first = command.find_first_not_of(" \t");
    return "The printout was sent to the command: " + (first == std::string::npos ? command : command.substr(first));
  }
  std::string path = destination;
  if (char* full = realpath(destination.c_str(), nullptr)) {
    path = full;
    std::free(full);
  }
  return "The printout was added to the end of the file " + path;
}

bool OpenPrinter(std::string& reason) {
  if (channel) {
    std::string ignored;
    ClosePrinter(ignored);
  }
  pipeOpen = false;
  writeFailed = false;
  writeError.clear();
  printoutText.clear();
  if (IsPipe(destination)) {
    std::string command = destination.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) {
      reason = "No printer command given";
      return false;
    }
    pipeOpen = true;
    pipeText.clear();
    return true;
  }
  // Opened without waiting: a named pipe that nobody reads would block the
  // open for ever. Once open, writes wait as a printer's do.
  int fd = open(destination.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  channel = fd >= 0 ? fdopen(fd, "ab") : nullptr;
  if (!channel) {
    reason = "Cannot open the printer file " + destination + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  // A file-size limit (ulimit -f) must fail the printout, not end the program.
  savedSigxfsz = std::signal(SIGXFSZ, SIG_IGN);
  // Only a plain file can be cut back (not /dev/lp0 or a terminal).
  struct stat st;
  bool plainFile = fstat(fileno(channel), &st) == 0 && S_ISREG(st.st_mode);
  startLength = plainFile && std::fseek(channel, 0, SEEK_END) == 0 ? std::ftell(channel) : -1;
  return true;
}

void PrinterWrite(const std::string& text) { Put(text.data(), text.size()); }

void PrinterLineEnd() { Put("\r\n", 2); }

void PrinterFormFeed() { Put("\f", 1); }

bool ClosePrinter(std::string& reason, bool* unfinished) {
  if (unfinished) *unfinished = false;
  if (pipeOpen) {
    pipeOpen = false;
    std::string command = destination.substr(1);
    command.erase(0, command.find_first_not_of(" \t"));
    bool late = false;
    bool ok = RunPrinterCommand(command, pipeText, reason, late);
    pipeText.clear();
    if (unfinished) *unfinished = late;
    if (ok && printoutHandler) printoutHandler(printoutText);
    printoutText.clear();
    return ok;
  }
  if (!channel) {
    reason = "The printer is not open";
    return false;
  }
  if (std::fflush(channel) != 0 && !writeFailed) {
    writeFailed = true;
    writeError = std::strerror(errno);
  }
  bool ok = !writeFailed;
  if (std::fclose(channel) != 0 && ok) {
    ok = false;
    writeError = std::strerror(errno);
  }
  // The part of a failed printout that did reach the file is taken back,
  // so the file holds whole printouts only.
  if (!ok && startLength >= 0 && truncate(destination.c_str(), startLength) != 0)
    writeError += "; the part printed stays in the file";
  std::signal(SIGXFSZ, savedSigxfsz);
  channel = nullptr;
  if (!ok) reason = "Printing to " + destination + " failed: " + writeError;
  if (ok && printoutHandler) printoutHandler(printoutText);
  printoutText.clear();
  return ok;
}
