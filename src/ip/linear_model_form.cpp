// The entry form of a linear model: its drawing and the key routine that
// commits one field and moves to the next. Shared by the binary and mixed
// model entries and by the Frank-Wolfe model entry (which draws its own
// objective and handles its Max/Min, objective and first constraint rows
// itself).
#include <algorithm>
#include <string>

#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"

// Sign modes of DrawReal.
static constexpr uint8_t PlainSign = 0;
static constexpr uint8_t LeadingSign = 1;

// The mixed model's entry has the integer and continuous counts on rows 1, 2.
static bool MixedEntry() { return appState.area == AreaInteger && appState.procedure == 3; }

static int16_t VariableLimit() { return appState.area == AreaNonlinear ? MaxNlpLinearVariables : MaxIpVariables; }

// The row of constraint i.
static int16_t ConstraintRow(int i) { return static_cast<int16_t>(2 * i + 7); }

// ---- Drawing ----

// One coefficient with its variable: the first of a row carries a minus sign
// only, the others a "+" or "-" in the field's first cell.
static void DrawTerm(double value, int j, int16_t row) {
  DrawReal(value, static_cast<int16_t>(10 * j - 2), row, 6, j == 1 ? PlainSign : LeadingSign, 1);
  DrawText("X", static_cast<int16_t>(10 * j + 5), row, 1);
  DrawSubscript(static_cast<int16_t>(j), static_cast<int16_t>(10 * j + 6), row, 1);
}

// "X1, X2, X3" from column 4 * first + 3 of row; no comma after the last.
static void DrawVariableList(int from, int to, int offset, int16_t row) {
  for (int j = from; j <= to; ++j) {
    const int k = j - offset;
    DrawText("X", static_cast<int16_t>(4 * k + 3), row, 1);
    DrawSubscript(static_cast<int16_t>(j), static_cast<int16_t>(4 * k + 4), row, 1);
    if (j < to) DrawText(",", static_cast<int16_t>(4 * k + 5), row, 1);
  }
}

static void DrawIntegerBounds(const LinearModel& model, int16_t row) {
  const int n = model.variableCount;
  if (appState.procedure == 3) {
    const int integers = ipWork.integerCount;
    DrawVariableList(1, integers, 0, row);
    DrawText("integer (  0).", static_cast<int16_t>(4 * integers + 7), row, 46);
    DrawRelation(RelationGreaterEqual, static_cast<int16_t>(4 * integers + 16), row);
    if (n > integers) {
      DrawText(",", static_cast<int16_t>(4 * integers + 20), row, 1);
      const int16_t next = static_cast<int16_t>(row + 1);
      DrawVariableList(integers + 1, n, integers, next);
      DrawRelation(RelationGreaterEqual, static_cast<int16_t>(4 * (n - integers) + 8), next);
      DrawText("0.", static_cast<int16_t>(4 * (n - integers) + 10), next, 2);
    }
  } else {
    DrawVariableList(1, n, 0, row);
    DrawText("binary.", static_cast<int16_t>(4 * n + 7), row, 46);
  }
}

static void DrawLowerBounds(const LinearModel& model, int16_t row) {
  const int n = model.variableCount;
  for (int j = 1; j <= n; ++j) {
    if (!model.hasLowerBound[j]) continue;
    DrawText("X", static_cast<int16_t>(12 * j - 5), row, 1);
    DrawSubscript(static_cast<int16_t>(j), static_cast<int16_t>(12 * j - 4), row, 1);
    DrawRelation(RelationGreaterEqual, static_cast<int16_t>(12 * j - 2), row);
    const std::string bound = FormatRealField(model.lowerBound[j], 5, PlainSign, 0);
    DrawText(bound, static_cast<int16_t>(12 * j), row, 5);
    size_t used = bound.find_last_not_of(' ');
    used = used == std::string::npos ? 0 : used + 1;
    DrawText(j == n ? "." : ",", static_cast<int16_t>(12 * j + used), row, 1);
  }
}

void DrawLinearModelForm(const LinearModel& model, int16_t fromRow, int16_t toRow) {
  const int n = model.variableCount;
  const int m = model.constraintCount;
  const int t = m > 5 ? 1 : 0;
  const bool mixed = MixedEntry();
  auto inRange = [&](int row) { return IsBetween(static_cast<int16_t>(row), fromRow, toRow); };

  if (inRange(1)) {
    if (appState.area == AreaNonlinear)
      DrawText("Degisken Sayisi....:", 1, 1, 20);
    else if (appState.procedure == 1)
      DrawText("Number of Binary Variables:", 1, 1, 32);
    else
      DrawText("Number of Integer Variables:", 1, 1, 32);
    DrawInt(mixed ? ipWork.integerCount : model.variableCount, 35, 1, 1, PlainSign, 0);
  }
  if (inRange(2) && mixed) {
    DrawText("Number of Continuous Variables:", 1, 2, 32);
    DrawInt(static_cast<int16_t>(model.variableCount - ipWork.integerCount), 35, 2, 1, PlainSign, 0);
  }
  if (inRange(3)) {
    DrawText("Number of Functional Constraints:", 1, 3, 33);
    DrawInt(model.constraintCount, 35, 3, 1, PlainSign, 0);
  }
  if (inRange(4) || inRange(5)) {
    ClearCellBlock(8, 4, 80, 4);
    DrawText(model.minimize ? "Min Z =" : "Max Z =", 1, 5, 7);
    for (int j = 1; j <= n; ++j) DrawTerm(model.objective[j], j, 5);
  }
  if (inRange(7)) DrawText("Kisit     ", 1, 7, 10);
  for (int i = 1; i <= m; ++i) {
    const int16_t row = ConstraintRow(i);
    if (!inRange(row)) continue;
    for (int j = 1; j <= n; ++j) DrawTerm(model.coef[i][j], j, row);
    DrawRelation(model.relation[i], static_cast<int16_t>(10 * n + 8), row);
    DrawReal(model.rhs[i], static_cast<int16_t>(10 * n + 10), row, 8, PlainSign, 0);
  }
  const int closing = 2 * m + 9 - t;
  if (inRange(closing)) DrawText("ve ", 1, static_cast<int16_t>(closing), 3);
  const int16_t boundsRow = static_cast<int16_t>(2 * m + 11 - 2 * t);
  if (inRange(boundsRow)) {
    if (appState.area == AreaNonlinear) {
      ClearRows(boundsRow, boundsRow);
      DrawLowerBounds(model, boundsRow);
    } else {
      ClearRows(boundsRow, boundsRow + 1);
      DrawIntegerBounds(model, boundsRow);
    }
  }
}

// ---- Entry ----
// ---- Help pages ----

// The rows of the model (the step after the counts and the objective) have
// three pages from first on: the entries of the variables, the relation, the
// right-hand side.
static int16_t ModelRowPage(int16_t first, int16_t field) {
  const int16_t n = ipWork.workingModel.variableCount;
  if (field <= n) return first;
  if (field == n + 1) return static_cast<int16_t>(first + 1);
  return static_cast<int16_t>(first + 2);
}

// The steps above the constraints have a page each, numbered as the step;
// the constraint rows' three pages follow.
constexpr int16_t FirstRowPage = StepNumber(LinearFormStep::FirstConstraint);

int16_t LinearEntryHelpPage(int16_t step, int16_t field) {
  return static_cast<LinearFormStep>(step) < LinearFormStep::FirstConstraint ? step : ModelRowPage(FirstRowPage, field);
}

// The mixed form asks its counts one field at a time, a page each, so every
// later page is one on.
int16_t MixedEntryHelpPage(int16_t step, int16_t field) {
  const LinearFormStep s = static_cast<LinearFormStep>(step);
  if (s == LinearFormStep::VariableCount) return field;
  if (s < LinearFormStep::FirstConstraint) return static_cast<int16_t>(step + 1);
  return ModelRowPage(FirstRowPage + 1, field);
}


const char* LinearModelFormKeys() {
  if (AtStep(LinearFormStep::MaxMin)) return MaxMinWords;
  if (CurrentStep<LinearFormStep>() >= LinearFormStep::FirstConstraint &&
      appState.procSubStep == ipWork.workingModel.variableCount + 1)
    return RelationWords;
  return "";
}

void BeginLinearModelField() {
  const LinearModel& model = ipWork.workingModel;
  const LinearFormStep step = CurrentStep<LinearFormStep>();
  const int16_t field = appState.procSubStep;
  const int n = model.variableCount;
  switch (step) {
    case LinearFormStep::VariableCount:
      if (MixedEntry() && field == 2)
        BeginField(35, 2, 1, FormatInt(ClampInt(static_cast<int16_t>(n - ipWork.integerCount), 0, MaxIpVariables), 1),
                   0);
      else
        BeginField(35, 1, 1, FormatInt(MixedEntry() ? ipWork.integerCount : model.variableCount, 1), 0);
      return;
    case LinearFormStep::ConstraintCount:
      BeginField(35, 3, 1, FormatInt(model.constraintCount, 1), 0);
      return;
    case LinearFormStep::MaxMin:
      BeginField(1, 5, 3, model.minimize ? "Min" : "Max", 0);
      return;
    case LinearFormStep::Objective:
      if (field >= 1 && field <= MaxModelColumns)
        BeginField(static_cast<int16_t>(10 * field - 2), 5, 6, FormatReal(model.objective[field], 12), 1);
      return;
    default:
      break;
  }
  const int i = ConstraintOfStep(step);
  if (i < 1 || i > MaxModelRows) return;
  const int16_t row = ConstraintRow(i);
  if (field >= 1 && field <= n) {
    BeginField(static_cast<int16_t>(10 * field - 2), row, 6, FormatReal(model.coef[i][field], 6), 1);
  } else if (field == n + 1) {
    static const char* const shown[] = {"<", "=", ">"};
    const uint8_t r = model.relation[i] <= RelationGreaterEqual ? model.relation[i] : RelationLessEqual;
    BeginField(static_cast<int16_t>(10 * n + 8), row, 1, shown[r], 0);
  } else if (field == n + 2) {
    BeginField(static_cast<int16_t>(10 * n + 10), row, 8, FormatReal(model.rhs[i], 8), 0);
  }
}

// After n changed: what lay outside the new size is gone from the model and
// from the screen.
static void VariableCountChanged(int16_t firstRow) {
  TrimLinearModel(ipWork.workingModel);
  ClearRows(5, 22);
  MarkDirty(firstRow, 23);
}

// A number left without typing keeps its stored value (FieldReal), because
// the text shown for it is cut to the field's width (1/3 shows as 0.3333,
// -1234567 as -12e5) and reading that back would change the number the
// student entered. Counts, the relation and Max/Min show exactly what they
// hold and are committed either way.
static void CommitField(const std::string& text) {
  LinearModel& model = ipWork.workingModel;
  const LinearFormStep step = CurrentStep<LinearFormStep>();
  const int16_t field = appState.procSubStep;
  const int n = model.variableCount;
  switch (step) {
    case LinearFormStep::VariableCount: {
      const int typed = ParseInt(text);
      if (!MixedEntry()) {
        const int16_t old = model.variableCount;
        model.variableCount = ClampInt(static_cast<int16_t>(typed), 1, VariableLimit());
        if (model.variableCount != old)
          VariableCountChanged(1);
        else
          MarkDirty(1, 1);
      } else if (field == 1) {
        const int16_t oldN = model.variableCount;
        const int16_t oldI = ipWork.integerCount;
        ipWork.integerCount = ClampInt(static_cast<int16_t>(typed), 1, MaxIpVariables);
        const int kept = oldN - oldI + ipWork.integerCount;  // the continuous count stays
        model.variableCount = static_cast<int16_t>(kept < 1 ? 1 : (kept > MaxIpVariables ? MaxIpVariables : kept));
        if (model.variableCount != oldN)
          VariableCountChanged(1);
        else if (ipWork.integerCount != oldI)
          MarkDirty(1, 23);
        else
          MarkDirty(1, 1);
      } else {
        // A negative continuous count would leave fewer variables than the
        // integer-restricted ones; it counts as none.
        const int16_t old = model.variableCount;
        const int total = (typed < 0 ? 0 : typed) + ipWork.integerCount;
        model.variableCount = static_cast<int16_t>(total < 1 ? 1 : (total > MaxIpVariables ? MaxIpVariables : total));
        if (model.variableCount != old)
          VariableCountChanged(2);
        else
          MarkDirty(2, 2);
      }
      return;
    }
    case LinearFormStep::ConstraintCount: {
      const int16_t old = model.constraintCount;
      model.constraintCount = ClampInt(ParseInt(text), 1, MaxFunctionalConstraints);
      if (model.constraintCount != old) {
        TrimLinearModel(model);
        ClearRows(3, 22);
        MarkDirty(3, 23);
      } else {
        MarkDirty(3, 3);
      }
      return;
    }
    case LinearFormStep::MaxMin:
      model.minimize = IsMinKeyword(text) ? 1 : 0;
      MarkDirty(5, 5);
      return;
    case LinearFormStep::Objective:
      if (field >= 1 && field <= n) model.objective[field] = FieldReal(model.objective[field]);
      MarkDirty(5, 5);
      return;
    default:
      break;
  }
  const int i = ConstraintOfStep(step);
  if (i < 1 || i > MaxModelRows) return;
  if (field >= 1 && field <= n) {
    model.coef[i][field] = FieldReal(model.coef[i][field]);
  } else if (field == n + 1) {
    model.relation[i] = ParseRelation(text);
  } else if (field == n + 2) {
    model.rhs[i] = FieldReal(model.rhs[i]);
  }
  MarkDirty(ConstraintRow(i), ConstraintRow(i));
}

// The last field of a row of the form.
int16_t LinearFormLastField(int16_t step) {
  const int16_t n = ipWork.workingModel.variableCount;
  const LinearFormStep s = static_cast<LinearFormStep>(step);
  if (s == LinearFormStep::VariableCount) return MixedEntry() ? 2 : 1;
  if (s <= LinearFormStep::MaxMin) return 1;
  if (s == LinearFormStep::Objective) return n;
  return static_cast<int16_t>(n + 2);
}

static void MoveInForm(KeyEvent key) {
  using enum LinearFormStep;
  LinearFormStep step = CurrentStep<LinearFormStep>();
  int16_t& field = appState.procSubStep;
  const int16_t n = ipWork.workingModel.variableCount;
  const bool mixed = MixedEntry();
  switch (KeyCode(key)) {
    case KeyEnter:
    case KeyTab:
    case KeyCode(RightKey):
      field += 1;
      if (field > LinearFormLastField(StepNumber(step))) {
        step = NextRow(step);
        field = 1;
      }
      break;
    case KeyEsc:
    case KeyCode(LeftKey):
      if (field > 1) {
        field -= 1;
      } else if (step == ConstraintCount) {
        step = VariableCount;
        field = mixed ? 2 : 1;
      } else if (step == MaxMin || step == Objective) {
        step = PreviousRow(step);
        field = 1;
      } else if (step == FirstConstraint) {
        step = Objective;
        field = n;
      } else if (step > FirstConstraint) {
        step = PreviousRow(step);
        field = static_cast<int16_t>(n + 2);
      }
      break;
    case KeyCode(UpKey):
      if (mixed && step == ConstraintCount) {
        step = VariableCount;
        field = 2;
      } else {
        step = std::max(VariableCount, PreviousRow(step));
        if (step <= MaxMin)
          field = 1;
        else if (step == Objective)
          field = MinInt(field, n);
      }
      break;
    case KeyCode(DownKey):
      if (mixed && step == VariableCount && field == 1) {
        field = 2;
      } else {
        step = NextRow(step);
        if (step == ConstraintCount) field = 1;
      }
      break;
    default:
      break;
  }
  GoToStep(std::min(step, ConstraintStep(ipWork.workingModel.constraintCount)));
}

void LinearModelEntryKey(KeyEvent key) {
  EndField();
  CommitField(editField.text);
  MoveInForm(key);
  BeginLinearModelField();
  if (appState.area == AreaInteger) {
    if (appState.procedure == 1) ipWork.bipModel = ipWork.workingModel;
    if (appState.procedure == 3) ipWork.mipModel = ipWork.workingModel;
  }
}
