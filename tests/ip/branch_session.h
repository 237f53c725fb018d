// An in-process session for the branch-and-bound tests (support/session.h),
// fed from key scripts. Messages that stay on the screen for a while (the "Sorry" message, the
// branching-limit messages) are caught while they wait, since they are gone
// by the time the keys run out.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ip/branch_tree.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "platform/graphics.h"
#include "shell/main_loop.h"
#include "support/session.h"
#include "support/texts.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"

#ifdef MERIDAN_HAVE_GLPK
#include <glpk.h>
#endif

namespace branch_test {

// Rows 20 and 22 as they stood during each wait of the program.
inline std::vector<std::string>& WaitMessages() {
  static std::vector<std::string> messages;
  return messages;
}

inline void RecordMessages(int) {
  std::string row20 = ScreenTextLine(20), row22 = ScreenTextLine(22);
  auto trim = [](std::string s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
  };
  std::string text = trim(row20) + "|" + trim(row22);
  WaitMessages().push_back(text);
}

class BranchSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSession({.onPause = RecordMessages}));
    appState.area = AreaInteger;
    WaitMessages().clear();
  }
  void TearDown() override { EndSession(); }

 public:
  // Types a key script through the main loop's refresh-and-dispatch, then
  // refreshes once more so the screen shows the result.
  static void Keys(const std::string& script) { TypeKeysOrThrow(script); }

  // Starts procedure 2 or 4 on model through the Procedure menu.
  static void StartOn(const LinearModel& model, int16_t procedure, int16_t integers = 1) {
    ipWork.workingModel = model;
    ipWork.bipEntered = true;
    ipWork.mipEntered = true;
    ipWork.integerCount = integers;
    Keys("{F3}" + std::to_string(procedure) + "{ENTER}");
  }

  static std::string Row(int row) { return ScreenTextLine(row); }
  static bool SawMessage(const std::string& text) {
    for (const std::string& m : WaitMessages())
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
};

using texts::Sorry;

// A model from rows "c1 c2 ... ; a11 a12 ... <= b1 ; ...".
inline LinearModel MakeModel(bool minimize, std::vector<double> c,
                             std::vector<std::pair<std::vector<double>, std::pair<uint8_t, double>>> rows) {
  LinearModel model;
  model.variableCount = static_cast<int16_t>(c.size());
  model.constraintCount = static_cast<int16_t>(rows.size());
  model.minimize = minimize ? 1 : 0;
  for (size_t j = 0; j < c.size(); ++j) model.objective[j + 1] = c[j];
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].first.size(); ++j) model.coef[i + 1][j + 1] = rows[i].first[j];
    model.relation[i + 1] = rows[i].second.first;
    model.rhs[i + 1] = rows[i].second.second;
  }
  return model;
}

constexpr uint8_t Le = RelationLessEqual, Eq = RelationEqual, Ge = RelationGreaterEqual;

inline bool Feasible(const LinearModel& m, const std::vector<double>& x) {
  for (int i = 1; i <= m.constraintCount; ++i) {
    double lhs = 0;
    for (int j = 1; j <= m.variableCount; ++j) lhs += m.coef[i][j] * x[j - 1];
    if (m.relation[i] == Le && lhs > m.rhs[i] + 1e-9) return false;
    if (m.relation[i] == Ge && lhs < m.rhs[i] - 1e-9) return false;
    if (m.relation[i] == Eq && std::fabs(lhs - m.rhs[i]) > 1e-9) return false;
  }
  return true;
}

inline double Objective(const LinearModel& m, const std::vector<double>& x) {
  double z = 0;
  for (int j = 1; j <= m.variableCount; ++j) z += m.objective[j] * x[j - 1];
  return z;
}

// ---- A student who follows the algorithm ----

// The key path from the current node to target: up to the root, then down.
inline std::string PathKeys(const BranchNode* from, const BranchNode* to) {
  std::string keys;
  for (const BranchNode* n = from; n && n->parent; n = n->parent) keys += "{UP}";
  std::vector<const BranchNode*> path;
  for (const BranchNode* n = to; n && n->parent; n = n->parent) path.push_back(n);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    keys += ((*it)->parent->upChild.get() == *it) ? "{RIGHT}" : "{LEFT}";
  return keys;
}

// The entry form's keys for a model: the counts, Max or Min, the objective,
// then each row's coefficients, relation and right-hand side. The mixed form
// asks for I and the number of continuous variables.
inline std::string EntryKeys(const LinearModel& m, bool mixed, int16_t integers = 1) {
  auto num = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  };
  std::string keys = mixed ? "{F3}3{ENTER}" : "{F3}1{ENTER}";
  if (mixed)
    keys += std::to_string(integers) + "{ENTER}" + std::to_string(m.variableCount - integers) + "{ENTER}";
  else
    keys += std::to_string(m.variableCount) + "{ENTER}";
  keys += std::to_string(m.constraintCount) + "{ENTER}";
  keys += std::string(m.minimize ? "Min" : "Max") + "{ENTER}";
  for (int j = 1; j <= m.variableCount; ++j) keys += num(m.objective[j]) + "{ENTER}";
  for (int i = 1; i <= m.constraintCount; ++i) {
    for (int j = 1; j <= m.variableCount; ++j) keys += num(m.coef[i][j]) + "{ENTER}";
    keys += std::string(m.relation[i] == Le ? "<" : m.relation[i] == Eq ? "=" : ">") + "{ENTER}";
    keys += num(m.rhs[i]) + "{ENTER}";
  }
  return keys;
}

#ifdef MERIDAN_HAVE_GLPK
// GLPK's branch-and-cut optimum of the model with x_1..x_integers integer
// (binary: every variable 0 or 1), the others continuous and all >= their
// lower bounds. False when GLPK finds no integer optimum.
inline bool GlpkIntegerOptimum(const LinearModel& m, int integers, bool binary, double& value) {
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, m.minimize ? GLP_MIN : GLP_MAX);
  glp_add_rows(lp, m.constraintCount);
  glp_add_cols(lp, m.variableCount);
  for (int i = 1; i <= m.constraintCount; ++i) {
    const double b = m.rhs[i];
    if (m.relation[i] == Le)
      glp_set_row_bnds(lp, i, GLP_UP, 0, b);
    else if (m.relation[i] == Eq)
      glp_set_row_bnds(lp, i, GLP_FX, b, b);
    else
      glp_set_row_bnds(lp, i, GLP_LO, b, 0);
  }
  std::vector<int> ia(1), ja(1);
  std::vector<double> ar(1);
  for (int j = 1; j <= m.variableCount; ++j) {
    glp_set_obj_coef(lp, j, m.objective[j]);
    if (binary) {
      glp_set_col_kind(lp, j, GLP_BV);
    } else {
      glp_set_col_bnds(lp, j, GLP_LO, m.lowerBound[j], 0);
      if (j <= integers) glp_set_col_kind(lp, j, GLP_IV);
    }
    for (int i = 1; i <= m.constraintCount; ++i)
      if (m.coef[i][j] != 0) {
        ia.push_back(i);
        ja.push_back(j);
        ar.push_back(m.coef[i][j]);
      }
  }
  glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  glp_iocp parm;
  glp_init_iocp(&parm);
  parm.presolve = GLP_ON;
  parm.msg_lev = GLP_MSG_OFF;
  bool solved = glp_intopt(lp, &parm) == 0 && glp_mip_status(lp) == GLP_OPT;
  if (solved) value = glp_mip_obj_val(lp);
  glp_delete_prob(lp);
  return solved;
}
#endif

// How many of the waits so far showed the "Sorry" message.
inline size_t SorryCount() {
  size_t count = 0;
  for (const std::string& m : WaitMessages())
    if (m.find(Sorry) != std::string::npos) ++count;
  return count;
}

inline void Leaves(BranchNode* node, std::vector<BranchNode*>& out) {
  if (!node) return;
  if (!node->upChild) {
    out.push_back(node);
    return;
  }
  Leaves(node->downChild.get(), out);
  Leaves(node->upChild.get(), out);
}

inline bool Whole(double v) { return std::fabs(v - std::nearbyint(v)) <= 1e-6; }

// A student who closes the tree: depth first over the open leaves, fathom
// what cannot beat the incumbent, declare and fathom integer solutions,
// otherwise branch on the first fractional one of x_1..x_restricted (a mixed
// tree with its two right-hand sides). Returns every key it typed.
inline std::string SolveAsStudent(BranchTree& tree, const LinearModel& m, int restricted, bool mixed) {
  std::string typed;
  for (int guard = 0; guard < 300; ++guard) {
    std::vector<BranchNode*> leaves;
    Leaves(tree.root.get(), leaves);
    BranchNode* open = nullptr;
    for (BranchNode* leaf : leaves)
      if (!leaf->fathomed) {
        open = leaf;
        break;
      }
    if (!open) return typed;
    std::string keys = PathKeys(tree.current, open);
    bool integral = true;
    int j = 0;
    for (int k = restricted; k >= 1; --k)
      if (!Whole(open->solution[k])) integral = false, j = k;
    const bool noBetter = ipWork.incumbentExists && (m.minimize ? open->lpValue >= ipWork.incumbentValue - 1e-9
                                                                : open->lpValue <= ipWork.incumbentValue + 1e-9);
    if (!open->feasible || noBetter) {
      keys += "f";
    } else if (integral) {
      keys += "if";
    } else {
      keys += "{ENTER}" + std::to_string(j) + "{ENTER}";
      if (mixed) {
        const double down = std::trunc(open->solution[j]);
        keys += std::to_string(static_cast<int>(down)) + "{ENTER}" + std::to_string(static_cast<int>(down) + 1) +
                "{ENTER}";
      }
    }
    BranchSession::Keys(keys);
    typed += keys;
  }
  ADD_FAILURE() << "the tree did not close";
  return typed;
}

}  // namespace branch_test
