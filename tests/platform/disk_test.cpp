/*
 * Exercises text file reading, file lookup, free space and whole-file reading and writing on real
 * files in temporary folders. WriteTemp turns a literal into a file and hands back its path for
 * TextFile::Open. Each read moves a TextFile on by one line, so an expectation depends on the
 * reads above it. The data folder, the working directory, the file size limit and the SIGXFSZ
 * handler belong to the whole process, so the tests that change them set them again before they
 * finish.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "support/e2e.h"

namespace {

std::string WriteTemp(const std::string& text) {
  std::string path = MakeTempDir() + "/file.txt";
  WriteFileText(path, text);
  return path;
}

TEST(TextFile, LinesAreCutAndLineEndsRemoved) {
  TextFile f;
  // One file covers three cases: a CR LF line end, a line longer than the 85 characters a plain
  // ReadLine returns, and a last line with no line end.
  ASSERT_TRUE(f.Open(WriteTemp("short\r\n" + std::string(200, 'x') + "\nlast")));
  EXPECT_EQ(f.ReadLine(), "short");
  EXPECT_EQ(f.ReadLine(), std::string(85, 'x'));  // the rest of the long line is skipped
  EXPECT_FALSE(f.eof());
  EXPECT_EQ(f.ReadLine(80), "last");
  EXPECT_TRUE(f.eof());
}

TEST(TextFile, EndOfFileIsSeenAfterTheLastLineAndReadingOnIsHarmless) {
  TextFile f;
  ASSERT_TRUE(f.Open(WriteTemp("1\n2\n")));
  EXPECT_FALSE(f.eof());
  EXPECT_EQ(f.ReadInt(), 1);
  EXPECT_FALSE(f.eof());
  EXPECT_EQ(f.ReadInt(), 2);
  EXPECT_TRUE(f.eof());  // no phantom empty line after the final line end
  // Reaching the end through good reads is not a failure. The reads past the end below give empty
  // or zero values, and after them failed() is true.
  EXPECT_FALSE(f.failed());
  EXPECT_EQ(f.ReadLine(), "");
  EXPECT_EQ(f.ReadInt(), 0);
  EXPECT_EQ(f.ReadReal(), 0.0);
  EXPECT_TRUE(f.eof());
  EXPECT_TRUE(f.failed());

  TextFile empty;
  ASSERT_TRUE(empty.Open(WriteTemp("")));
  // An empty file is at its end before the first read, so a loop that tests eof() first never runs
  // its body.
  EXPECT_TRUE(empty.eof());
  TextFile missing;
  EXPECT_FALSE(missing.Open("/nonexistent/file"));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.ReadLine(), "");
  TextFile folder;
  EXPECT_FALSE(folder.Open(MakeTempDir()));
}

TEST(TextFile, NumbersComeFromTheStartOfALineAndTheRestIsIgnored) {
  // The two flags say whether the line counts as a whole number and as a real one. Where a flag is
  // false the expected value is 0, since a refused number reads as 0.
  struct Case {
    const char* line;
    bool isInt;
    long intValue;
    bool isReal;
    double realValue;
  };
  // A number must be followed by a blank, a tab, a comma or the line's end: "1,5" gives 1, "12abc"
  // gives nothing. Out-of-range values are clamped and do not count as failures: twenty nines read
  // as 2147483647, and 1e999 as the largest finite double. The words and the hexadecimal form,
  // which strtod would take, are refused.
  const Case cases[] = {
      {"42", true, 42, true, 42.0},
      {"  -7   number of stages", true, -7, true, -7.0},
      {"+3\t", true, 3, true, 3.0},
      {"2.5e1 x", false, 0, true, 25.0},
      {".5", false, 0, true, 0.5},
      {"5.", false, 0, true, 5.0},
      {"-1.25E-2", false, 0, true, -0.0125},
      {"1e", false, 0, false, 0.0},
      {"nan", false, 0, false, 0.0},
      {"inf", false, 0, false, 0.0},
      {"-Infinity", false, 0, false, 0.0},
      {"0x1A", false, 0, false, 0.0},
      {"12abc", false, 0, false, 0.0},
      {"1,5", true, 1, true, 1.0},
      {"", false, 0, false, 0.0},
      {"x 5", false, 0, false, 0.0},
      {"- 5", false, 0, false, 0.0},
      {"99999999999999999999", true, 2147483647, true, 1e20},
      {"-99999999999999999999", true, -2147483648L, true, -1e20},
      {"1e999", false, 0, true, 1.7976931348623157e308},
      {"1e-999", false, 0, true, 0.0},
  };
  for (const Case& c : cases) {
    std::string path = WriteTemp(std::string(c.line) + "\nnext\n");
    TextFile a;
    ASSERT_TRUE(a.Open(path));
    EXPECT_EQ(a.ReadInt(), c.intValue) << c.line;
    EXPECT_EQ(a.failed(), !c.isInt) << c.line;
    EXPECT_EQ(a.ReadLine(), "next") << c.line;  // the number's line is consumed whole
    // ReadInt has used up the first line in a, so ReadReal needs a second TextFile that starts at
    // the same line.
    TextFile b;
    ASSERT_TRUE(b.Open(path));
    double v = b.ReadReal();
    EXPECT_TRUE(std::isfinite(v)) << c.line;
    EXPECT_DOUBLE_EQ(v, c.realValue) << c.line;
    EXPECT_EQ(b.failed(), !c.isReal) << c.line;
  }
}

TEST(TextFile, SeveralNumbersOnOneLine) {
  TextFile f;
  ASSERT_TRUE(f.Open(WriteTemp("1 2.5\t-3 rest\n4 x 6\n7\n")));
  // The 9s match no expected value, so an element that ReadNumbers leaves unwritten shows up.
  double v[3] = {9, 9, 9};
  EXPECT_TRUE(f.ReadNumbers(v, 3));
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 2.5);
  EXPECT_EQ(v[2], -3.0);
  EXPECT_FALSE(f.failed());
  EXPECT_FALSE(f.ReadNumbers(v, 3));  // the second is no number: it and the rest are 0
  EXPECT_EQ(v[0], 4.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_TRUE(f.failed());
  // The failed read still used up all of "4 x 6", so the next number is 7 and not the leftover 6.
  EXPECT_EQ(f.ReadInt(), 7);
  double w[2] = {9, 9};
  EXPECT_FALSE(f.ReadNumbers(w, 2));  // past the end
  EXPECT_EQ(w[0], 0.0);
  EXPECT_EQ(w[1], 0.0);
}

TEST(Disk, FileExistsNeverMatchesWildcardsOrFolders) {
  std::string dir = MakeTempDir();
  WriteFileText(dir + "/A.DAT", "x");
  WriteFileText(dir + "/*", "x");  // even a file really called "*"
  EXPECT_TRUE(FileExists(dir + "/A.DAT"));
  // This name exists on disk, so it can only be refused for the wildcard in it.
  EXPECT_FALSE(FileExists(dir + "/*"));
  EXPECT_FALSE(FileExists(dir + "/?.DAT"));
  EXPECT_FALSE(FileExists(dir + "/A.*"));
  EXPECT_FALSE(FileExists(dir + "/B.DAT"));
  EXPECT_FALSE(FileExists(dir));
  EXPECT_FALSE(FileExists(""));
}

TEST(Disk, DataFilesAreFoundInTheCurrentFolderFirstThenTheDataFolder) {
  // SUMT.HLP lies in both folders and shows which one wins; ONED.HLP lies only in the data folder
  // and shows the fallback.
  std::string dataDir = MakeTempDir(), work = MakeTempDir();
  WriteFileText(dataDir + "/ONED.HLP", "from data");
  WriteFileText(dataDir + "/SUMT.HLP", "from data");
  WriteFileText(work + "/SUMT.HLP", "from here");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(work.c_str()), 0);
  SetDataDirectory(dataDir);
  // A hit in the current folder comes back as the bare name, one in the data folder with that
  // folder in front, and no hit as an empty string.
  EXPECT_EQ(FindDataFile("SUMT.HLP"), "SUMT.HLP");
  EXPECT_EQ(FindDataFile("ONED.HLP"), dataDir + "/ONED.HLP");
  EXPECT_EQ(FindDataFile("NOSUCH.HLP"), "");
  EXPECT_EQ(FindDataFile("*.HLP"), "");
  TextFile f;
  EXPECT_TRUE(f.OpenData("ONED.HLP"));
  EXPECT_EQ(f.ReadLine(), "from data");
  SetDataDirectory("");
  ASSERT_EQ(chdir(old), 0);
}

TEST(Disk, FreeSpaceOnlyForTheCurrentDrive) {
  uint64_t bytes = 0;
  EXPECT_TRUE(FreeDiskSpace(0, bytes));
  EXPECT_GT(bytes, 0u);
  for (int drive = 1; drive <= 5; ++drive) EXPECT_FALSE(FreeDiskSpace(drive, bytes)) << drive;
}

TEST(Disk, WholeFilesRoundTrip) {
  std::string path = MakeTempDir() + "/M.DAT";
  // Zero, CR, LF and 26 (Ctrl-Z) are bytes that string handling or text mode could cut off or
  // change.
  std::vector<uint8_t> data = {0, 1, 2, 255, 13, 10, 26};
  ASSERT_TRUE(WriteWholeFileSafely(path, data));
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadWholeFile(path, back));
  EXPECT_EQ(back, data);
  // back still holds the seven bytes of the good read, so finding it empty afterwards shows that a
  // failed read clears it.
  EXPECT_FALSE(ReadWholeFile(path + ".missing", back));
  EXPECT_TRUE(back.empty());
  EXPECT_FALSE(WriteWholeFileSafely("/nonexistent-folder/M.DAT", data));
  EXPECT_TRUE(CanWriteFile(path));
  EXPECT_TRUE(CanWriteFile(path + ".new"));
  EXPECT_FALSE(FileExists(path + ".new"));  // the test creates nothing
  EXPECT_FALSE(CanWriteFile("/nonexistent-folder/M.DAT"));
}

// Renamed over (a file of its own) or written in place (one with a second
// name): either way the old content survives a write that fails half-way.
TEST(Disk, AFailedWriteKeepsTheOldFile) {
  for (bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "a file with a second name" : "a file of its own");
    std::string dir = MakeTempDir();
    std::string path = dir + "/WORK.DAT";
    std::vector<uint8_t> old(100, 'o');
    ASSERT_TRUE(WriteWholeFileSafely(path, old));
    if (hardLinked) {
      // Both names now share one inode. A rename over WORK.DAT would part them, which is why this
      // case is written in place.
      ASSERT_EQ(link(path.c_str(), (dir + "/OTHER.DAT").c_str()), 0);
    }

    // A file size limit makes the write fail half-way, like a full disk.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because an unprivileged process cannot raise a hard limit
    // again. 1000 lies between the 100 old bytes and the 5000 new ones: the new content cannot
    // fit, while the old could still be written back.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = WriteWholeFileSafely(path, std::vector<uint8_t>(5000, 'n'));
    // The limit is lifted before any expectation runs, since it would also apply to test output
    // sent to a file, and a failing ASSERT would leave the function with it in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(wrote);
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, old);
    // and no temporary file is left in the folder
    std::string listing;
    // The -A option also lists names that start with a dot, so a hidden temporary file would be
    // noticed.
    FILE* ls = popen(("ls -A " + dir).c_str(), "r");
    char buf[256];
    while (ls && fgets(buf, sizeof buf, ls)) listing += buf;
    if (ls) pclose(ls);
    EXPECT_EQ(listing, hardLinked ? "OTHER.DAT\nWORK.DAT\n" : "WORK.DAT\n");
    if (hardLinked) {
      ASSERT_TRUE(ReadWholeFile(dir + "/OTHER.DAT", back));
      EXPECT_EQ(back, old);
    }
  }
}

}  // namespace
