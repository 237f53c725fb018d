// The solvers: SolveLinearModel against GLPK's glp_simplex on the same random
// models of the program's sizes (up to 12 rows and 18 columns of standard
// form), a branch-and-bound subproblem solve, the automatic gradient search
// and one SUMT iteration.
//
// Each model set is made once from a fixed seed, so every run and both
// solvers see the same models; a benchmark iteration solves the next model of
// its set. Before timing, the optima of both solvers are compared, and a
// disagreement stops the benchmark with an error instead of a figure.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#ifdef MERIDAN_HAVE_GLPK
#include <glpk.h>
#endif

#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/sumt.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "toolkit/grid.h"

namespace {

// ---- Random models ----

enum ModelShape : int {
  // 5 variables, 6 rows of all three relations: the integer models' size.
  ShapeInteger = 0,
  // The binary model with its bound rows x_j <= 1: 5 variables, 11 rows.
  ShapeBinary = 1,
  // The largest the record holds: 6 variables, 12 rows, 18 columns.
  ShapeLargest = 2,
};

const char* ShapeName(int shape) {
  switch (shape) {
    case ShapeInteger: return "5x6_mixed_relations";
    case ShapeBinary: return "5x11_binary_bounds";
    default: return "6x12_full_record";
  }
}

// Max c x subject to rows that keep the model feasible and bounded: every
// "<=" row has nonnegative coefficients and a positive right-hand side, every
// column has a positive entry in one of them, and a ">=" or "=" row asks for
// no more than the origin's neighbourhood can give.
LinearModel RandomModel(std::mt19937& rng, int shape) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  LinearModel m;
  ResetLinearModel(m);
  const int n = shape == ShapeLargest ? 6 : 5;
  const int functional = shape == ShapeLargest ? 12 : 6;
  m.variableCount = static_cast<int16_t>(n);
  m.minimize = 0;
  for (int j = 1; j <= n; ++j) m.objective[j] = pick(1, 90) / 10.0;
  for (int i = 1; i <= functional; ++i) {
    for (int j = 1; j <= n; ++j) m.coef[i][j] = pick(0, 3) == 0 ? 0 : pick(1, 90) / 10.0;
    m.coef[i][1 + (i - 1) % n] += 1.0;
    m.relation[i] = RelationLessEqual;
    m.rhs[i] = pick(100, 600) / 10.0;
  }
  if (shape == ShapeInteger) {
    // One ">=" row and one "=" row that the "<=" rows leave room for.
    m.relation[5] = RelationGreaterEqual;
    m.rhs[5] = 1.0;
    m.relation[6] = RelationEqual;
    for (int j = 1; j <= n; ++j) m.coef[6][j] = j <= 2 ? 1.0 : 0.0;
    m.rhs[6] = 2.0;
  }
  int rows = functional;
  if (shape == ShapeBinary) {
    for (int j = 1; j <= n; ++j) {
      ++rows;
      for (int k = 1; k <= n; ++k) m.coef[rows][k] = k == j ? 1.0 : 0.0;
      m.relation[rows] = RelationLessEqual;
      m.rhs[rows] = 1.0;
    }
  }
  m.constraintCount = static_cast<int16_t>(rows);
  return m;
}

// Our optimum of a model: the objective at the extracted solution.
bool OurOptimum(const LinearModel& model, double& value) {
  if (!SolveLinearModel(model)) return false;
  const SimplexTableau* t = currentTableau();
  if (!t || t->unbounded) return false;
  const LinearModel saved = ipWork.workingModel;
  ipWork.workingModel = model;
  double x[MaxModelColumns + 1] = {};
  ExtractSolution(*t, x);
  const bool feasible = SatisfiesConstraints(model, x);
  ipWork.workingModel = saved;
  value = 0;
  for (int j = 1; j <= model.variableCount; ++j) value += model.objective[j] * x[j];
  return feasible;
}

constexpr int ModelsPerSet = 64;

const std::vector<LinearModel>& ModelSet(int shape) {
  static std::vector<LinearModel> sets[3];
  std::vector<LinearModel>& set = sets[shape];
  if (set.empty()) {
    std::mt19937 rng(20240601u + static_cast<unsigned>(shape));
    while (set.size() < ModelsPerSet) {
      LinearModel m = RandomModel(rng, shape);
      double value = 0;
      // The set holds models with an optimum (the "=" and ">=" rows can cut
      // the "<=" rows' region away); GLPK's verdict is compared below.
      if (LinearModelFitsTableau(m) && OurOptimum(m, value)) set.push_back(m);
    }
  }
  return set;
}

void BM_SolveLinearModel(benchmark::State& state) {
  const std::vector<LinearModel>& models = ModelSet(static_cast<int>(state.range(0)));
  state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolveLinearModel(models[k]));
    k = (k + 1) % models.size();
  }
  ClearTableaus();
}
BENCHMARK(BM_SolveLinearModel)->Arg(ShapeInteger)->Arg(ShapeBinary)->Arg(ShapeLargest);

#ifdef MERIDAN_HAVE_GLPK

glp_prob* GlpkProblem(const LinearModel& model) {
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, model.minimize ? GLP_MIN : GLP_MAX);
  const int n = model.variableCount, m = model.constraintCount;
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
    glp_set_col_bnds(lp, j, GLP_LO, 0, 0);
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
  return lp;
}

glp_smcp QuietSimplex() {
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;
  return parm;
}

// Both solvers find the same optimum on every model of the set.
bool SolversAgree(int shape, std::string& why) {
  const glp_smcp parm = QuietSimplex();
  for (const LinearModel& model : ModelSet(shape)) {
    glp_prob* lp = GlpkProblem(model);
    glp_simplex(lp, &parm);
    const bool optimal = glp_get_status(lp) == GLP_OPT;
    const double theirs = glp_get_obj_val(lp);
    glp_delete_prob(lp);
    double ours = 0;
    const bool solved = OurOptimum(model, ours);
    if (!optimal || !solved || std::fabs(ours - theirs) > 1e-6 * (1 + std::fabs(theirs))) {
      why = "the solvers disagree on model " + std::to_string(&model - ModelSet(shape).data()) + ": ours " +
            (solved ? std::to_string(ours) : std::string("none")) + ", GLPK " +
            (optimal ? std::to_string(theirs) : std::string("none"));
      return false;
    }
  }
  return true;
}

// Building the problem and solving it, as SolveLinearModel builds its
// tableau from the model and solves it.
void BM_GlpkSimplex(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  std::string why;
  if (!SolversAgree(shape, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const std::vector<LinearModel>& models = ModelSet(shape);
  state.SetLabel(ShapeName(shape));
  const glp_smcp parm = QuietSimplex();
  size_t k = 0;
  for (auto _ : state) {
    glp_prob* lp = GlpkProblem(models[k]);
    benchmark::DoNotOptimize(glp_simplex(lp, &parm));
    glp_delete_prob(lp);
    k = (k + 1) % models.size();
  }
}
BENCHMARK(BM_GlpkSimplex)->Arg(ShapeInteger)->Arg(ShapeBinary)->Arg(ShapeLargest);

// glp_simplex alone: the problems are built beforehand and each solve starts
// from the standard basis again.
void BM_GlpkSimplexSolveOnly(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const std::vector<LinearModel>& models = ModelSet(shape);
  state.SetLabel(ShapeName(shape));
  std::vector<glp_prob*> problems;
  for (const LinearModel& m : models) problems.push_back(GlpkProblem(m));
  const glp_smcp parm = QuietSimplex();
  size_t k = 0;
  for (auto _ : state) {
    glp_std_basis(problems[k]);
    benchmark::DoNotOptimize(glp_simplex(problems[k], &parm));
    k = (k + 1) % problems.size();
  }
  for (glp_prob* lp : problems) glp_delete_prob(lp);
}
BENCHMARK(BM_GlpkSimplexSolveOnly)->Arg(ShapeInteger)->Arg(ShapeBinary)->Arg(ShapeLargest);

#endif  // MERIDAN_HAVE_GLPK

// ---- Branch and bound ----

// The subproblem of a level-3 node of the binary tree: the model with the
// two fixings of its path, solved and recorded as the procedure does.
void BM_BranchSubproblemSolve(benchmark::State& state) {
  const std::vector<LinearModel>& models = ModelSet(ShapeInteger);
  LinearModel model = models[0];
  model.constraintCount = 4;  // the "<=" rows: room for the fixing rows
  for (int j = 1; j <= model.variableCount; ++j) model.objective[j] = j + 0.5;
  ipWork.workingModel = model;
  if (!StartBipTree()) {
    state.SkipWithError("the root does not fit the tableau");
    return;
  }
  AddChildren(ipWork.bipTree);
  ipWork.bipTree.current->upChild->branchVariable = 2;
  ipWork.bipTree.current = ipWork.bipTree.current->upChild.get();
  AddChildren(ipWork.bipTree);
  BranchNode& node = *ipWork.bipTree.current->downChild;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolveBranchNode(TreeKind::Binary, node));
  }
  FreeBipTree();
  ClearTableaus();
  ResetLinearModel(ipWork.workingModel);
}
BENCHMARK(BM_BranchSubproblemSolve);

// ---- Nonlinear searches ----

Polynomial TwoVariablePolynomial(std::initializer_list<std::array<double, 3>> terms) {
  Polynomial p;
  p.variableCount = 2;
  for (const auto& t : terms) {
    ++p.termCount;
    p.coefficient[p.termCount] = t[0];
    p.exponent[p.termCount][1] = static_cast<int16_t>(t[1]);
    p.exponent[p.termCount][2] = static_cast<int16_t>(t[2]);
  }
  return p;
}

// The automatic gradient search on f = 2X1X2 + 2X2 - X1^2 - 2X2^2 from (0, 0)
// with tolerance 0.01, to the optimum (1, 1).
void BM_RunGradientSearch(benchmark::State& state) {
  nlpWork.nlpObjective = TwoVariablePolynomial({{2, 1, 1}, {2, 0, 1}, {-1, 2, 0}, {-2, 0, 2}});
  nlpWork.gradientTolerance = 0.01;
  for (auto _ : state) {
    StartGradientIterations();
    RunGradientSearch();
    benchmark::DoNotOptimize(nlpWork.gradList.back().trialSolution[1]);
  }
  const PointVector& x = nlpWork.gradList.back().trialSolution;
  if (std::fabs(x[1] - 1) > 0.05 || std::fabs(x[2] - 1) > 0.05) state.SkipWithError("the search missed (1, 1)");
  ClearGradientIterations();
  ClearPolynomial(nlpWork.nlpObjective);
  nlpWork.gradientTolerance = 0.1;
}
BENCHMARK(BM_RunGradientSearch);

// One SUMT iteration (r = 1) on Max 4X1 - X1^2 + 2X2 - X2^2 subject to
// 3 - X1 - X2 >= 0, X1 - X2 = 0 and X1 >= 0, from (0.5, 0.5). It draws its
// progress on row 22, so it runs on the in-memory screen.
void BM_SumtMaximize(benchmark::State& state) {
  UseBackend(HeadlessBackend());
  InitGraph(Adapter::Vga);
  SetCellGeometry(GetMaxY());
  ClearSumtModel();
  SumtModel& m = nlpWork.sumtModel;
  m.boundedCount = 1;
  m.freeCount = 1;
  m.sumtVariableCount = 2;
  m.inequalityCount = 1;
  m.equalityCount = 1;
  m.constraintTotal = 2;
  m.sumtObjective = TwoVariablePolynomial({{4, 1, 0}, {-1, 2, 0}, {2, 0, 1}, {-1, 0, 2}});
  m.constraintFunction[1] = TwoVariablePolynomial({{3, 0, 0}, {-1, 1, 0}, {-1, 0, 1}});
  m.constraintFunction[2] = TwoVariablePolynomial({{1, 1, 0}, {-1, 0, 1}});
  m.lowerBoundFunction[1] = TwoVariablePolynomial({{1, 1, 0}});
  for (auto _ : state) {
    StartSumtIterations();
    SumtLast()->startPoint[1] = 0.5;
    SumtLast()->startPoint[2] = 0.5;
    SumtMaximize();
    benchmark::DoNotOptimize(SumtLast()->startPoint[1]);
  }
  ClearSumtIterations();
  ClearSumtModel();
  CloseGraph();
}
BENCHMARK(BM_SumtMaximize);

}  // namespace
