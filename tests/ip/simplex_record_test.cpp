// The 4797-byte tableau record and the tableau chain's block in the model
// file: every field at its offset, round trips, and records or blocks that a
// hostile file could hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "toolkit/bytes.h"

namespace {

// Joins eight bytes, low byte first, so the result does not depend on the byte order of the
// machine running the test. An offset past the end makes at() throw, which fails the test instead
// of reading stray memory.
double RealAt(const std::vector<uint8_t>& b, size_t offset) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b.at(offset + i)) << (8 * i);
  double v;
  // Copying the bits keeps the pattern exactly; a cast would convert the integer's value instead.
  std::memcpy(&v, &u, sizeof v);
  return v;
}

int16_t Int16At(const std::vector<uint8_t>& b, size_t offset) {
  // The two bytes are joined as an int, so the cast is what restores the sign: FF FF gives 65535,
  // then -1.
  return static_cast<int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

// A record whose every field holds a value that tells it from its neighbours.
SimplexTableau Distinct() {
  SimplexTableau t;
  t.reserved0 = 0.5;
  for (int i = 1; i <= 12; ++i) t.reserved1[i] = 100 + i;
  t.reserved104 = 104;
  t.minimize = 1;
  for (int j = 1; j <= 18; ++j) {
    t.costRow[j] = 200 + j;
    t.costRowM[j] = 300 + j;
    t.rhs[j] = 400 + j;
    // Basis entries must stay in a range the reader accepts, so they run from 0 to 6 and repeat
    // instead of being distinct.
    t.basis[j] = j % 7;
    t.basicValues[j] = 500 + j;
    t.basicCosts[j] = 600 + j;
    t.basicCostsM[j] = 700 + j;
    t.hasLowerBound[j] = static_cast<uint8_t>(j % 2);
    t.lowerBound[j] = 800 + j;
  }
  // The half tells this value from rhs[1], which holds exactly 401.
  t.objectiveValue = 401.5;
  t.objectiveValueM = 409.5;
  for (int i = 1; i <= 12; ++i) {
    for (int j = 1; j <= 18; ++j) {
      t.body[i][j] = 1000 * i + j;
      // The same numbers as body with the sign turned, so swapping the two matrices would show.
      t.basisInverse[i][j] = -1000 * i - j;
    }
    t.relation[i] = static_cast<uint8_t>(i % 3);
  }
  t.leavingRow = 3;
  t.enteringColumn = 17;
  t.rowCount = 12;
  t.columnCount = 18;
  t.reserved4763 = 7;
  t.reserved4764 = 8;
  t.reserved4765 = 4765;
  t.reserved4773 = 4773;
  t.unbounded = 1;
  t.finished = 1;
  return t;
}

std::vector<uint8_t> Write(const SimplexTableau& t) {
  ByteWriter out;
  WriteSimplexTableauRecord(out, t);
  return out.bytes();
}

TEST(SimplexRecord, EveryFieldAtItsOffset) {
  const std::vector<uint8_t> b = Write(Distinct());
  ASSERT_EQ(b.size(), SimplexTableauSize);
  EXPECT_EQ(SimplexTableauSize, 4797u);
  EXPECT_EQ(RealAt(b, 0), 0.5);
  EXPECT_EQ(RealAt(b, 8), 101);
  EXPECT_EQ(RealAt(b, 96), 112);
  EXPECT_EQ(RealAt(b, 104), 104);
  EXPECT_EQ(b[112], 1);
  EXPECT_EQ(RealAt(b, 113), 201);
  // Entry 18 sits 17 reals after entry 1, at 249, and ends where costRowM begins at 257.
  EXPECT_EQ(RealAt(b, 113 + 17 * 8), 218);
  EXPECT_EQ(RealAt(b, 257), 301);
  EXPECT_EQ(RealAt(b, 401), 401.5);
  EXPECT_EQ(RealAt(b, 409), 409.5);
  EXPECT_EQ(RealAt(b, 417), 1001);
  EXPECT_EQ(RealAt(b, 417 + 144), 2001);          // row 2 follows 18 reals of row 1
  // Twelve rows of 18 reals take 1728 bytes, so the last entry, body[12][18], starts 8 bytes
  // before that end.
  EXPECT_EQ(RealAt(b, 417 + 1728 - 8), 12018);
  EXPECT_EQ(RealAt(b, 2145), 401);
  EXPECT_EQ(RealAt(b, 2289 + 8), 2);              // basis[2]
  EXPECT_EQ(RealAt(b, 2433), 501);
  EXPECT_EQ(RealAt(b, 2577), 601);
  EXPECT_EQ(RealAt(b, 2721), 701);
  EXPECT_EQ(RealAt(b, 2865), -1001);
  EXPECT_EQ(RealAt(b, 2865 + 1728 - 8), -12018);
  EXPECT_EQ(Int16At(b, 4593), 3);
  EXPECT_EQ(Int16At(b, 4595), 17);
  // The flags take one byte each, 4597 to 4614, which is why the bounds after them start at an odd
  // offset.
  EXPECT_EQ(b[4597], 1);
  EXPECT_EQ(b[4598], 0);
  EXPECT_EQ(RealAt(b, 4615), 801);
  EXPECT_EQ(Int16At(b, 4759), 12);
  EXPECT_EQ(Int16At(b, 4761), 18);
  EXPECT_EQ(b[4763], 7);
  EXPECT_EQ(b[4764], 8);
  EXPECT_EQ(RealAt(b, 4765), 4765);
  EXPECT_EQ(Int16At(b, 4773), 4773);
  EXPECT_EQ(b[4775], 1);
  EXPECT_EQ(b[4786], 0);  // relation[12] = 12 % 3
  EXPECT_EQ(b[4787], 1);
  EXPECT_EQ(b[4788], 1);
  for (size_t k = 4789; k < 4797; ++k) EXPECT_EQ(b[k], 0) << "link byte " << k;
}

TEST(SimplexRecord, ReadsBackWhatWasWritten) {
  const std::vector<uint8_t> b = Write(Distinct());
  ByteReader in(b);
  SimplexTableau t;
  ReadSimplexTableauRecord(in, t);
  EXPECT_FALSE(in.failed());
  EXPECT_TRUE(in.AtEnd());
  // Comparing a second writing with the first covers every stored field without listing them.
  EXPECT_EQ(Write(t), b);
}

TEST(SimplexRecord, CountsAndBasisBeyondTheRecordFailTheRead) {
  struct Case {
    const char* what;
    size_t offset;
    int16_t value;
  } cases[] = {
      {"rowCount 13", 4759, 13},        {"rowCount -1", 4759, -1},         {"columnCount 19", 4761, 19},
      {"leavingRow 13", 4593, 13},      {"enteringColumn 19", 4595, 19},   {"enteringColumn -2", 4595, -2},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = Write(Distinct());
    // Overwrites the stored count low byte first, leaving the rest of the record valid, so a
    // failed read can only come from this field. For -1 both bytes become FF.
    b[c.offset] = static_cast<uint8_t>(c.value & 0xFF);
    b[c.offset + 1] = static_cast<uint8_t>((c.value >> 8) & 0xFF);
    ByteReader in(b);
    SimplexTableau t;
    ReadSimplexTableauRecord(in, t);
    EXPECT_TRUE(in.failed()) << c.what;
  }
  // One past the last column, a negative, a value too large for any integer type, and a NaN, for
  // which every ordered comparison is false. Row 12 is within rowCount, so its entry counts.
  const double badBasis[] = {19, -3, 1e300, std::nan("")};
  for (double basis : badBasis) {
    SimplexTableau t = Distinct();
    t.basis[12] = basis;
    std::vector<uint8_t> b = Write(t);
    ByteReader in(b);
    SimplexTableau read;
    ReadSimplexTableauRecord(in, read);
    EXPECT_TRUE(in.failed()) << "basis " << basis;
  }
  // A basis entry past rowCount is never used and is accepted.
  SimplexTableau t = Distinct();
  t.rowCount = 2;
  t.basis[5] = 99;
  std::vector<uint8_t> b = Write(t);
  ByteReader in(b);
  SimplexTableau read;
  ReadSimplexTableauRecord(in, read);
  EXPECT_FALSE(in.failed());
  // A short record fails.
  b.pop_back();
  ByteReader shortIn(b);
  ReadSimplexTableauRecord(shortIn, read);
  EXPECT_TRUE(shortIn.failed());
}

// Solves a small model before each test, which leaves a chain of two records: the starting tableau
// and the current one. The chain is shared global state, so it is cleared on both sides of a test.
class TableauChainBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTableaus();
    // The direction and the relations keep their defaults. The optimum of 12 checked below, at x1
    // = 0 and x2 = 4, holds for maximising under "<=" rows.
    LinearModel model;
    model.variableCount = 2;
    model.objective[1] = 2;
    model.objective[2] = 3;
    model.constraintCount = 2;
    model.coef[1][1] = model.coef[1][2] = 1;
    model.rhs[1] = 4;
    model.coef[2][1] = 2;
    model.coef[2][2] = 1;
    model.rhs[2] = 6;
    ASSERT_TRUE(SolveLinearModel(model));
  }
  void TearDown() override { ClearTableaus(); }
};

TEST_F(TableauChainBlock, RoundTripKeepsOrderAndCurrent) {
  ByteWriter out;
  ASSERT_TRUE(WriteTableauChain(out));
  const std::vector<uint8_t> bytes = out.bytes();
  // Each record is preceded by a marker byte of 1 and a byte telling whether it is current; a
  // single 0 marker ends the chain.
  ASSERT_EQ(bytes.size(), 2 * (2 + SimplexTableauSize) + 1);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);                            // the first record is not current
  EXPECT_EQ(bytes[2 + SimplexTableauSize], 1);
  EXPECT_EQ(bytes[3 + SimplexTableauSize], 1);       // the second is
  EXPECT_EQ(bytes.back(), 0);

  // Clearing also resets tableauChainExists, so the flag has to be set again before the block is
  // read.
  ClearTableaus();
  ipWork.tableauChainExists = 1;  // the header's flag, read before the block
  ByteReader in(bytes);
  ReadTableauChain(in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(ipWork.tableauChainExists, 1);
  ASSERT_EQ(TableauCount(), 2u);
  EXPECT_EQ(currentTableau(), TableauAt(1));
  EXPECT_NEAR(currentTableau()->objectiveValue, 12, 1e-12);
  ByteWriter again;
  WriteTableauChain(again);
  EXPECT_EQ(again.bytes(), bytes);
}

TEST_F(TableauChainBlock, EmptyChainIsOneZeroByte) {
  ClearTableaus();
  ByteWriter out;
  WriteTableauChain(out);
  EXPECT_EQ(out.bytes(), std::vector<uint8_t>{0});
  ByteReader in(out.bytes());
  ReadTableauChain(in);
  EXPECT_EQ(currentTableau(), nullptr);
  EXPECT_FALSE(in.failed());
}

TEST_F(TableauChainBlock, HostileBlocksLeaveNoRecords) {
  ByteWriter out;
  WriteTableauChain(out);
  std::vector<uint8_t> cut = out.bytes();
  // Removes the end marker and the last 99 bytes of the second record. The first record is still
  // whole, yet it must not survive the failed read.
  cut.resize(cut.size() - 100);
  std::vector<uint8_t> badMarker = out.bytes();
  badMarker[0] = 7;
  std::vector<uint8_t> badRecord = out.bytes();
  badRecord[2 + 4759] = 40;  // rowCount of the first record
  // On the first pass the chain solved in SetUp is still in place, so a failed read must drop the
  // older records too.
  for (const std::vector<uint8_t>& bytes : {cut, badMarker, badRecord}) {
    ByteReader in(bytes);
    ReadTableauChain(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(TableauCount(), 0u);
    EXPECT_EQ(currentTableau(), nullptr);
    EXPECT_FALSE(CurrentTableauUnbounded());
  }
}

TEST_F(TableauChainBlock, NoCurrentFlagLeavesNoCurrentRecord) {
  ByteWriter out;
  WriteTableauChain(out);
  std::vector<uint8_t> bytes = out.bytes();
  // The first record's flag is already 0, so now neither record is marked current.
  bytes[3 + SimplexTableauSize] = 0;
  ByteReader in(bytes);
  ReadTableauChain(in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(TableauCount(), 2u);
  EXPECT_EQ(currentTableau(), nullptr);
  EXPECT_NE(firstTableau(), nullptr);
  SimplexIteration();  // nothing to iterate on
  // A new solve starts a fresh chain of two.
  LinearModel model;
  model.objective[1] = 1;
  model.coef[1][1] = 1;
  model.rhs[1] = 2;
  ASSERT_TRUE(SolveLinearModel(model));
  // Four here would mean that the solve had added to the records read from the block instead of
  // replacing them.
  EXPECT_EQ(TableauCount(), 2u);
}

}  // namespace
