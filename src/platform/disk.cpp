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
void (*fileOpenedHandler)(const std::string& path) = nullptr;
bool (*dataFileFetcher)(const std::string& name) = nullptr;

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
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens a file for reading only when it is a plain file. A named pipe would
// block the open until some other program writes to it, and a device may
// never end: neither is opened for long enough to wait on.
int OpenRegularFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  // Reads of a plain file never block anyway; the flag goes, as no reader
  // here expects it.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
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
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (size_t i = 1; i < folders.size(); ++i) {
      std::string path = JoinPath(folders[i], name);
      if (IsRegularFile(path)) return path;
    }
    if (attempt == 0 && !(dataFileFetcher && dataFileFetcher(name))) break;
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
  int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  file_ = fdopen(fd, "rb");
  if (!file_) {
    close(fd);
    return false;
  }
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
  // As a directory search finds it: anything but a folder (a named pipe too,
  // which Open then refuses to read).
  struct stat st;
  return stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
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
  int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) > MaxWholeFile) {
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

// ---- Writing whole files ----

namespace {

// Kill, a closed terminal and ^C end a program on request. While a file is
// saved they are held back until the save is complete and its temporary file
// gone; then each ends the program as it asks.
constexpr int SaveSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t signalDuringSave = 0;
void NoteSaveSignal(int signal) { signalDuringSave = signal; }

class SaveSignalGuard {
 public:
  SaveSignalGuard() {
    signalDuringSave = 0;
    struct sigaction held = {};
    held.sa_handler = NoteSaveSignal;
    sigemptyset(&held.sa_mask);
    held.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(SaveSignals); ++i) sigaction(SaveSignals[i], &held, &saved_[i]);
    // A file-size limit (ulimit -f) would otherwise end the program in the
    // middle of the write; ignored, it makes the write fail like a full disk.
    savedSigxfsz_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~SaveSignalGuard() {
    std::signal(SIGXFSZ, savedSigxfsz_);
    for (size_t i = 0; i < std::size(SaveSignals); ++i) sigaction(SaveSignals[i], &saved_[i], nullptr);
    if (signalDuringSave != 0) raise(signalDuringSave);
  }
  SaveSignalGuard(const SaveSignalGuard&) = delete;
  SaveSignalGuard& operator=(const SaveSignalGuard&) = delete;

 private:
  struct sigaction saved_[std::size(SaveSignals)] = {};
  void (*savedSigxfsz_)(int) = SIG_DFL;
};

// Symbolic links followed further than this are taken for a loop.
constexpr int MaxLinkDepth = 40;

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The file a save of the path writes: the one its symbolic links lead to (a
// link to nothing yet leads to the file the save then creates), so that the
// link stays and what it names is the new work.
std::string SaveTarget(const std::string& path) {
  std::string target = path;
  for (int depth = 0; depth < MaxLinkDepth; ++depth) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::string link(4096, '\0');
    ssize_t n = readlink(target.c_str(), link.data(), link.size() - 1);
    if (n <= 0) return target;
    link.resize(static_cast<size_t>(n));
    size_t slash = target.find_last_of('/');
    target = (link[0] == '/' || slash == std::string::npos) ? link : target.substr(0, slash + 1) + link;
  }
  return target;
}

// All the bytes from the start of the file, the file cut to their length and
// flushed to the disk.
bool WriteAllAndSync(int fd, const std::vector<uint8_t>& bytes) {
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

// A new file beside the target holding the bytes, with the mode (and, where
// it may, the group) given: its name in temp. Making it is also the test that
// the folder takes a new file. False, with nothing left behind, when it fails.
bool WriteTemporaryFile(const std::string& target, const std::vector<uint8_t>& bytes, mode_t mode, gid_t group,
                        std::string& temp) {
  temp = target + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0;
  if (ok && group != static_cast<gid_t>(-1)) (void)!fchown(fd, static_cast<uid_t>(-1), group);
  ok = ok && WriteAllAndSync(fd, bytes);
  ok = (close(fd) == 0) && ok;
  if (!ok) unlink(temp.c_str());
  return ok;
}

void SyncFolder(const std::string& path) {
  int dirFd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}

// The new file is written beside the old one and renamed over it: the old
// file stays whole until the new one is.
bool WriteByRename(const std::string& target, const std::vector<uint8_t>& bytes, mode_t mode, gid_t group) {
  std::string temp;
  if (!WriteTemporaryFile(target, bytes, mode, group, temp)) return false;
  if (rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolder(target);
  return true;
}

// A file that other names share (hard links), or that belongs to someone
// else, keeps its identity only when it is written in place. Its old content
// goes to a copy beside it first; should the write fail, the old content is
// put back, and only if even that fails does the copy stay (named in backup).
bool WriteInPlace(const std::string& target, const std::vector<uint8_t>& bytes, const struct stat& old,
                  std::string* backup) {
  std::vector<uint8_t> oldBytes;
  if (!ReadWholeFile(target, oldBytes)) return false;
  std::string copy;
  if (!WriteTemporaryFile(target, oldBytes, old.st_mode & 07777, static_cast<gid_t>(-1), copy)) return false;
  int fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  bool ok = fd >= 0 && WriteAllAndSync(fd, bytes);
  if (fd >= 0) ok = (close(fd) == 0) && ok;
  if (!ok) {
    fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    bool restored = fd >= 0 && WriteAllAndSync(fd, oldBytes);
    if (fd >= 0) restored = (close(fd) == 0) && restored;
    if (!restored) {
      if (backup) *backup = copy;
      return false;
    }
  }
  unlink(copy.c_str());
  return ok;
}

}  // namespace

bool WriteWholeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, std::string* backup) {
  if (path.empty()) return false;
  const std::string target = SaveTarget(path);
  struct stat old;
  const bool hadOld = lstat(target.c_str(), &old) == 0;
  // A folder, a named pipe, a device or a loop of links is no model file.
  if (hadOld && !S_ISREG(old.st_mode)) return false;
  SaveSignalGuard guard;
  if (hadOld && (old.st_nlink > 1 || old.st_uid != geteuid())) return WriteInPlace(target, bytes, old, backup);
  mode_t mode = 0;
  if (hadOld) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return WriteByRename(target, bytes, mode, hadOld ? old.st_gid : static_cast<gid_t>(-1));
}

bool CanWriteFile(const std::string& path) {
  if (path.empty()) return false;
  const std::string target = SaveTarget(path);
  struct stat st;
  if (lstat(target.c_str(), &st) == 0) return S_ISREG(st.st_mode) && access(target.c_str(), W_OK) == 0;
  return errno == ENOENT && stat(FolderOf(target).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

void SetFileOpenedHandler(void (*opened)(const std::string& path)) { fileOpenedHandler = opened; }

void FileOpened(const std::string& path) {
  if (fileOpenedHandler) fileOpenedHandler(path);
}

void SetDataFileFetcher(bool (*fetch)(const std::string& name)) { dataFileFetcher = fetch; }
