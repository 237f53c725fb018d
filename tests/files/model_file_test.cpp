// The model file: its header layout, round trips, hostile bytes, and the
// messages of Open and Save as the student sees them.
#include "files/model_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "shell/main_loop.h"
#include "support/e2e.h"
#include "support/texts.h"
#include "toolkit/bytes.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"

namespace {

class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellForTests();
    SetCellGeometry(479);
    appState.stepCounter = 10;
  }
  // The bytes of the current work, or a skip when an area cannot save yet.
  bool Save(std::vector<uint8_t>& bytes) {
    std::string refusal;
    return SerializeWork(bytes, refusal);
  }
};

int16_t Int16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

TEST_F(ModelFileTest, HeaderFieldsStandAtTheirOffsets) {
  appState.area = AreaDynamic;
  appState.procedure = 1;
  appState.procStep = 4;
  appState.procSubStep = 3;
  BeginField(12, 9, 5, "17", 1);
  FieldKey('4');
  std::vector<uint8_t> b;
  if (!Save(b)) GTEST_SKIP() << "the dynamic-programming tail cannot be written yet";
  ASSERT_GE(b.size(), static_cast<size_t>(ModelFileHeaderSize));
  EXPECT_EQ(Int16At(b, 0), 2);
  EXPECT_EQ(b[2], 1);   // field active
  EXPECT_EQ(b[3], 0);   // not a small screen
  EXPECT_EQ(Int16At(b, 4), 1);
  EXPECT_EQ(Int16At(b, 6), AreaDynamic);
  EXPECT_EQ(b[8], 1);  // text "4"
  EXPECT_EQ(b[9], '4');
  EXPECT_EQ(Int16At(b, 94), 12);
  EXPECT_EQ(Int16At(b, 96), 9);
  EXPECT_EQ(Int16At(b, 98), 5);
  EXPECT_EQ(b[100], 2);
  EXPECT_EQ(b[101], '1');
  EXPECT_EQ(b[102], '7');
  EXPECT_EQ(b[186], 1);
  EXPECT_EQ(Int16At(b, 187), 4);
  EXPECT_EQ(Int16At(b, 189), 3);
  EXPECT_EQ(b[2531], 0);
  EXPECT_EQ(b[2532], 0);
  EXPECT_EQ(b[2533], 1);
  // After the header: the empty tableau chain, the plot, then the counters.
  EXPECT_EQ(b[2536], 0);
  size_t counters = 2537 + 2456;
  EXPECT_EQ(Int16At(b, counters), 10);         // stepCounter
  EXPECT_EQ(Int16At(b, counters + 4), 19);     // rowHeight
  EXPECT_EQ(Int16At(b, counters + 6), 8);      // cellWidth
  EXPECT_EQ(b[counters + 8], 0);               // showingPrevious after a key
}

TEST_F(ModelFileTest, EachAreaRoundTripsByteForByte) {
  for (int16_t area : {AreaDynamic, AreaInteger, AreaNonlinear}) {
    ResetShellForTests();
    SetCellGeometry(479);
    appState.area = area;
    appState.stepCounter = 10;
    std::vector<uint8_t> first;
    if (!Save(first)) {
      ADD_FAILURE() << "area " << area << " cannot be saved yet";
      continue;
    }
    ASSERT_TRUE(DeserializeWork(first)) << "area " << area;
    std::vector<uint8_t> second;
    ASSERT_TRUE(Save(second));
    EXPECT_EQ(first, second) << "area " << area;
  }
}

// The work of all three areas as their files would hold it: the areas not in
// use keep their work across a change of area.
std::vector<uint8_t> WholeWork() {
  const int16_t area = appState.area;
  std::vector<uint8_t> all;
  for (int16_t a : {AreaDynamic, AreaInteger, AreaNonlinear}) {
    appState.area = a;
    UseWorkingModelOfArea(a);
    std::vector<uint8_t> bytes;
    std::string refusal;
    EXPECT_TRUE(SerializeWork(bytes, refusal)) << refusal;
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  appState.area = area;
  UseWorkingModelOfArea(area);
  return all;
}

TEST_F(ModelFileTest, DamagedFilesNeverCrashAndLeaveTheWorkOfEveryAreaAsItWas) {
  // Some work in every area, and a file of each area to damage.
  std::vector<std::vector<uint8_t>> goods;
  for (int16_t area : {AreaDynamic, AreaInteger, AreaNonlinear}) {
    appState.area = area;
    UseWorkingModelOfArea(area);
    ipWork.workingModel.variableCount = 3;
    ipWork.workingModel.objective[2] = area;
    std::vector<uint8_t> good;
    ASSERT_TRUE(Save(good)) << area;
    goods.push_back(good);
  }
  auto makeWork = [] {
    ResetShellForTests();
    SetCellGeometry(479);
    appState.stepCounter = 10;
    for (int16_t area : {AreaNonlinear, AreaInteger}) {
      appState.area = area;
      UseWorkingModelOfArea(area);
      ipWork.workingModel.variableCount = 2;
      ipWork.workingModel.coef[1][2] = 10 * area;
    }
    dpWork.dpModel.stageCount = 4;
    dpWork.dpStarted = 1;
    ipWork.bipModel.constraintCount = 2;
    ipWork.bipEntered = true;
    nlpWork.searchUpper = 7.5;
    nlpWork.nlpObjective.termCount = 1;
    nlpWork.nlpObjective.coefficient[1] = 3;
    appState.procedure = 3;
    appState.procStep = 5;
    BeginField(8, 9, 6, "2.5", 1);
    FieldKey('4');
  };

  std::mt19937 rng(7);
  std::vector<std::vector<uint8_t>> inputs;
  inputs.push_back({});
  inputs.push_back({2, 0});
  inputs.push_back(std::vector<uint8_t>(3000, 0xFF));
  std::vector<uint8_t> v2(5000);
  for (auto& x : v2) x = static_cast<uint8_t>(rng());
  v2[0] = 2;
  v2[1] = 0;
  inputs.push_back(v2);
  for (const std::vector<uint8_t>& good : goods) {
    std::vector<uint8_t> version3 = good;
    version3[0] = 3;
    inputs.push_back(version3);
    for (size_t cut : {size_t(10), size_t(200), size_t(2536), good.size() / 2, good.size() - 1})
      inputs.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    for (int i = 0; i < 100; ++i) {
      std::vector<uint8_t> m = good;
      for (int k = 0; k < 4; ++k) m[rng() % m.size()] = static_cast<uint8_t>(rng());
      inputs.push_back(m);
    }
    // The start-up counter read as 1 from a file whose tail is cut must not
    // survive (area 4 would show the banner again).
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    size_t counters = 2537 + 2456;  // after an empty tableau chain and the plot
    cut[counters] = 1;
    cut[counters + 1] = 0;
    inputs.push_back(cut);
  }
  int refused = 0;
  for (const auto& in : inputs) {
    makeWork();
    const std::vector<uint8_t> before = WholeWork();
    const EditField field = editField;
    if (DeserializeWork(in)) continue;  // a spoiled byte may still make a sound file
    ++refused;
    EXPECT_EQ(appState.area, AreaInteger);
    EXPECT_EQ(appState.procedure, 3);
    EXPECT_EQ(appState.procStep, 5);
    EXPECT_EQ(appState.stepCounter, 10);
    EXPECT_EQ(rowHeight, 19);
    EXPECT_TRUE(editField.active);
    EXPECT_EQ(editField.text, field.text);
    EXPECT_EQ(editField.previousText, field.previousText);
    const bool same = WholeWork() == before;
    EXPECT_TRUE(same) << "a refused file of " << in.size() << " bytes changed the work";
    if (!same) break;
  }
  EXPECT_GE(refused, 20);
}

// The open field of a saved work may stand wherever an entry puts one (the
// later terms of a long polynomial reach past column 80), at most as wide as
// the screen, on a row of it; anything else is no work of the program's.
TEST_F(ModelFileTest, TheSavedFieldStandsWhereAnEntryCanPutOne) {
  appState.area = AreaDynamic;
  appState.procedure = 1;
  appState.procStep = 4;
  BeginField(12, 9, 5, "17", 1);
  std::vector<uint8_t> good;
  ASSERT_TRUE(Save(good));
  constexpr size_t ColumnAt = 94, RowAt = 96, WidthAt = 98;
  struct Case {
    size_t at;
    int16_t value;
    bool opens;
  } cases[] = {
      {WidthAt, 80, true},   {WidthAt, 81, false},   {WidthAt, 0, false}, {RowAt, 25, true},
      {RowAt, 26, false},    {RowAt, 0, false},      {ColumnAt, 1, true}, {ColumnAt, 0, false},
      {ColumnAt, 255, true}, {ColumnAt, 256, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    bytes[c.at] = static_cast<uint8_t>(c.value & 0xFF);
    bytes[c.at + 1] = static_cast<uint8_t>((c.value >> 8) & 0xFF);
    EXPECT_EQ(DeserializeWork(bytes), c.opens) << "offset " << c.at << " = " << c.value;
  }
}

// Work saved on one screen and opened on another keeps the cells of the screen
// in use: restoring the saved row height would push the bar off a smaller
// screen and squeeze everything into the top of a taller one.
TEST_F(ModelFileTest, AFileFromAnotherScreenKeepsTheGeometryInUse) {
  struct Case {
    int savedMaxY, openedMaxY;
  };
  for (Case c : {Case{199, 479}, Case{479, 199}, Case{349, 479}}) {
    ResetShellForTests();
    SetCellGeometry(c.savedMaxY);
    int16_t savedHeight = rowHeight;
    appState.area = AreaInteger;
    appState.stepCounter = 10;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Save(bytes));
    EXPECT_EQ(Int16At(bytes, 2537 + 2456 + 4), savedHeight);  // the file still says where it came from
    SetCellGeometry(c.openedMaxY);
    int16_t height = rowHeight;
    bool small = smallScreen;
    ASSERT_TRUE(DeserializeWork(bytes)) << c.savedMaxY;
    EXPECT_EQ(appState.area, AreaInteger);
    EXPECT_EQ(rowHeight, height) << c.savedMaxY << " opened on " << c.openedMaxY;
    EXPECT_EQ(smallScreen, small);
    EXPECT_EQ(cellWidth, 8);
    EXPECT_LE(CellY(25) + 7, c.openedMaxY);  // the bar's row is still on the screen
  }
}

TEST(DefaultExtension, AddedOnlyWithoutAPoint) {
  EXPECT_EQ(AddDefaultExtension("work"), "work.DAT");
  EXPECT_EQ(AddDefaultExtension("work.mod"), "work.mod");
  EXPECT_EQ(AddDefaultExtension("a:work"), "a:work.DAT");
  // The file's own name decides, not the folders on its way.
  EXPECT_EQ(AddDefaultExtension("../up"), "../up.DAT");
  EXPECT_EQ(AddDefaultExtension("v1.2/work"), "v1.2/work.DAT");
  EXPECT_EQ(AddDefaultExtension("sub/"), "sub/");
  EXPECT_FALSE(ModelFileExists("*.DAT"));
  EXPECT_FALSE(ModelFileExists("wor?.DAT"));
}

// ---- As the student sees it ----

TEST(OpenAndSave, PromptShowsUntitled) {
  RunResult r = RunMeridan("{F1}2");
  EXPECT_EQ(r.Row(15).substr(29, 14), "Enter filename");
  EXPECT_EQ(r.Row(15).substr(45, 8), "Untitled");
}

// Arrows and function keys type nothing into the file name.
TEST(OpenAndSave, TheFileNameIgnoresArrowsAndFunctionKeys) {
  for (const char* keys : {"ab{LEFT}{RIGHT}{UP}{F5}{ENTER}", "{DOWN}a{F1}{F6}b{ENTER}", "ab{F2}{F3}{F4}{BS}b{ENTER}"}) {
    RunResult r = RunMeridan(std::string("{F2}2{F1}3") + keys);
    EXPECT_FALSE(r.File("ab.DAT").empty()) << keys << "\n" << r.screen;
  }
  RunResult shown = RunMeridan("{F1}3ab{LEFT}{F5}{UP}");
  EXPECT_EQ(shown.Row(15).substr(45, 15), "ab             ");
}

TEST(OpenAndSave, FailureMessages) {
  struct Case {
    std::string keys;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;
  };
  std::vector<Case> cases = {
      {"{F1}2{ENTER}", {}, "Can't find Untitled.DAT"},
      {"{F1}2nothere{ENTER}", {}, "Can't find nothere.DAT"},
      {"{F1}2bad{ENTER}", {{"bad.DAT", "not a model file"}}, "bad.DAT is not a Meridan model file or is damaged."},
      {"{F1}3a:work{ENTER}", {}, "Insufficient disk space."},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.files = c.files;
    RunResult r = RunMeridan(c.keys, o);
    EXPECT_EQ(Trim(r.Row(10)), "         " + c.message) << c.keys;
    EXPECT_EQ(Trim(r.Row(12)), texts::Message(texts::PressEnter)) << c.keys;
  }
}

TEST(OpenAndSave, SaveIntoAMissingFolderIsADiskErrorAndWritesNothing) {
  RunResult r = RunMeridan("{F1}3nodir/x{ENTER}");
  EXPECT_EQ(Trim(r.Row(10)), "         Disk error.");
}

// Runs the program in dir as a student without special rights would: as
// "nobody" when the tests run as root, because root may write any file. The
// program is copied into dir, where that user can reach it.
int RunUnprivileged(const std::string& dir, const std::string& keys) {
  std::string program = dir + "/meridan";
  std::error_code error;
  std::filesystem::copy_file(MERIDAN_BINARY, program, error);
  if (error) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::vector<std::string> args;
    if (geteuid() == 0) args = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& a : {program, std::string("--headless"), std::string("--keys"), keys,
                                 std::string("--screen-text"), std::string("screen.txt")})
      args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OpenAndSave, SaveOverAReadOnlyFileIsADiskErrorAndKeepsIt) {
  std::string dir = MakeTempDir();
  ASSERT_EQ(chmod(dir.c_str(), 0777), 0);  // the folder itself may be written
  std::string path = dir + "/EXERCISE.DAT";
  WriteFileText(path, "the teacher's exercise");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(RunUnprivileged(dir, "{F2}2{F1}3EXERCISE{ENTER}"), 0);
  EXPECT_TRUE(ReadFileText(path) == "the teacher's exercise") << "the read-only file was replaced";
  std::string screen = ReadFileText(dir + "/screen.txt");
  ASSERT_GE(screen.size(), 81u * 12);
  EXPECT_EQ(Trim(screen.substr(81 * 9, 80)), "         Disk error.");
  EXPECT_EQ(Trim(screen.substr(81 * 11, 80)), texts::Message(texts::PressEnter));
}

// Under a file-size limit a write fails as on a full disk: the message, the
// old file as it was, no temporary file, and the program going on with the
// work (the entry form comes back after ENTER and takes more keys).
TEST(OpenAndSave, AFileSizeLimitIsAWriteErrorAndTheProgramGoesOn) {
  const std::string oldPrintout(4090, 'x');
  struct Case {
    const char* command;
    const char* message;
  } cases[] = {
      {"{F1}3work{ENTER}", "Disk error."},
      {"{F1}4{ENTER}", "The printout could not be written."},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.fileSizeLimit = 4096;
    o.files = {{"work.DAT", "the work saved before"}, {"PRINTOUT.TXT", oldPrintout}};
    const std::string entry = "{F2}2{F3}1{ENTER}3{ENTER}";
    RunResult r = RunMeridan(entry + c.command, o);
    ASSERT_EQ(r.exitCode, 0) << c.command << r.output;
    EXPECT_EQ(Trim(r.Row(10)), std::string("         ") + c.message) << c.command;
    EXPECT_EQ(Trim(r.Row(12)), texts::Message(texts::PressEnter)) << c.command;
    EXPECT_EQ(r.File("work.DAT"), "the work saved before") << c.command;
    EXPECT_TRUE(r.printer == oldPrintout) << c.command << ": the printer file holds a part of the printout";
    for (const auto& entryFile : std::filesystem::directory_iterator(r.dir)) {
      std::string name = entryFile.path().filename().string();
      EXPECT_TRUE(name == "work.DAT" || name == "PRINTOUT.TXT" || name == "screen.txt" || name == "output.txt")
          << c.command << " left " << name;
    }
    RunOptions again = o;
    again.files.clear();
    again.workDir = r.dir;
    RunResult on = RunMeridan(entry + c.command + "{ENTER}2{ENTER}", again);
    ASSERT_EQ(on.exitCode, 0) << c.command;
    EXPECT_EQ(on.Row(3).substr(0, 33), "Number of Functional Constraints:") << c.command;
    EXPECT_EQ(on.Row(3).substr(34, 1), "2") << c.command;
  }
}

// Opening a file that is not a whole model file of ours says so and keeps the
// work typed so far: after ENTER the screen is the one the student left.
TEST(OpenAndSave, ADamagedFileSaysSoAndKeepsTheWork) {
  RunResult saved = RunMeridan("{F2}3{F3}5{ENTER}{F1}3good{ENTER}");
  const std::string good = saved.File("good.DAT");
  ASSERT_GT(good.size(), 3000u) << saved.screen;
  std::string version3 = good;
  version3[0] = 3;
  // The header's int16 at the offset (little-endian), or a byte, set anew.
  auto patched = [&good](size_t at, int value, bool word = true) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(value & 0xFF);
    if (word) bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
  };
  // An exercise file with another procedure of its area running, at step 1.
  auto exercise = [](const std::string& name, int procedure) {
    std::string bytes = ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/" + name);
    bytes.replace(4, 2, std::string{static_cast<char>(procedure), '\0'});
    bytes.replace(187, 2, std::string("\x01\0", 2));
    return bytes;
  };
  constexpr size_t ProcedureAt = 4, AreaAt = 6, TextAt = 8, StepAt = 187, ConstraintCountAt = 193;
  std::string nulInText = patched(TextAt, 2, false);
  nulInText[TextAt + 1] = '1';
  nulInText[TextAt + 2] = '\0';
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"text", "not a model file"},
      {"empty", ""},
      {"version 3", version3},
      {"cut short", good.substr(0, good.size() - 10)},
      {"header only", good.substr(0, 2536)},
      // Procedures and steps the area does not have open onto a screen that
      // no key answers.
      {"procedure 9 of the nonlinear area", patched(ProcedureAt, 9)},
      {"procedure 5 of the integer area", patched(AreaAt, 5).replace(ProcedureAt, 2, std::string("\x05\0", 2))},
      {"step 0", patched(StepAt, 0)},
      {"step -1", patched(StepAt, -1)},
      {"step 40", patched(StepAt, 40)},
      {"an area that is none", patched(AreaAt, 7)},
      // The field's text: a length above its 85 characters, a NUL in it.
      {"text length 200", patched(TextAt, 200, false)},
      {"a NUL in the text", nulInText},
      // A linear model no entry form makes, whose rows would run into the bar.
      {"8 constraints", patched(ConstraintCountAt, 8)},
      // A solver running on work its model's entry never made: the mixed
      // algorithm on a binary exercise, the binary one on a mixed exercise,
      // Frank-Wolfe and the modified simplex method on a one-dimensional one.
      {"the mixed algorithm on BIP1", exercise("BIP1.DAT", 4)},
      {"the binary algorithm on MIP1", exercise("MIP1.DAT", 2)},
      {"Frank-Wolfe on ONED1", exercise("ONED1.DAT", 6)},
      {"the modified simplex method on ONED1", exercise("ONED1.DAT", 8)},
  };
  const std::string work = "{F2}2{F3}1{ENTER}3{ENTER}2{ENTER}max{ENTER}5{ENTER}-7{ENTER}";
  RunResult kept = RunMeridan(work + "{F4}");
  for (const Case& c : cases) {
    RunOptions o;
    o.files = {{"other.DAT", c.content}};
    RunResult message = RunMeridan(work + "{F1}2other.DAT{ENTER}", o);
    EXPECT_EQ(Trim(message.Row(10)), "         other.DAT is not a Meridan model file or is damaged.") << c.what;
    EXPECT_EQ(Trim(message.Row(12)), texts::Message(texts::PressEnter)) << c.what;
    RunResult back = RunMeridan(work + "{F1}2other.DAT{ENTER}x{DOWN}{ENTER}", o);
    EXPECT_EQ(back.screen, kept.screen) << c.what;
    // The work goes on: the next value typed lands where it would have.
    RunResult on = RunMeridan(work + "{F1}2other.DAT{ENTER}{ENTER}4{ENTER}", o);
    RunResult plain = RunMeridan(work + "4{ENTER}");
    EXPECT_EQ(on.screen, plain.screen) << c.what;
  }
}

// A long file name does not push the message past the screen's edge.
TEST(OpenAndSave, AMessageWithALongNameGoesOnTheRowBelow) {
  const std::string name = "a_rather_long_name_for_an_exercise_file.DAT";
  RunOptions o;
  o.files = {{name, "not a model file"}};
  RunResult r = RunMeridan("{F1}2" + name + "{ENTER}", o);
  EXPECT_EQ(Trim(r.Row(10)), "         " + name + " is not a Meridan model");
  EXPECT_EQ(Trim(r.Row(11)), "         file or is damaged.");
  EXPECT_EQ(Trim(r.Row(12)), texts::Message(texts::PressEnter));
}

TEST(OpenAndSave, SaveThenOpenInAFreshRunRestoresTheArea) {
  RunResult saved = RunMeridan("{F2}3{F1}3{ENTER}");
  ASSERT_FALSE(saved.File("Untitled.DAT").empty()) << saved.screen;
  RunOptions o;
  o.workDir = saved.dir;
  RunResult opened = RunMeridan("{F1}2{ENTER}", o);
  EXPECT_EQ(opened.Row(25).substr(0, 23), "A:Nonlinear Programming");
}

TEST(OpenAndSave, EscapeCancelsWithoutTouchingFiles) {
  RunResult r = RunMeridan("{F1}3name{ESC}");
  EXPECT_TRUE(r.File("name.DAT").empty());
  EXPECT_NE(r.Row(1).find("an area within which to work"), std::string::npos);
}

}  // namespace
