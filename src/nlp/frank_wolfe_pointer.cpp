// The clicks of the Frank-Wolfe procedure: the fields of its first
// iteration's entry, of the gradient and of the line, and where each arrow
// leads among them (nlp_work.h). Reads the iterations; changes nothing.
#include <vector>

#include "nlp/frank_wolfe.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "shell/app_state.h"
#include "toolkit/entry_form.h"
#include "toolkit/format.h"

// ---- Pointer ----

// In the first iteration X', the partial derivatives and the gradient are one
// form: its arrows go back and forth among them and lose nothing (a wrong
// gradient value is refused as the arrow would refuse it, and the walk ends
// there). In later iterations the gradient is a form of its own, since Left
// from its first field discards the iteration; past its last field the
// linear program is solved. The line steps judge every key and are left to
// the keys.
static bool LineForm(EntryForm& form);

bool FrankWolfePointerForm(EntryForm& form) {
  const FwIteration* it = FwLast();
  using enum FwStep;
  const FwStep step = CurrentStep<FwStep>();
  const int16_t sub = appState.procSubStep;
  const int16_t n = FwVariableCount();
  if (!it || n < 1 || n > 3) return false;
  if (step == Line || step == LineComponents) return LineForm(form);
  const bool first = FwInFirstIteration();
  if (!(step == LinearObjective || (first && step >= TrialSolution && step <= FwDerivativeStep(n)))) return false;

  int16_t lastTrial = NoSlot;
  std::vector<PolynomialSlots> derivatives;
  if (first) {
    for (int16_t j = 1; j <= n; ++j) {
      const int16_t slot = form.Add(FormSlot{StepNumber(TrialSolution), j, static_cast<int16_t>(3 * n + 6 * j + 4), 2, 5});
      form.Link(lastTrial, slot);
      if (step == TrialSolution && ClampInt(sub, 1, n) == j) form.current = slot;
      lastTrial = slot;
    }
    for (int16_t j = 1; j <= n; ++j)
      derivatives.push_back(AddPolynomialSlots(form, nlpWork.partialDerivative[j], StepNumber(FwDerivativeStep(j)),
                                               FwDerivativeStart, FwDerivativeRow(j),
                                               step == FwDerivativeStep(j) ? sub : 0, FwDerivativeRightColumn));
  }
  const int16_t objectiveRow = static_cast<int16_t>(2 * n + 10);
  int16_t firstGradient = NoSlot, previous = NoSlot;
  for (int16_t j = 1; j <= n; ++j) {
    const int16_t slot = form.Add(FormSlot{StepNumber(LinearObjective), j, static_cast<int16_t>(9 * j + 4), objectiveRow, 5});
    form.Link(previous, slot);
    if (step == LinearObjective && ClampInt(sub, 1, n) == j) form.current = slot;
    if (j == 1) firstGradient = slot;
    previous = slot;
  }
  if (first) {
    form.slots[lastTrial].right = derivatives[0].first;
    for (int16_t j = 0; j < n; ++j) {
      const int16_t before = j == 0 ? lastTrial : derivatives[j - 1].first;
      const int16_t after = j + 1 < n ? derivatives[j + 1].first : firstGradient;
      LinkPolynomialSlots(form, derivatives[j], before, after);
    }
    form.slots[firstGradient].left = derivatives[n - 1].last;
  }
  return form.current != NoSlot;
}

// The line's three vectors (row 5) and the components a_j, b_j (rows 13 and
// 14) are one form; every key judges the number it leaves, as the arrows do.
// Back from the first vector the gradient is entered again, and forward the
// line function is formed: those are the keys' alone.
static bool LineForm(EntryForm& form) {
  const int16_t n = FwVariableCount();
  const int16_t sub = appState.procSubStep;
  int16_t vector[4][4] = {};
  int16_t previous = NoSlot;
  for (int16_t k = 1; k <= 3; ++k) {
    for (int16_t j = 1; j <= n; ++j) {
      const int16_t column[] = {0, static_cast<int16_t>(3 * n + 6 * j + 1), static_cast<int16_t>(9 * n + 6 * j + 7),
                                static_cast<int16_t>(15 * n + 6 * j + 11)};
      vector[k][j] = form.Add(FormSlot{StepNumber(FwStep::Line), static_cast<int16_t>(10 * k + j), column[k], 5, 5});
      form.Link(previous, vector[k][j]);
      previous = vector[k][j];
    }
  }
  int16_t component[4][3] = {};
  for (int16_t j = 1; j <= n; ++j)
    for (int16_t f = 1; f <= 2; ++f)
      component[j][f] = form.Add(FormSlot{StepNumber(FwStep::LineComponents), static_cast<int16_t>(10 * j + f),
                                          static_cast<int16_t>(25 * j - 16), static_cast<int16_t>(12 + f), 5});
  for (int16_t f = 1; f <= 2; ++f) {
    for (int16_t j = 1; j < n; ++j) form.Link(component[j][f], component[j + 1][f]);
    // Left from the first row goes back to the first vector's first number.
    form.slots[component[1][f]].left = vector[1][1];
  }
  // Up goes back a number: b_j to a_j, a_j to b_(j-1), a_1 to the line.
  for (int16_t j = 1; j <= n; ++j) {
    form.slots[component[j][2]].up = component[j][1];
    form.slots[component[j][1]].up = j > 1 ? component[j - 1][2] : vector[1][1];
  }
  // Forward from the last vector's last number every number is judged and
  // the components begin at a_1.
  form.slots[vector[3][n]].right = component[1][1];
  form.slots[vector[3][n]].down = component[1][1];
  for (int16_t k = 1; k <= 3; ++k)
    for (int16_t j = 1; j <= n; ++j) form.slots[vector[k][j]].down = component[1][1];
  if (AtStep(FwStep::Line)) {
    const int16_t k = ClampInt(static_cast<int16_t>(sub / 10), 1, 3);
    form.current = vector[k][ClampInt(static_cast<int16_t>(sub % 10), 1, n)];
  } else {
    const int16_t j = ClampInt(static_cast<int16_t>(sub / 10), 1, n);
    form.current = component[j][ClampInt(static_cast<int16_t>(sub % 10), 1, 2)];
  }
  return true;
}
