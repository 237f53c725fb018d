// The GradientIteration list, the line search along the gradient, the
// automatic search, the graph of the path and the table of iterations that
// both gradient procedures (and the demonstration) show.
#include <algorithm>
#include <cmath>

#include "nlp/gradient.h"
#include "nlp/nlp_work.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/bytes.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

// Putting a line into a term turns it into a power of t of the term's total degree: a term with
// exponents 8 and 6 gives t up to the 14th power.
const char* const LineFunctionTooLong = "The total degree of each term of f must not exceed 14.";

// The list must hold a record before this or GradLast is called, as front() and back() are
// undefined on an empty list.
GradientIteration& GradFirst() { return nlpWork.gradList.front(); }
GradientIteration& GradLast() { return nlpWork.gradList.back(); }
// An empty list counts as being on the first iteration too.
bool OnFirstGradientIteration() { return nlpWork.gradList.size() <= 1; }

// ---- The list ----

void ResetGradientIteration(GradientIteration& record) {
  // Coordinates count from 1, so slot 0 is left alone.
  for (int j = 1; j <= 3; ++j) {
    record.trialSolution[j] = 0.0;
    record.gradientValue[j] = 0.0;
    record.spare[j] = 0.0;
    record.nextSolution[j] = 0.0;
    record.lineConstant[j] = 0.0;
    record.lineSlope[j] = 0.0;
  }
  record.stepLength = 0.0;
  ClearPolynomial(record.lineFunction);
}

void StartGradientIterations() {
  nlpWork.gradList.clear();
  // One zeroed record is the starting state; its trial solution is the initial one, and its
  // gradient stays zero until someone evaluates it.
  nlpWork.gradList.emplace_back();
  ResetGradientIteration(nlpWork.gradList.back());
  nlpWork.gradListExists = true;
}

void AppendGradientIteration() {
  if (nlpWork.gradList.empty()) {
    StartGradientIterations();
    return;
  }
  // Taken as a copy, because growing the list may move its records and leave a reference dangling.
  PointVector next = nlpWork.gradList.back().nextSolution;
  nlpWork.gradList.emplace_back();
  GradientIteration& record = nlpWork.gradList.back();
  ResetGradientIteration(record);
  record.trialSolution = next;
  // The partial derivatives must already belong to the current objective; RunGradientSearch
  // computes them before it appends anything. Component 3 keeps its reset value of 0.
  record.gradientValue[1] = EvaluatePolynomial(nlpWork.partialDerivative[1], record.trialSolution);
  record.gradientValue[2] = EvaluatePolynomial(nlpWork.partialDerivative[2], record.trialSolution);
}

void ClearGradientIterations() {
  nlpWork.gradList.clear();
  nlpWork.gradListExists = false;
}

// ---- Searching ----

double GradientLineSearch(int16_t steps, double limit) {
  // The interval [0, b] grows tenfold until the optimum lies clearly inside it. If f rises along
  // the line up to t = 50, the first pass with b = 10 ends near 10, which is not below 9, so b =
  // 100 is tried; 50 is below 90 and is accepted. The limit is tested after each pass, so at least
  // one pass runs. The negated comparison makes a NaN t widen the interval as well, until the
  // limit ends it.
  double b = 1.0;
  double t = 0.0;
  do {
    b = 10.0 * b;
    t = BisectionOptimize(nlpWork.searchFunction, 0.0, b, steps, false);
  } while (!(0.9 * b > t) && b < limit);
  return t;
}

static double LargestGradientComponent(const GradientIteration& g) {
  // std::max compares with <, so after the leading 0.0 a NaN component is passed over: (NaN, 3)
  // gives 3 and (NaN, NaN) gives 0.
  return std::max({0.0, std::fabs(g.gradientValue[1]), std::fabs(g.gradientValue[2])});
}

bool GradientToleranceMet(const GradientIteration& g) {
  // A NaN component fails this test, so a search that ended on a NaN gradient is still told apart
  // from one that converged. A component exactly at the tolerance passes.
  return std::fabs(g.gradientValue[1]) <= nlpWork.gradientTolerance &&
         std::fabs(g.gradientValue[2]) <= nlpWork.gradientTolerance;
}

std::string GradientToleranceNotMetText(const GradientIteration& g) {
  // Tested first, since a gradient that is NaN or infinite also fails the tolerance but has a
  // different cause than the iteration count.
  if (!std::isfinite(g.gradientValue[1]) || !std::isfinite(g.gradientValue[2]))
    return "The gradient is no number here: the search could not go on.";
  return "The error tolerance was not met: the search stops after " + std::to_string(MaxGradientIterations) +
         " iterations.";
}

void RunGradientSearch() {
  if (nlpWork.gradList.empty()) StartGradientIterations();
  // Drops the results of an earlier run but keeps the initial trial solution in record 1, where
  // the new search starts.
  nlpWork.gradList.resize(1);
  // Both derivatives come before the loop because the gradient of the first record and those made
  // by AppendGradientIteration are evaluated from them.
  DifferentiatePolynomial(nlpWork.nlpObjective, 1, nlpWork.partialDerivative[1]);
  DifferentiatePolynomial(nlpWork.nlpObjective, 2, nlpWork.partialDerivative[2]);
  GradientIteration& first = nlpWork.gradList.front();
  first.gradientValue[1] = EvaluatePolynomial(nlpWork.partialDerivative[1], first.trialSolution);
  first.gradientValue[2] = EvaluatePolynomial(nlpWork.partialDerivative[2], first.trialSolution);
  double m = LargestGradientComponent(first);
  int16_t k = 0;
  // A NaN gradient compares false and ends the search like a small one.
  while (m > nlpWork.gradientTolerance && k < MaxGradientIterations) {
    // Fetched anew on each pass: g may dangle once AppendGradientIteration has grown the list, so
    // nothing below that call uses it.
    GradientIteration& g = nlpWork.gradList.back();
    if (std::fabs(g.trialSolution[1]) >= OutOfBoundsLimit || std::fabs(g.trialSolution[2]) >= OutOfBoundsLimit) break;
    ++k;
    // The search line is x = trial solution + t * gradient, which makes f a function of t alone in
    // searchFunction.
    g.lineConstant = g.trialSolution;
    g.lineSlope = g.gradientValue;
    if (!SubstituteLine(nlpWork.nlpObjective, g.lineConstant, g.lineSlope, nlpWork.searchFunction)) break;
    double t = GradientLineSearch(AutomaticBisectionSteps, AutomaticLineLimit);
    g.stepLength = t;
    // With trial solution (1, 2), gradient (4, -2) and t = 0.5 the next solution is (3, 1).
    for (int j = 1; j <= 2; ++j) g.nextSolution[j] = t * g.gradientValue[j] + g.trialSolution[j];
    AppendGradientIteration();
    // The last record is now the new one, whose gradient was evaluated when it was appended.
    m = LargestGradientComponent(nlpWork.gradList.back());
    // Only the initial and the current iteration are kept.
    if (nlpWork.gradList.size() > 2) nlpWork.gradList.erase(nlpWork.gradList.begin() + 1);
  }
}

// ---- The graph of the path ----

void SetUpGradientGraph() {
  PlotRecord& p = currentPlot;
  if (nlpWork.gradList.empty()) return;
  const PointVector& start = nlpWork.gradList.front().trialSolution;
  // The margin of 0.1 around the start keeps both sides at least 0.2 long, so the divisions by w
  // and h below have a nonzero divisor even if the path never moves.
  p.xMin = start[1] - 0.1;
  p.xMax = start[1] + 0.1;
  p.yMin = start[2] - 0.1;
  p.yMax = start[2] + 0.1;
  for (const GradientIteration& g : nlpWork.gradList) {
    p.xMin = std::min(p.xMin, g.nextSolution[1]);
    p.xMax = std::max(p.xMax, g.nextSolution[1]);
    p.yMin = std::min(p.yMin, g.nextSolution[2]);
    p.yMax = std::max(p.yMax, g.nextSolution[2]);
  }
  p.xMin = std::min(p.xMin, -0.1);
  p.xMax = std::max(p.xMax, -0.1);
  p.yMin = std::min(p.yMin, -0.1);
  p.yMax = std::max(p.yMax, -0.1);
  // The upper ends move first, so the lower margin is 5% of the already widened side: 0 to 10
  // becomes 0 to 11, then -0.55 to 11.
  p.xMax = p.xMax + 0.1 * (p.xMax - p.xMin);
  p.yMax = p.yMax + 0.1 * (p.yMax - p.yMin);
  p.xMin = p.xMin - 0.05 * (p.xMax - p.xMin);
  p.yMin = p.yMin - 0.05 * (p.yMax - p.yMin);
  // The shorter side widens by the same amount at both ends, so that one
  // data unit is as long across as up (the frame is 1.5 times as wide as
  // tall) and the path stays in the middle: widening the far end by the
  // already widened width would push the path to one side (a path along
  // X2 would stand three quarters of the way across).
  double w = p.xMax - p.xMin;
  double h = p.yMax - p.yMin;
  if ((2.0 / 3.0) * w < h) {
    // For w = 3 and h = 4, r is 2 and each end moves by 1.5, giving w = 6, which is 1.5 times h.
    double r = h / ((2.0 / 3.0) * w);
    p.xMax = p.xMax + w * (r - 1) / 2;
    p.xMin = p.xMin - w * (r - 1) / 2;
  } else {
    // For w = 6 and h = 2, r is 2 and each end moves by 1, giving h = 4.
    double r = w / (1.5 * h);
    p.yMax = p.yMax + h * (r - 1) / 2;
    p.yMin = p.yMin - h * (r - 1) / 2;
  }
  p.leftColumn = 10;
  p.topRow = 2;
  p.bottomRow = 19;
  p.rightColumn = 75;
  p.polygonCount = 0;
  p.solidCount = 0;
  p.blackCount = 0;
  // What does not fit is drawn by DrawGradientPathBeyondPlot.
  p.pointCount = 1;
  p.pointX[1] = start[1];
  p.pointY[1] = start[2];
  p.dottedCount = 0;
  for (const GradientIteration& g : nlpWork.gradList) {
    // Lines and points have separate limits, so one kind may run out while the other still has
    // room.
    if (p.dottedCount < MaxPlotLines) {
      ++p.dottedCount;
      p.dottedLines[p.dottedCount] = {g.trialSolution[1], g.trialSolution[2], g.nextSolution[1], g.nextSolution[2]};
    }
    if (p.pointCount < MaxPlotPoints) {
      ++p.pointCount;
      p.pointX[p.pointCount] = g.nextSolution[1];
      p.pointY[p.pointCount] = g.nextSolution[2];
    }
  }
  p.xTickCount = 1;
  p.yTickCount = 1;
  // The single tick on each axis marks the next solution of the last record.
  p.xTicks[1] = nlpWork.gradList.back().nextSolution[1];
  p.yTicks[1] = nlpWork.gradList.back().nextSolution[2];
}

// Record k (from 1) of the list is dotted line k and point k + 1 of the plot.
void DrawGradientPathBeyondPlot() {
  SetColor(White);
  SetLineStyle(DottedLine);
  // Index i is record i + 1, so this starts at the first record without a dotted line in the plot.
  for (size_t i = MaxPlotLines; i < nlpWork.gradList.size(); ++i) {
    const GradientIteration& g = nlpWork.gradList[i];
    Line(CurrentPlotX(g.trialSolution[1]), CurrentPlotY(g.trialSolution[2]), CurrentPlotX(g.nextSolution[1]),
         CurrentPlotY(g.nextSolution[2]));
  }
  SetLineStyle(SolidLine);
  // The start takes one point slot, so only the first MaxPlotPoints - 1 records got a point.
  for (size_t i = MaxPlotPoints - 1; i < nlpWork.gradList.size(); ++i) {
    const GradientIteration& g = nlpWork.gradList[i];
    for (int radius = 1; radius <= 3; ++radius)
      Circle(CurrentPlotX(g.nextSolution[1]), CurrentPlotY(g.nextSolution[2]), radius);
  }
}

// ---- The table of iterations ----

// The table lists the last iterations, one a row from row 10.
constexpr int16_t MaxListedIterations = 6;

void DrawGradientIterations(int16_t fromRow, int16_t toRow) {
  // Only text rows within fromRow to toRow are redrawn; the rules at the end are drawn on every
  // call.
  auto inRange = [&](int16_t row) { return fromRow <= row && row <= toRow; };
  if (inRange(9)) {
    DrawText("It.", 1, 9, 3);
    DrawTextBold("X'", 11, 9, 2);
    DrawText("grad f(  )", 21, 9, 10);
    DrawTextBold("X'", 28, 9, 2);
    DrawTextBold("X'", 37, 9, 2);
    DrawText("+ t[grad f(  )]", 40, 9, 15);
    DrawTextBold("X'", 51, 9, 2);
    DrawText("t", 62, 9, 1);
    DrawSuperscriptText("*", 63, 9, 1);
    DrawTextBold("X'", 67, 9, 2);
    DrawText("+t [grad f]", 69, 9, 11);
    DrawSuperscriptText("*", 71, 9, 1);
  }
  // Capped before the cast so that a huge list cannot overflow int16_t.
  int16_t count = static_cast<int16_t>(std::min<size_t>(nlpWork.gradList.size(), 30000));
  // With 8 iterations first is 2, and rows 10 to 15 show iterations 3 to 8.
  int16_t first = MaxInt(0, static_cast<int16_t>(count - MaxListedIterations));
  int16_t listed = static_cast<int16_t>(count - first);
  int16_t n = ClampInt(nlpWork.nlpObjective.variableCount, 1, 2);
  for (int16_t i = first; i < count; ++i) {
    int16_t row = static_cast<int16_t>(10 + i - first);
    if (!inRange(row)) continue;
    const GradientIteration& g = nlpWork.gradList[static_cast<size_t>(i)];
    DrawInt(static_cast<int16_t>(i + 1), 2, row, 2, 0, 0);
    DrawPoint(g.trialSolution, n, 5, row, false);
    DrawPoint(g.gradientValue, n, 20, row, false);
    DrawText("(", 35, row, 1);
    DrawReal(g.lineConstant[1], 36, row, 4, 0, 1);
    DrawReal(g.lineSlope[1], 40, row, 5, 1, 1);
    DrawText("t", 45, row, 2);
    if (n == 2) {
      DrawText(",", 46, row, 1);
      DrawReal(g.lineConstant[2], 47, row, 4, 0, 1);
      DrawReal(g.lineSlope[2], 51, row, 5, 1, 1);
      DrawText("t)", 56, row, 2);
    } else {
      DrawText(")", 46, row, 1);
    }
    DrawReal(g.stepLength, 60, row, 5, 0, 1);
    DrawPoint(g.nextSolution, n, 67, row, false);
  }
  Underline(1, 9, 80);
  // The rules of a longer table (before ESC took an iteration back) go first,
  // down to where the longest table ends.
  SetColor(Black);
  for (double column : {3.0, 18.0, 33.0, 58.0, 65.5}) VerticalRule(column, 9, MaxListedIterations + 1);
  SetColor(White);
  ClearRows(10 + listed, 16);
  // One row more than the listed iterations, for the heading in row 9.
  for (double column : {3.0, 18.0, 33.0, 58.0, 65.5}) VerticalRule(column, 9, listed + 1);
}

// ---- Records ----

void WriteGradientIterationRecord(ByteWriter& out, const GradientIteration& g) {
  // ReadGradientIterationRecord takes the fields in exactly this order, so a change here must be
  // made there too.
  WritePointVector(out, g.trialSolution);
  WritePointVector(out, g.gradientValue);
  WritePointVector(out, g.spare);
  WritePointVector(out, g.nextSolution);
  WritePointVector(out, g.lineConstant);
  WritePointVector(out, g.lineSlope);
  out.Real(g.stepLength);
  out.Zeros(2);
  WritePolynomialRecord(out, g.lineFunction);
  out.Pointer();
  out.Pointer();
}

void ReadGradientIterationRecord(ByteReader& in, GradientIteration& g) {
  ReadPointVector(in, g.trialSolution);
  ReadPointVector(in, g.gradientValue);
  ReadPointVector(in, g.spare);
  ReadPointVector(in, g.nextSolution);
  ReadPointVector(in, g.lineConstant);
  ReadPointVector(in, g.lineSlope);
  g.stepLength = in.Real();
  in.Skip(2);
  ReadPolynomialRecord(in, g.lineFunction);
  // The two pointer values are read only to move past them; the list itself holds the records in
  // order.
  in.Pointer();
  in.Pointer();
}

// ---- Initial trial solution ----

void TrialSolutionEntryKey(GradientIteration& record, bool hadField, KeyEvent key) {
  int16_t& sub = appState.procSubStep;
  int16_t j = ClampInt(sub, 1, 2);
  // The typed value is stored before the switch changes sub, because j still names the coordinate
  // the field belongs to. This happens for every key, ESC included.
  if (hadField) record.trialSolution[j] = FieldReal(record.trialSolution[j]);
  MarkDirty(1, 1);
  switch (KeyCode(key)) {
    case KeyEnter: case KeyCode(RightKey):
      if (j == 1) {
        sub = 2;
      } else {
        appState.procStep = GradientObjectiveStep;
        sub = 10;
        appState.dirtyToRow = 3;
      }
      break;
    // Down leaves for the objective from either coordinate, while Enter on the first goes to the
    // second.
    case KeyCode(DownKey):
      appState.procStep = GradientObjectiveStep;
      sub = 10;
      appState.dirtyToRow = 3;
      break;
    case KeyEsc: case KeyCode(LeftKey):
      // On the first coordinate this stays at 1, so the step is not left backwards here.
      sub = MaxInt(1, static_cast<int16_t>(j - 1));
      break;
    default: break;  // TAB and Up do nothing here
  }
}

// ---- Pointer ----

bool ObjectiveFitsAsCommitted() {
  // Works on a copy, so the exponent still being typed is counted without changing the stored
  // objective.
  Polynomial f = nlpWork.nlpObjective;
  if (appState.procStep == GradientObjectiveStep && editField.active) {
    const int16_t term = std::clamp<int16_t>(EntryTerm(appState.procSubStep), 1, MaxTerms);
    const int16_t field = std::clamp<int16_t>(EntryField(appState.procSubStep), 0, MaxVariables);
    // Field 0 is no exponent and leaves the copy as it is. For the others the typed value is
    // clamped to the permitted range before the test.
    if (field > 0) f.exponent[term][field] = ClampInt(FieldInt(f.exponent[term][field]), 0, MaxExponent);
  }
  return LineFunctionFits(f);
}

int16_t AddTrialSolutionSlots(EntryForm& form) {
  const int16_t first = form.Add(FormSlot{GradientTrialSolutionStep, 1, 36, 1, 5});
  const int16_t second = form.Add(FormSlot{GradientTrialSolutionStep, 2, 42, 1, 5});
  form.Link(first, second);
  // The current slot is set only while this step is active; otherwise the form keeps the one it
  // had.
  if (appState.procStep == GradientTrialSolutionStep) form.current = appState.procSubStep == 2 ? second : first;
  return first;
}
