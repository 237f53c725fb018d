// Files: data files looked up in the current folder and then the data folders,
// text files read line by line, whole binary files, existence and free space.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Folders searched for README.MTH, the .HLP and the .DMO files after the
// current folder: --data-dir alone when given; otherwise the installed folder
// beside the program (../share/meridan from its bin/), then, for the program
// in its build tree, the source tree's data/.
void SetDataDirectory(const std::string& dir);
// "" when found nowhere; the first time a name is missing, stderr says where
// the program looked.
std::string FindDataFile(const std::string& name);
// Every folder FindDataFile looks in, in order, the current folder first (as
// a full path): what a message about a missing file names.
std::vector<std::string> DataFolders();
// The folder of the running program's executable; "" when it cannot be known.
std::string ProgramFolder();

// A text file read line by line. Every read is bounded: a line is cut at
// maxLength characters, and reading past the end gives empty lines and zeros
// with eof() true.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  bool Open(const std::string& path);
  bool OpenData(const std::string& name);  // FindDataFile, then Open
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  bool eof() const { return eof_; }

  // The next line without its end (CR LF or LF), cut to maxLength characters.
  std::string ReadLine(size_t maxLength = 85);
  // A number from the start of the next line; the rest of that line is skipped.
  // A line that does not begin with a number gives 0 and sets failed().
  long ReadInt();
  double ReadReal();
  // Several numbers from the start of one line (separated by blanks).
  bool ReadNumbers(double* values, int count);
  bool failed() const { return failed_; }

 private:
  bool NextRawLine(std::string& line);
  std::FILE* file_ = nullptr;
  bool eof_ = false;
  bool failed_ = false;
};

bool FileExists(const std::string& name);  // false for names with ? or *
// Free bytes on the drive: drive 0 is the current one, 1..5 are A..E, which
// cannot be queried here. False when the drive cannot be queried.
bool FreeDiskSpace(int drive, uint64_t& bytes);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// Writes the file the name leads to (through its symbolic links) so that a
// failed write never loses the old one: to a temporary file in the same
// folder, renamed over it, or, for a file with hard links or of another
// owner, in place after a copy of the old content (backup names that copy in
// the one case it stays: the write failed and the old content could not be
// put back). Kill, hang-up and ^C wait for the save to end, temporary file
// removed, then end the program. False for a folder, a pipe or a device.
bool WriteWholeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, std::string* backup = nullptr);
// A save of the name may go ahead: the file it leads to is a plain file that
// may be written, or there is none yet (whether its folder takes a new file
// shows when the temporary file is made; nothing is created here).
bool CanWriteFile(const std::string& path);

// Model files cross to the student's own disk where the program's folder is
// not on it (the browser build): FileSaved after Save has written a file,
// FileWanted before Open looks for one. Both do nothing unless set.
void SetFileTransferHandlers(void (*saved)(const std::string& path), void (*wanted)(const std::string& path));
void FileSaved(const std::string& path);
void FileWanted(const std::string& path);
// FileOpened after Open has read a work from the path (the student's own file
// or an exercise); does nothing unless set.
void SetFileOpenedHandler(void (*opened)(const std::string& path));
void FileOpened(const std::string& path);
// Where the data files do not travel with the program (the page fetches its
// help and demonstration files when they are first wanted): asked by
// FindDataFile for a name found in no folder; true when it has put the file
// into a data folder, where the search then looks again. None by default.
void SetDataFileFetcher(bool (*fetch)(const std::string& name));
