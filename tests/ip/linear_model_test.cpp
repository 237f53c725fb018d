// The linear model record: its 2339-byte layout, reset and trim, the reader
// of demonstration files and the guards against hostile model files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "platform/disk.h"
#include "support/e2e.h"
#include "toolkit/bytes.h"

namespace {

// Puts the eight bytes at offset together lowest byte first and copies the bit pattern into a
// double, so the stored order is spelled out here and not taken from the production reader. The
// at() calls throw on an offset past the end, so a short record stops the test.
double RealAt(const std::vector<uint8_t>& b, size_t offset) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b.at(offset + i)) << (8 * i);
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

// The cast brings back the sign: bytes FB FF join to 0xFFFB, which becomes -5.
int16_t Int16At(const std::vector<uint8_t>& b, size_t offset) {
  return static_cast<int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

// Gives each array of reals its own range, so a value written to the wrong place can be traced:
// objective 11 to 28, objectiveM 31 to 48, rhs 51 to 68, lowerBound 71 to 88, coef 101 to 1218.
// Entries beyond the counts of 5 and 6 are filled as well, which the offset, reset and trim tests
// depend on.
LinearModel Distinct() {
  LinearModel model;
  model.variableCount = 5;
  model.constraintCount = 6;  // the most an entry form makes; the record holds 12 rows
  model.minimize = 1;
  for (int j = 1; j <= 18; ++j) {
    model.objective[j] = 10 + j;
    model.objectiveM[j] = 30 + j;
    model.rhs[j] = 50 + j;
    model.hasLowerBound[j] = static_cast<uint8_t>(j % 2);
    model.lowerBound[j] = 70 + j;
  }
  for (int i = 1; i <= 12; ++i) {
    for (int j = 1; j <= 18; ++j) model.coef[i][j] = 100 * i + j;
    model.relation[i] = static_cast<uint8_t>(i % 3);
  }
  return model;
}

// Also serves as the equality check of these tests: two models count as equal when their records
// match byte for byte.
std::vector<uint8_t> Write(const LinearModel& model) {
  ByteWriter out;
  WriteLinearModelRecord(out, model);
  return out.bytes();
}

// The offsets add up from the array sizes: 5 bytes of counts and direction, two arrays of 18 reals
// (144 bytes each) at 5 and 149, 12 coefficient rows of 144 bytes from 293, rhs at 2021, 12
// relation bytes at 2165, 18 flag bytes at 2177 and the lower bounds from 2195 to the end at 2339.
// Arrays count from 1, so entry j of a real array lies (j - 1) * 8 bytes into it.
TEST(LinearModelRecord, EveryFieldAtItsOffset) {
  const std::vector<uint8_t> b = Write(Distinct());
  ASSERT_EQ(b.size(), LinearModelSize);
  EXPECT_EQ(LinearModelSize, 2339u);
  EXPECT_EQ(Int16At(b, 0), 5);
  EXPECT_EQ(Int16At(b, 2), 6);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(RealAt(b, 5), 11);
  EXPECT_EQ(RealAt(b, 5 + 17 * 8), 28);
  EXPECT_EQ(RealAt(b, 149), 31);
  EXPECT_EQ(RealAt(b, 293), 101);
  EXPECT_EQ(RealAt(b, 293 + 144), 201);  // coef rows are 18 reals each
  EXPECT_EQ(RealAt(b, 2021 - 8), 1218);
  EXPECT_EQ(RealAt(b, 2021), 51);
  EXPECT_EQ(RealAt(b, 2021 + 17 * 8), 68);
  EXPECT_EQ(b[2165], 1);
  EXPECT_EQ(b[2176], 0);
  EXPECT_EQ(b[2177], 1);
  EXPECT_EQ(b[2178], 0);
  EXPECT_EQ(RealAt(b, 2195), 71);
  EXPECT_EQ(RealAt(b, 2331), 88);

  // Reading and writing again must give the same bytes, which covers the entries not probed one by
  // one above.
  ByteReader in(b);
  LinearModel read;
  ReadLinearModelRecord(in, read);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(Write(read), b);
}

// Each case spoils one field of a valid record. The limits are those of the entry form, 5
// variables and 6 constraints, although the arrays have room for 18 and 12.
TEST(LinearModelRecord, ImpossibleValuesFailTheReadAndLeaveAResetModel) {
  struct Case {
    const char* what;
    size_t offset;
    int16_t value;
    bool twoBytes;
  } cases[] = {
      {"variableCount 0", 0, 0, true},    {"variableCount 19", 0, 19, true},  {"variableCount -5", 0, -5, true},
      {"constraintCount 0", 2, 0, true},  {"constraintCount 13", 2, 13, true}, {"minimize 2", 4, 2, false},
      // More than any entry form makes (and shows above the key bar).
      {"variableCount 6", 0, 6, true},    {"constraintCount 7", 2, 7, true},  {"constraintCount 8", 2, 8, true},
      {"relation 3", 2165 + 4, 3, false}, {"bound flag 2", 2177 + 2, 2, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = Write(Distinct());
    b[c.offset] = static_cast<uint8_t>(c.value & 0xFF);
    if (c.twoBytes) b[c.offset + 1] = static_cast<uint8_t>((c.value >> 8) & 0xFF);
    ByteReader in(b);
    // Starts from a filled model, so a reader that fails but leaves its target untouched does not
    // pass.
    LinearModel read = Distinct();
    ReadLinearModelRecord(in, read);
    EXPECT_TRUE(in.failed()) << c.what;
    EXPECT_EQ(Write(read), Write(LinearModel{})) << c.what;
  }
  std::vector<uint8_t> cut = Write(Distinct());
  // 2000 falls inside the coefficients (293 to 2020), after a valid variableCount of 5 has been
  // read. The 1 expected below shows that a partial read is not kept.
  cut.resize(2000);
  ByteReader in(cut);
  LinearModel read = Distinct();
  ReadLinearModelRecord(in, read);
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(read.variableCount, 1);
}

TEST(LinearModel, ResetClearsEverythingAndTheIntegerCount) {
  LinearModel model = Distinct();
  // The integer count lives in ipWork, outside the model, yet resetting any model sets it back to
  // 1. Here the model is a local one.
  ipWork.integerCount = 4;
  ResetLinearModel(model);
  EXPECT_EQ(ipWork.integerCount, 1);
  EXPECT_EQ(model.variableCount, 1);
  EXPECT_EQ(model.constraintCount, 1);
  EXPECT_EQ(model.minimize, 0);
  for (int j = 1; j <= 18; ++j) {
    EXPECT_EQ(model.objective[j], 0);
    EXPECT_EQ(model.objectiveM[j], 0);
    // A cleared variable has its bound flag on with bound 0, so it is nonnegative, not free.
    EXPECT_EQ(model.hasLowerBound[j], 1);
    EXPECT_EQ(model.lowerBound[j], 0);
  }
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(model.relation[i], 0);
    EXPECT_EQ(model.rhs[i], 0);
    for (int j = 1; j <= 18; ++j) EXPECT_EQ(model.coef[i][j], 0);
  }
}

TEST(LinearModel, TrimClearsOutsideTheNewSize) {
  LinearModel model = Distinct();
  // The new counts must be set before the trim, which takes the size to keep from the model
  // itself.
  model.variableCount = 2;
  model.constraintCount = 3;
  TrimLinearModel(model);
  EXPECT_EQ(model.objective[2], 12);
  EXPECT_EQ(model.objective[3], 0);
  EXPECT_EQ(model.objectiveM[3], 0);
  EXPECT_EQ(model.hasLowerBound[2], 0);  // inside: kept
  // Distinct() left this flag 0, so the 1 shows that entries outside return to the reset state and
  // are not simply zeroed.
  EXPECT_EQ(model.hasLowerBound[4], 1);
  EXPECT_EQ(model.lowerBound[3], 0);
  EXPECT_EQ(model.coef[3][2], 302);
  // Column 3 is outside although row 3 is inside; the next check has the column inside and the row
  // outside.
  EXPECT_EQ(model.coef[3][3], 0);
  EXPECT_EQ(model.coef[4][1], 0);
  EXPECT_EQ(model.relation[3], 0);  // 3 % 3, inside
  EXPECT_EQ(model.relation[4], 0);
  EXPECT_EQ(model.relation[5], 0);
  EXPECT_EQ(model.rhs[3], 53);
  EXPECT_EQ(model.rhs[4], 0);
}

TEST(LinearModel, ReadsADemonstrationFile) {
  const std::string dir = MakeTempDir();
  // After the counts and the direction come two numbers per variable, objective then objectiveM,
  // and then for each row its coefficients, sign and right-hand side. Words after a number are
  // ignored, as in "4 c3".
  WriteFileText(dir + "/m.dmo",
                "3   variables\n2   rows\nMAX\n"
                "5\n0\n-1.5\n2\n4 c3\n0\n"
                "1\n2\n3\n<=\n10\n"
                "0\n1\n-1\n>\n2.5\n");
  TextFile file;
  ASSERT_TRUE(file.Open(dir + "/m.dmo"));
  LinearModel model = Distinct();
  ipWork.integerCount = 3;
  ReadLinearModel(file, model);
  EXPECT_EQ(ipWork.integerCount, 1);
  EXPECT_EQ(model.variableCount, 3);
  EXPECT_EQ(model.constraintCount, 2);
  EXPECT_EQ(model.minimize, 0);
  EXPECT_EQ(model.objective[1], 5);
  EXPECT_EQ(model.objective[2], -1.5);
  EXPECT_EQ(model.objectiveM[2], 2);
  EXPECT_EQ(model.objective[3], 4);
  EXPECT_EQ(model.coef[1][3], 3);
  EXPECT_EQ(model.relation[1], RelationLessEqual);
  EXPECT_EQ(model.rhs[1], 10);
  EXPECT_EQ(model.coef[2][3], -1);
  EXPECT_EQ(model.relation[2], RelationGreaterEqual);
  EXPECT_EQ(model.rhs[2], 2.5);
  EXPECT_EQ(model.hasLowerBound[1], 1);
  EXPECT_EQ(model.lowerBound[1], 0);
  EXPECT_EQ(model.coef[3][1], 0);  // the reset cleared the rest
}

// Unknown words do not fail the read but fall to a default: minimise for the direction, ">=" for
// the sign. Missing lines do the same, so the empty file gives a 1 by 1 minimisation with ">=".
TEST(LinearModel, DemonstrationWordsRelationsAndCounts) {
  struct Case {
    const char* text;
    int16_t n, m;
    uint8_t minimize;
    uint8_t relation;
  } cases[] = {
      {"1\n1\nMIN\n1\n0\n1\n=\n3\n", 1, 1, 1, RelationEqual},
      {"1\n1\nmax\n1\n0\n1\n<\n3\n", 1, 1, 1, RelationLessEqual},    // only "MAX" maximises
      {"1\n1\nMAX\n1\n0\n1\nx\n3\n", 1, 1, 0, RelationGreaterEqual},  // any other sign is ">="
      {"40\n0\nMAX\n", 5, 1, 0, RelationGreaterEqual},               // counts cut to the entry limits
      {"", 1, 1, 1, RelationGreaterEqual},                           // an empty file ends the reads at once
  };
  const std::string dir = MakeTempDir();
  for (const Case& c : cases) {
    WriteFileText(dir + "/c.dmo", c.text);
    TextFile file;
    ASSERT_TRUE(file.Open(dir + "/c.dmo"));
    LinearModel model;
    ReadLinearModel(file, model);
    EXPECT_EQ(model.variableCount, c.n) << c.text;
    EXPECT_EQ(model.constraintCount, c.m) << c.text;
    EXPECT_EQ(model.minimize, c.minimize) << c.text;
    EXPECT_EQ(model.relation[1], c.relation) << c.text;
  }
}

TEST(LinearModel, ResetIpWorkEmptiesModelsFlagsAndChain) {
  // All three models and both flags are dirtied first, so that each one left out of the reset
  // would show.
  ipWork.workingModel = Distinct();
  ipWork.bipModel = Distinct();
  ipWork.mipModel = Distinct();
  ipWork.bipEntered = ipWork.mipEntered = true;
  ResetIpWork();
  EXPECT_EQ(Write(ipWork.workingModel), Write(LinearModel{}));
  EXPECT_EQ(Write(ipWork.bipModel), Write(LinearModel{}));
  EXPECT_EQ(Write(ipWork.mipModel), Write(LinearModel{}));
  EXPECT_FALSE(ipWork.bipEntered);
  EXPECT_FALSE(ipWork.mipEntered);
  EXPECT_EQ(ipWork.tableauChainExists, 0);
  EXPECT_EQ(WorkingModelVariableCount(), 1);
  EXPECT_EQ(WorkingModelConstraintCount(), 1);
}

}  // namespace
