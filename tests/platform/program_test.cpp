// The program's command line and its two ways of ending, run as a student or
// a script would run it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/e2e.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// Runs the program in a fresh folder with the given arguments; env entries
// "NAME=value" are set and "NAME=" entries unset in the child.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::string dir = MakeTempDir();
  std::string outPath = dir + "/output.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const std::string& e : env) {
      size_t eq = e.find('=');
      std::string name = e.substr(0, eq), value = e.substr(eq + 1);
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    std::string binary = MERIDAN_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    alarm(60);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProgramRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.output = ReadFileText(outPath);
  return run;
}

TEST(Program, HeadlessRunWithNoKeysEndsCleanlyWithTheScreen) {
  RunResult r = RunMeridan("");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ASSERT_EQ(r.screen.size(), 25u * 81u) << r.output;
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.screen[row * 81 - 1], '\n');
}

TEST(Program, KeysFromAFileAndAScreenshotOfTheAdapterSize) {
  std::string dir = MakeTempDir();
  WriteFileText(dir + "/keys.txt", "{F4}\n{F4}\n");
  std::string shot = dir + "/s.png", text = dir + "/s.txt";
  ProgramRun run = RunProgram({"--headless", "--keys-file", dir + "/keys.txt", "--adapter", "cga", "--screenshot", shot,
                        "--screen-text", text, "--data-dir", MERIDAN_TEST_DATA_DIR});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str())) << run.output;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 200u);
  png_image_free(&image);
  EXPECT_EQ(ReadFileText(text).size(), 25u * 81u);
}

TEST(Program, BadCommandLinesExitWithCodeTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--headless", "--keys", "ab{F9}"}, "{F9}"},
      {{"--headless", "--keys", "{ENTER"}, "{"},
      {{"--headless"}, "--keys"},
      {{"--headless", "--keys", "", "--keys-file", "x"}, "--keys"},
      {{"--headless", "--keys-file", "/nonexistent/keys"}, "/nonexistent/keys"},
      {{"--adapter", "xga"}, "xga"},
      {{"--adapter"}, "--adapter"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "2x"}, "--scale"},
      {{"--bogus"}, "--bogus"},
      {{"--screenshot", "a.png"}, "--headless"},
      {{"--headless", "--keys", "", "--record", "r.txt"}, "--record"},
      {{"--adapter=xga"}, "xga"},
      {{"--scale="}, "--scale"},
      {{"--fullscreen=yes"}, "--fullscreen"},
      {{"--headless=1", "--keys", ""}, "--headless"},
      {{"-x"}, "-x"},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgram(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(run.exitCode, 2) << shown << run.output;
    EXPECT_NE(run.output.find(c.mentions), std::string::npos) << shown << run.output;
  }
}

// --name=value is the same as --name value, the value keeping any '=' of
// its own.
TEST(Program, OptionsTakeTheirValueAfterAnEqualsSign) {
  std::string dir = MakeTempDir();
  std::string shot = dir + "/s.png", text = dir + "/s.txt";
  ProgramRun run = RunProgram({"--headless", "--keys={F2}3", "--adapter=cga", "--screenshot=" + shot,
                               "--screen-text=" + text, "--data-dir=" MERIDAN_TEST_DATA_DIR, "--printer=|cat>x=y"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str())) << run.output;
  EXPECT_EQ(image.height, 200u);
  png_image_free(&image);
  EXPECT_NE(ReadFileText(text).find("A:Nonlinear"), std::string::npos) << ReadFileText(text);
}

// The headless program never opens a window, so the window library and the
// dozens it brings stay out of the process: the dynamic loader's own list of
// what it loaded says so.
TEST(Program, TheHeadlessProgramLoadsNoWindowLibrary) {
  ProgramRun run = RunProgram({"--headless", "--keys", "{F4}", "--data-dir", MERIDAN_TEST_DATA_DIR}, {"LD_DEBUG=libs"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(run.output.find("libpng"), std::string::npos) << "no loader trace:\n" << run.output;
  EXPECT_EQ(run.output.find("SDL"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("meridan-sdl"), std::string::npos) << run.output;
}

// Without --data-dir the program in its build folder reads the source tree's
// data/ through the link beside it, so a fresh build runs as it is.
TEST(Program, TheProgramInItsBuildFolderReadsTheSourceTreesData) {
  RunOptions o;
  o.useDataDir = false;
  RunResult r = RunMeridan("", o);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Row(8).substr(0, 10), "Meridan is") << r.screen;
  EXPECT_EQ(r.output, "");
}

TEST(Program, HelpAndVersion) {
  ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless (--keys SCRIPT | --keys-file FILE)"), std::string::npos);
  ProgramRun shortHelp = RunProgram({"-h"});
  EXPECT_EQ(shortHelp.exitCode, 0);
  EXPECT_EQ(shortHelp.output, help.output);
  ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find(MERIDAN_VERSION), std::string::npos);
}

TEST(Program, NoWindowMeansGraphicsErrorAndExitCodeOne) {
  // x11 without a display fails to start; offscreen starts but could never
  // show the screen or take a key, which must not leave the program waiting.
  for (const char* driver : {"SDL_VIDEODRIVER=x11", "SDL_VIDEODRIVER=offscreen"}) {
    ProgramRun run = RunProgram({"--data-dir", MERIDAN_TEST_DATA_DIR}, {"DISPLAY=", "WAYLAND_DISPLAY=", driver});
    EXPECT_EQ(run.exitCode, 1) << driver << "\n" << run.output;
    EXPECT_NE(run.output.find("Graphics error: "), std::string::npos) << driver << "\n" << run.output;
    EXPECT_NE(run.output.find("Program aborted..."), std::string::npos) << driver << "\n" << run.output;
  }
}

}  // namespace
