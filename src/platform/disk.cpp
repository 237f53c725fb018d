// Files for the rest of the program. Text files are read as hostile input:
// every line read is bounded, numbers are plain decimal numbers or nothing,
// and reading past the end is harmless. Whole files are written by
// replacement, so a failed save never destroys the previous file.
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef MERIDAN_DATA_DIR_FROM_PROGRAM
#define MERIDAN_DATA_DIR_FROM_PROGRAM "../share/meridan"
#endif

namespace {

// Set from --data-dir at start-up; searched after the current folder.
std::string dataDirectory;
// The data files already reported missing on stderr; grows for the whole run.
std::vector<std::string> reportedMissing;
// Set once at start-up by the browser build; none elsewhere.
void (*fileSavedHandler)(const std::string& path) = nullptr;
void (*fileWantedHandler)(const std::string& path) = nullptr;

// A line longer than this keeps only its first characters; the rest is
// skipped, whatever a caller's own limit is.
constexpr size_t MaxStoredLine = 4096;
// No data or model file comes near this; anything larger is not one of ours.
constexpr size_t MaxWholeFile = 64u << 20;
// Integers read from text files stay within 32 bits, so that callers can
// compute with them without overflow before clamping to their own ranges.
constexpr long MaxFileInt = 2147483647L;

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A number must end where a word would: "5 stages" is 5, "0x1A" and "12abc"
// are no numbers.
bool EndsToken(const char* p, const char* end) {
  return p == end || !(IsDigit(*p) || IsLetter(*p) || *p == '.' || *p == '_');
}

void SkipBlanks(const char*& p, const char* end) {
  while (p < end && IsBlank(*p)) ++p;
}

// [sign] digits, clamped to the 32-bit range.
bool ParseLong(const char*& p, const char* end, long& value) {
  const char* q = p;
  bool negative = false;
  if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
  if (q == end || !IsDigit(*q)) return false;
  // 64 bits while accumulating: long has only 32 where it is a 32-bit machine.
  long long magnitude = 0;
  while (q < end && IsDigit(*q)) {
    magnitude = std::min(MaxFileInt + 1LL, magnitude * 10 + (*q - '0'));
    ++q;
  }
  if (!EndsToken(q, end)) return false;
  value = static_cast<long>(negative ? -magnitude : std::min<long long>(magnitude, MaxFileInt));
  p = q;
  return true;
}

// [sign] (digits [. digits] | . digits) [(e|E) [sign] digits]. Values too
// large for a double become the largest finite one; too small ones zero.
bool ParseDouble(const char*& p, const char* end, double& value) {
  const char* q = p;
  bool negative = false;
  if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
  const char* mantissa = q;
  int intDigits = 0, fracDigits = 0, leadingZeros = 0;
  bool significant = false;
  while (q < end && IsDigit(*q)) {
    if (*q != '0') significant = true;
    if (significant) ++intDigits;
    ++q;
  }
  bool anyDigit = q != mantissa;
  if (q < end && *q == '.') {
    ++q;
    while (q < end && IsDigit(*q)) {
      if (*q != '0') significant = true;
      else if (!significant) ++leadingZeros;
      ++fracDigits;
      ++q;
    }
    anyDigit = anyDigit || fracDigits > 0;
  }
  if (!anyDigit) return false;
  long exponent = 0;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    bool expNegative = false;
    if (e < end && (*e == '+' || *e == '-')) expNegative = *e++ == '-';
    if (e < end && IsDigit(*e)) {
      while (e < end && IsDigit(*e)) {
        exponent = std::min(100000L, exponent * 10 + (*e - '0'));
        ++e;
      }
      if (expNegative) exponent = -exponent;
      q = e;
    }
  }
  if (!EndsToken(q, end)) return false;

  double v = 0.0;
  auto [ptr, ec] = std::from_chars(mantissa, q, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    long scale = significant ? (intDigits > 0 ? intDigits : -leadingZeros) + exponent : 0;
    v = scale > 0 ? DBL_MAX : 0.0;
  } else if (ec != std::errc() || ptr != q) {
    return false;
  }
  value = negative ? -v : v;
  p = q;
  return true;
}

}  // namespace

// ---- Data files ----

void SetDataDirectory(const std::string& dir) { dataDirectory = dir; }

std::string ProgramFolder() {
  // The kernel names the running program; a copy or a move of the whole
  // installation keeps its data beside it, wherever the prefix was.
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return "";
  path.resize(static_cast<size_t>(n));
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  char cwd[4096];
  folders.push_back(getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("."));
  if (!dataDirectory.empty()) {
    folders.push_back(dataDirectory);
    return folders;
  }
#ifdef MERIDAN_FIXED_DATA_DIR
  // The page carries its data files inside itself, in one fixed folder.
  folders.push_back(MERIDAN_FIXED_DATA_DIR);
#endif
  std::string program = ProgramFolder();
  if (!program.empty()) {
    // Installed: <prefix>/bin/meridan reads <prefix>/share/meridan. In the
    // build tree a link named meridan-data beside the program leads to the
    // source tree's data/; no installed program has one, nor hears of it.
    folders.push_back(std::filesystem::path(JoinPath(program, MERIDAN_DATA_DIR_FROM_PROGRAM)).lexically_normal());
    std::string buildTreeData = JoinPath(program, "meridan-data");
    struct stat st;
    if (stat(buildTreeData.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folders.push_back(buildTreeData);
  }
  return folders;
}

std::string FindDataFile(const std::string& name) {
  if (name.empty() || name.find('?') != std::string::npos || name.find('*') != std::string::npos) return "";
  if (IsRegularFile(name)) return name;
  if (name.find('/') != std::string::npos) return "";
  std::vector<std::string> folders = DataFolders();
  for (size_t i = 1; i < folders.size(); ++i) {
    std::string path = JoinPath(folders[i], name);
    if (IsRegularFile(path)) return path;
  }
  // Said once for each file, so a start-up screen that retries at every
  // refresh does not repeat it.
  if (std::find(reportedMissing.begin(), reportedMissing.end(), name) == reportedMissing.end()) {
    reportedMissing.push_back(name);
    std::string where;
    for (const std::string& dir : folders) where += (where.empty() ? "" : ", ") + dir;
    std::fprintf(stderr, "meridan: %s not found; looked in %s\n", name.c_str(), where.c_str());
  }
  return "";
}

// ---- Text files ----

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& path) {
  Close();
  failed_ = false;
  eof_ = true;
  if (!IsRegularFile(path)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  int c = std::fgetc(file_);
  eof_ = c == EOF;
  if (c != EOF) std::ungetc(c, file_);
  return true;
}

bool TextFile::OpenData(const std::string& name) {
  std::string path = FindDataFile(name);
  if (path.empty()) {
    Close();
    failed_ = false;
    eof_ = true;
    return false;
  }
  return Open(path);
}

void TextFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  eof_ = true;
}

bool TextFile::NextRawLine(std::string& line) {
  line.clear();
  if (!file_ || eof_) {
    eof_ = true;
    return false;
  }
  int c = 0;
  while ((c = std::fgetc(file_)) != EOF && c != '\n')
    if (line.size() < MaxStoredLine) line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (c != EOF) {
    c = std::fgetc(file_);
    if (c != EOF) std::ungetc(c, file_);
  }
  eof_ = c == EOF;  // also after a read error: nothing more can be read
  return true;
}

std::string TextFile::ReadLine(size_t maxLength) {
  std::string line;
  NextRawLine(line);
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

long TextFile::ReadInt() {
  std::string line;
  long value = 0;
  if (NextRawLine(line)) {
    const char* p = line.data();
    const char* end = p + line.size();
    SkipBlanks(p, end);
    if (ParseLong(p, end, value)) return value;
  }
  failed_ = true;
  return 0;
}

double TextFile::ReadReal() {
  std::string line;
  double value = 0.0;
  if (NextRawLine(line)) {
    const char* p = line.data();
    const char* end = p + line.size();
    SkipBlanks(p, end);
    if (ParseDouble(p, end, value)) return value;
  }
  failed_ = true;
  return 0.0;
}

bool TextFile::ReadNumbers(double* values, int count) {
  std::string line;
  bool haveLine = NextRawLine(line);
  const char* p = line.data();
  const char* end = p + line.size();
  bool ok = haveLine;
  for (int i = 0; i < count; ++i) {
    double v = 0.0;
    if (ok) {
      const char* start = p;
      SkipBlanks(p, end);
      if ((i > 0 && p == start) || !ParseDouble(p, end, v)) {
        ok = false;
        v = 0.0;
      }
    }
    values[i] = v;
  }
  if (!ok) failed_ = true;
  return ok;
}

// ---- Whole files, existence and space ----

bool FileExists(const std::string& name) {
  if (name.empty() || name.find('?') != std::string::npos || name.find('*') != std::string::npos) return false;
  return IsRegularFile(name);
}

bool FreeDiskSpace(int drive, uint64_t& bytes) {
  if (drive != 0) return false;  // A..E mean nothing here
  struct statvfs fs;
  if (statvfs(".", &fs) != 0) return false;
  bytes = static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize);
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > MaxWholeFile) {
    close(fd);
    return false;
  }
  uint8_t buffer[65536];
  bool ok = true;
  while (true) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > MaxWholeFile) {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool WriteWholeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return false;
  struct stat old;
  bool hadOld = stat(path.c_str(), &old) == 0;
  if (hadOld && S_ISDIR(old.st_mode)) return false;
  mode_t mode = 0;
  if (hadOld) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  // A file-size limit (ulimit -f) would otherwise end the program in the
  // middle of the write; ignored, it makes the write fail like a full disk.
  void (*savedSigxfsz)(int) = std::signal(SIGXFSZ, SIG_IGN);
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    std::signal(SIGXFSZ, savedSigxfsz);
    return false;
  }
  bool ok = fchmod(fd, mode) == 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  std::signal(SIGXFSZ, savedSigxfsz);
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}

bool CanCreateFile(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && access(path.c_str(), W_OK) == 0;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return false;
  close(fd);
  unlink(path.c_str());
  return true;
}

// ---- Files on the student's own disk ----

void SetFileTransferHandlers(void (*saved)(const std::string& path), void (*wanted)(const std::string& path)) {
  fileSavedHandler = saved;
  fileWantedHandler = wanted;
}

void FileSaved(const std::string& path) {
  if (fileSavedHandler) fileSavedHandler(path);
}

void FileWanted(const std::string& path) {
  if (fileWantedHandler) fileWantedHandler(path);
}
