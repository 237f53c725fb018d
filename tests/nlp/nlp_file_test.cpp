// The area-6 tail of the model file: its byte layout, a round trip, hostile
// tails, and saving and reopening each search procedure in the middle of its
// work through the headless program.
#include <gtest/gtest.h>

#include <string>

#include "files/print.h"
#include "nlp/gradient.h"
#include "nlp/nlp_constrained_blocks.h"
#include "nlp/nlp_work.h"
#include "nlp/one_dim.h"
#include "nlp/polynomial.h"
#include "shell/app_state.h"
#include "support/e2e.h"
#include "toolkit/bytes.h"

namespace {

// Bytes left in the tail after the empty SUMT list's single byte. The layout test checks this
// length, and the damaged-tail test counts back from the end with it, so a change to that last
// block must change it too.
constexpr size_t SumtModelBytes = 7316;

// Builds the state that the layout, round-trip and damage tests share. Their expected numbers come
// from here, so a value changed here must be changed there as well.
void FillSearchWork() {
  ResetNlpWork();
  appState.area = AreaNonlinear;
  // Procedure 3 at step 5 needs gradient iterations. The damage test relies on this pair when it
  // clears that list and expects the read to fail.
  appState.procedure = 3;
  appState.procStep = 5;
  nlpWork.nlpObjective.termCount = 1;
  nlpWork.nlpObjective.variableCount = 2;
  nlpWork.nlpObjective.coefficient[1] = -7.5;
  nlpWork.partialDerivative[2].termCount = 2;
  // Derivative 18 is the last of the 19 polynomials written in a row (the objective plus 18), so a
  // loop that stops early loses this value.
  nlpWork.partialDerivative[18].coefficient[15] = 3.0;
  nlpWork.searchFunction.termCount = 3;
  nlpWork.searchDerivative.variableCount = 1;
  nlpWork.searchLower = -1;
  nlpWork.searchUpper = 4;
  nlpWork.searchMinimize = true;
  nlpWork.searchTolerance = 0.02;
  nlpWork.gradientTolerance = 0.003;
  printModelKind = 1;
  nlpWork.searchLower = 0;
  nlpWork.searchUpper = 2;
  nlpWork.searchFunction.variableCount = 1;
  nlpWork.searchFunction.coefficient[1] = 1;
  StartSearchSteps();
  AppendSearchStep(1);
  StartGradientIterations();
  // Set before the append, because the new iteration starts from the previous one's nextSolution:
  // the round trip expects 1.0 in the last record's trialSolution[2].
  GradFirst().nextSolution[2] = 1.0;
  AppendGradientIteration();
  GradLast().stepLength = 0.25;
}

// Reads the tail strictly in sequence, so one wrong size shifts everything after it. Each Skip
// that follows an Int16 is shortened by the 2 bytes already read.
TEST(NlpTail, LayoutFollowsTheFileOrder) {
  FillSearchWork();
  ByteWriter out;
  ASSERT_TRUE(WriteNlpTail(out));
  const std::vector<uint8_t>& b = out.bytes();
  ByteReader in(b);
  EXPECT_EQ(in.Byte(), nlpWork.fwListExists);
  EXPECT_EQ(in.Byte(), 1);  // SearchStep list flag
  EXPECT_EQ(in.Byte(), 1);  // nlpWork.gradListExists
  EXPECT_EQ(in.Byte(), nlpWork.sumtListExists);
  EXPECT_EQ(in.Int16(), 1);  // nlpWork.nlpObjective.termCount at offset 4
  in.Skip(PolynomialSize - 2);
  in.Skip(PolynomialSize);   // nlpWork.partialDerivative[1]
  EXPECT_EQ(in.Int16(), 2);  // nlpWork.partialDerivative[2].termCount
  // The rest of derivative 2, then derivatives 3 to 18, which are 16 whole polynomials. With the
  // objective and derivative 1 that makes 19.
  in.Skip(PolynomialSize - 2 + 16 * PolynomialSize);
  EXPECT_EQ(in.position(), 4u + 19 * PolynomialSize);
  EXPECT_EQ(in.Byte(), nlpWork.nlpModelEntered ? 1 : 0);
  EXPECT_EQ(in.Byte(), 0);  // the empty Frank-Wolfe list
  EXPECT_EQ(in.Int16(), 3);  // nlpWork.searchFunction.termCount
  in.Skip(PolynomialSize - 2 + PolynomialSize);
  // The SearchStep list: two records, the second one current.
  EXPECT_EQ(in.Byte(), 1);
  // Each list record is preceded by two bytes: 1 for "a record follows", then 1 only if it is the
  // current one. A single 0 in place of the first byte ends the list, so an empty list is just
  // that 0.
  EXPECT_EQ(in.Byte(), 0);
  in.Skip(SearchStepSize);
  EXPECT_EQ(in.Byte(), 1);
  EXPECT_EQ(in.Byte(), 1);
  in.Skip(SearchStepSize);
  EXPECT_EQ(in.Byte(), 0);
  // The GradientIteration list.
  EXPECT_EQ(in.Byte(), 1);
  EXPECT_EQ(in.Byte(), 0);
  in.Skip(GradientIterationSize);
  EXPECT_EQ(in.Byte(), 1);
  EXPECT_EQ(in.Byte(), 1);
  // Six vectors of 18 reals at 8 bytes each: 6 * 144 = 864.
  in.Skip(864);
  EXPECT_EQ(in.Real(), 0.25);  // stepLength at offset 864 of the record
  in.Skip(GradientIterationSize - 872);
  EXPECT_EQ(in.Byte(), 0);
  EXPECT_EQ(in.Real(), 2.0);    // nlpWork.searchUpper
  EXPECT_EQ(in.Real(), 0.0);    // nlpWork.searchLower
  EXPECT_EQ(in.Byte(), 1);      // nlpWork.searchMinimize
  EXPECT_EQ(in.Real(), 0.02);   // nlpWork.searchTolerance
  EXPECT_EQ(in.Real(), 0.003);  // nlpWork.gradientTolerance
  EXPECT_EQ(in.Byte(), 1);     // printModelKind
  EXPECT_EQ(in.Byte(), 0);     // the empty SUMT list
  EXPECT_EQ(in.remaining(), SumtModelBytes);
  EXPECT_FALSE(in.failed());
}

// Gives every member a different value, so two swapped fields cannot pass. Vectors count from 1,
// which puts element i at the vector's start plus 8 * (i - 1); spare[3] is therefore at 288 + 16.
TEST(NlpTail, GradientIterationRecordLayout) {
  GradientIteration g;
  g.trialSolution[1] = 1;
  g.gradientValue[2] = 2;
  g.spare[3] = 3;
  g.nextSolution[1] = 4;
  g.lineConstant[2] = 5;
  g.lineSlope[1] = 6;
  g.stepLength = 7;
  g.lineFunction.termCount = 8;
  g.lineFunction.variableCount = 9;
  ByteWriter out;
  WriteGradientIterationRecord(out, g);
  ASSERT_EQ(out.size(), static_cast<size_t>(GradientIterationSize));
  // A fresh reader for each call makes the offsets absolute within the record and the checks
  // independent of their order.
  auto realAt = [&](size_t offset) {
    ByteReader in(out.bytes());
    in.Skip(offset);
    return in.Real();
  };
  auto int16At = [&](size_t offset) {
    ByteReader in(out.bytes());
    in.Skip(offset);
    return in.Int16();
  };
  EXPECT_EQ(realAt(0), 1.0);          // trialSolution[1]
  EXPECT_EQ(realAt(144 + 8), 2.0);    // gradientValue[2]
  EXPECT_EQ(realAt(288 + 16), 3.0);   // the spare vector
  EXPECT_EQ(realAt(432), 4.0);        // nextSolution[1]
  EXPECT_EQ(realAt(576 + 8), 5.0);    // lineConstant[2]
  EXPECT_EQ(realAt(720), 6.0);        // lineSlope[1]
  EXPECT_EQ(realAt(864), 7.0);        // stepLength
  // stepLength ends at 872, so two other bytes lie between it and the polynomial, which begins
  // with termCount.
  EXPECT_EQ(int16At(874), 8);         // lineFunction
  EXPECT_EQ(int16At(876), 9);
  GradientIteration back;
  ByteReader in(out.bytes());
  ReadGradientIterationRecord(in, back);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back.nextSolution[1], 4.0);
  EXPECT_EQ(back.lineSlope[1], 6.0);
  EXPECT_EQ(back.lineFunction.variableCount, 9);
}

TEST(NlpTail, RoundTripRestoresTheSearchWork) {
  FillSearchWork();
  ByteWriter out;
  ASSERT_TRUE(WriteNlpTail(out));
  ResetNlpWork();
  // The saved value is true, so the flag must start false for the later check to prove that it was
  // read.
  nlpWork.searchMinimize = false;
  ByteReader in(out.bytes());
  ASSERT_TRUE(ReadNlpTail(in));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(nlpWork.nlpObjective.coefficient[1], -7.5);
  EXPECT_EQ(nlpWork.partialDerivative[18].coefficient[15], 3.0);
  ASSERT_EQ(nlpWork.searchSteps.size(), 2u);
  EXPECT_EQ(nlpWork.searchSteps.back().upper, 1.0);
  ASSERT_EQ(nlpWork.gradList.size(), 2u);
  EXPECT_EQ(GradLast().trialSolution[2], 1.0);
  EXPECT_EQ(GradLast().stepLength, 0.25);
  EXPECT_TRUE(nlpWork.searchMinimize);
  EXPECT_EQ(nlpWork.searchTolerance, 0.02);
  EXPECT_EQ(nlpWork.gradientTolerance, 0.003);
  // Writing the restored state again and comparing bytes also covers the written fields that have
  // no check of their own above.
  ByteWriter again;
  WriteNlpTail(again);
  EXPECT_EQ(again.bytes(), out.bytes());
}

TEST(NlpTail, DamagedTailsAreRefused) {
  FillSearchWork();
  ByteWriter out;
  WriteNlpTail(out);
  std::vector<uint8_t> good = out.bytes();
  // Cut anywhere.
  for (size_t cut : {size_t{3}, size_t{700}, good.size() - SumtModelBytes - 5, good.size() - 1}) {
    // The cuts fall inside the four leading flags, at byte 700, inside gradientTolerance (3 of its
    // 8 bytes missing, then printModelKind and the SUMT list byte), and just before the final
    // byte.
    std::vector<uint8_t> shortTail(good.begin(), good.begin() + static_cast<long>(cut));
    ByteReader in(shortTail);
    EXPECT_FALSE(ReadNlpTail(in)) << cut;
  }
  // A list whose current record is not its last one.
  size_t stepsAt = 4 + 19 * PolynomialSize + 1 + 1 + 2 * PolynomialSize;
  std::vector<uint8_t> notLast = good;
  // stepsAt is the first record's "follows" byte, so +1 is its current flag. The second record's
  // flag lies one header, one record and one byte further on. The two writes move the mark from
  // the second record to the first.
  notLast[stepsAt + 1] = 1;
  notLast[stepsAt + 2 + SearchStepSize + 1] = 0;
  ByteReader a(notLast);
  EXPECT_FALSE(ReadNlpTail(a));
  // The interactive gradient search at a step without its iterations.
  FillSearchWork();
  ClearGradientIterations();
  ByteWriter empty;
  WriteNlpTail(empty);
  ByteReader b(empty.bytes());
  EXPECT_FALSE(ReadNlpTail(b));
  // nlpWork is global, and the refused reads may have left it partly filled.
  ResetNlpWork();
}

// ---- Save and reopen end to end ----

std::string Rows(const RunResult& r, int from, int to) {
  std::string s;
  for (int row = from; row <= to; ++row) s += r.Row(row) + "\n";
  return s;
}

struct SavedStep {
  const char* name;
  std::string keys;   // to the step
  std::string more;   // keys that use the restored values
};

// Two comparisons for each step: the reopened screen against the screen at the moment of saving,
// then the screen after further keys against a run that never saved. The second catches restored
// values that are wrong but not yet visible.
TEST(NlpSaveAndOpen, EachProcedureResumesWhereItWasSaved) {
  const std::string oneDim =
      "{F2}3{F3}1{ENTER}{ENTER}12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}"
      "12{ENTER}0{ENTER}-12{ENTER}3{ENTER}-12{ENTER}5{ENTER}0{ENTER}0{ENTER}2{ENTER}U{ENTER}";
  const std::string gradient =
      "{F2}3{F3}3{ENTER}0{ENTER}0{ENTER}"
      "2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
      "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}";
  // The derivative-entry case cuts oneDim just before its first "-12{ENTER}3" and types that -12
  // after reopening. Keep this text in oneDim: if it were not found, substr would return the whole
  // string and the case would repeat the bisection one.
  const SavedStep steps[] = {
      {"interactive 1-D, bisection", oneDim, "L{ENTER}"},
      {"interactive 1-D, derivative entry", oneDim.substr(0, oneDim.find("-12{ENTER}3")), "-12{ENTER}"},
      {"automatic 1-D, result",
       "{F2}3{F3}2{ENTER}Min{ENTER}-2.6{ENTER}1{ENTER}1{ENTER}2{ENTER}0{ENTER}0{ENTER}6{ENTER}0.01{ENTER}", "{ESC}"},
      {"interactive gradient, line", gradient + "0{ENTER}0{ENTER}", "0{ENTER}2{ENTER}{ENTER}"},
      {"interactive gradient, graph", gradient + "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}",
       "{ENTER}"},
      {"automatic gradient, result",
       "{F2}3{F3}4{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}"
       "0{ENTER}0.05{ENTER}",
       "{ESC}"},
  };
  for (const SavedStep& s : steps) {
    RunResult before = RunMeridan(s.keys + "{F4}");  // F4 repaints the whole screen, as Open does
    RunResult saved = RunMeridan(s.keys + "{F1}3{ENTER}");
    ASSERT_FALSE(saved.File("Untitled.DAT").empty()) << s.name;
    RunOptions again;
    // Runs in the directory of the saving run, where Untitled.DAT now is.
    again.workDir = saved.dir;
    RunResult reopened = RunMeridan("{F2}3{F1}2{ENTER}", again);
    EXPECT_EQ(Rows(reopened, 1, 23), Rows(before, 1, 23)) << s.name;
    RunResult continued = RunMeridan("{F2}3{F1}2{ENTER}" + s.more, again);
    // F4 is pressed here too, so both runs start the further keys from a fully repainted screen.
    RunResult direct = RunMeridan(s.keys + "{F4}" + s.more);
    EXPECT_EQ(Rows(continued, 1, 23), Rows(direct, 1, 23)) << s.name;
  }
}

}  // namespace
