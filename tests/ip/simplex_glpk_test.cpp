// The solver against GLPK: the verdict (optimal, infeasible, unbounded) must
// agree, and the optimum where both report one, on several families of small
// models: random models of the entry forms' sizes (1..5 variables, 1..6 rows,
// all three relations, Max and Min, some shifted lower bounds and free
// variables), degenerate models with many zero right-hand sides and up to 12
// rows (the branch-and-bound subproblems' size, whose standard forms reach
// past 18 columns), the textbook cycling examples, badly scaled models and
// rows that nearly contradict each other. A solve that stops at the
// iteration limit, or a solution that misses a row GLPK proves
// unsatisfiable, is a disagreement like any other.
#include <gtest/gtest.h>

#ifdef MERIDAN_HAVE_GLPK
#include <glpk.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ip/linear_model.h"
#include "ip/simplex.h"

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
  Verdict verdict;
  double value = 0;
};

GlpkResult SolveWithGlpk(const LinearModel& model) {
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, model.minimize ? GLP_MIN : GLP_MAX);
  const int n = model.variableCount;
  const int m = model.constraintCount;
  glp_add_rows(lp, m);
  glp_add_cols(lp, n);
  for (int i = 1; i <= m; ++i) {
    const double b = model.rhs[i];
    if (model.relation[i] == RelationLessEqual)
      glp_set_row_bnds(lp, i, GLP_UP, 0, b);
    else if (model.relation[i] == RelationEqual)
      glp_set_row_bnds(lp, i, GLP_FX, b, b);
    else
      glp_set_row_bnds(lp, i, GLP_LO, b, 0);
  }
  for (int j = 1; j <= n; ++j) {
    if (model.hasLowerBound[j])
      glp_set_col_bnds(lp, j, GLP_LO, model.lowerBound[j], 0);
    else
      glp_set_col_bnds(lp, j, GLP_FR, 0, 0);
    glp_set_obj_coef(lp, j, model.objective[j]);
  }
  std::vector<int> ia(1), ja(1);
  std::vector<double> ar(1);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j)
      if (model.coef[i][j] != 0) {
        ia.push_back(i);
        ja.push_back(j);
        ar.push_back(model.coef[i][j]);
      }
  glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;
  glp_simplex(lp, &parm);
  // Exact rational arithmetic from the floating-point basis settles the verdict.
  glp_exact(lp, &parm);
  GlpkResult result{Verdict::Optimal};
  const int status = glp_get_status(lp);
  if (status == GLP_OPT)
    result.value = glp_get_obj_val(lp);
  else if (status == GLP_UNBND)
    result.verdict = Verdict::Unbounded;
  else
    result.verdict = Verdict::Infeasible;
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
    worst = std::max(worst, miss / std::max(1.0, size));
  }
  return worst;
}

struct Tally {
  int optimal = 0, infeasible = 0, unbounded = 0;
};

// Solves model with our solver and with GLPK and expects the same answer.
void ExpectAgreement(const LinearModel& model, Tally& tally) {
  const GlpkResult reference = SolveWithGlpk(model);
  ClearTableaus();
  ASSERT_TRUE(SolveLinearModel(model));
  const SimplexTableau& t = *currentTableau();
  ASSERT_EQ(t.finished, 1) << "the iteration limit was reached";
  workingModel = model;  // ExtractSolution reads the bounds of workingModel
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(t, x);
  Verdict ours = Verdict::Optimal;
  if (t.unbounded)
    ours = Verdict::Unbounded;
  else if (!SatisfiesConstraints(model, x))
    ours = Verdict::Infeasible;
  ASSERT_STREQ(Name(ours), Name(reference.verdict));
  if (ours == Verdict::Optimal) {
    const double value = model.minimize ? -t.objectiveValue : t.objectiveValue;
    const double allowed = 1e-6 * std::max(1.0, std::fabs(reference.value));
    EXPECT_NEAR(value, reference.value, allowed);
    double cx = 0;
    for (int j = 1; j <= model.variableCount; ++j) cx += model.objective[j] * x[j];
    EXPECT_NEAR(cx, reference.value, allowed) << "the extracted solution's objective";
    EXPECT_LE(Violation(model, x), 1e-9);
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
    ResetLinearModel(workingModel);
  }
  // Every family must reach the verdicts it is meant to test, or the
  // comparison proves little.
  static void ExpectEveryVerdict(const char* family, const Tally& tally, int models) {
    std::printf("%s: %d optimal, %d infeasible, %d unbounded\n", family, tally.optimal, tally.infeasible,
                tally.unbounded);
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
    EXPECT_NEAR(c.model.minimize ? -currentTableau()->objectiveValue : currentTableau()->objectiveValue, c.optimum,
                1e-9);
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

}  // namespace
#endif
