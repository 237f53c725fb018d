// The printer channel: a file appended to, or a pipe to a spooler command.
// Every failure is remembered until ClosePrinter reports it, so a printout is
// never called printed when it was not.
#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* DefaultPrinterFile = "PRINTOUT.TXT";

// Set at start-up from --printer; the default otherwise.
std::string destination = DefaultPrinterFile;

// One printout, from OpenPrinter to ClosePrinter.
std::FILE* channel = nullptr;
bool channelIsPipe = false;
bool writeFailed = false;
std::string writeError;
void (*savedSigpipe)(int) = SIG_DFL;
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
  if (!channel || writeFailed || size == 0) return;
  if (printoutHandler) printoutText.append(data, size);
  if (std::fwrite(data, 1, size, channel) != size) {
    writeFailed = true;
    writeError = std::strerror(errno);
  }
}

}  // namespace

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
  writeFailed = false;
  writeError.clear();
  printoutText.clear();
  if (IsPipe(destination)) {
    std::string command = destination.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) {
      reason = "No printer command given";
      return false;
    }
    // A spooler that stops reading must end this printout, not the program.
    savedSigpipe = std::signal(SIGPIPE, SIG_IGN);
    std::fflush(nullptr);
    channel = popen(command.c_str(), "w");
    if (!channel) {
      std::signal(SIGPIPE, savedSigpipe);
      reason = "Cannot start the printer command " + command + ": " + std::strerror(errno);
      return false;
    }
    channelIsPipe = true;
    return true;
  }
  channel = std::fopen(destination.c_str(), "ab");
  if (!channel) {
    reason = "Cannot open the printer file " + destination + ": " + std::strerror(errno);
    return false;
  }
  channelIsPipe = false;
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

bool ClosePrinter(std::string& reason) {
  if (!channel) {
    reason = "The printer is not open";
    return false;
  }
  if (std::fflush(channel) != 0 && !writeFailed) {
    writeFailed = true;
    writeError = std::strerror(errno);
  }
  bool ok = !writeFailed;
  if (channelIsPipe) {
    int status = pclose(channel);
    std::signal(SIGPIPE, savedSigpipe);
    if (ok && status != 0) {
      ok = false;
      writeError = status == -1 ? std::strerror(errno) : "the printer command reported an error";
    }
  } else {
    if (std::fclose(channel) != 0 && ok) {
      ok = false;
      writeError = std::strerror(errno);
    }
    // The part of a failed printout that did reach the file is taken back,
    // so the file holds whole printouts only.
    if (!ok && startLength >= 0 && truncate(destination.c_str(), startLength) != 0)
      writeError += "; the part printed stays in the file";
    std::signal(SIGXFSZ, savedSigxfsz);
  }
  channel = nullptr;
  if (!ok) reason = "Printing to " + destination + " failed: " + writeError;
  if (ok && printoutHandler) printoutHandler(printoutText);
  printoutText.clear();
  return ok;
}
