// The solver against GLPK's exact simplex (glp_exact): the verdict
// (optimal, infeasible, unbounded) must be the same, and the optimum where
// both report one, to the last bits of a double. GLPK reads doubles as the
// binary fractions they hold, while the program takes each number as the
// decimal it was typed as; so GLPK is given the same problem in whole
// numbers: each row multiplied by the power of ten that makes it whole, the
// objective likewise, and the lower bounds taken out of the rows in
// decimals. The families of small models: random models of the entry forms'
// sizes (1..5 variables, 1..6 rows, all three relations, Max and Min, some
// shifted lower bounds and free variables), degenerate models with many zero
// right-hand sides and up to 12 rows (the branch-and-bound subproblems'
// size, whose standard forms reach past 18 columns), the textbook cycling
// examples, badly scaled models, models that mix scales from 1e-4 to 1e5
// within one model (degenerate and nearly contradictory ones among them), and
// rows that nearly contradict each other. A solve that does not finish is a
// disagreement like any other. GLPK's floating-point simplex is run as well;
// where it disagrees with its own exact simplex that is only counted.
#include <gtest/gtest.h>

#ifdef MERIDAN_HAVE_GLPK
#include <glpk.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "support/e2e.h"
#include "toolkit/exact.h"
#include "toolkit/format.h"

namespace {

enum class Verdict { Optimal, Infeasible, Unbounded };

const char* Name(Verdict v) {
  switch (v) {
    case Verdict::Optimal:
      return "optimal";
    case Verdict::Infeasible:
      return "infeasible";
    default:
      return "unbounded";
  }
}

struct GlpkResult {
  Verdict verdict = Verdict::Optimal;
  double value = 0;
  bool floatingAgrees = true;  // glp_simplex reached the same verdict
  bool exact = true;           // GLPK solved the model's decimals (ProblemOf)
};

Verdict VerdictOf(int status) {
  if (status == GLP_OPT) return Verdict::Optimal;
  if (status == GLP_UNBND) return Verdict::Unbounded;
  return Verdict::Infeasible;
}

// The values times the smallest power of ten that makes every one whole.
void MakeWhole(std::vector<Rational>& values, Rational& scale) {
  scale = 1;
  for (const Rational& v : values)
    while (denominator(Rational(v * scale)) != 1) scale *= 10;
  for (Rational& v : values) v *= scale;
}

constexpr double LargestWholeDouble = 9007199254740992.0;  // 2^53

// The problem GLPK is given: the model in whole numbers where every one of
// them fits a double exactly (then GLPK's rationals are the model's
// decimals), else the model's doubles as they stand.
struct GlpkProblem {
  bool exact = true;
  int n = 0, m = 0;
  std::vector<std::vector<double>> row;  // [i][0] the right-hand side, [i][j] the coefficients
  std::vector<double> objective;
  Rational objectiveScale = 1, constant = 0;
};

GlpkProblem ProblemOf(const LinearModel& model) {
  GlpkProblem p;
  p.n = model.variableCount;
  p.m = model.constraintCount;
  const int n = p.n;
  std::vector<Rational> lower(static_cast<size_t>(n + 1), Rational(0));
  for (int j = 1; j <= n; ++j)
    if (model.hasLowerBound[j] && IsShiftedBound(model.lowerBound[j])) lower[j] = ExactOf(model.lowerBound[j]);
  auto fits = [&](const Rational& v) { return std::fabs(NearestDouble(v)) < LargestWholeDouble; };
  p.row.assign(static_cast<size_t>(p.m + 1), std::vector<double>(static_cast<size_t>(n + 1), 0.0));
  for (int i = 1; i <= p.m; ++i) {
    // x = x' + L: b_i - sum L a_ij, in decimals.
    std::vector<Rational> row(static_cast<size_t>(n + 1));
    Rational b = ExactOf(model.rhs[i]);
    for (int j = 1; j <= n; ++j) {
      row[j] = ExactOf(model.coef[i][j]);
      b -= lower[j] * row[j];
    }
    row[0] = b;
    Rational scale;
    MakeWhole(row, scale);
    for (int j = 0; j <= n; ++j) {
      p.exact = p.exact && fits(row[j]);
      p.row[i][j] = NearestDouble(row[j]);
    }
  }
  std::vector<Rational> objective(static_cast<size_t>(n + 1), Rational(0));
  for (int j = 1; j <= n; ++j) {
    objective[j] = ExactOf(model.objective[j]);
    p.constant += lower[j] * objective[j];
  }
  MakeWhole(objective, p.objectiveScale);
  p.objective.assign(static_cast<size_t>(n + 1), 0.0);
  for (int j = 1; j <= n; ++j) {
    p.exact = p.exact && fits(objective[j]);
    p.objective[j] = NearestDouble(objective[j]);
  }
  if (!p.exact) {
    // The doubles themselves, bounds and all (GLPK reads them in binary).
    for (int i = 1; i <= p.m; ++i) {
      p.row[i][0] = model.rhs[i];
      for (int j = 1; j <= n; ++j) p.row[i][j] = model.coef[i][j];
    }
    for (int j = 1; j <= n; ++j) p.objective[j] = model.objective[j];
    p.objectiveScale = 1;
    p.constant = 0;
  }
  return p;
}

GlpkResult SolveWithGlpk(const LinearModel& model) {
  const GlpkProblem problem = ProblemOf(model);
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, model.minimize ? GLP_MIN : GLP_MAX);
  const int n = problem.n;
  const int m = problem.m;
  glp_add_rows(lp, m);
  glp_add_cols(lp, n);
  std::vector<int> ia(1), ja(1);
  std::vector<double> ar(1);
  for (int i = 1; i <= m; ++i) {
    const double b = problem.row[i][0];
    if (model.relation[i] == RelationLessEqual)
      glp_set_row_bnds(lp, i, GLP_UP, 0, b);
    else if (model.relation[i] == RelationEqual)
      glp_set_row_bnds(lp, i, GLP_FX, b, b);
    else
      glp_set_row_bnds(lp, i, GLP_LO, b, 0);
    for (int j = 1; j <= n; ++j)
      if (problem.row[i][j] != 0) {
        ia.push_back(i);
        ja.push_back(j);
        ar.push_back(problem.row[i][j]);
      }
  }
  for (int j = 1; j <= n; ++j) {
    const double bound = problem.exact ? 0.0 : model.lowerBound[j];
    glp_set_col_bnds(lp, j, model.hasLowerBound[j] ? GLP_LO : GLP_FR, bound, 0);
    glp_set_obj_coef(lp, j, problem.objective[j]);
  }
  glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;
  // GLPK's floating-point simplex can stall on whole numbers of very
  // different sizes; its exact simplex then starts from where it stopped.
  parm.it_lim = 5000;
  const bool floatingEnded = glp_simplex(lp, &parm) == 0;
  const Verdict floating = VerdictOf(glp_get_status(lp));
  if (!floatingEnded) glp_std_basis(lp);
  parm.it_lim = INT_MAX;
  // Exact rational arithmetic from the floating-point basis settles the verdict.
  glp_exact(lp, &parm);
  GlpkResult result;
  const int status = glp_get_status(lp);
  result.verdict = VerdictOf(status);
  result.floatingAgrees = floatingEnded && floating == result.verdict;
  if (status == GLP_OPT) {
    // The scaled optimum back in the model's units, rounded once.
    const Rational scaled = ExactOf(glp_get_obj_val(lp));
    result.value = NearestDouble(scaled / problem.objectiveScale + problem.constant);
  }
  result.exact = problem.exact;
  EXPECT_TRUE(status == GLP_OPT || status == GLP_UNBND || status == GLP_NOFEAS) << "GLPK status " << status;
  glp_delete_prob(lp);
  return result;
}

int Pick(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Every other model has fractional coefficients, which reach the solver's
// tolerances more often than integers do.
LinearModel RandomModel(std::mt19937& rng, bool fractional) {
  auto pick = [&](int low, int high) { return Pick(rng, low, high); };
  LinearModel model;
  ResetLinearModel(model);
  model.variableCount = static_cast<int16_t>(pick(1, 5));
  model.constraintCount = static_cast<int16_t>(pick(1, 6));
  model.minimize = static_cast<uint8_t>(pick(0, 1));
  const int n = model.variableCount;
  for (int j = 1; j <= n; ++j) model.objective[j] = fractional ? pick(-40, 90) / 7.0 : pick(-4, 9);
  for (int i = 1; i <= model.constraintCount; ++i) {
    for (int j = 1; j <= n; ++j) model.coef[i][j] = pick(0, 3) == 0 ? 0 : (fractional ? pick(-30, 80) / 10.0 : pick(-3, 8));
    // Half "<=", a third ">=", the rest "=": every relation occurs, and enough
    // models stay feasible to compare optima.
    const int r = pick(1, 6);
    model.relation[i] = r <= 3 ? RelationLessEqual : (r <= 5 ? RelationGreaterEqual : RelationEqual);
    model.rhs[i] = pick(0, 7) == 0 ? pick(-6, -1) : pick(0, 24);
  }
  // One model in five has a variable bounded below by 1..3, one in ten a free one.
  if (pick(1, 5) == 1) model.lowerBound[pick(1, n)] = pick(1, 3);
  if (pick(1, 10) == 1) model.hasLowerBound[pick(1, n)] = 0;
  return model;
}

std::string Describe(const LinearModel& model) {
  std::string s = model.minimize ? "Min" : "Max";
  char buf[64];
  for (int j = 1; j <= model.variableCount; ++j) {
    std::snprintf(buf, sizeof buf, " %+.17gx%d", model.objective[j], j);
    s += buf;
  }
  for (int i = 1; i <= model.constraintCount; ++i) {
    s += ";";
    for (int j = 1; j <= model.variableCount; ++j) {
      std::snprintf(buf, sizeof buf, " %+.17gx%d", model.coef[i][j], j);
      s += buf;
    }
    std::snprintf(buf, sizeof buf, " %s %g", model.relation[i] == 0 ? "<=" : model.relation[i] == 1 ? "=" : ">=",
                  model.rhs[i]);
    s += buf;
  }
  for (int j = 1; j <= model.variableCount; ++j) {
    if (!model.hasLowerBound[j]) {
      std::snprintf(buf, sizeof buf, "; x%d free", j);
      s += buf;
    } else if (model.lowerBound[j] != 0) {
      std::snprintf(buf, sizeof buf, "; x%d >= %g", j, model.lowerBound[j]);
      s += buf;
    }
  }
  return s;
}

// The largest amount by which x misses a row of the model, relative to the
// row's size at x.
double Violation(const LinearModel& model, const double (&x)[MaxModelColumns + 1]) {
  double worst = 0;
  for (int i = 1; i <= model.constraintCount; ++i) {
    double lhs = 0, size = std::fabs(model.rhs[i]);
    for (int j = 1; j <= model.variableCount; ++j) {
      lhs += model.coef[i][j] * x[j];
      size += std::fabs(model.coef[i][j] * x[j]);
    }
    const double b = model.rhs[i];
    double miss = 0;
    if (model.relation[i] == RelationLessEqual)
      miss = lhs - b;
    else if (model.relation[i] == RelationEqual)
      miss = std::fabs(lhs - b);
    else
      miss = b - lhs;
    worst = std::max(worst, miss / std::max(1e-300, size));
  }
  return worst;
}

struct Tally {
  int optimal = 0, infeasible = 0, unbounded = 0;
  int exact = 0;               // compared with GLPK on the model's own decimals
  int glpkFloatingMisses = 0;  // glp_simplex's verdict differed from glp_exact's
  int floatingWrong = 0;       // our floating-point verdict alone was wrong (or unfinished)
  int exactPivots = 0;         // the exact finishing had to pivot
};

// Solves model with our solver and with GLPK and expects the same answer.
void ExpectAgreement(const LinearModel& model, Tally& tally) {
  const GlpkResult reference = SolveWithGlpk(model);
  if (!reference.floatingAgrees) ++tally.glpkFloatingMisses;
  if (reference.exact) ++tally.exact;
  ClearTableaus();
  // SolveLinearModel's steps, with the floating-point verdict noted before
  // the exact finishing: how often it alone would have been wrong.
  const LinearModel saved = ipWork.workingModel;
  ipWork.workingModel = model;
  ASSERT_TRUE(StartSimplex());
  for (int k = 0; k < MaxSimplexIterations && !currentTableau()->finished; ++k) SimplexIteration();
  const SimplexTableau before = *currentTableau();
  double floatingX[MaxModelColumns + 1] = {};
  ExtractSolution(before, floatingX);
  const Verdict floating = !before.finished  ? Verdict::Infeasible
                           : before.unbounded ? Verdict::Unbounded
                           : SatisfiesConstraints(model, floatingX) ? Verdict::Optimal
                                                                     : Verdict::Infeasible;
  FinishExactly();
  ipWork.workingModel = saved;
  const SimplexTableau& t = *currentTableau();
  bool basisChanged = false;
  for (int r = 1; r <= t.rowCount; ++r) basisChanged = basisChanged || t.basis[r] != before.basis[r];
  if (basisChanged) ++tally.exactPivots;
  if (!before.finished || floating != reference.verdict) ++tally.floatingWrong;
  ASSERT_EQ(t.finished, 1) << "the solve did not finish";
  ASSERT_NE(t.verdict, LpVerdict::Unknown) << "the exact finishing did not run";
  ipWork.workingModel = model;  // ExtractSolution reads the bounds of ipWork.workingModel
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  Verdict ours = Verdict::Optimal;
  if (t.verdict == LpVerdict::Unbounded)
    ours = Verdict::Unbounded;
  else if (t.verdict == LpVerdict::Infeasible)
    ours = Verdict::Infeasible;
  EXPECT_EQ(t.unbounded, ours == Verdict::Unbounded ? 1 : 0);
  ASSERT_STREQ(Name(ours), Name(reference.verdict));
  if (ours == Verdict::Optimal) {
    // Both are the exact optimum rounded: they differ by the rounding of
    // GLPK's result and of its scaling back, a few units of the last place.
    // GLPK's optimum of the doubles read in binary lies as far from the
    // decimals' as those lie from each other.
    const double value = model.minimize ? -t.objectiveValue : t.objectiveValue;
    const double allowed = (reference.exact ? 1e-14 : 1e-9) * std::fabs(reference.value);
    EXPECT_NEAR(value, reference.value, allowed);
    // The solution is the exact one rounded: it meets every row but for the
    // rounding of its own values.
    EXPECT_LE(Violation(model, x), 1e-13);
    ++tally.optimal;
  } else if (ours == Verdict::Infeasible) {
    ++tally.infeasible;
  } else {
    ++tally.unbounded;
  }
}

class SimplexAgainstGlpk : public ::testing::Test {
 protected:
  void SetUp() override { glp_term_out(GLP_OFF); }
  void TearDown() override {
    ClearTableaus();
    ResetLinearModel(ipWork.workingModel);
  }
  // Every family must reach the verdicts it is meant to test, or the
  // comparison proves little.
  static void ExpectEveryVerdict(const char* family, const Tally& tally, int models) {
    std::printf("%s: %d optimal, %d infeasible, %d unbounded; %d on the decimals exactly; the floating-point "
                "verdict alone wrong in %d, exact pivots in %d; GLPK's floating-point simplex missed %d\n",
                family, tally.optimal, tally.infeasible, tally.unbounded, tally.exact, tally.floatingWrong,
                tally.exactPivots, tally.glpkFloatingMisses);
    EXPECT_GE(tally.optimal, models / 5);
    EXPECT_GE(tally.infeasible, models / 20);
    EXPECT_GE(tally.unbounded, models / 20);
  }
};

TEST_F(SimplexAgainstGlpk, RandomSmallModels) {
  std::mt19937 rng(20241);
  constexpr int Models = 1500;
  Tally tally;
  for (int k = 0; k < Models; ++k) {
    const LinearModel model = RandomModel(rng, k % 2 == 1);
    SCOPED_TRACE("model " + std::to_string(k) + ": " + Describe(model));
    ExpectAgreement(model, tally);
    if (HasFatalFailure()) return;
  }
  ExpectEveryVerdict("random", tally, Models);
}

// Most right-hand sides zero and small integer coefficients: many bases share
// one vertex, where the entering and leaving rules alone would cycle. Up to
// five variables and twelve rows, with bound rows on single variables as
// branch-and-bound adds them (x_j <= 1, x_j = 0 or 1, x_j >= b).
LinearModel DegenerateModel(std::mt19937& rng) {
  auto pick = [&](int low, int high) { return Pick(rng, low, high); };
  LinearModel model;
  ResetLinearModel(model);
  const int n = pick(2, 5);
  model.variableCount = static_cast<int16_t>(n);
  model.minimize = static_cast<uint8_t>(pick(0, 1));
  for (int j = 1; j <= n; ++j) model.objective[j] = pick(-5, 9);
  const int m = pick(2, 6);
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) model.coef[i][j] = pick(0, 2) == 0 ? 0 : pick(-4, 6);
    const int r = pick(1, 8);
    model.relation[i] = r <= 5 ? RelationLessEqual : (r <= 7 ? RelationGreaterEqual : RelationEqual);
    model.rhs[i] = pick(0, 4) == 0 ? pick(-2, 3) : 0;
  }
  int rows = m;
  const int bounds = pick(0, MaxModelRows - m);
  for (int k = 0; k < bounds; ++k) {
    ++rows;
    model.coef[rows][pick(1, n)] = 1;
    const int r = pick(1, 4);
    model.relation[rows] = r <= 2 ? RelationLessEqual : (r == 3 ? RelationGreaterEqual : RelationEqual);
    model.rhs[rows] = pick(0, 2);
  }
  model.constraintCount = static_cast<int16_t>(rows);
  return model;
}

TEST_F(SimplexAgainstGlpk, DegenerateModelsWithZeroRightHandSides) {
  std::mt19937 rng(7331);
  constexpr int Models = 3000;
  Tally tally;
  int wide = 0;
  for (int k = 0; k < Models; ++k) {
    const LinearModel model = DegenerateModel(rng);
    SCOPED_TRACE("model " + std::to_string(k) + ": " + Describe(model));
    if (StandardFormColumnCount(model) > MaxModelColumns) ++wide;
    ExpectAgreement(model, tally);
    if (HasFatalFailure()) return;
  }
  ExpectEveryVerdict("degenerate", tally, Models);
  EXPECT_GE(wide, Models / 20) << "models wider than the tableau record";
}

LinearModel Textbook(bool minimize, std::vector<double> c, std::vector<std::vector<double>> rows,
                     std::vector<uint8_t> relations) {
  LinearModel model;
  ResetLinearModel(model);
  model.minimize = minimize ? 1 : 0;
  model.variableCount = static_cast<int16_t>(c.size());
  model.constraintCount = static_cast<int16_t>(rows.size());
  for (size_t j = 0; j < c.size(); ++j) model.objective[j + 1] = c[j];
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j + 1 < rows[i].size(); ++j) model.coef[i + 1][j + 1] = rows[i][j];
    model.rhs[i + 1] = rows[i].back();
    model.relation[i + 1] = relations[i];
  }
  return model;
}

TEST_F(SimplexAgainstGlpk, TextbookCyclingExamples) {
  constexpr uint8_t LE = RelationLessEqual;
  constexpr uint8_t GE = RelationGreaterEqual;
  struct Case {
    const char* name;
    LinearModel model;
    double optimum;
  } cases[] = {
      // Beale: the most negative reduced cost with the upper of equal ratios
      // comes back to the first basis after six pivots.
      {"Beale",
       Textbook(false, {0.75, -20, 0.5, -6}, {{0.25, -8, -1, 9, 0}, {0.5, -12, -0.5, 3, 0}, {0, 0, 1, 0, 1}},
                {LE, LE, LE}),
       1.25},
      {"Beale as a minimum",
       Textbook(true, {-0.75, 20, -0.5, 6}, {{0.25, -8, -1, 9, 0}, {0.5, -12, -0.5, 3, 0}, {0, 0, 1, 0, 1}},
                {LE, LE, LE}),
       -1.25},
      {"Marshall-Suurballe",
       Textbook(false, {10, -57, -9, -24}, {{0.5, -5.5, -2.5, 9, 0}, {0.5, -1.5, -0.5, 1, 0}, {1, 0, 0, 0, 1}},
                {LE, LE, LE}),
       1},
      {"Kuhn",
       Textbook(true, {-2, -3, 1, 12}, {{-2, -9, 1, 9, 0}, {1.0 / 3, 1, -1.0 / 3, -2, 0}, {2, 3, -1, -12, 2}},
                {LE, LE, LE}),
       -2},
      // Beale's rows written as ">=" rows, so that artificial variables take
      // part in the degenerate pivots.
      {"Beale, negated rows",
       Textbook(false, {0.75, -20, 0.5, -6}, {{-0.25, 8, 1, -9, 0}, {-0.5, 12, 0.5, -3, 0}, {0, 0, 1, 0, 1}},
                {GE, GE, LE}),
       1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tally tally;
    ExpectAgreement(c.model, tally);
    if (HasFatalFailure()) return;
    EXPECT_EQ(tally.optimal, 1);
    EXPECT_EQ(c.model.minimize ? -currentTableau()->objectiveValue : currentTableau()->objectiveValue, c.optimum);
  }
}

// Rows scaled by powers of ten from 1e-4 to 1e5 and columns from 1e-3 to 1e4,
// as a model with 123456 X1 - 0.001 X2 in one row and single digits in the
// next is, and beyond.
TEST_F(SimplexAgainstGlpk, BadlyScaledModels) {
  std::mt19937 rng(4242);
  constexpr int Models = 1500;
  Tally tally;
  for (int k = 0; k < Models; ++k) {
    LinearModel model = RandomModel(rng, true);
    const int n = model.variableCount;
    double columnScale[MaxModelColumns + 1];
    for (int j = 1; j <= n; ++j) columnScale[j] = std::pow(10.0, Pick(rng, -3, 4));
    for (int j = 1; j <= n; ++j) {
      model.objective[j] *= columnScale[j];
      model.lowerBound[j] /= columnScale[j];
    }
    for (int i = 1; i <= model.constraintCount; ++i) {
      const double rowScale = std::pow(10.0, Pick(rng, -4, 5));
      for (int j = 1; j <= n; ++j) model.coef[i][j] *= rowScale * columnScale[j];
      model.rhs[i] *= rowScale;
    }
    SCOPED_TRACE("model " + std::to_string(k) + ": " + Describe(model));
    ExpectAgreement(model, tally);
    if (HasFatalFailure()) return;
  }
  ExpectEveryVerdict("badly scaled", tally, Models);
}

// Rows that meet or miss each other by a little: infeasible exactly when the
// gap is positive, however small it is against the data.
TEST_F(SimplexAgainstGlpk, NearlyContradictoryRows) {
  const double gaps[] = {0.005, 1e-4, 1e-6, 1e-7, 0, -1e-7, -0.005};
  const double sizes[] = {1, 1000, 0.01};
  for (double size : sizes) {
    for (double gap : gaps) {
      // x1 + x2 <= s and x1 + x2 >= s (1 + gap); with a third variable that
      // could grow without limit, and without one.
      for (int n = 2; n <= 3; ++n) {
        LinearModel model = Textbook(false, {1, 0, n == 3 ? 1.0 : 0.0}, {{1, 1, 0, size}, {1, 1, 0, size * (1 + gap)}},
                                     {RelationLessEqual, RelationGreaterEqual});
        model.variableCount = static_cast<int16_t>(n);
        SCOPED_TRACE("size " + std::to_string(size) + ", gap " + std::to_string(gap) + ", n " + std::to_string(n));
        Tally tally;
        ExpectAgreement(model, tally);
        if (HasFatalFailure()) return;
        EXPECT_EQ(tally.infeasible, gap > 0 ? 1 : 0);
      }
    }
  }
}

// A number of one or two significant digits at a scale of 10^-4..10^5.
double ScaledDigits(std::mt19937& rng, int low = -4, int high = 5) {
  const int digits = Pick(rng, 1, 99);
  const int e = Pick(rng, low, high);
  // Written out as the student would type it, so the double is the decimal's.
  return std::stod(std::to_string(digits) + "e" + std::to_string(e - 1));
}

// Models whose rows and columns mix scales from 1e-4 to 1e5 within one
// model: every coefficient has its own power of ten, rows and columns a
// scale of their own on top. A third are degenerate (most right-hand sides
// zero), a third hold a pair of rows that nearly contradict each other.
LinearModel MixedScaleModel(std::mt19937& rng, int kind) {
  auto pick = [&](int low, int high) { return Pick(rng, low, high); };
  LinearModel model;
  ResetLinearModel(model);
  const int n = pick(1, 5);
  const int m = pick(kind == 2 ? 2 : 1, 6);
  model.variableCount = static_cast<int16_t>(n);
  model.constraintCount = static_cast<int16_t>(m);
  model.minimize = static_cast<uint8_t>(pick(0, 1));
  auto sign = [&] { return pick(0, 3) == 0 ? -1.0 : 1.0; };
  for (int j = 1; j <= n; ++j) model.objective[j] = pick(0, 5) == 0 ? 0 : sign() * ScaledDigits(rng);
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) model.coef[i][j] = pick(0, 3) == 0 ? 0 : sign() * ScaledDigits(rng);
    const int r = pick(1, 6);
    model.relation[i] = r <= 3 ? RelationLessEqual : (r <= 5 ? RelationGreaterEqual : RelationEqual);
    const bool zero = kind == 1 ? pick(0, 4) != 0 : pick(0, 6) == 0;
    model.rhs[i] = zero ? 0 : (pick(0, 6) == 0 ? -1.0 : 1.0) * ScaledDigits(rng);
  }
  if (kind == 2) {
    // Row 2 is row 1 scaled by a power of ten and turned round, its
    // right-hand side moved by a relative gap of 10^-k either way (or none).
    const int e = pick(-4, 5);
    const double factor = std::stod("1e" + std::to_string(e));
    for (int j = 1; j <= n; ++j) model.coef[2][j] = std::stod(std::to_string(model.coef[1][j]) + "e" + std::to_string(e));
    if (model.rhs[1] == 0) model.rhs[1] = ScaledDigits(rng);
    model.relation[1] = RelationLessEqual;
    model.relation[2] = RelationGreaterEqual;
    const int gap = pick(1, 9);
    const int way = pick(-1, 1);
    const Rational b1 = ExactOf(model.rhs[1]) * ExactOf(factor);
    const Rational moved = b1 + b1 * way / Rational(PowerOfTen(gap));
    model.rhs[2] = NearestDouble(moved);
    (void)factor;
  }
  if (pick(1, 8) == 1) model.lowerBound[pick(1, n)] = ScaledDigits(rng, -2, 2);
  if (pick(1, 12) == 1) model.hasLowerBound[pick(1, n)] = 0;
  return model;
}

TEST_F(SimplexAgainstGlpk, ModelsThatMixScalesWithinOneModel) {
  std::mt19937 rng(90210);
  constexpr int Models = 3600;
  Tally tally[3];
  int regenerated = 0;
  for (int k = 0; k < Models; ++k) {
    const int kind = k % 3;
    // Only models whose whole numbers GLPK can hold exactly, so that its
    // exact simplex solves the same decimals.
    LinearModel model = MixedScaleModel(rng, kind);
    while (!ProblemOf(model).exact) {
      model = MixedScaleModel(rng, kind);
      ++regenerated;
    }
    SCOPED_TRACE("model " + std::to_string(k) + ": " + Describe(model));
    ExpectAgreement(model, tally[kind]);
    if (HasFatalFailure()) return;
  }
  std::printf("mixed scales: %d models made again for GLPK\n", regenerated);
  ExpectEveryVerdict("mixed scales", tally[0], Models / 3);
  ExpectEveryVerdict("mixed scales, degenerate", tally[1], Models / 3);
  std::printf("mixed scales, nearly contradictory: %d optimal, %d infeasible, %d unbounded; the floating-point "
              "verdict alone wrong in %d, exact pivots in %d; GLPK's floating-point simplex missed %d\n",
              tally[2].optimal, tally[2].infeasible, tally[2].unbounded, tally[2].floatingWrong, tally[2].exactPivots,
              tally[2].glpkFloatingMisses);
  EXPECT_GE(tally[2].infeasible, Models / 3 / 5);
  EXPECT_GE(tally[2].optimal, Models / 3 / 10);
}

// A model typed into the mixed entry form, every variable integer, and the
// mixed procedure started on it: the keys of the whole session. Each number
// is typed with the digits that read back as it.
std::string MixedEntryKeys(const LinearModel& m) {
  auto num = [](double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  std::string keys = "{F2}2{F3}3{ENTER}" + std::to_string(m.variableCount) + "{ENTER}0{ENTER}" +
                     std::to_string(m.constraintCount) + "{ENTER}" + (m.minimize ? "Min" : "Max") + "{ENTER}";
  for (int j = 1; j <= m.variableCount; ++j) keys += num(m.objective[j]) + "{ENTER}";
  for (int i = 1; i <= m.constraintCount; ++i) {
    for (int j = 1; j <= m.variableCount; ++j) keys += num(m.coef[i][j]) + "{ENTER}";
    keys += std::string(m.relation[i] == RelationLessEqual ? "<" : m.relation[i] == RelationEqual ? "=" : ">") +
            "{ENTER}" + num(m.rhs[i]) + "{ENTER}";
  }
  return keys + "{F3}4{ENTER}";
}

// A sample of the mixed-scale models typed into the program, as a student
// would, through the mixed procedure's root: its verdict and Z on the screen
// are glp_exact's.
TEST(SimplexThroughTheProgram, MixedScaleModelsAsTyped) {
  glp_term_out(GLP_OFF);
  std::mt19937 rng(31337);
  constexpr int Models = 60;
  int seen[3] = {};
  for (int k = 0; k < Models; ++k) {
    LinearModel model;
    do {
      model = MixedScaleModel(rng, k % 3);
      bool bounds = false;
      for (int j = 1; j <= model.variableCount; ++j)
        bounds = bounds || !model.hasLowerBound[j] || model.lowerBound[j] != 0;
      if (!bounds && ProblemOf(model).exact) break;
    } while (true);
    SCOPED_TRACE("model " + std::to_string(k) + ": " + Describe(model));
    const GlpkResult reference = SolveWithGlpk(model);
    const RunResult run = RunMeridan(MixedEntryKeys(model));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    switch (reference.verdict) {
      case Verdict::Unbounded:
        EXPECT_EQ(Trim(run.Row(10)), "The integer programming model you have entered is unbounded.") << run.screen;
        ++seen[2];
        break;
      case Verdict::Infeasible:
        EXPECT_EQ(Trim(run.Row(18)), "LP-Relaxation is infeasible.") << run.screen;
        ++seen[1];
        break;
      case Verdict::Optimal: {
        // Row 18 goes on on row 19 when its values need the room.
        const std::string row = Trim(Trim(run.Row(18)) + " " + Trim(run.Row(19)));
        ASSERT_EQ(row.substr(0, 31), "LP-Relaxation Optimal Solution:") << run.screen;
        // GLPK's optimum is the exact one within a few units of its last
        // place, and our Z is the exact one rounded: one of its neighbours
        // is shown, to the digit (a whole number exactly when it is one).
        const std::string shown = row.substr(row.find(", Z =") + 5);
        bool matches = false;
        double near = reference.value;
        for (int k = 0; k < 4; ++k) near = std::nextafter(near, -HUGE_VAL);
        for (int k = 0; k <= 8 && !matches; ++k, near = std::nextafter(near, HUGE_VAL))
          matches = shown == " " + FormatNotWhole(near, 5, ShownValueLimit) + ".";
        EXPECT_TRUE(matches) << shown << " for " << reference.value << "\n" << run.screen;
        ++seen[0];
        break;
      }
    }
  }
  EXPECT_GT(seen[0], 5);
  EXPECT_GT(seen[1], 5);
  EXPECT_GT(seen[2], 5);
}

// Models whose floating-point verdicts were wrong before the exact finishing,
// as a student typed them. Binary relaxations carry their rows x_j <= 1.
TEST_F(SimplexAgainstGlpk, ModelsWhoseVerdictsTheRoundingGotWrong) {
  constexpr uint8_t LE = RelationLessEqual;
  constexpr uint8_t GE = RelationGreaterEqual;
  constexpr uint8_t EQ = RelationEqual;
  struct Case {
    const char* name;
    LinearModel model;
    Verdict verdict;
    double optimum;
  } cases[] = {
      // An improving column's M part was left at 1.4e-14 and never priced.
      {"binary relaxation", Textbook(false, {0, 900}, {{50, -200000, 0}, {20000, 0.5, 0}, {1, 0, 1}, {0, 1, 1}},
                                      {LE, GE, LE, LE}),
       Verdict::Optimal, 900},
      {"unbounded mixed relaxation",
       Textbook(true, {0, 0, 0, -20}, {{0, 30, 4, 0, 0}, {5000, 0.0003, 0, 0, 0}, {-0.1, -1000, -50000, 10, 0}},
                {LE, GE, LE}),
       Verdict::Unbounded, 0},
      // The old feasibility test allowed 0.05 here.
      {"infeasible mixed relaxation", Textbook(true, {0, 0}, {{0, 0.04, 200}, {10000, 0, -0.02}}, {GE, EQ}),
       Verdict::Infeasible, 0},
      // The old iteration limit.
      {"iteration limit", Textbook(false, {0.01, 30, 0}, {{-20, -0.0002, 200000, 0}, {0.0006, 1, 0, 0}}, {GE, LE}),
       Verdict::Optimal, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tally tally;
    ExpectAgreement(c.model, tally);
    if (HasFatalFailure()) return;
    const SimplexTableau& t = *currentTableau();
    EXPECT_EQ(t.verdict, c.verdict == Verdict::Optimal      ? LpVerdict::Optimal
                         : c.verdict == Verdict::Infeasible ? LpVerdict::Infeasible
                                                            : LpVerdict::Unbounded);
    if (c.verdict == Verdict::Optimal) {
      EXPECT_EQ(c.model.minimize ? -t.objectiveValue : t.objectiveValue, c.optimum);
    }
  }
}

}  // namespace
#endif
