// Meridan as a packager installs it: `cmake --install` under one prefix, the
// prefix moved elsewhere, run from a folder with no data of its own. The
// program finds its data and its window backend from where it stands, and no
// file carries the source tree's path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "support/e2e.h"
#include "support/virtual_x.h"

namespace {

namespace fs = std::filesystem;

// One installation for the whole suite: installed, then moved.
class InstalledProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Stripped, as a package installs it: debug information names the build
    // folder by design, and stays in the build tree for the debugger.
    root = MakeTempDir();
    const std::string first = root + "/first";
    const std::string command = "cmake --install " MERIDAN_BUILD_DIR " --prefix " + first + " --strip >" + root +
                                "/install.log 2>&1";
    installed = std::system(command.c_str()) == 0;
    if (installed) fs::rename(first, root + "/moved");
    prefix = root + "/moved";
  }
  void SetUp() override { ASSERT_TRUE(installed) << ReadFileText(root + "/install.log"); }

  static std::string Run(const std::string& args, const std::string& environment = "") {
    const std::string work = MakeTempDir();
    const std::string command = "cd " + work + " && " + environment + " " + prefix + "/bin/meridan " + args +
                                " >" + work + "/out.txt 2>&1";
    lastStatus = std::system(command.c_str());
    return ReadFileText(work + "/out.txt");
  }
  static std::string Screen(const std::string& keys) {
    const std::string text = MakeTempDir() + "/screen.txt";
    output = Run("--headless --keys '" + keys + "' --screen-text " + text);
    return ReadFileText(text);
  }

  static inline std::string root, prefix, output;
  static inline bool installed = false;
  static inline int lastStatus = 0;
};

TEST_F(InstalledProgram, AMovedInstallationShowsTheStartUpPageAndItsHelp) {
  const std::string startUp = Screen("");
  EXPECT_NE(startUp.find("Welcome to MERIDAN"), std::string::npos) << startUp << output;
  EXPECT_NE(startUp.find("Meridan is a tutor for mathematical programming."), std::string::npos) << startUp;
  EXPECT_EQ(output, "") << "nothing is missing";
  const std::string help = Screen("{F5}");
  EXPECT_EQ(help.substr(0, 12), "General Help") << help << output;
  const std::string demo = Screen("{F2}3{F6}1");
  EXPECT_EQ(demo.find("Can't find"), std::string::npos) << demo;
}

TEST_F(InstalledProgram, PutsTheDesktopFilesInTheirPlaces) {
  for (const char* file : {"share/applications/meridan.desktop", "share/metainfo/io.github.meridan.Meridan.metainfo.xml",
                           "share/icons/hicolor/scalable/apps/meridan.svg", "share/man/man1/meridan.1",
                           "share/meridan/README.MTH", "share/meridan/SUMT.DMO", "share/doc/meridan/NOTICE"})
    EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string icon =
        prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/meridan.png";
    const std::vector<unsigned char> png = ReadFileBytes(icon);
    ASSERT_GE(png.size(), 24u) << icon;
    // The PNG header's width and height are the folder's size.
    const int width = (png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19];
    const int height = (png[20] << 24) | (png[21] << 16) | (png[22] << 8) | png[23];
    EXPECT_EQ(width, size) << icon;
    EXPECT_EQ(height, size) << icon;
  }
  const std::string desktop = ReadFileText(prefix + "/share/applications/meridan.desktop");
  EXPECT_NE(desktop.find("\nIcon=meridan\n"), std::string::npos);
  EXPECT_NE(desktop.find("\nExec=meridan\n"), std::string::npos);
}

TEST_F(InstalledProgram, NoInstalledFileNamesTheSourceTree) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer build keeps the source locations of its reports; it is never installed";
#endif
  size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
    if (!entry.is_regular_file()) continue;
    const std::vector<unsigned char> bytes = ReadFileBytes(entry.path());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find(MERIDAN_SOURCE_TREE), std::string::npos) << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 20u);
}

// A data file that is missing says where the program looked: on stderr for
// every file, and on the start-up screen for the start-up text.
TEST_F(InstalledProgram, AMissingDataFileSaysWhereItWasLookedFor) {
  fs::rename(prefix + "/share/meridan", prefix + "/share/meridan-away");
  const std::string startUp = Screen("");
  const std::string help = Screen("{F4}{F5}");
  fs::rename(prefix + "/share/meridan-away", prefix + "/share/meridan");
  const std::string data = prefix + "/share/meridan";
  EXPECT_NE(startUp.find("README.MTH, the start-up text, was not found.  Meridan looked in:"), std::string::npos)
      << startUp;
  EXPECT_NE(startUp.find("  " + data + " "), std::string::npos) << startUp;
  EXPECT_NE(help.find("Can't find help file on disk."), std::string::npos) << help;
  EXPECT_NE(output.find(".HLP not found; looked in "), std::string::npos) << output;
  EXPECT_NE(output.find(", " + data + "\n"), std::string::npos) << "the installed folder comes last:\n" << output;
}

// The window backend comes from the moved installation too; a zoom that does
// not fit a 1366x768 display is shrunk, and stderr says so.
TEST_F(InstalledProgram, TheWindowOpensAndShrinksAZoomThatDoesNotFit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the window program runs in the plain build's tests";
#endif
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
  // Ended after a while, however long a loaded machine takes to open it.
  const std::string out = Run("--scale 3", UnderVirtualX("1366x768x24") + " timeout -s TERM 10");
  EXPECT_EQ(out.find("Graphics error"), std::string::npos) << out;
  EXPECT_NE(out.find("meridan: --scale 3 makes a 1920x1440 window, larger than the display's usable 1366x768; "
                     "using --scale 1"),
            std::string::npos)
      << out;
}

// The man page, the README and --help tell of the same options.
TEST(Documentation, ManPageReadmeAndHelpNameTheSameOptions) {
  const std::string help = [] {
    const std::string out = MakeTempDir() + "/help.txt";
    std::system((std::string(MERIDAN_BINARY) + " --help >" + out).c_str());
    return ReadFileText(out);
  }();
  std::string man = ReadFileText(MERIDAN_SOURCE_TREE "/packaging/meridan.1");
  for (size_t at; (at = man.find("\\-")) != std::string::npos;) man.replace(at, 2, "-");
  const std::string readme = ReadFileText(MERIDAN_SOURCE_TREE "/README.md");
  const std::regex option("(^|[^-a-z])(--?[a-z][-a-z]*)");
  std::set<std::string> inHelp, inMan;
  for (std::sregex_iterator i(help.begin(), help.end(), option), end; i != end; ++i) inHelp.insert((*i)[2]);
  for (std::sregex_iterator i(man.begin(), man.end(), option), end; i != end; ++i) inMan.insert((*i)[2]);
  EXPECT_GE(inHelp.size(), 12u);
  for (const std::string& o : inHelp) {
    EXPECT_TRUE(inMan.count(o)) << o << " is in --help but not in the man page";
    EXPECT_NE(readme.find(o), std::string::npos) << o << " is in --help but not in the README";
  }
  // The README's usage block is the help's, line for line.
  const size_t from = help.find("Usage:\n") + 7, to = help.find("\n\n", from);
  std::string usage;
  for (size_t p = from; p < to;) {
    size_t e = help.find('\n', p);
    if (e == std::string::npos || e > to) e = to;
    usage += help.substr(p + 2, e - p - 2) + "\n";
    p = e + 1;
  }
  EXPECT_NE(readme.find("```\n" + usage + "```\n"), std::string::npos) << usage;
}

}  // namespace
