// The big-M simplex solver on small hand-checked models: the standard form's
// column order, pricing, ratio test, stopping, unboundedness, infeasibility,
// bounds and free variables, and the capacity of the tableau record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "toolkit/bytes.h"

namespace {

struct Row {
  std::vector<double> a;
  uint8_t relation;
  double b;
};

LinearModel Model(bool minimize, std::vector<double> c, std::vector<Row> rows) {
  LinearModel model;
  ResetLinearModel(model);
  model.variableCount = static_cast<int16_t>(c.size());
  model.constraintCount = static_cast<int16_t>(rows.size());
  model.minimize = minimize ? 1 : 0;
  for (size_t j = 0; j < c.size(); ++j) model.objective[j + 1] = c[j];
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].a.size(); ++j) model.coef[i + 1][j + 1] = rows[i].a[j];
    model.relation[i + 1] = rows[i].relation;
    model.rhs[i + 1] = rows[i].b;
  }
  return model;
}

constexpr uint8_t LE = RelationLessEqual;
constexpr uint8_t EQ = RelationEqual;
constexpr uint8_t GE = RelationGreaterEqual;

// Runs the solver the way SolveLinearModel does, counting the iterations.
int Iterate(const LinearModel& model) {
  ipWork.workingModel = model;
  EXPECT_TRUE(StartSimplex());
  int k = 0;
  while (k < MaxSimplexIterations && !currentTableau()->finished) {
    SimplexIteration();
    ++k;
  }
  return k;
}

std::vector<double> Solution(int n) {
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(*currentTableau(), x);
  return std::vector<double>(x + 1, x + 1 + n);
}

std::vector<uint8_t> Bytes(const SimplexTableau& t) {
  ByteWriter out;
  WriteSimplexTableauRecord(out, t);
  return out.bytes();
}

class SimplexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTableaus();
    ResetLinearModel(ipWork.workingModel);
  }
  void TearDown() override { ClearTableaus(); }
};

TEST_F(SimplexTest, SlackBasisAndOnePivotToTheOptimum) {
  const LinearModel model = Model(false, {2, 3}, {{{1, 1}, LE, 4}, {{2, 1}, LE, 6}});
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  ASSERT_EQ(TableauCount(), 2u);
  const SimplexTableau& start = *firstTableau();
  EXPECT_EQ(start.columnCount, 4);
  EXPECT_EQ(start.basis[1], 3);
  EXPECT_EQ(start.basis[2], 4);
  EXPECT_EQ(start.body[1][3], 1);
  EXPECT_EQ(start.body[2][4], 1);
  EXPECT_EQ(start.costRow[1], -2);
  EXPECT_EQ(start.costRow[2], -3);

  SimplexIteration();
  const SimplexTableau& t = *currentTableau();
  EXPECT_EQ(t.enteringColumn, 2);
  EXPECT_EQ(t.leavingRow, 1);
  EXPECT_EQ(t.basis[1], 2);
  EXPECT_EQ(t.finished, 1);
  EXPECT_EQ(t.unbounded, 0);
  EXPECT_DOUBLE_EQ(t.objectiveValue, 12);
  EXPECT_EQ(Solution(2), (std::vector<double>{0, 4}));
}

TEST_F(SimplexTest, MinimisationWithNegatedRowAndSurplusColumns) {
  const LinearModel model = Model(true, {2, 3}, {{{1, 1}, GE, 4}, {{1, -1}, LE, -2}});
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  const SimplexTableau& start = *firstTableau();
  EXPECT_EQ(start.minimize, 0);
  ASSERT_EQ(start.columnCount, 6);
  // Row 2 became -x1 + x2 >= 2; surplus columns 3 and 4, artificials 5 and 6.
  const double row1[] = {1, 1, -1, 0, 1, 0};
  const double row2[] = {-1, 1, 0, -1, 0, 1};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(start.body[1][j], row1[j - 1]) << "column " << j;
    EXPECT_EQ(start.body[2][j], row2[j - 1]) << "column " << j;
  }
  EXPECT_EQ(start.rhs[2], 2);
  EXPECT_EQ(start.relation[1], EQ);
  EXPECT_EQ(start.relation[2], EQ);
  EXPECT_EQ(start.basis[1], 5);
  EXPECT_EQ(start.basis[2], 6);
  // The artificial rows have been subtracted from the M row.
  EXPECT_DOUBLE_EQ(start.objectiveValueM, -6);
  EXPECT_DOUBLE_EQ(start.costRowM[1], 0);
  EXPECT_DOUBLE_EQ(start.costRowM[2], -2);
  EXPECT_DOUBLE_EQ(start.costRowM[5], 0);

  ASSERT_TRUE(SolveLinearModel(model));
  const SimplexTableau& t = *currentTableau();
  EXPECT_EQ(t.finished, 1);
  EXPECT_NEAR(t.objectiveValue, -11, 1e-12);
  EXPECT_NEAR(t.objectiveValueM, 0, 1e-12);
  const std::vector<double> x = Solution(2);
  EXPECT_NEAR(x[0], 1, 1e-12);
  EXPECT_NEAR(x[1], 3, 1e-12);
}

TEST_F(SimplexTest, GreaterRowInTheMiddleShiftsTheBasicColumnsAbove) {
  const LinearModel model = Model(false, {1, 1}, {{{1, 0}, LE, 4}, {{0, 1}, GE, 1}, {{1, 1}, LE, 6}});
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  const SimplexTableau& s = *firstTableau();
  ASSERT_EQ(s.columnCount, 6);
  // Column 3 surplus of row 2, 4 slack of row 1, 5 artificial of row 2, 6 slack of row 3.
  EXPECT_EQ(s.body[2][3], -1);
  EXPECT_EQ(s.body[1][3], 0);
  EXPECT_EQ(s.body[1][4], 1);
  EXPECT_EQ(s.body[2][5], 1);
  EXPECT_EQ(s.body[3][6], 1);
  EXPECT_EQ(s.costRowM[3], 1);  // after the artificial row was subtracted
  EXPECT_EQ(s.costRowM[4], 0);
  EXPECT_EQ((std::vector<double>{s.basis[1], s.basis[2], s.basis[3]}), (std::vector<double>{4, 5, 6}));
  ASSERT_TRUE(SolveLinearModel(model));
  EXPECT_NEAR(currentTableau()->objectiveValue, 6, 1e-12);
}

TEST_F(SimplexTest, UnboundedAfterOnePivotKeepsTheLastBasis) {
  const LinearModel model = Model(false, {1, 1}, {{{1, -1}, LE, 1}, {{-1, 1}, LE, 1}});
  EXPECT_EQ(Iterate(model), 2);
  const SimplexTableau& t = *currentTableau();
  EXPECT_EQ(t.unbounded, 1);
  EXPECT_EQ(t.finished, 1);
  EXPECT_EQ(t.leavingRow, 0);
  EXPECT_EQ(t.enteringColumn, 2);
  EXPECT_EQ(t.basis[1], 1);
  EXPECT_EQ(t.rhs[1], 1);
  EXPECT_EQ(t.rhs[2], 2);
  EXPECT_TRUE(CurrentTableauUnbounded());
}

TEST_F(SimplexTest, InfeasibleModelEndsWithAnArtificialBasic) {
  const LinearModel model = Model(false, {1, 1}, {{{1, 1}, LE, 2}, {{1, 1}, GE, 5}});
  ASSERT_TRUE(SolveLinearModel(model));
  const SimplexTableau& t = *currentTableau();
  EXPECT_EQ(t.finished, 1);
  EXPECT_EQ(t.unbounded, 0);
  EXPECT_NEAR(t.objectiveValueM, -3, 1e-12);
  bool artificialBasic = false;
  for (int i = 1; i <= t.rowCount; ++i) artificialBasic |= t.basis[i] == t.columnCount && t.rhs[i] > 1;
  EXPECT_TRUE(artificialBasic);
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  EXPECT_FALSE(SatisfiesConstraints(model, x));
}

TEST_F(SimplexTest, InfeasibleModelWithARayIsNotCalledUnbounded) {
  // x3 can grow without limit, but no point meets both rows: the ray belongs
  // to the big-M problem only, so the verdict is the infeasible basic solution.
  const LinearModel model = Model(false, {1, 1, 1}, {{{1, 1, 0}, LE, 2}, {{1, 1, 0}, GE, 5}});
  EXPECT_EQ(Iterate(model), 2);
  const SimplexTableau& t = *currentTableau();
  EXPECT_EQ(t.finished, 1);
  EXPECT_EQ(t.unbounded, 0);
  EXPECT_EQ(t.leavingRow, 0);
  EXPECT_EQ(t.enteringColumn, 3);
  EXPECT_NEAR(t.objectiveValueM, -3, 1e-12);
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  EXPECT_FALSE(SatisfiesConstraints(model, x));

  // The same ray on a feasible model is unbounded.
  const LinearModel feasible = Model(false, {1, 1, 1}, {{{1, 1, 0}, LE, 5}, {{1, 1, 0}, GE, 2}});
  Iterate(feasible);
  EXPECT_EQ(currentTableau()->unbounded, 1);

  // An artificial variable left at 0.005 is a miss of 0.005: the rows still
  // contradict each other, and the ray does not make the model unbounded.
  const LinearModel nearlyFeasible = Model(false, {1, 1, 1}, {{{1, 1, 0}, LE, 2}, {{1, 1, 0}, GE, 2.005}});
  EXPECT_EQ(Iterate(nearlyFeasible), 2);
  EXPECT_NEAR(currentTableau()->objectiveValueM, -0.005, 1e-12);
  EXPECT_EQ(currentTableau()->enteringColumn, 3);
  EXPECT_EQ(currentTableau()->unbounded, 0);
  ExtractSolution(*currentTableau(), x);
  EXPECT_FALSE(SatisfiesConstraints(nearlyFeasible, x));
}

TEST_F(SimplexTest, RatiosOfTenMillionAndMoreStillChooseARow) {
  struct Case {
    double a, b;
  } cases[] = {{1, 2e7}, {0.001, 20000}, {1, 1e9}, {0.5, 4999999}};
  for (const Case& c : cases) {
    Iterate(Model(false, {1}, {{{c.a}, LE, c.b}}));
    const SimplexTableau& t = *currentTableau();
    EXPECT_EQ(t.unbounded, 0) << c.a << " x1 <= " << c.b;
    EXPECT_EQ(t.leavingRow, 1);
    EXPECT_DOUBLE_EQ(t.objectiveValue, c.b / c.a);
  }
  // The smaller of two large ratios leaves.
  Iterate(Model(false, {1}, {{{1}, LE, 3e7}, {{1}, LE, 2e7}}));
  EXPECT_EQ(currentTableau()->leavingRow, 2);
  EXPECT_DOUBLE_EQ(currentTableau()->objectiveValue, 2e7);
}

TEST_F(SimplexTest, EqualRatiosLetTheUpperRowLeave) {
  const LinearModel model = Model(false, {1}, {{{1}, LE, 2}, {{2}, LE, 4}});
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  SimplexIteration();
  EXPECT_EQ(currentTableau()->leavingRow, 1);
  EXPECT_EQ(currentTableau()->basis[1], 1);
}

TEST_F(SimplexTest, PricingTiesKeepTheEarlierColumn) {
  const LinearModel model = Model(false, {3, 3}, {{{1, 1}, LE, 4}});
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  SimplexIteration();
  EXPECT_EQ(currentTableau()->enteringColumn, 1);
  EXPECT_NEAR(currentTableau()->objectiveValue, 12, 1e-12);
}

TEST_F(SimplexTest, StartingTableauStaysAsBuiltWhileTheCurrentOneMoves) {
  const LinearModel model = Model(false, {3, 2, 4}, {{{1, 1, 2}, LE, 4}, {{2, 0, 3}, LE, 5}, {{2, 1, 3}, LE, 7}});
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  const std::vector<uint8_t> before = Bytes(*firstTableau());
  EXPECT_EQ(before, Bytes(*currentTableau()));
  while (!currentTableau()->finished) SimplexIteration();
  EXPECT_EQ(Bytes(*firstTableau()), before);
  EXPECT_NE(Bytes(*currentTableau()), before);
  // z = 3x1 + 2x2 + 4x3 at its optimum (x1, x2, x3) = (2.5, 1.5, 0).
  EXPECT_NEAR(currentTableau()->objectiveValue, 10.5, 1e-9);
  EXPECT_EQ(TableauCount(), 2u);
}

TEST_F(SimplexTest, LowerBoundsAreShiftedAndFreeVariablesSplit) {
  // Max x1 - x2 with x1 >= 2 (a bound), x2 free, x2 >= -3, x1 + x2 <= 10.
  LinearModel model = Model(false, {1, -1}, {{{0, 1}, GE, -3}, {{1, 1}, LE, 10}});
  model.lowerBound[1] = 2;
  model.hasLowerBound[2] = 0;
  EXPECT_EQ(StandardFormColumnCount(model), 5);  // x1, x2+, x2-, and row 1 flips to "<="
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  const SimplexTableau& s = *firstTableau();
  EXPECT_EQ(s.columnCount, 5);
  EXPECT_EQ(s.body[2][2], 1);
  EXPECT_EQ(s.body[2][3], -1);
  EXPECT_EQ(s.rhs[2], 8);  // 10 - 2
  EXPECT_EQ(s.lowerBound[1], 0);
  EXPECT_EQ(s.objectiveValue, 2);
  ASSERT_TRUE(SolveLinearModel(model));
  EXPECT_NEAR(currentTableau()->objectiveValue, 16, 1e-9);
  ipWork.workingModel = model;  // ExtractSolution reads the bounds of ipWork.workingModel
  const std::vector<double> x = Solution(2);
  EXPECT_NEAR(x[0], 13, 1e-9);
  EXPECT_NEAR(x[1], -3, 1e-9);
}

TEST_F(SimplexTest, ShiftedVariablesKeepTheirBoundInTheSolution) {
  // Max -x1 + x2 with x1 >= 2, x3 >= 0.005, x1 + x2 + x3 <= 10: x1 stays
  // nonbasic at its bound, x3 too; x2 = 7.995. Every bound that was shifted
  // out is added back, basic or not, so x meets the rows and gives the value.
  LinearModel model = Model(false, {-1, 1, 0}, {{{1, 1, 1}, LE, 10}});
  model.lowerBound[1] = 2;
  model.lowerBound[3] = 0.005;
  ASSERT_TRUE(SolveLinearModel(model));
  ipWork.workingModel = model;
  const std::vector<double> x = Solution(3);
  EXPECT_NEAR(x[0], 2, 1e-12);
  EXPECT_NEAR(x[1], 7.995, 1e-12);
  EXPECT_NEAR(x[2], 0.005, 1e-12);
  EXPECT_NEAR(currentTableau()->objectiveValue, -x[0] + x[1], 1e-12);
  double xs[MaxModelColumns + 1] = {0, x[0], x[1], x[2]};
  EXPECT_TRUE(SatisfiesConstraints(model, xs));
}

TEST_F(SimplexTest, EqualityRowsGetAnArtificialEach) {
  // Min x1 + 2x2 + 3x3 with x1 + x2 + x3 = 6 and x2 - x3 = 1: optimum x = (5, 1, 0), z = 7.
  const LinearModel model = Model(true, {1, 2, 3}, {{{1, 1, 1}, EQ, 6}, {{0, 1, -1}, EQ, 1}});
  ipWork.workingModel = model;  // ExtractSolution walks the variables of ipWork.workingModel
  ASSERT_TRUE(SolveLinearModel(model));
  EXPECT_EQ(firstTableau()->columnCount, 5);
  EXPECT_NEAR(currentTableau()->objectiveValue, -7, 1e-9);
  const std::vector<double> x = Solution(3);
  EXPECT_NEAR(x[0], 5, 1e-9);
  EXPECT_NEAR(x[1], 1, 1e-9);
  EXPECT_NEAR(x[2], 0, 1e-9);
}

TEST_F(SimplexTest, ModelsWiderThanTheRecordAreSolvedInTheWorkingTableau) {
  // Five variables and seven ">=" rows need 5 + 14 = 19 columns; every
  // variable free and twelve ">=" rows, 36 + 24.
  std::vector<Row> rows(7, Row{{1, 1, 1, 1, 1}, GE, 1});
  const LinearModel wider = Model(true, {1, 2, 3, 4, 5}, rows);
  EXPECT_EQ(StandardFormColumnCount(wider), 19);
  ASSERT_TRUE(SolveLinearModel(wider));
  EXPECT_EQ(firstTableau()->columnCount, 19);
  EXPECT_EQ(currentTableau()->finished, 1);
  EXPECT_NEAR(currentTableau()->objectiveValue, -1, 1e-12);
  LinearModel widest = Model(false, std::vector<double>(MaxModelColumns, -1),
                             std::vector<Row>(MaxModelRows, Row{std::vector<double>(MaxModelColumns, 1), GE, 2}));
  for (int j = 1; j <= MaxModelColumns; ++j) widest.hasLowerBound[j] = 0;
  widest.coef[1][1] = 3;
  EXPECT_EQ(StandardFormColumnCount(widest), MaxTableauColumns);
  EXPECT_TRUE(LinearModelFitsTableau(widest));
  ASSERT_TRUE(SolveLinearModel(widest));
  EXPECT_EQ(currentTableau()->finished, 1);

  // Only counts no model record can hold are refused.
  LinearModel kept = Model(false, {7}, {{{1}, LE, 3}});
  ipWork.workingModel = kept;
  LinearModel tooMany = kept;
  tooMany.variableCount = MaxModelColumns + 1;
  EXPECT_FALSE(LinearModelFitsTableau(tooMany));
  ASSERT_TRUE(SolveLinearModel(kept));
  EXPECT_FALSE(SolveLinearModel(tooMany));
  EXPECT_EQ(currentTableau(), nullptr);
  EXPECT_EQ(ipWork.tableauChainExists, 0);
  EXPECT_EQ(ipWork.workingModel.variableCount, 1);
  EXPECT_EQ(ipWork.workingModel.objective[1], 7);

  // A right-hand side that turns "<=" into ">=" counts as ">=".
  const LinearModel flipped = Model(false, {1, 1, 1, 1, 1}, std::vector<Row>(7, Row{{-1, -1, 0, 0, 0}, LE, -1}));
  EXPECT_EQ(StandardFormColumnCount(flipped), 19);

  // Four variables and seven ">=" rows make exactly 18 columns; so do six
  // variables and twelve "<=" rows.
  std::vector<Row> wide;
  for (int k = 0; k < 4; ++k) {
    wide.push_back(Row{{0, 0, 0, 0}, GE, 0.5});
    wide.back().a[k] = 1;
  }
  wide.push_back(Row{{1, 1, 1, 1}, GE, 1});
  wide.push_back(Row{{1, 1, 0, 0}, GE, 1});
  wide.push_back(Row{{0, 0, 1, 1}, GE, 1});
  const LinearModel exact = Model(true, {1, 1, 1, 1}, wide);
  EXPECT_EQ(StandardFormColumnCount(exact), 18);
  ASSERT_TRUE(SolveLinearModel(exact));
  EXPECT_EQ(firstTableau()->columnCount, 18);
  EXPECT_NEAR(currentTableau()->objectiveValue, -2, 1e-9);

  std::vector<Row> tall;
  for (int k = 0; k < 12; ++k) {
    tall.push_back(Row{{0, 0, 0, 0, 0, 0}, LE, k < 6 ? 1.0 : 2.0});
    tall.back().a[k % 6] = 1;
  }
  const LinearModel twelveRows = Model(false, {1, 1, 1, 1, 1, 1}, tall);
  ASSERT_TRUE(SolveLinearModel(twelveRows));
  EXPECT_EQ(firstTableau()->columnCount, 18);
  EXPECT_EQ(firstTableau()->rowCount, 12);
  EXPECT_NEAR(currentTableau()->objectiveValue, 6, 1e-9);

  LinearModel tooTall = Model(false, {1}, std::vector<Row>(12, Row{{1}, LE, 1}));
  tooTall.constraintCount = 13;
  EXPECT_FALSE(LinearModelFitsTableau(tooTall));
}

TEST_F(SimplexTest, SolvingWorkingModelItselfLeavesItAsItWas) {
  ipWork.workingModel = Model(true, {1, 1}, {{{1, 2}, GE, 4}});
  const LinearModel before = ipWork.workingModel;
  ASSERT_TRUE(SolveLinearModel(ipWork.workingModel));
  EXPECT_NEAR(currentTableau()->objectiveValue, -2, 1e-9);
  ByteWriter a, b;
  WriteLinearModelRecord(a, before);
  WriteLinearModelRecord(b, ipWork.workingModel);
  EXPECT_EQ(a.bytes(), b.bytes());
}

TEST_F(SimplexTest, SatisfiesConstraintsAllowsOnlyRounding) {
  struct Case {
    double scale, x1, x2;
    bool holds;
  } cases[] = {
      {1, 1, 1, true},
      {1, 1 + 1e-14, 1 - 1e-14, true},
      {1, 1.005, 1.004, false},
      {1, 0.995, 0.995, false},
      {1, 1 + 1e-7, 1 + 1e-7, false},
      {1, 1, 1 - 1e-6, false},
      // The same rows multiplied by 1e6 and by 1e-6: a rounding of the
      // row's size still holds, a miss of a millionth of it does not.
      {1e6, 1 + 1e-14, 1 - 1e-14, true},
      {1e6, 1, 1 - 1e-6, false},
      {1e-6, 1 + 1e-14, 1 - 1e-14, true},
      {1e-6, 1, 1 - 1e-6, false},
  };
  for (const Case& c : cases) {
    const double k = c.scale;
    const LinearModel model =
        Model(false, {1, 1}, {{{k, k}, LE, 2 * k}, {{k, -k}, EQ, 0}, {{k, 0}, GE, k}});
    double x[MaxModelColumns + 1] = {0, c.x1, c.x2};
    EXPECT_EQ(SatisfiesConstraints(model, x), c.holds) << c.scale << ": " << c.x1 << ", " << c.x2;
  }
}

TEST_F(SimplexTest, CyclingExamplesEndAtTheirOptimum) {
  // Beale's example cycles under the most negative reduced cost with the
  // upper of equal ratios; from its first degenerate pivot on, the smallest
  // index rule takes over.
  const LinearModel beale =
      Model(false, {0.75, -20, 0.5, -6}, {{{0.25, -8, -1, 9}, LE, 0}, {{0.5, -12, -0.5, 3}, LE, 0}, {{0, 0, 1, 0}, LE, 1}});
  const int iterations = Iterate(beale);
  const SimplexTableau& t = *currentTableau();
  EXPECT_EQ(t.finished, 1);
  EXPECT_LT(iterations, 20);
  EXPECT_EQ(t.smallestIndexRule, 1);
  EXPECT_NEAR(t.objectiveValue, 1.25, 1e-12);
  const std::vector<double> x = Solution(4);
  const double expected[] = {1, 0, 1, 0};
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(x[j], expected[j], 1e-12) << "x" << j + 1;
  // The rule is the solve's own: a new chain starts with the usual one.
  ASSERT_TRUE(StartSimplex());
  EXPECT_EQ(currentTableau()->smallestIndexRule, 0);
}

// Once the smallest-index rule has taken over, of rows whose ratios tie the
// one whose basic column comes first leaves, wherever it stands among the
// rows: on many small degenerate models, at every such tie (and at least at
// some where that row is not the upper one).
TEST_F(SimplexTest, UnderTheSmallestIndexRuleTheFirstBasicColumnOfTiedRowsLeaves) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coefficient(-3, 4), rhs(0, 2), size(2, 4);
  int ties = 0, notTheUpperRow = 0;
  for (int model = 0; model < 400; ++model) {
    const int n = size(rng), m = size(rng);
    std::vector<double> c;
    for (int j = 0; j < n; ++j) c.push_back(coefficient(rng));
    std::vector<Row> rows;
    for (int i = 0; i < m; ++i) {
      Row r{{}, LE, static_cast<double>(rhs(rng) == 0 ? 0 : rhs(rng))};
      for (int j = 0; j < n; ++j) r.a.push_back(coefficient(rng));
      rows.push_back(r);
    }
    ipWork.workingModel = Model(false, c, rows);
    ASSERT_TRUE(StartSimplex());
    for (int k = 0; k < MaxSimplexIterations && !currentTableau()->finished; ++k) {
      const SimplexTableau before = *currentTableau();
      SimplexIteration();
      const SimplexTableau& after = *currentTableau();
      const int entering = after.enteringColumn, leaving = after.leavingRow;
      if (!before.smallestIndexRule || entering == 0 || leaving == 0) continue;
      double best = 0;
      std::vector<int> tied;
      for (int i = 1; i <= before.rowCount; ++i) {
        const double entry = before.body[i][entering];
        if (!(entry > 0)) continue;
        const double ratio = std::max(before.rhs[i], 0.0) / entry;
        if (tied.empty() || ratio < best - 1e-9) {
          best = ratio;
          tied = {i};
        } else if (std::fabs(ratio - best) <= 1e-9) {
          tied.push_back(i);
        }
      }
      if (tied.size() < 2) continue;
      ++ties;
      int expected = tied.front();
      for (int i : tied)
        if (before.basis[i] < before.basis[expected]) expected = i;
      if (expected != tied.front()) ++notTheUpperRow;
      EXPECT_EQ(leaving, expected) << "model " << model << " iteration " << k;
    }
  }
  EXPECT_GT(ties, 0);
  EXPECT_GT(notTheUpperRow, 0);
}

TEST_F(SimplexTest, TolerancesFollowTheScaleOfTheData) {
  struct Case {
    const char* name;
    LinearModel model;
    double optimum;
    std::vector<double> x;
  } cases[] = {
      // After x1 enters, x2 has the reduced cost -0.000002: between the two
      // tolerances the tests once used, it idled to the iteration limit at
      // x2 = 0.
      {"small reduced cost",
       Model(false, {123456, -0.000998, 0}, {{{123456, -0.001, 7}, LE, 50000}, {{0, 1, 0}, LE, 3}}),
       50000 + 3 * 0.000002, {(50000 + 0.003) / 123456, 3, 0}},
      // Pivot entries far below 0.0001 still bound the ratio test.
      {"tiny coefficient", Model(false, {1}, {{{0.00002}, LE, 1}}), 50000, {50000}},
      {"tiny rows", Model(false, {1, 1}, {{{1e-6, 2e-6}, LE, 4e-6}, {{3e-6, 1e-6}, LE, 6e-6}}), 2.8, {1.6, 1.2}},
      // A right-hand side of -0.000005 turns its row round.
      {"small negative side", Model(true, {1, 1}, {{{1, -1}, LE, -0.000005}}), 0.000005, {0, 0.000005}},
  };
  for (const Case& c : cases) {
    ipWork.workingModel = c.model;
    ASSERT_TRUE(SolveLinearModel(c.model)) << c.name;
    const SimplexTableau& t = *currentTableau();
    EXPECT_EQ(t.finished, 1) << c.name;
    EXPECT_EQ(t.unbounded, 0) << c.name;
    EXPECT_NEAR(c.model.minimize ? -t.objectiveValue : t.objectiveValue, c.optimum, 1e-9 * c.optimum) << c.name;
    double x[MaxModelColumns + 1] = {};
    ExtractSolution(t, x);
    EXPECT_TRUE(SatisfiesConstraints(c.model, x)) << c.name;
    for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(x[j + 1], c.x[j], 1e-12 * (1 + c.x[j])) << c.name << " x" << j + 1;
  }
}

TEST_F(SimplexTest, AFloatingPointSolveCutShortIsFinishedExactly) {
  const LinearModel model = Model(false, {3, 2, 4}, {{{1, 1, 2}, LE, 4}, {{2, 0, 3}, LE, 5}, {{2, 1, 3}, LE, 7}});
  ipWork.workingModel = model;
  ASSERT_TRUE(RunSimplex(MaxSimplexIterations));
  const SimplexTableau full = *currentTableau();
  for (int limit : {0, 1}) {
    ASSERT_TRUE(RunSimplex(limit));
    const SimplexTableau& t = *currentTableau();
    EXPECT_EQ(t.finished, 1) << limit;
    EXPECT_EQ(t.verdict, LpVerdict::Optimal);
    EXPECT_EQ(t.objectiveValue, full.objectiveValue);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(t.basis[r], full.basis[r]);
      EXPECT_EQ(t.rhs[r], full.rhs[r]);
    }
  }
}

TEST_F(SimplexTest, BasisEntriesRoundHalvesToEven) {
  // Only a file can hold such entries; they name the column the nearest
  // integer names, a half going to the even neighbour.
  ipWork.workingModel = Model(false, {1, 1, 1}, {{{1, 1, 1}, LE, 1}, {{1, 1, 1}, LE, 1}});
  SimplexTableau t;
  t.rowCount = 2;
  t.columnCount = 5;
  t.basis[1] = 2.5;
  t.rhs[1] = 7;
  t.basis[2] = 0.5;
  t.rhs[2] = 9;
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  EXPECT_EQ(x[1], 0);
  EXPECT_EQ(x[2], 7);
  EXPECT_EQ(x[3], 0);
}

TEST_F(SimplexTest, StartTableauBeginsANewChain) {
  ipWork.workingModel = Model(false, {1}, {{{1}, LE, 1}});
  ASSERT_TRUE(StartSimplex());
  const LinearModel other = Model(false, {5, 6}, {{{1, 1}, LE, 3}});
  StartTableau(other);
  ASSERT_EQ(TableauCount(), 1u);
  EXPECT_EQ(firstTableau(), currentTableau());
  EXPECT_EQ(firstTableau()->columnCount, 2);
  EXPECT_EQ(ipWork.tableauChainExists, 1);
}

TEST_F(SimplexTest, AppendedCopyClearsTheChoiceFields) {
  ipWork.workingModel = Model(false, {1}, {{{1}, LE, 1}});
  StartTableau(ipWork.workingModel);
  SimplexTableau& first = *currentTableau();
  first.leavingRow = 3;
  first.enteringColumn = 4;
  first.reserved1[5] = 9;
  first.reserved4763 = 1;
  first.reserved4764 = 1;
  first.finished = 1;
  AppendTableau();
  ASSERT_EQ(TableauCount(), 2u);
  const SimplexTableau& copy = *currentTableau();
  EXPECT_EQ(copy.leavingRow, 0);
  EXPECT_EQ(copy.enteringColumn, 0);
  EXPECT_EQ(copy.reserved1[5], 0);
  EXPECT_EQ(copy.reserved4763, 0);
  EXPECT_EQ(copy.reserved4764, 1);
  EXPECT_EQ(copy.finished, 1);
  EXPECT_EQ(firstTableau()->leavingRow, 3);
  ClearTableaus();
  EXPECT_EQ(firstTableau(), nullptr);
  EXPECT_EQ(ipWork.tableauChainExists, 0);
  EXPECT_FALSE(CurrentTableauUnbounded());
  SimplexIteration();  // nothing to iterate on: no effect, no crash
}

}  // namespace
