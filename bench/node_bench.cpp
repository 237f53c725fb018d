// Branch-and-bound nodes of the largest models the entry forms accept (five
// variables, six functional constraints): the certified node solve (the
// floating-point simplex finished in exact arithmetic) against GLPK's
// warm-started simplex and GLPK's exact simplex (glp_exact) on the same
// sequence of nodes, and a branching (two nodes) through the keys as the
// student makes it.
//
// Each node sequence is the depth-first walk a student following the
// algorithm would make: from the root, every node whose relaxation is
// feasible and fractional is branched on its first fractional variable, to
// the procedure's depth (five levels binary, four mixed). The sequences are
// made once from a fixed seed. GLPK holds one problem per model, so each of
// its solves starts from the basis of the node before (as a branch-and-bound
// code would use it); the bounds of the node are set on its columns. Before
// timing, every node's verdict and optimum must agree among the three, or
// the benchmark stops with an error instead of a figure.
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "shell/app_state.h"
#include "support/session.h"

namespace {

enum NodeFamily : int { FamilyBinary = 0, FamilyMixed = 1 };

const char* FamilyName(int family) { return family == FamilyBinary ? "binary_5x6_depth5" : "mixed_5x6_depth4"; }

// One bound a node's path adds: x_j = v (binary), x_j <= v or x_j >= v (mixed).
struct PathBound {
  int j;
  uint8_t relation;
  double value;
};

struct Node {
  int model;  // index into the family's models
  std::vector<PathBound> bounds;
  LinearModel sub;  // the subproblem as BuildSubproblem makes it
};

struct Family {
  std::vector<LinearModel> models;
  std::vector<Node> nodes;
};

// Coefficients of one decimal, as typed: 0.1 .. 9.9.
double Tenths(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng) / 10.0; }

// A model of the forms' largest size: Max over six rows, dense, every
// variable limited; the mixed ones have a ">=" and an "=" row as well.
LinearModel LargestModel(std::mt19937& rng, bool mixed) {
  LinearModel m;
  ResetLinearModel(m);
  m.variableCount = MaxIpVariables;
  m.constraintCount = MaxFunctionalConstraints;
  for (int j = 1; j <= MaxIpVariables; ++j) m.objective[j] = Tenths(rng, 10, 99);
  for (int i = 1; i <= MaxFunctionalConstraints; ++i) {
    for (int j = 1; j <= MaxIpVariables; ++j) m.coef[i][j] = Tenths(rng, 0, 3) == 0 ? 0 : Tenths(rng, 1, 99);
    m.coef[i][1 + (i - 1) % MaxIpVariables] += 1.0;
    m.relation[i] = RelationLessEqual;
    m.rhs[i] = mixed ? Tenths(rng, 100, 400) : Tenths(rng, 40, 160);
  }
  if (mixed) {
    m.relation[5] = RelationGreaterEqual;
    m.rhs[5] = 1.5;
    m.relation[6] = RelationEqual;
    for (int j = 1; j <= MaxIpVariables; ++j) m.coef[6][j] = j <= 2 ? 1.0 : 0.0;
    m.rhs[6] = 7.5;
  }
  return m;
}

LinearModel Subproblem(const LinearModel& model, bool binary, const std::vector<PathBound>& bounds) {
  LinearModel sub = model;
  const int n = model.variableCount, m = model.constraintCount;
  auto clearRow = [&](int row) {
    for (int j = 0; j <= MaxModelColumns; ++j) sub.coef[row][j] = 0;
    sub.rhs[row] = 0;
    sub.relation[row] = RelationLessEqual;
  };
  if (binary) {
    for (int p = 1; p <= n; ++p) {
      clearRow(m + p);
      sub.coef[m + p][p] = 1;
      sub.rhs[m + p] = 1;
    }
    for (const PathBound& b : bounds) {
      sub.relation[m + b.j] = RelationEqual;
      sub.rhs[m + b.j] = b.value;
    }
    sub.constraintCount = static_cast<int16_t>(m + n);
  } else {
    int rows = m;
    for (auto it = bounds.rbegin(); it != bounds.rend(); ++it) {
      ++rows;
      clearRow(rows);
      sub.coef[rows][it->j] = 1;
      sub.relation[rows] = it->relation;
      sub.rhs[rows] = it->value;
    }
    sub.constraintCount = static_cast<int16_t>(rows);
  }
  return sub;
}

// Our certified solve of a subproblem into a node record.
bool SolveNode(const Node& node, BranchNode& record) {
  if (!SolveLinearModel(node.sub)) return false;
  const LinearModel saved = ipWork.workingModel;
  ipWork.workingModel = node.sub;
  RecordNodeSolution(record, node.sub, *currentTableau());
  ipWork.workingModel = saved;
  return true;
}

void Walk(Family& family, int modelIndex, bool binary, std::vector<PathBound> bounds, int depth) {
  Node node{modelIndex, bounds, Subproblem(family.models[static_cast<size_t>(modelIndex)], binary, bounds)};
  BranchNode record;
  if (!SolveNode(node, record)) return;
  family.nodes.push_back(node);
  const int maxDepth = binary ? BipMaxLevels : MipMaxLevels;
  if (!record.feasible || depth >= maxDepth) return;
  for (int j = 1; j <= MaxIpVariables; ++j) {
    if (IsIntegral(record, static_cast<int16_t>(j))) continue;
    const double x = record.solution[j];
    std::vector<PathBound> down = bounds, up = bounds;
    if (binary) {
      down.push_back({j, RelationEqual, 0.0});
      up.push_back({j, RelationEqual, 1.0});
    } else {
      down.push_back({j, RelationLessEqual, std::floor(x)});
      up.push_back({j, RelationGreaterEqual, std::floor(x) + 1});
    }
    Walk(family, modelIndex, binary, down, depth + 1);
    Walk(family, modelIndex, binary, up, depth + 1);
    return;
  }
}

constexpr int ModelsPerFamily = 12;

const Family& FamilyOf(int which) {
  static Family families[2];
  Family& f = families[which];
  if (f.models.empty()) {
    std::mt19937 rng(20260105u + static_cast<unsigned>(which));
    const bool binary = which == FamilyBinary;
    for (int k = 0; k < ModelsPerFamily; ++k) {
      f.models.push_back(LargestModel(rng, !binary));
      Walk(f, k, binary, {}, 0);
    }
    ClearTableaus();
  }
  return f;
}

void BM_CertifiedNode(benchmark::State& state) {
  const Family& f = FamilyOf(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(FamilyName(static_cast<int>(state.range(0)))) + ", " + std::to_string(f.nodes.size()) +
                 " nodes");
  size_t k = 0;
  BranchNode record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolveNode(f.nodes[k], record));
    k = (k + 1) % f.nodes.size();
  }
  ClearTableaus();
}
BENCHMARK(BM_CertifiedNode)->Arg(FamilyBinary)->Arg(FamilyMixed);

// The floating-point simplex of the same nodes alone, without the exact
// finishing: what the certification costs on top.
void BM_FloatingPointNode(benchmark::State& state) {
  const Family& f = FamilyOf(static_cast<int>(state.range(0)));
  state.SetLabel(FamilyName(static_cast<int>(state.range(0))));
  size_t k = 0;
  const LinearModel saved = ipWork.workingModel;
  for (auto _ : state) {
    ipWork.workingModel = f.nodes[k].sub;
    StartSimplex();
    for (int i = 0; i < MaxSimplexIterations && !currentTableau()->finished; ++i) SimplexIteration();
    benchmark::DoNotOptimize(currentTableau()->objectiveValue);
    k = (k + 1) % f.nodes.size();
  }
  ipWork.workingModel = saved;
  ClearTableaus();
}
BENCHMARK(BM_FloatingPointNode)->Arg(FamilyBinary)->Arg(FamilyMixed);

#ifdef MERIDAN_HAVE_GLPK

// GLPK's problem of a model in whole numbers (every number is a tenth, so
// each row and the objective times ten are whole, and GLPK's rationals are
// the model's decimals); the binary variables bounded by their columns.
glp_prob* GlpkModel(const LinearModel& model, bool binary) {
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, GLP_MAX);
  const int n = model.variableCount, m = model.constraintCount;
  glp_add_rows(lp, m);
  glp_add_cols(lp, n);
  std::vector<int> ia(1), ja(1);
  std::vector<double> ar(1);
  for (int i = 1; i <= m; ++i) {
    const double b = std::nearbyint(model.rhs[i] * 10);
    const int type = model.relation[i] == RelationLessEqual ? GLP_UP : model.relation[i] == RelationEqual ? GLP_FX : GLP_LO;
    glp_set_row_bnds(lp, i, type, b, b);
    for (int j = 1; j <= n; ++j)
      if (model.coef[i][j] != 0) {
        ia.push_back(i);
        ja.push_back(j);
        ar.push_back(std::nearbyint(model.coef[i][j] * 10));
      }
  }
  for (int j = 1; j <= n; ++j) {
    glp_set_col_bnds(lp, j, binary ? GLP_DB : GLP_LO, 0, 1);
    glp_set_obj_coef(lp, j, std::nearbyint(model.objective[j] * 10));
  }
  glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  return lp;
}

// The node's bounds on the columns of its model's problem.
void SetNodeBounds(glp_prob* lp, const Node& node, bool binary) {
  double low[MaxIpVariables + 1], high[MaxIpVariables + 1];
  for (int j = 1; j <= MaxIpVariables; ++j) {
    low[j] = 0;
    high[j] = binary ? 1 : INFINITY;
  }
  for (const PathBound& b : node.bounds) {
    if (b.relation != RelationGreaterEqual) high[b.j] = std::fmin(high[b.j], b.value);
    if (b.relation != RelationLessEqual) low[b.j] = std::fmax(low[b.j], b.value);
  }
  for (int j = 1; j <= MaxIpVariables; ++j) {
    int type = GLP_DB;
    if (std::isinf(high[j])) type = GLP_LO;
    else if (low[j] == high[j]) type = GLP_FX;
    glp_set_col_bnds(lp, j, type, low[j], std::isinf(high[j]) ? 0.0 : high[j]);
  }
}

glp_smcp QuietParameters() {
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;
  return parm;
}

struct GlpkProblems {
  std::vector<glp_prob*> lp;
  ~GlpkProblems() {
    for (glp_prob* p : lp) glp_delete_prob(p);
  }
};

enum class GlpkWay { Simplex, Exact, SimplexThenExact };

void SolveWithGlpk(glp_prob* lp, GlpkWay way, const glp_smcp& parm) {
  if (way != GlpkWay::Exact) glp_simplex(lp, &parm);
  if (way != GlpkWay::Simplex) glp_exact(lp, &parm);
}

// Every node: the same verdict, and the same optimum (GLPK's is ten times
// ours), by GLPK's exact simplex and by ours.
bool NodesAgree(int which, std::string& why) {
  const Family& f = FamilyOf(which);
  const bool binary = which == FamilyBinary;
  GlpkProblems problems;
  for (const LinearModel& m : f.models) problems.lp.push_back(GlpkModel(m, binary));
  const glp_smcp parm = QuietParameters();
  glp_term_out(GLP_OFF);
  for (size_t k = 0; k < f.nodes.size(); ++k) {
    const Node& node = f.nodes[k];
    glp_prob* lp = problems.lp[static_cast<size_t>(node.model)];
    SetNodeBounds(lp, node, binary);
    SolveWithGlpk(lp, GlpkWay::Exact, parm);
    const bool feasible = glp_get_status(lp) == GLP_OPT;
    BranchNode record;
    SolveNode(node, record);
    const double theirs = glp_get_obj_val(lp) / 10;
    if (feasible != (record.feasible == 1) ||
        (feasible && std::fabs(record.lpValue - theirs) > 1e-13 * std::fabs(theirs))) {
      why = "node " + std::to_string(k) + ": ours " + (record.feasible ? std::to_string(record.lpValue) : "infeasible") +
            ", glp_exact " + (feasible ? std::to_string(theirs) : "infeasible");
      return false;
    }
  }
  ClearTableaus();
  return true;
}

void RunGlpk(benchmark::State& state, GlpkWay way) {
  const int which = static_cast<int>(state.range(0));
  std::string why;
  if (!NodesAgree(which, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const Family& f = FamilyOf(which);
  const bool binary = which == FamilyBinary;
  state.SetLabel(FamilyName(which));
  GlpkProblems problems;
  for (const LinearModel& m : f.models) problems.lp.push_back(GlpkModel(m, binary));
  const glp_smcp parm = QuietParameters();
  size_t k = 0;
  for (auto _ : state) {
    const Node& node = f.nodes[k];
    glp_prob* lp = problems.lp[static_cast<size_t>(node.model)];
    SetNodeBounds(lp, node, binary);
    SolveWithGlpk(lp, way, parm);
    benchmark::DoNotOptimize(glp_get_status(lp));
    k = (k + 1) % f.nodes.size();
  }
}

void BM_GlpkWarmSimplexNode(benchmark::State& state) { RunGlpk(state, GlpkWay::Simplex); }
BENCHMARK(BM_GlpkWarmSimplexNode)->Arg(FamilyBinary)->Arg(FamilyMixed);

void BM_GlpkExactNode(benchmark::State& state) { RunGlpk(state, GlpkWay::Exact); }
BENCHMARK(BM_GlpkExactNode)->Arg(FamilyBinary)->Arg(FamilyMixed);

void BM_GlpkSimplexThenExactNode(benchmark::State& state) { RunGlpk(state, GlpkWay::SimplexThenExact); }
BENCHMARK(BM_GlpkSimplexThenExactNode)->Arg(FamilyBinary)->Arg(FamilyMixed);

#endif  // MERIDAN_HAVE_GLPK

// A branching of the root of the largest binary model as the student makes
// it in the window: ENTER, the variable, ENTER, the two subproblems solved
// and the screen repainted; then ESC twice takes it back for the next round.
void BM_BranchingThroughTheKeys(benchmark::State& state) {
  const Family& f = FamilyOf(FamilyBinary);
  if (!StartSession()) {
    state.SkipWithError("no screen");
    return;
  }
  appState.area = AreaInteger;
  ipWork.workingModel = f.models[0];
  ipWork.bipEntered = true;
  TypeKeys("{F3}2{ENTER}");
  int j = 1;
  while (j < MaxIpVariables && IsIntegral(*ipWork.bipTree.root, static_cast<int16_t>(j))) ++j;
  const std::string branch = "{ENTER}" + std::to_string(j) + "{ENTER}";
  for (auto _ : state) {
    TypeKeys(branch);
    state.PauseTiming();
    if (!ipWork.bipTree.root->upChild) state.SkipWithError("the root was not branched");
    TypeKeys("{ESC}{ESC}");
    state.ResumeTiming();
  }
  EndSession();
}
BENCHMARK(BM_BranchingThroughTheKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
