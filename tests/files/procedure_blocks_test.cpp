// The procedures' blocks after the area's tail: a procedure's own saved
// values go there and come back, a reader passes over what it does not know
// (another procedure's block, values a later Meridan added to a block), a
// block that cannot be right refuses the file, and a file saved by the
// program opens with a block it does not know as it opens without one.
#include <gtest/gtest.h>

#include <vector>

#include "files/model_file.h"
#include "files/procedure_blocks.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/procedures.h"
#include "toolkit/bytes.h"
#include "toolkit/grid.h"

namespace {

// Two procedures of a made-up area that save one value each: a count (0 is
// its start, and saves nothing) and a real the later version of the first
// procedure would keep after it.
int16_t count = 0;
int16_t otherCount = 0;

void ResetCount() { count = 0; }
void WriteCount(ByteWriter& out) {
  if (count != 0) out.Int16(count);
}
bool ReadCount(ByteReader& in) {
  const int16_t v = in.Int16();
  if (in.failed() || v < 0) return false;
  count = v;
  return true;
}
void ResetOther() { otherCount = 0; }
void WriteOther(ByteWriter& out) {
  if (otherCount != 0) out.Int16(otherCount);
}
bool ReadOther(ByteReader& in) {
  otherCount = in.Int16();
  return !in.failed();
}

constexpr ProcedureSaved CountSaved = {ResetCount, WriteCount, ReadCount};
constexpr ProcedureSaved OtherSaved = {ResetOther, WriteOther, ReadOther};

constexpr Procedure Numbered(int16_t number, const ProcedureSaved* saved) {
  Procedure p{};
  p.area = 9;
  p.number = number;
  p.saved = saved;
  return p;
}

// Procedure 2 keeps all its work in the area's records.
constexpr Procedure Procedures[] = {Numbered(1, &CountSaved), Numbered(2, nullptr), Numbered(3, &OtherSaved)};

// A block as the file holds it.
std::vector<uint8_t> Block(int16_t number, const std::vector<uint8_t>& bytes) {
  ByteWriter out;
  out.Int16(number);
  out.Count32(static_cast<uint32_t>(bytes.size()));
  out.Append(bytes);
  return out.bytes();
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

bool Read(const std::vector<uint8_t>& bytes) {
  count = -1;  // what ResetWork would have made of it comes from the reset
  otherCount = -1;
  ResetCount();
  ResetOther();
  ByteReader in(bytes);
  return ReadProcedureBlocks(in, Procedures);
}

TEST(ProcedureBlocks, ASavedValueGoesIntoItsBlockAndComesBack) {
  count = 0;
  otherCount = 0;
  ByteWriter none;
  WriteProcedureBlocks(none, Procedures);
  EXPECT_EQ(none.size(), 0u) << "a work with nothing of its own writes no block";

  count = 7;
  otherCount = -300;
  ByteWriter out;
  WriteProcedureBlocks(out, Procedures);
  EXPECT_EQ(out.bytes(), Joined({Block(1, {7, 0}), Block(3, {0xD4, 0xFE})}));
  ASSERT_TRUE(Read(out.bytes()));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(otherCount, -300);

  // No blocks at all: each procedure keeps its start.
  ASSERT_TRUE(Read({}));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(otherCount, 0);
}

TEST(ProcedureBlocks, AReaderPassesOverWhatItDoesNotKnow) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a procedure this Meridan lacks", Joined({Block(12, {1, 2, 3}), Block(1, {7, 0}), Block(3, {5, 0})})},
      {"a procedure that saves nothing of its own", Joined({Block(1, {7, 0}), Block(2, {9}), Block(3, {5, 0})})},
      {"the area's number 0", Joined({Block(0, {}), Block(1, {7, 0}), Block(3, {5, 0})})},
      // A later version of procedure 1 keeps a real after the count.
      {"values added after the known ones", Joined({Block(1, {7, 0, 1, 2, 3, 4, 5, 6, 7, 8}), Block(3, {5, 0})})},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(c.bytes)) << c.what;
    EXPECT_EQ(count, 7) << c.what;
    EXPECT_EQ(otherCount, 5) << c.what;
  }
}

TEST(ProcedureBlocks, ABlockThatCannotBeRightRefusesTheFile) {
  const std::vector<uint8_t> good = Block(1, {7, 0});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a number cut short", {1}},
      {"a length cut short", {1, 0, 2, 0}},
      {"a length past the end", {1, 0, 3, 0, 0, 0, 7, 0}},
      {"a length of four gigabytes", {12, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
      {"the same procedure twice", Joined({good, good})},
      {"a block its reader refuses", Block(1, {0xFF, 0xFF})},
      {"a block shorter than its reader's values", Block(1, {7})},
  };
  for (const Case& c : cases) EXPECT_FALSE(Read(c.bytes)) << c.what;
}

TEST(ProcedureBlocks, PuttingTheWorkAsideTakesTheValuesAndBringsThemBack) {
  count = 7;
  otherCount = 0;
  ProceduresAside aside;
  ExchangeProcedureSaved(Procedures, aside);
  EXPECT_EQ(count, 0);
  count = 3;  // what a file being read would bring
  otherCount = 4;
  ExchangeProcedureSaved(Procedures, aside);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(otherCount, 0);
}

// A file the program saved, with a block after its tail that this Meridan
// does not know, opens to the very work it holds without it; bytes after the
// tail that are no block refuse it.
TEST(ProcedureBlocks, AFileWithABlockOfALaterMeridanOpensAsWithout) {
  for (int16_t area : {AreaDynamic, AreaInteger, AreaNonlinear}) {
    ResetShellForTests();
    SetCellGeometry(479);
    appState.stepCounter = 10;
    appState.area = area;
    UseWorkingModelOfArea(area);
    ipWork.workingModel.variableCount = 2;
    std::vector<uint8_t> saved;
    std::string refusal;
    ASSERT_TRUE(SerializeWork(saved, refusal)) << refusal;
    std::vector<uint8_t> later = Joined({saved, Block(12, {1, 2, 3, 4}), Block(1, {9, 9})});
    ASSERT_TRUE(DeserializeWork(later)) << "area " << area;
    std::vector<uint8_t> again;
    ASSERT_TRUE(SerializeWork(again, refusal));
    EXPECT_EQ(again, saved) << "area " << area;
    std::vector<uint8_t> junk = saved;
    junk.push_back(0);
    EXPECT_FALSE(DeserializeWork(junk)) << "area " << area;
    ASSERT_TRUE(SerializeWork(again, refusal));
    EXPECT_EQ(again, saved) << "area " << area << ": a refused file changed the work";
  }
}

}  // namespace
