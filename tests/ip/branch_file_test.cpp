// Saving in the middle of a binary tree and opening the file in a fresh run:
// the area-5 tail byte by byte (flags, both tree blocks, the incumbent), the
// same screen after Open, and the work going on from there (undo and the
// rest of the solution).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/model_file.h"
#include "ip/branch_session.h"
#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "support/e2e.h"
#include "toolkit/plot.h"

using namespace branch_test;

namespace {

class Bytes {
 public:
  explicit Bytes(std::vector<unsigned char> b) : b_(std::move(b)) {}
  uint8_t Byte() { return At(p_++); }
  int16_t Int16() {
    int16_t v = static_cast<int16_t>(At(p_) | (At(p_ + 1) << 8));
    p_ += 2;
    return v;
  }
  double Real() {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(At(p_ + i)) << (8 * i);
    p_ += 8;
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  void Skip(size_t n) { p_ += n; }
  size_t position() const { return p_; }
  size_t size() const { return b_.size(); }

 private:
  uint8_t At(size_t i) const { return i < b_.size() ? b_[i] : 0xEE; }
  std::vector<unsigned char> b_;
  size_t p_ = 0;
};

int16_t Int16AtBytes(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

// One node slot as the test expects it.
struct Slot {
  uint8_t current;
  int16_t position;
  int16_t incumbentOrder;
  uint8_t feasible, fathomed;
  double x1, x2, x3, lpValue;
  bool leaf;
};

void ExpectSlot(Bytes& in, const Slot& s, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(in.Byte(), 1);
  EXPECT_EQ(in.Byte(), s.current);
  size_t start = in.position();
  EXPECT_EQ(in.Int16(), s.incumbentOrder);
  EXPECT_NEAR(in.Real(), s.x1, 1e-9);
  EXPECT_NEAR(in.Real(), s.x2, 1e-9);
  EXPECT_NEAR(in.Real(), s.x3, 1e-9);
  in.Skip(15 * 8);
  EXPECT_NEAR(in.Real(), s.lpValue, 1e-9);
  in.Skip(2 + 8 + 8);
  EXPECT_EQ(in.Byte(), s.feasible);
  EXPECT_EQ(in.Byte(), s.fathomed);
  in.Skip(12);
  EXPECT_EQ(in.position() - start, BranchNodeSize);
  EXPECT_EQ(in.Int16(), s.position);
}

const LinearModel DemoModel = MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}});

// Root branched on x1, its x1 = 1 child on x2, the (1, 0, 1) leaf declared.
const std::string MidTreeKeys = "{F2}2" + EntryKeys(DemoModel, false) + "{F3}2{ENTER}" +
                          "{ENTER}1{ENTER}{RIGHT}{ENTER}2{ENTER}{LEFT}i";

TEST(BranchFile, SaveMidTreeWritesTheTailAndOpenRestoresIt) {
  RunResult saved = RunMeridan(MidTreeKeys + "{F1}3tree{ENTER}");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  Bytes in(ReadFileBytes(saved.dir + "/tree.DAT"));
  ASSERT_GT(in.size(), static_cast<size_t>(ModelFileHeaderSize));
  in.Skip(ModelFileHeaderSize);
  while (in.Byte() == 1) in.Skip(1 + SimplexTableauSize);  // the tableau chain
  in.Skip(PlotRecordSize + 8 + 1);
  // The area-5 tail.
  EXPECT_EQ(in.Byte(), 1);  // ipWork.bipEntered
  EXPECT_EQ(in.Byte(), 0);  // ipWork.mipEntered
  in.Skip(2 * LinearModelSize);
  EXPECT_EQ(in.Int16(), 1);  // ipWork.integerCount
  EXPECT_EQ(in.Byte(), 1);   // bipTreeExists
  EXPECT_EQ(in.Byte(), 0);   // mipTreeExists
  EXPECT_EQ(in.Int16(), 3);  // root, root again, the x1 = 1 child
  ExpectSlot(in, {0, 2, 0, 1, 0, 0.5, 1, 0, 6.5, false}, "root");
  ExpectSlot(in, {0, 0, 0, 1, 0, 0, 1, 0.75, 5.75, true}, "x1 = 0");
  EXPECT_EQ(in.Byte(), 0);
  EXPECT_EQ(in.Byte(), 0);
  ExpectSlot(in, {0, 3, 0, 1, 0, 1, 0.625, 0, 6.125, false}, "x1 = 1");
  ExpectSlot(in, {1, 0, 1, 1, 0, 1, 0, 1, 4, true}, "x1 = 1, x2 = 0");
  EXPECT_EQ(in.Byte(), 0);
  EXPECT_EQ(in.Byte(), 0);
  in.Skip(0);
  {
    SCOPED_TRACE("x1 = 1, x2 = 1");
    EXPECT_EQ(in.Byte(), 1);
    EXPECT_EQ(in.Byte(), 0);
    in.Skip(172);
    EXPECT_EQ(in.Byte(), 0);  // infeasible
    EXPECT_EQ(in.Byte(), 1);  // fathomed
    in.Skip(12);
    EXPECT_EQ(in.Int16(), 0);
    EXPECT_EQ(in.Byte(), 0);
    EXPECT_EQ(in.Byte(), 0);
  }
  EXPECT_EQ(in.Int16(), 0);  // the mixed tree: no list, no root
  EXPECT_EQ(in.Byte(), 0);
  EXPECT_EQ(in.Byte(), 1);  // ipWork.incumbentExists
  EXPECT_EQ(in.Real(), 1);
  EXPECT_EQ(in.Real(), 0);
  EXPECT_EQ(in.Real(), 1);
  EXPECT_EQ(in.Real(), 0);
  EXPECT_EQ(in.Real(), 0);
  EXPECT_EQ(in.Real(), 4);  // ipWork.incumbentValue
  EXPECT_EQ(in.position(), in.size());

  // A fresh run opens the file onto the same screen.
  RunOptions again;
  again.workDir = saved.dir;
  RunResult opened = RunMeridan("{F1}2tree{ENTER}", again);
  ASSERT_EQ(opened.exitCode, 0) << opened.output;
  EXPECT_EQ(opened.screen, saved.screen);
  EXPECT_EQ(opened.Row(1).substr(0, 10), "Incumbent:");
  EXPECT_EQ(opened.Row(7).substr(67, 4), "Inf.");

  // The list came back: ESC undoes the x2 branching of the x1 = 1 node and asks
  // for its variable again; the incumbent goes with the leaf.
  RunResult undone = RunMeridan("{F1}2tree{ENTER}{ESC}", again);
  EXPECT_EQ(undone.Row(7).find("Inf."), std::string::npos);
  EXPECT_EQ(Trim(undone.Row(1)), "");
  EXPECT_EQ(Trim(undone.Row(20)), "Specify the branching variable by entering its subscript: 2");

  // And the work goes on to the optimum: x1 = 0 side, branch on x2 then x3.
  RunResult finished = RunMeridan(
      "{F1}2tree{ENTER}f{UP}{UP}{LEFT}{ENTER}2{ENTER}{LEFT}f{UP}{RIGHT}{ENTER}3{ENTER}{LEFT}if", again);
  EXPECT_EQ(Trim(finished.Row(2)), " X = ( 0, 1, 0)");
  EXPECT_EQ(finished.Row(3).substr(0, 6), " Z*= 5");
}

// The same in process, through the bytes of the whole work: a mixed tree
// saved in step 3 comes back with its step, field, bounds and current node.
class BranchWork : public BranchSession {};

TEST_F(BranchWork, MixedTreeMidBranchingRoundTrips) {
  StartOn(MakeModel(false, {2, 1}, {{{6, 2}, {Le, 21}}, {{-1, 3}, {Le, 4}}, {{1, -1}, {Le, 3}}}), 4, 2);
  Keys("{ENTER}1{ENTER}2{ENTER}3{ENTER}{RIGHT}{ENTER}2{ENTER}1{TAB}");
  ASSERT_EQ(appState.procStep, 4);
  std::vector<uint8_t> bytes;
  std::string refusal;
  ASSERT_TRUE(SerializeWork(bytes, refusal)) << refusal;
  const std::string before = ScreenText();
  ResetWork();
  ASSERT_FALSE(ipWork.mipTree.exists);
  ASSERT_TRUE(DeserializeWork(bytes));
  ASSERT_TRUE(ipWork.mipTree.exists);
  EXPECT_EQ(appState.procedure, 4);
  EXPECT_EQ(appState.procStep, 4);
  EXPECT_EQ(ipWork.integerCount, 2);
  EXPECT_EQ(ipWork.mipTree.current, ipWork.mipTree.root->upChild.get());
  EXPECT_EQ(ipWork.mipTree.current->branchVariable, 2);
  EXPECT_EQ(ipWork.mipTree.current->lessBound, 1);
  ASSERT_EQ(ipWork.mipTree.list.size(), 2u);
  EXPECT_EQ(ipWork.mipTree.list[1].node, ipWork.mipTree.root.get());
  std::vector<uint8_t> again;
  ASSERT_TRUE(SerializeWork(again, refusal));
  EXPECT_EQ(again, bytes);
  ClearScreen();
  MarkDirty(1, 25);
  appState.screenDrawn = false;
  RefreshScreen();
  EXPECT_EQ(ScreenText(), before);
  // Finishing the branching works on the restored node.
  Keys("2{ENTER}");
  ASSERT_TRUE(ipWork.mipTree.current->upChild);
  EXPECT_EQ(ipWork.mipTree.current->upChild->feasible, 0);
}

TEST_F(BranchWork, NoTreeIsTwoZeroFlagsTwoZeroCountsAndTwoEmptyRoots) {
  ResetWork();
  appState.area = AreaInteger;
  std::vector<uint8_t> bytes;
  std::string refusal;
  ASSERT_TRUE(SerializeWork(bytes, refusal)) << refusal;
  // The tail ends with the flags, the two tree blocks and the incumbent (49).
  const size_t trees = bytes.size() - 49 - 2 * (2 + 1) - 2;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(trees), bytes.end() - 49),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Int16AtBytes(bytes, trees - 2), 1);  // ipWork.integerCount of the reset work
  ASSERT_TRUE(DeserializeWork(bytes));
  EXPECT_FALSE(ipWork.bipTree.exists);
  EXPECT_FALSE(ipWork.mipTree.exists);
}

TEST_F(BranchWork, DamagedTailsLeaveTheWorkAsItWas) {
  StartOn(MakeModel(false, {3, 5, 1}, {{{6, 8, 4}, {Le, 11}}}), 2);
  Keys("{ENTER}1{ENTER}{RIGHT}{ENTER}2{ENTER}{LEFT}i");
  std::vector<uint8_t> bytes;
  std::string refusal;
  ASSERT_TRUE(SerializeWork(bytes, refusal)) << refusal;
  // The tail is the last part of the file: cut it anywhere, or spoil a byte
  // of a tree slot, and the tree, the incumbent and the rest of the work stay
  // as they were before the file was read.
  const size_t tail = bytes.size() - (2 + 2 * LinearModelSize + 2 + 2 + 2 + 5 * (2 + BranchNodeSize + 2) + 6 + 3 + 49);
  std::vector<uint8_t> spoiled = bytes;
  spoiled[tail + 2 + 2 * LinearModelSize + 2 + 2 + 2] = 9;  // the root slot's flag
  std::vector<std::vector<uint8_t>> damaged = {spoiled};
  for (size_t cut : {tail + 1, tail + 2000, bytes.size() - 300, bytes.size() - 60, bytes.size() - 1})
    damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(cut));
  for (const std::vector<uint8_t>& file : damaged) {
    EXPECT_FALSE(DeserializeWork(file)) << file.size();
    EXPECT_TRUE(ipWork.bipTree.exists) << file.size();
    EXPECT_TRUE(ipWork.incumbentExists) << file.size();
    std::vector<uint8_t> after;
    ASSERT_TRUE(SerializeWork(after, refusal));
    EXPECT_TRUE(after == bytes) << file.size();
  }
  ResetWork();
  appState.area = AreaInteger;
  ASSERT_TRUE(DeserializeWork(bytes));
  EXPECT_TRUE(ipWork.bipTree.exists);
  EXPECT_TRUE(ipWork.incumbentExists);
}

}  // namespace
