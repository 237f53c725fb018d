// The dynamic-programming record: its byte layout, its reset, and the tableau
// arithmetic (next state, entry value, best value with its tie rule).
#include <gtest/gtest.h>

#include <cstring>

#include "dp/dp_model.h"
#include "dp/dp_work.h"
#include "toolkit/bytes.h"

namespace {

// Bytes are stored low byte first, and the cast restores the sign: FF FF reads as -1. The caller
// must keep at + 1 inside the vector, since nothing checks it here.
int16_t Int16At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
// The eight bytes are gathered low byte first into an integer, whose bits are then copied into the
// double, so the result is the stored bit pattern with no conversion.
double RealAt(const std::vector<uint8_t>& b, size_t at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b[at + i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

// Offsets of element [n][s][x] (stages from 1) in arrays of the record.
size_t Cell3(int n, int s, int x) { return static_cast<size_t>(((n - 1) * 8 + s) * 8 + x); }
// States take 8 slots per stage, so [3][6] is element 2 * 8 + 6 = 22. The caller multiplies by the
// element size: as a real in the array at 707 it starts at 707 + 176 = 883.
size_t Cell2(int n, int s) { return static_cast<size_t>((n - 1) * 8 + s); }

DpModel DistinctModel() {
  DpModel m;
  ResetDpModel(m);
  m.stageCount = 4;
  m.stage = 2;
  m.state = 3;
  m.decision = 5;
  m.transitionByTable = true;
  m.nextStateValue = -1234;
  m.multiplicative = true;
  m.minimize = true;
  m.coefA = 7;
  m.coefB = -3;
  m.coefC[4] = 300;
  m.stateFrom[5] = 2;
  m.stateTo[5] = 6;
  m.decisionFrom[5] = 4;
  m.decisionTo[5] = 7;
  m.nextState[5][7][6] = -1;
  m.nextState[2][1][3] = 5;
  m.contribution[3][6] = 2.5;
  m.entryValue[4][5][2] = -17.25;
  m.entryFeasible[2][7][7] = false;
  m.entryCalculated[2][7][7] = true;
  m.entryCalculated[2][7][5] = true;
  m.bestValue[5][7] = 1e15;
  m.typedBest[1][0] = -99.0;
  m.bestDecisions[3][4][0] = 3;
  m.bestDecisions[3][4][3] = 6;
  m.solutions[5][4] = 7;
  m.solutions[1][1] = 2;
  m.solutionCount = 4;
  m.currentSolution = 3;
  return m;
}

TEST(DpLayout, EveryFieldSitsAtItsOffset) {
  ByteWriter out;
  WriteDpModel(out, DistinctModel());
  const std::vector<uint8_t>& b = out.bytes();
  ASSERT_EQ(b.size(), static_cast<size_t>(DpModelSize));
  ASSERT_EQ(DpModelSize, 4911);
  EXPECT_EQ(Int16At(b, 0), 4);
  EXPECT_EQ(Int16At(b, 2), 2);
  EXPECT_EQ(Int16At(b, 4), 3);
  EXPECT_EQ(Int16At(b, 6), 5);
  EXPECT_EQ(b[8], 1);
  EXPECT_EQ(Int16At(b, 9), -1234);
  EXPECT_EQ(b[11], 1);
  EXPECT_EQ(b[12], 1);
  EXPECT_EQ(Int16At(b, 13), 7);
  EXPECT_EQ(Int16At(b, 15), -3);
  EXPECT_EQ(Int16At(b, 17 + 2 * 3), 300);            // coefC[4]
  EXPECT_EQ(Int16At(b, 27 + 2 * 4), 2);              // stateFrom[5]
  EXPECT_EQ(Int16At(b, 37 + 2 * 4), 6);              // stateTo[5]
  EXPECT_EQ(Int16At(b, 47 + 2 * 4), 4);              // decisionFrom[5]
  EXPECT_EQ(Int16At(b, 57 + 2 * 4), 7);              // decisionTo[5]
  EXPECT_EQ(Int16At(b, 57), 1);                      // decisionTo[1] start value
  EXPECT_EQ(Int16At(b, 67 + 2 * Cell3(5, 7, 6)), -1);
  EXPECT_EQ(Int16At(b, 67 + 2 * Cell3(2, 1, 3)), 5);
  EXPECT_EQ(Int16At(b, 67 + 2 * Cell3(5, 7, 7)), 0);  // last element, just before contribution
  EXPECT_EQ(RealAt(b, 707 + 8 * Cell2(3, 6)), 2.5);
  EXPECT_EQ(RealAt(b, 1027 + 8 * Cell3(4, 5, 2)), -17.25);
  EXPECT_EQ(b[3587 + Cell3(2, 7, 7)], 0);  // infeasible
  EXPECT_EQ(b[3587 + Cell3(2, 7, 5)], 1);  // feasible and calculated
  EXPECT_EQ(b[3587 + Cell3(2, 7, 6)], 2);  // feasible, not calculated yet
  EXPECT_EQ(RealAt(b, 3907 + 8 * Cell2(5, 7)), 1e15);
  EXPECT_EQ(RealAt(b, 4227 + 8 * Cell2(1, 0)), -99.0);
  EXPECT_EQ(Int16At(b, 4547 + 2 * (Cell2(3, 4) * 4 + 0)), 3);
  EXPECT_EQ(Int16At(b, 4547 + 2 * (Cell2(3, 4) * 4 + 3)), 6);
  EXPECT_EQ(Int16At(b, 4547 + 2 * (Cell2(1, 0) * 4 + 0)), 1);  // start value of the count
  EXPECT_EQ(Int16At(b, 4867 + 2 * ((5 - 1) * 4 + 3)), 7);       // solutions[5][4]
  EXPECT_EQ(Int16At(b, 4867), 2);                               // solutions[1][1]
  EXPECT_EQ(Int16At(b, 4907), 4);
  EXPECT_EQ(Int16At(b, 4909), 3);
}

// Writing the copy again and comparing bytes covers the whole record without naming its fields.
// The position check shows that the reader stops exactly at the record's end.
TEST(DpLayout, ReadGivesBackWhatWasWritten) {
  DpModel original = DistinctModel();
  ByteWriter out;
  WriteDpModel(out, original);
  DpModel back;
  ByteReader in(out.bytes());
  ASSERT_TRUE(ReadDpModel(in, back));
  EXPECT_EQ(in.position(), static_cast<size_t>(DpModelSize));
  ByteWriter again;
  WriteDpModel(again, back);
  EXPECT_EQ(again.bytes(), out.bytes());
}

TEST(DpLayout, DamagedRecordsAreRefusedAndLeaveTheModelAlone) {
  ByteWriter out;
  WriteDpModel(out, DistinctModel());
  struct Damage {
    size_t offset;
    int16_t value;
  } damages[] = {
      {0, 9},                                  // stage count beyond 5
      {27, -1},                                // negative first state
      {57 + 8, 8},                             // decision beyond 7
      {67 + 2 * Cell3(1, 0, 0), -2},           // next state below the infeasible mark
      {4547 + 2 * (Cell2(1, 0) * 4), 4},       // four tied decisions
      {4907, 5},                               // five recorded solutions
  };
  // Every case starts from a fresh copy of the good bytes, so a refusal can be due to that one
  // number alone.
  for (const Damage& d : damages) {
    std::vector<uint8_t> bytes = out.bytes();
    // Going through uint16_t gives negative values their two's complement bytes: -2 becomes FE FF.
    bytes[d.offset] = static_cast<uint8_t>(static_cast<uint16_t>(d.value) & 0xFF);
    bytes[d.offset + 1] = static_cast<uint8_t>(static_cast<uint16_t>(d.value) >> 8);
    DpModel kept;
    // The record holds 7 here, so 42 survives only if a refused read stores nothing. That matters
    // most for damage near the end, at 4907, which comes long after coefA has been read.
    kept.coefA = 42;
    ByteReader in(bytes);
    EXPECT_FALSE(ReadDpModel(in, kept)) << "offset " << d.offset;
    EXPECT_EQ(kept.coefA, 42);
  }
  // With one byte missing, just the last number is incomplete. The record holds 4 stages, so the 0
  // expected below shows that the model was not partly filled.
  std::vector<uint8_t> shortBytes(out.bytes().begin(), out.bytes().end() - 1);
  DpModel kept;
  ByteReader in(shortBytes);
  EXPECT_FALSE(ReadDpModel(in, kept));
  EXPECT_EQ(kept.stageCount, 0);
}

TEST(DpLayout, TailIsTheRecordFollowedByTheStartedFlag) {
  dpWork.dpModel = DistinctModel();
  dpWork.dpStarted = 1;
  ByteWriter out;
  ASSERT_TRUE(WriteDpTail(out));
  ASSERT_EQ(out.size(), static_cast<size_t>(DpModelSize + 1));
  EXPECT_EQ(out.bytes()[DpModelSize], 1);
  dpWork.dpModel = DpModel{};
  dpWork.dpStarted = 0;
  ByteReader in(out.bytes());
  ASSERT_TRUE(ReadDpTail(in));
  EXPECT_EQ(dpWork.dpModel.coefC[4], 300);
  EXPECT_EQ(dpWork.dpStarted, 1);
  ResetDpWork();
  EXPECT_EQ(dpWork.dpStarted, 0);
  EXPECT_EQ(dpWork.dpModel.coefC[4], 0);  // New leaves no earlier model behind
}

TEST(DpReset, StartValuesAndTheKeptWorkingState) {
  // Starting from a filled model matters: on a fresh one, a field the reset forgot could pass
  // unnoticed.
  DpModel m = DistinctModel();
  ResetDpModel(m);
  EXPECT_EQ(m.stageCount, 3);
  EXPECT_EQ(m.stage, 1);
  EXPECT_EQ(m.nextStateValue, -1234);  // kept
  EXPECT_FALSE(m.transitionByTable);
  EXPECT_FALSE(m.multiplicative);
  EXPECT_FALSE(m.minimize);
  EXPECT_EQ(m.coefC[4], 0);
  EXPECT_EQ(m.stateFrom[5], 1);
  EXPECT_EQ(m.decisionTo[3], 1);
  EXPECT_EQ(m.nextState[5][7][6], 0);
  EXPECT_TRUE(m.entryFeasible[2][7][7]);
  // Slot 0 is a count, so the start state is one optimal decision, and its start value is decision
  // 0.
  EXPECT_EQ(m.bestDecisions[3][4][0], 1);
  EXPECT_EQ(m.bestDecisions[3][4][3], 0);
  EXPECT_EQ(m.solutions[5][4], 0);
  EXPECT_EQ(m.solutionCount, 1);
  EXPECT_EQ(m.currentSolution, 1);
}

// ---- Tableau arithmetic ----

DpModel RowModel(bool minimize, std::initializer_list<double> values, int from = 0) {
  DpModel m;
  ResetDpModel(m);
  m.minimize = minimize;
  m.stage = 2;
  m.state = 4;
  m.decisionFrom[2] = static_cast<int16_t>(from);
  m.decisionTo[2] = static_cast<int16_t>(from + static_cast<int>(values.size()) - 1);
  int x = from;
  for (double v : values) {
    m.entryCalculated[2][4][x] = true;
    m.entryValue[2][4][x++] = v;
  }
  return m;
}

// The kept decisions and their text: the first three ties in increasing
// order, a "+" when the row holds more; equal means equal up to rounding.
TEST(DpRecomputeBest, TiesAreListedInOrderTheFirstThreeKept) {
  struct Case {
    bool minimize;
    std::vector<double> values;
    std::vector<int> infeasible;
    double best;
    std::vector<int16_t> decisions;
    std::string text;
  } cases[] = {
      {false, {1, 4, 2, 4, 4}, {}, 4, {1, 3, 4}, "1,3,4"},
      {false, {4, 4, 4, 4}, {}, 4, {0, 1, 2}, "0,1,2+"},
      {false, {4, 4, 4, 4, 4}, {}, 4, {0, 1, 2}, "0,1,2+"},
      {false, {4, 4, 4, 4}, {3}, 4, {0, 1, 2}, "0,1,2"},  // an infeasible one does not count
      {false, {9, 4, 4, 4, 4}, {}, 9, {0}, "0"},
      {true, {5, 3, 3}, {}, 3, {1, 2}, "1,2"},
      {true, {2, 9, 1, 1, 1, 0.5}, {5}, 1, {2, 3, 4}, "2,3,4"},
      {false, {7, 8}, {1}, 7, {0}, "0"},
      {false, {-2, -1, -3}, {}, -1, {1}, "1"},
      // Sums of typed decimals that the table shows alike are ties.
      {false, {0.1 + 0.2, 0.3}, {}, 0.1 + 0.2, {0, 1}, "0,1"},
      {true, {0.7 + 0.1, 0.8, 0.9}, {}, 0.7 + 0.1, {0, 1}, "0,1"},
      {false, {0.1 * 3, 0.3, 0.1 + 0.2, 0.6 - 0.3}, {}, 0.1 * 3, {0, 1, 2}, "0,1,2+"},
      {false, {1e6 + 0.1 - 1e6, 0.1}, {}, 1e6 + 0.1 - 1e6, {0, 1}, "0,1"},
      // Differences a student types are not.
      {false, {1.0, 1.000001}, {}, 1.000001, {1}, "1"},
      {true, {1e-7, 2e-7}, {}, 1e-7, {0}, "0"},
      {false, {12345678.0, 12345678.1}, {}, 12345678.1, {1}, "1"},
  };
  for (const Case& c : cases) {
    DpModel m;
    ResetDpModel(m);
    m.minimize = c.minimize;
    m.stage = 2;
    m.state = 4;
    m.decisionFrom[2] = 0;
    m.decisionTo[2] = static_cast<int16_t>(c.values.size() - 1);
    for (size_t x = 0; x < c.values.size(); ++x) {
      m.entryValue[2][4][x] = c.values[x];
      m.entryCalculated[2][4][x] = true;
    }
    for (int x : c.infeasible) m.entryFeasible[2][4][x] = false;
    RecomputeBest(m);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(m.bestValue[2][4], c.best);
    ASSERT_EQ(m.bestDecisions[2][4][0], static_cast<int16_t>(c.decisions.size()));
    for (size_t k = 0; k < c.decisions.size(); ++k) EXPECT_EQ(m.bestDecisions[2][4][k + 1], c.decisions[k]);
    EXPECT_EQ(OptimalDecisionText(m, 2, 4), c.text);
  }
}

// The "+" comes from the table, not from the record: the last stage has its
// one typed decision, and a row whose fourth tie is later made infeasible
// loses the mark.
TEST(DpRecomputeBest, TheMarkForMoreTiesFollowsTheTable) {
  DpModel m = RowModel(false, {2, 2, 2, 2});
  m.stageCount = 3;
  RecomputeBest(m);
  EXPECT_EQ(OptimalDecisionText(m, 2, 4), "0,1,2+");
  m.entryFeasible[2][4][3] = false;
  RecomputeBest(m);
  EXPECT_EQ(OptimalDecisionText(m, 2, 4), "0,1,2");
  m.stageCount = 2;  // stage 2 is now the last one
  m.entryFeasible[2][4][3] = true;
  // RecomputeBest is not called again, so the fourth tie is back in the table while the record
  // still lists three. Being the last stage is what suppresses the "+".
  m.bestDecisions[2][4][0] = 3;
  EXPECT_EQ(OptimalDecisionText(m, 2, 4), "0,1,2");
  // A count of 0 gives an empty text although the slots above it still hold 0, 1 and 2.
  m.bestDecisions[2][4][0] = 0;
  EXPECT_EQ(OptimalDecisionText(m, 2, 4), "");
}

TEST(DpRecomputeBest, NoFeasibleEntryLeavesTheStartValueAndOlderSlots) {
  DpModel m = RowModel(false, {6}, 3);
  m.bestDecisions[2][4][1] = 5;
  m.bestDecisions[2][4][2] = 6;
  m.entryFeasible[2][4][3] = false;
  RecomputeBest(m);
  // The search for a maximum starts at -1e15 and that for a minimum at 1e15, and the start value
  // stays when no entry qualifies. A count of 0 is what tells this case apart.
  EXPECT_EQ(m.bestValue[2][4], -1e15);
  EXPECT_EQ(m.bestDecisions[2][4][0], 0);
  EXPECT_EQ(m.bestDecisions[2][4][1], 5);
  EXPECT_EQ(m.bestDecisions[2][4][2], 6);

  DpModel t = RowModel(true, {6, 2}, 1);
  // Slot 3 lies above the single decision found below, so a recompute that cleared unused slots
  // would lose this 7.
  t.bestDecisions[2][4][3] = 7;
  RecomputeBest(t);
  EXPECT_EQ(t.bestValue[2][4], 2);
  EXPECT_EQ(t.bestDecisions[2][4][0], 1);
  EXPECT_EQ(t.bestDecisions[2][4][1], 2);
  EXPECT_EQ(t.bestDecisions[2][4][3], 7);  // slots above the count keep what they held
  DpModel none = RowModel(true, {1}, 0);
  none.entryFeasible[2][4][0] = false;
  RecomputeBest(none);
  EXPECT_EQ(none.bestValue[2][4], 1e15);
}

// f* and X* come from calculated entries only, and stand once the row is
// complete: an entry still at its start value of 0 would otherwise win a Min
// row (or lose a Max row) it has no part in.
TEST(DpRecomputeBest, OnlyCalculatedEntriesCountAndAnIncompleteRowShowsNothing) {
  struct Case {
    bool minimize;
    std::vector<double> values;
    std::vector<int> calculated;
    double best;
    std::string text;  // "" while the row is not complete
  } cases[] = {
      {true, {11, 0}, {0}, 11, ""},
      {true, {11, 7}, {0, 1}, 7, "1"},
      {false, {-3, 0, -1}, {0, 2}, -1, ""},
      {false, {-3, 0, -1}, {0, 1, 2}, 0, "1"},
      {true, {5, 0, 0}, {}, 1e15, ""},
  };
  for (const Case& c : cases) {
    DpModel m;
    ResetDpModel(m);
    m.stageCount = 3;
    m.minimize = c.minimize;
    m.stage = 2;
    m.state = 0;
    m.decisionFrom[2] = 0;
    m.decisionTo[2] = static_cast<int16_t>(c.values.size() - 1);
    for (size_t x = 0; x < c.values.size(); ++x) m.entryValue[2][0][x] = c.values[x];
    for (int x : c.calculated) m.entryCalculated[2][0][x] = true;
    RecomputeBest(m);
    EXPECT_EQ(m.bestValue[2][0], c.best) << c.calculated.size();
    EXPECT_EQ(RowComplete(m, 2, 0), c.calculated.size() == c.values.size());
    EXPECT_EQ(OptimalDecisionText(m, 2, 0), c.text);
  }
  // The last stage's values are typed, so its rows always stand; an entry
  // marked infeasible counts as done.
  DpModel m;
  ResetDpModel(m);
  m.stageCount = 2;
  EXPECT_TRUE(RowComplete(m, 2, 1));
  m.stage = 1;
  m.state = 1;
  m.decisionFrom[1] = 0;
  m.decisionTo[1] = 1;
  EXPECT_FALSE(RowComplete(m, 1, 1));
  CalculateEntry(m, 1, 4);  // entry (1, 1) of stage 1
  m.decision = 0;
  m.entryFeasible[1][1][0] = false;
  m.entryCalculated[1][1][0] = true;
  EXPECT_TRUE(RowComplete(m, 1, 1));
}

// A file from before entries were marked as calculated has 1 for every
// feasible entry: those count as calculated, as they did then.
TEST(DpLayout, AnOlderFilesFeasibleEntriesCountAsCalculated) {
  ByteWriter out;
  WriteDpModel(out, DistinctModel());
  std::vector<uint8_t> bytes = out.bytes();
  bytes[3587 + Cell3(2, 7, 6)] = 1;
  DpModel back;
  ByteReader in(bytes);
  ASSERT_TRUE(ReadDpModel(in, back));
  EXPECT_TRUE(back.entryFeasible[2][7][6] && back.entryCalculated[2][7][6]);
  EXPECT_TRUE(back.entryFeasible[2][7][4] && !back.entryCalculated[2][7][4]);
  EXPECT_TRUE(!back.entryFeasible[2][7][7] && back.entryCalculated[2][7][7]);
}

TEST(DpNextState, FormulaWrapsInSixteenBitsAndTableIsLookedUp) {
  DpModel m;
  ResetDpModel(m);
  m.coefA = 2;
  m.coefB = -1;
  m.coefC[2] = 3;
  // The formula is a * s + b * x + c(n): 2 * 4 - 5 + 3 = 6.
  EXPECT_EQ(NextStateOf(m, 2, 4, 5), 6);
  EXPECT_EQ(NextStateOf(m, 1, 4, 5), 3);  // c(1) = 0
  m.coefA = 32767;
  m.coefB = 0;
  m.coefC[2] = 0;
  EXPECT_EQ(NextStateOf(m, 2, 2, 0), -2);  // 65534 wraps to -2
  // With this flag set the coefficients no longer matter, and the infeasible mark -1 comes back
  // unchanged.
  m.transitionByTable = true;
  m.nextState[2][4][5] = -1;
  EXPECT_EQ(NextStateOf(m, 2, 4, 5), -1);
}

TEST(DpCalculateEntry, StoresTypedValuesAndMarksInfeasibility) {
  DpModel m;
  ResetDpModel(m);
  m.stage = 1;
  m.state = 3;
  m.decision = 1;
  m.decisionFrom[1] = 0;
  m.decisionTo[1] = 2;
  m.coefA = 1;
  m.coefB = -1;
  CalculateEntry(m, 1, 5.0);  // p(1)(1) = 5
  CalculateEntry(m, 2, 2.5);  // f*(2)(2) = 2.5
  EXPECT_EQ(m.nextStateValue, 2);
  EXPECT_EQ(m.contribution[1][1], 5.0);
  EXPECT_EQ(m.typedBest[2][2], 2.5);
  EXPECT_EQ(m.entryValue[1][3][1], 7.5);
  EXPECT_TRUE(m.entryFeasible[1][3][1]);
  EXPECT_EQ(m.bestValue[1][3], 7.5);

  CalculateEntry(m, 2, InfeasibleMark);
  EXPECT_FALSE(m.entryFeasible[1][3][1]);
  EXPECT_EQ(m.entryValue[1][3][1], 5.0 - 99.0);  // stored even when infeasible
  EXPECT_EQ(m.bestValue[1][3], -1e15);           // the entries 0 and 2 are not calculated: none counts

  m.multiplicative = true;
  m.coefA = 0;
  m.coefB = 0;
  m.coefC[1] = 12;  // clamped to the last state slot when indexing f*
  CalculateEntry(m, 2, 0.5);
  EXPECT_EQ(m.nextStateValue, 12);
  EXPECT_EQ(m.typedBest[2][7], 0.5);
  EXPECT_EQ(m.entryValue[1][3][1], 2.5);
}

}  // namespace
