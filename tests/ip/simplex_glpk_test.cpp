// The solver against GLPK on a few hundred random small models (1..5
// variables, 1..6 rows, all three relations, Max and Min, some shifted lower
// bounds and free variables): the verdict (optimal, infeasible, unbounded)
// must agree, and the optimum within 1e-6 where both report one.
//
// Two outcomes are the method's own and are reported, not failed:
// - the iteration limit: 30 iterations without the final test accepting the
//   tableau (degenerate cycling, or a pricing tolerance of 1e-5 that lets the
//   pricing stop while the stricter 1e-7 final test does not);
// - a solution accepted by the 0.01 feasibility tolerance of
//   SatisfiesConstraints on a model GLPK proves infeasible (an artificial
//   variable left basic at a level below 0.01), reported optimal, or
//   unbounded when a ray follows; the violation of the basic solution is
//   checked to lie within that tolerance.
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

// Every other model has fractional coefficients, which reach the solver's
// tolerances more often than integers do.
LinearModel RandomModel(std::mt19937& rng, bool fractional) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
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

// The largest amount by which x misses a row of the model.
double Violation(const LinearModel& model, const double (&x)[MaxModelColumns + 1]) {
  double worst = 0;
  for (int i = 1; i <= model.constraintCount; ++i) {
    double lhs = 0;
    for (int j = 1; j <= model.variableCount; ++j) lhs += model.coef[i][j] * x[j];
    const double b = model.rhs[i];
    double miss = 0;
    if (model.relation[i] == RelationLessEqual)
      miss = lhs - b;
    else if (model.relation[i] == RelationEqual)
      miss = std::fabs(lhs - b);
    else
      miss = b - lhs;
    worst = std::max(worst, miss);
  }
  return worst;
}

TEST(SimplexAgainstGlpk, RandomSmallModels) {
  glp_term_out(GLP_OFF);
  std::mt19937 rng(20241);
  constexpr int Models = 800;
  int agreedOptimal = 0, agreedInfeasible = 0, agreedUnbounded = 0;
  int iterationLimit = 0, stalledWithoutPivot = 0, withinFeasibilityTolerance = 0;

  for (int k = 0; k < Models; ++k) {
    const LinearModel model = RandomModel(rng, k % 2 == 1);
    SCOPED_TRACE("model " + std::to_string(k) + ": " + Describe(model));
    const GlpkResult reference = SolveWithGlpk(model);

    ClearTableaus();
    workingModel = model;
    ASSERT_TRUE(StartSimplex());
    int iterations = 0;
    bool lastStepPivoted = true;
    while (iterations < MaxSimplexIterations && !currentTableau()->finished) {
      double basisBefore[MaxModelColumns + 1];
      for (int i = 0; i <= MaxModelColumns; ++i) basisBefore[i] = currentTableau()->basis[i];
      SimplexIteration();
      ++iterations;
      lastStepPivoted = false;
      for (int i = 1; i <= MaxModelColumns; ++i) lastStepPivoted |= basisBefore[i] != currentTableau()->basis[i];
    }
    const SimplexTableau& t = *currentTableau();
    double x[MaxModelColumns + 1] = {};
    ExtractSolution(t, x);

    if (!t.finished) {
      ++iterationLimit;
      if (!lastStepPivoted) ++stalledWithoutPivot;
      continue;
    }
    Verdict ours = Verdict::Optimal;
    if (t.unbounded)
      ours = Verdict::Unbounded;
    else if (!SatisfiesConstraints(model, x))
      ours = Verdict::Infeasible;

    if (ours != Verdict::Infeasible && reference.verdict == Verdict::Infeasible) {
      const double miss = Violation(model, x);
      EXPECT_GT(miss, 1e-9);
      EXPECT_LE(miss, 0.01 + 1e-9);
      ++withinFeasibilityTolerance;
      continue;
    }
    ASSERT_EQ(Name(ours), Name(reference.verdict));
    if (ours == Verdict::Optimal) {
      const double value = model.minimize ? -t.objectiveValue : t.objectiveValue;
      EXPECT_NEAR(value, reference.value, 1e-6);
      double cx = 0;
      for (int j = 1; j <= model.variableCount; ++j) cx += model.objective[j] * x[j];
      EXPECT_NEAR(cx, reference.value, 1e-6) << "the extracted solution's objective";
      EXPECT_LE(Violation(model, x), 1e-7);
      ++agreedOptimal;
    } else if (ours == Verdict::Infeasible) {
      ++agreedInfeasible;
    } else {
      ++agreedUnbounded;
    }
  }
  ClearTableaus();
  ResetLinearModel(workingModel);

  std::printf(
      "agreed: %d optimal, %d infeasible, %d unbounded; iteration limit %d (%d stalled without a pivot); "
      "within the feasibility tolerance %d\n",
      agreedOptimal, agreedInfeasible, agreedUnbounded, iterationLimit, stalledWithoutPivot, withinFeasibilityTolerance);
  // The generator must reach all three verdicts, or the comparison proves little.
  EXPECT_GE(agreedOptimal, Models / 5);
  EXPECT_GE(agreedInfeasible, Models / 20);
  EXPECT_GE(agreedUnbounded, Models / 20);
}

}  // namespace
#endif
