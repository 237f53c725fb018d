// The saved layouts of FwIteration, SumtIteration and SumtModel (offset by
// offset), and the block readers against damaged input.
#include <gtest/gtest.h>

#include <cstring>

#include "nlp/frank_wolfe.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/sumt.h"
#include "toolkit/bytes.h"

namespace {

// Reads the eight bytes at offset through the program's own reader. The offset is not checked
// here, so the tests assert the record size before they call it.
double RealAt(const std::vector<uint8_t>& bytes, size_t offset) {
  ByteReader in(bytes.data() + offset, 8);
  return in.Real();
}

int16_t Int16At(const std::vector<uint8_t>& bytes, size_t offset) {
  ByteReader in(bytes.data() + offset, 2);
  return in.Int16();
}

TEST(ConstrainedRecords, FwIterationLayout) {
  FwIteration it;
  // Listed in the order of the saved record, so that the position in this array gives the offset:
  // vector v starts at 144 * v.
  PointVector* vectors[] = {&it.trialSolution, &it.gradientValue, &it.lpSolution, &it.nextSolution, &it.lineFirst,
                            &it.lineSecond,    &it.lineThird,     &it.lineConstant, &it.lineSlope};
  for (int v = 0; v < 9; ++v) {
    (*vectors[v])[1] = 10.0 * (v + 1) + 0.5;
    (*vectors[v])[18] = -(v + 1.0);
  }
  it.stepLength = 0.625;
  ByteWriter out;
  WriteFwIterationRecord(out, it);
  ASSERT_EQ(out.size(), FwIterationSize);
  ASSERT_EQ(FwIterationSize, 1312u);
  // A vector takes 18 reals of 8 bytes, 144 in all; element 1 is at its start and element 18 at 17
  // * 8 = 136. Nine vectors put the step length at 1296.
  for (int v = 0; v < 9; ++v) {
    EXPECT_EQ(RealAt(out.bytes(), 144 * v), 10.0 * (v + 1) + 0.5) << v;
    EXPECT_EQ(RealAt(out.bytes(), 144 * v + 136), -(v + 1.0)) << v;
  }
  EXPECT_EQ(RealAt(out.bytes(), 1296), 0.625);

  ByteReader in(out.bytes());
  FwIteration back;
  ReadFwIterationRecord(in, back);
  EXPECT_FALSE(in.failed());
  // The reader must use up exactly what the writer wrote, or the next record in a block would
  // start at the wrong byte.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.lineSlope[1], 90.5);
  EXPECT_EQ(back.stepLength, 0.625);
}

TEST(ConstrainedRecords, SumtIterationLayout) {
  SumtIteration it;
  it.startPoint[2] = 1.25;
  it.barrierWeight = 0.01;
  it.maximizer[3] = -4.0;
  ByteWriter out;
  WriteSumtIterationRecord(out, it);
  ASSERT_EQ(out.size(), SumtIterationSize);
  ASSERT_EQ(SumtIterationSize, 304u);
  // Element 2 of the first vector is at 8; the weight follows that vector at 144, and the second
  // vector starts at 152.
  EXPECT_EQ(RealAt(out.bytes(), 8), 1.25);
  EXPECT_EQ(RealAt(out.bytes(), 144), 0.01);
  EXPECT_EQ(RealAt(out.bytes(), 152 + 16), -4.0);
}

TEST(ConstrainedRecords, SumtModelLayout) {
  SumtModel model;
  model.boundedCount = 2;
  model.freeCount = 1;
  model.sumtVariableCount = 3;
  model.inequalityCount = 1;
  model.equalityCount = 2;
  model.constraintTotal = 3;
  model.constraintFunction[1].termCount = 4;
  model.constraintFunction[2].termCount = 5;
  model.lowerBoundFunction[1].termCount = 6;
  model.sumtObjective.termCount = 7;
  model.sumtObjective.coefficient[1] = 3.5;
  ByteWriter out;
  WriteSumtModelRecord(out, model);
  ASSERT_EQ(out.size(), SumtModelSize);
  ASSERT_EQ(SumtModelSize, 7316u);
  const int16_t counts[] = {2, 1, 3, 1, 2, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Int16At(out.bytes(), 2 * k), counts[k]) << k;
  // Six counts of two bytes end at 12. Five constraint functions of 664 bytes follow, up to 12 + 5
  // * 664 = 3332, then five lower bound functions up to 6652, then the objective, up to 7316.
  EXPECT_EQ(Int16At(out.bytes(), 12), 4);
  EXPECT_EQ(Int16At(out.bytes(), 12 + 664), 5);
  EXPECT_EQ(Int16At(out.bytes(), 3332), 6);
  EXPECT_EQ(Int16At(out.bytes(), 6652), 7);
  EXPECT_EQ(RealAt(out.bytes(), 6652 + 4), 3.5);
}

TEST(ConstrainedRecords, SumtModelReaderKeepsTheCountsConsistent) {
  SumtModel model;
  model.boundedCount = 7;
  model.freeCount = -3;
  model.sumtVariableCount = 99;
  model.inequalityCount = 3;
  model.equalityCount = 3;
  model.constraintTotal = -1;
  ByteWriter out;
  WriteSumtModelRecord(out, model);
  ByteReader in(out.bytes());
  SumtModel back;
  ReadSumtModelRecord(in, back);
  // Counts out of range are brought back in and the totals are worked out anew: 7 bounded becomes
  // 3, -3 free becomes 0, and 99 variables become 3 + 0. Three inequalities already fill the limit
  // of 3, which leaves no equality.
  EXPECT_EQ(back.boundedCount, 3);
  EXPECT_EQ(back.freeCount, 0);
  EXPECT_EQ(back.sumtVariableCount, 3);
  EXPECT_EQ(back.inequalityCount, 3);
  EXPECT_EQ(back.equalityCount, 0);
  EXPECT_EQ(back.constraintTotal, 3);
}

// A ListBlock of three iterations with the current flag on `flagged` (-1: none).
std::vector<uint8_t> ThreeIterations(int flagged) {
  // Each entry is a byte 1, the current flag and the record; a byte 0 ends the list. The step
  // lengths 1, 2, 3 tell afterwards which entry came last.
  ByteWriter out;
  for (int i = 0; i < 3; ++i) {
    out.Byte(1);
    out.Byte(i == flagged ? 1 : 0);
    FwIteration it;
    it.stepLength = i + 1.0;
    WriteFwIterationRecord(out, it);
  }
  out.Byte(0);
  return out.bytes();
}

TEST(ConstrainedRecords, FwBlockRoundTripAndDamagedBlocks) {
  ClearFwIterations();
  StartFwIterations();
  AppendFwIteration();
  FwLast()->stepLength = 0.5;
  ByteWriter out;
  WriteFwIterationBlock(out);
  EXPECT_EQ(out.size(), 2 * (2 + FwIterationSize) + 1);
  // Emptied so that what is checked next can only come from the block.
  ClearFwIterations();
  ByteReader in(out.bytes());
  ReadFwIterationBlock(in);
  ASSERT_EQ(nlpWork.fwIterations.size(), 2u);
  EXPECT_EQ(FwLast()->stepLength, 0.5);

  struct Case {
    int flagged;
    size_t kept;
  };
  // The list is kept up to the flagged entry, which becomes the last: flag on index 1 keeps two,
  // no flag keeps none.
  for (Case c : {Case{2, 3}, Case{1, 2}, Case{0, 1}, Case{-1, 0}}) {
    std::vector<uint8_t> bytes = ThreeIterations(c.flagged);
    ByteReader r(bytes);
    ReadFwIterationBlock(r);
    EXPECT_EQ(nlpWork.fwIterations.size(), c.kept) << c.flagged;
    if (c.kept) {
      EXPECT_EQ(FwLast()->stepLength, static_cast<double>(c.kept));
    }
  }

  std::vector<uint8_t> cut = ThreeIterations(2);
  // Of 3 * 1314 + 1 = 3943 bytes 3243 remain, so the block breaks off inside the third record. The
  // two whole entries before it are not kept either.
  cut.resize(cut.size() - 700);
  ByteReader r(cut);
  ReadFwIterationBlock(r);
  EXPECT_TRUE(r.failed());
  EXPECT_TRUE(nlpWork.fwIterations.empty());
}

TEST(ConstrainedRecords, ResetEmptiesTheListsButLeavesTheFrankWolfeFlag) {
  // The Frank-Wolfe flag only says that the list was started; emptying the
  // list leaves it as it was. The SUMT list's own clear resets its flag.
  StartFwIterations();
  AppendFwIteration();
  StartSumtIterations();
  ResetConstrainedNlpWork();
  EXPECT_TRUE(nlpWork.fwIterations.empty());
  EXPECT_EQ(nlpWork.fwListExists, 1);
  EXPECT_TRUE(nlpWork.sumtIterations.empty());
  EXPECT_EQ(nlpWork.sumtListExists, 0);
  // nlpWork is shared by the tests, so the flag is put back by hand.
  nlpWork.fwListExists = 0;
}

TEST(ConstrainedRecords, SumtBlockRoundTrip) {
  StartSumtIterations();
  AppendSumtIteration();
  SumtLast()->barrierWeight = 0.25;
  ByteWriter out;
  WriteSumtIterationBlock(out);
  ClearSumtIterations();
  ByteReader in(out.bytes());
  ReadSumtIterationBlock(in);
  ASSERT_EQ(nlpWork.sumtIterations.size(), 2u);
  EXPECT_EQ(SumtLast()->barrierWeight, 0.25);
  // This test never sets the first weight, so the 1 is the one a started list begins with.
  EXPECT_EQ(SumtFirst()->barrierWeight, 1.0);
}

}  // namespace
