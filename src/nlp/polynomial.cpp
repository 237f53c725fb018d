// The polynomial engine: arithmetic in unbounded working polynomials that are
// stored only when they fit, the bisection search over the shared slots, the
// term-by-term entry and the drawing of polynomials and points.
#include "nlp/polynomial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "nlp/nlp_work.h"
#include "platform/disk.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "toolkit/bytes.h"
#include "toolkit/field.h"
#include "toolkit/format.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

// ---- Working polynomials ----
// Intermediate results (a product before combining has p.termCount x
// q.termCount terms) live here, never in a stored record.

namespace {

struct WorkTerm {
  double coefficient = 0.0;
  std::array<int16_t, MaxVariables + 1> exponent{};
};

struct WorkPolynomial {
  int16_t variableCount = 0;
  std::vector<WorkTerm> terms;
};

int16_t StoredTermCount(const Polynomial& p) { return std::clamp<int16_t>(p.termCount, 0, MaxTerms); }
int16_t StoredVariableCount(const Polynomial& p) { return std::clamp<int16_t>(p.variableCount, 0, MaxVariables); }

WorkPolynomial ToWork(const Polynomial& p) {
  WorkPolynomial w;
  w.variableCount = StoredVariableCount(p);
  int16_t n = StoredTermCount(p);
  for (int i = 1; i <= n; ++i) {
    WorkTerm t;
    t.coefficient = p.coefficient[i];
    for (int j = 1; j <= w.variableCount; ++j) t.exponent[j] = p.exponent[i][j];
    w.terms.push_back(t);
  }
  return w;
}

// Writes w into p as a cleared record would hold it; false (p untouched) when
// it has more terms than a record holds.
bool FromWork(const WorkPolynomial& w, Polynomial& p) {
  if (w.terms.size() > static_cast<size_t>(MaxTerms)) return false;
  ClearPolynomial(p);
  p.variableCount = w.variableCount;
  p.termCount = static_cast<int16_t>(w.terms.size());
  for (size_t i = 0; i < w.terms.size(); ++i) {
    p.coefficient[i + 1] = w.terms[i].coefficient;
    for (int j = 1; j <= MaxVariables; ++j) p.exponent[i + 1][j] = w.terms[i].exponent[j];
  }
  return true;
}

// Later terms with the same exponent row are added into the first one, in
// order, so the order of first appearance is kept and zero sums stay.
void CombineWork(WorkPolynomial& w) {
  for (size_t i = 0; i + 1 < w.terms.size(); ++i) {
    size_t j = i + 1;
    while (j < w.terms.size()) {
      bool same = true;
      for (int k = 1; k <= w.variableCount; ++k) {
        if (w.terms[j].exponent[k] != w.terms[i].exponent[k]) {
          same = false;
          break;
        }
      }
      if (same) {
        w.terms[i].coefficient += w.terms[j].coefficient;
        w.terms.erase(w.terms.begin() + static_cast<long>(j));
      } else {
        ++j;
      }
    }
  }
}

WorkPolynomial AddWork(const WorkPolynomial& p, const WorkPolynomial& q) {
  WorkPolynomial r;
  r.variableCount = std::max(p.variableCount, q.variableCount);
  for (const WorkTerm& t : p.terms) {
    WorkTerm c;
    c.coefficient = t.coefficient;
    for (int k = 1; k <= p.variableCount; ++k) c.exponent[k] = t.exponent[k];
    r.terms.push_back(c);
  }
  for (const WorkTerm& t : q.terms) {
    WorkTerm c;
    c.coefficient = t.coefficient;
    for (int k = 1; k <= q.variableCount; ++k) c.exponent[k] = t.exponent[k];
    r.terms.push_back(c);
  }
  CombineWork(r);
  return r;
}

WorkPolynomial MultiplyWork(const WorkPolynomial& p, const WorkPolynomial& q) {
  WorkPolynomial r;
  r.variableCount = std::max(p.variableCount, q.variableCount);
  for (const WorkTerm& a : p.terms) {
    for (const WorkTerm& b : q.terms) {
      WorkTerm c;
      c.coefficient = a.coefficient * b.coefficient;
      for (int k = 1; k <= r.variableCount; ++k) c.exponent[k] = static_cast<int16_t>(b.exponent[k] + a.exponent[k]);
      r.terms.push_back(c);
    }
  }
  CombineWork(r);
  return r;
}

WorkPolynomial PowerOfLinearWork(double a, double b, int16_t n) {
  WorkPolynomial result;
  result.variableCount = 1;
  result.terms.push_back(WorkTerm{1.0, {}});
  WorkPolynomial line;
  line.variableCount = 1;
  line.terms.push_back(WorkTerm{a, {}});
  WorkTerm bt{b, {}};
  bt.exponent[1] = 1;
  line.terms.push_back(bt);
  for (int16_t i = 0; i < n; ++i) result = MultiplyWork(result, line);
  return result;
}

}  // namespace

// ---- Arithmetic ----

void ClearPolynomial(Polynomial& p) { p = Polynomial{}; }

double IntPower(double x, int16_t n) {
  switch (n) {
    case 0: return 1.0;
    case 1: return x;
    case 2: return x * x;
    case 3: return x * x * x;
    case 4: return (x * x) * (x * x);
    default: break;
  }
  if (std::fabs(x) < 1e-20) return 0.0;
  if (x < 0.0) {
    double r = std::exp(n * std::log(-x));
    return (n % 2 != 0) ? -r : r;
  }
  return std::exp(n * std::log(x));
}

double EvaluatePolynomial(const Polynomial& p, const PointVector& x) {
  double sum = 0.0;
  int16_t n = StoredTermCount(p), v = StoredVariableCount(p);
  for (int i = 1; i <= n; ++i) {
    double t = p.coefficient[i];
    for (int j = 1; j <= v; ++j) {
      if (p.exponent[i][j] != 0) t = IntPower(x[j], p.exponent[i][j]) * t;
    }
    sum = sum + t;
  }
  return sum;
}

double EvaluateUnivariate(const Polynomial& p, double t) {
  PointVector x;
  x[1] = t;
  return EvaluatePolynomial(p, x);
}

void DifferentiatePolynomial(Polynomial p, int16_t v, Polynomial& result) {
  result.termCount = 0;
  result.variableCount = p.variableCount;
  if (v < 1 || v > MaxVariables) return;
  int16_t n = StoredTermCount(p);
  for (int i = 1; i <= n; ++i) {
    if (p.exponent[i][v] <= 0) continue;
    int16_t k = ++result.termCount;
    result.coefficient[k] = p.exponent[i][v] * p.coefficient[i];
    for (int j = 1; j <= MaxVariables; ++j) result.exponent[k][j] = p.exponent[i][j];
    result.exponent[k][v] = static_cast<int16_t>(p.exponent[i][v] - 1);
  }
}

void CombineLikeTerms(Polynomial& p) {
  WorkPolynomial w = ToWork(p);
  CombineWork(w);
  // Combining never adds terms, so the result always fits.
  int16_t keepVariables = p.variableCount;
  FromWork(w, p);
  p.variableCount = keepVariables;
}

bool AddPolynomials(Polynomial p, Polynomial q, Polynomial& result) {
  return FromWork(AddWork(ToWork(p), ToWork(q)), result);
}

bool MultiplyPolynomials(Polynomial p, Polynomial q, Polynomial& result) {
  return FromWork(MultiplyWork(ToWork(p), ToWork(q)), result);
}

void ScalePolynomial(double s, Polynomial& p) {
  int16_t n = StoredTermCount(p);
  for (int i = 1; i <= n; ++i) p.coefficient[i] = p.coefficient[i] * s;
}

bool PowerOfLinear(double a, double b, int16_t n, Polynomial& result) {
  return FromWork(PowerOfLinearWork(a, b, n), result);
}

bool SubstituteLine(Polynomial f, PointVector x, PointVector d, Polynomial& h) {
  WorkPolynomial work;
  work.variableCount = 1;
  int16_t n = StoredTermCount(f), v = StoredVariableCount(f);
  for (int i = 1; i <= n; ++i) {
    WorkPolynomial product;
    product.variableCount = 1;
    product.terms.push_back(WorkTerm{1.0, {}});
    for (int j = 1; j <= v; ++j) {
      WorkPolynomial factor = PowerOfLinearWork(x[j], d[j], std::clamp<int16_t>(f.exponent[i][j], 0, MaxExponent));
      product = (j == 1) ? factor : MultiplyWork(product, factor);
    }
    for (WorkTerm& t : product.terms) t.coefficient = t.coefficient * f.coefficient[i];
    work = AddWork(work, product);
  }
  return FromWork(work, h);
}

int16_t LargestTotalDegree(const Polynomial& f) {
  int16_t n = StoredTermCount(f), v = StoredVariableCount(f);
  int largest = 0;
  for (int i = 1; i <= n; ++i) {
    int degree = 0;
    for (int j = 1; j <= v; ++j) degree += std::clamp<int16_t>(f.exponent[i][j], 0, MaxExponent);
    largest = std::max(largest, degree);
  }
  return static_cast<int16_t>(largest);
}

bool LineFunctionFits(const Polynomial& f) { return LargestTotalDegree(f) + 1 <= MaxTerms; }

PointVector SubtractVectors(PointVector u, PointVector w, int16_t n) {
  PointVector r = u;
  for (int j = 1; j <= std::clamp<int16_t>(n, 0, MaxVariables); ++j) r[j] = u[j] - w[j];
  return r;
}

// ---- Bisection ----

static SearchStep MakeSearchStep(double lower, double upper) {
  SearchStep s;
  s.lower = lower;
  s.upper = upper;
  s.midpoint = (lower + upper) / 2.0;
  s.value = EvaluateUnivariate(nlpWork.searchFunction, s.midpoint);
  s.derivative = EvaluateUnivariate(nlpWork.searchDerivative, s.midpoint);
  return s;
}

void ClearSearchSteps() {
  nlpWork.searchSteps.clear();
  nlpWork.searchStepsExist = false;
}

void StartSearchSteps() {
  nlpWork.searchSteps.clear();
  nlpWork.searchSteps.push_back(MakeSearchStep(nlpWork.searchLower, nlpWork.searchUpper));
  nlpWork.searchStepsExist = true;
}

void AppendSearchStep(int16_t kind) {
  if (nlpWork.searchSteps.empty()) {
    StartSearchSteps();
    return;
  }
  const SearchStep last = nlpWork.searchSteps.back();
  if (kind == 1)
    nlpWork.searchSteps.push_back(MakeSearchStep(last.lower, last.midpoint));
  else
    nlpWork.searchSteps.push_back(MakeSearchStep(last.midpoint, last.upper));
}

double BisectionOptimize(const Polynomial& f, double lower, double upper, int16_t steps, bool minimize) {
  Polynomial function = f;
  nlpWork.searchFunction = function;
  DifferentiatePolynomial(function, 1, nlpWork.searchDerivative);
  ClearSearchSteps();
  nlpWork.searchLower = lower;
  nlpWork.searchUpper = upper;
  StartSearchSteps();
  for (int16_t i = 0; i < steps; ++i) {
    double derivative = nlpWork.searchSteps.back().derivative;
    if (!std::isfinite(derivative)) break;
    bool upperHalf = (derivative >= 0.0) != minimize;
    AppendSearchStep(upperHalf ? 2 : 1);
    nlpWork.searchSteps.erase(nlpWork.searchSteps.begin());
  }
  return nlpWork.searchSteps.back().midpoint;
}

// ---- Entry ----

// Only a coefficient of 0 deletes its term (and so ends the polynomial when it
// is the last): a small one, 0.002 say, is a term like any other, and the
// keys after it stay in the polynomial.
static bool CountsAsZero(double c) { return c == 0.0; }

// Removes term `term` (when it exists): the last one just goes; an inner one
// lets the later terms move up and clears the freed slot.
static void RemoveTerm(Polynomial& p, int16_t term) {
  if (term < 1 || term > p.termCount || p.termCount > MaxTerms) return;
  if (term == p.termCount) {
    --p.termCount;
    return;
  }
  for (int i = term; i < p.termCount; ++i) {
    p.coefficient[i] = p.coefficient[i + 1];
    for (int j = 1; j <= MaxVariables; ++j) p.exponent[i][j] = p.exponent[i + 1][j];
  }
  p.coefficient[p.termCount] = 0.0;
  for (int j = 1; j <= MaxVariables; ++j) p.exponent[p.termCount][j] = 0;
  --p.termCount;
  nlpWork.redrawToTerm = 10;
}

void PolynomialEntryKey(Polynomial& p, int16_t& procStep, int16_t& procSubStep, KeyEvent key, int16_t nextStep,
                        int16_t nextSubStep, int16_t prevStep, int16_t prevSubStep) {
  int16_t term = std::clamp<int16_t>(EntryTerm(procSubStep), 1, MaxTerms);
  int16_t field = std::clamp<int16_t>(EntryField(procSubStep), 0, MaxVariables);
  int16_t variables = StoredVariableCount(p);
  procSubStep = static_cast<int16_t>(term * 10 + field);

  if (field > 0)
    p.exponent[term][field] = ClampInt(FieldInt(p.exponent[term][field]), 0, MaxExponent);
  else
    p.coefficient[term] = FieldReal(p.coefficient[term]);
  nlpWork.redrawFromTerm = nlpWork.redrawToTerm = term;
  bool zero = CountsAsZero(p.coefficient[term]);

  auto goNext = [&] {
    procStep = nextStep;
    procSubStep = nextSubStep;
  };
  auto goPrevious = [&] {
    procStep = prevStep;
    procSubStep = prevSubStep;
  };

  switch (KeyCode(key)) {
    case KeyCode(RightKey):
    case KeyEnter:
    case KeyTab:
      if (field == 0 && zero) {
        if (term >= p.termCount) {
          RemoveTerm(p, term);
          goNext();
        } else {
          RemoveTerm(p, term);  // the next term's coefficient is now here
        }
      } else if (field < variables) {
        ++procSubStep;
      } else if (term >= MaxTerms) {
        // The field stays where it is, so nothing typed next can land in
        // the following polynomial; the exponent it took shows meanwhile.
        if (field > 0) DrawClosedFieldText(FormatInt(p.exponent[term][field], 1));
        ShowEntryRefusal(NoRoomForTermMessage);
      } else {
        procSubStep = static_cast<int16_t>((term + 1) * 10);
        ++nlpWork.redrawToTerm;
        if (term + 1 > p.termCount) ++p.termCount;
      }
      break;
    case KeyCode(UpKey):
      goPrevious();
      break;
    case KeyCode(DownKey):
      if (zero) RemoveTerm(p, term);
      goNext();
      break;
    case KeyEsc:
    case KeyCode(LeftKey):
      if (zero) RemoveTerm(p, term);
      --procSubStep;
      if (procSubStep % 10 == 9) procSubStep = static_cast<int16_t>(procSubStep - 9 + variables);
      if (procSubStep < 10) goPrevious();
      break;
    default:
      break;
  }
}

void ShowEntryRefusal(const std::string& message) {
  ClearRows(20, 22);
  DrawText(message, 1, 21, 80);
  DrawText("Press ENTER to continue.", 1, 22, 80);
  WaitForEnter();  // keys typed meanwhile are dropped with the message
  ClearRows(20, 22);
  appState.screenDrawn = false;
  appState.dirtyFromRow = std::min<int16_t>(appState.dirtyFromRow, 20);
  appState.dirtyToRow = std::max<int16_t>(appState.dirtyToRow, 22);
}

// ---- Layout on the row ----
// A term takes 6 cells for its coefficient and 2 (X_j) or 3 (X_j with its
// exponent) per variable present; the term under entry shows every variable
// with its exponent, 3 cells each, and its exponent fields lie in those
// superscript cells. A polynomial too long for its row is shown through a
// window of whole terms, marked " ..." in front when terms before it are left
// out and behind when terms after it are; the window always holds the term
// under entry, so every field is on the screen.

static int16_t TermWidth(const Polynomial& p, int i, bool expanded) {
  int16_t v = StoredVariableCount(p);
  if (expanded) return static_cast<int16_t>(6 + 3 * v);
  int16_t w = 6;
  for (int j = 1; j <= v; ++j) {
    if (p.exponent[i][j] == 1)
      w += 2;
    else if (p.exponent[i][j] >= 2)
      w += 3;
  }
  return w;
}

constexpr int16_t EllipsisCells = 4;      // " ..." after the terms shown
constexpr int16_t LeadingMarkCells = 5;   // " ... " before them: the label may end just before start

PolynomialWindow LayOutPolynomial(const Polynomial& p, int16_t start, int16_t right, int16_t expandedTerm) {
  PolynomialWindow w;
  const int16_t n = StoredTermCount(p);
  const int16_t e = (expandedTerm >= 1 && expandedTerm <= MaxTerms) ? expandedTerm : 0;
  // The terms from `first` that fit, each leaving room for the mark that
  // says more follow unless it is the last term.
  auto fill = [&](int16_t first) {
    PolynomialWindow f;
    f.firstTerm = first;
    f.termsBefore = first > 1;
    int c = start + (f.termsBefore ? LeadingMarkCells : 0);
    f.lastTerm = static_cast<int16_t>(first - 1);
    for (int i = first; i <= MaxInt(n, e); ++i) {
      int width = TermWidth(p, i, i == e);
      int reserve = i < MaxInt(n, e) ? EllipsisCells : 0;
      if (c + width - 1 > right - reserve) break;
      f.termColumn[i] = static_cast<int16_t>(c);
      c += width;
      f.lastTerm = static_cast<int16_t>(i);
    }
    f.termsAfter = f.lastTerm < MaxInt(n, e);
    f.endColumn = static_cast<int16_t>(c);
    return f;
  };
  w = fill(1);
  for (int16_t first = 2; e > 0 && w.lastTerm < e && first <= e; ++first) w = fill(first);
  return w;
}

int16_t PolynomialFieldColumn(const Polynomial& p, int16_t start, int16_t term, int16_t field, int16_t right) {
  term = std::clamp<int16_t>(term, 1, MaxTerms);
  PolynomialWindow w = LayOutPolynomial(p, start, right, term);
  int column = w.termColumn[term];
  if (column == 0) {  // a row too narrow for even this term: where it would start
    column = start;
    for (int i = 1; i < term; ++i) column += TermWidth(p, i, false);
  }
  if (field == 1)
    column += 8;
  else if (field >= 2)
    column += 8 + 3 * (field - 1);
  return static_cast<int16_t>(column);
}

void BeginPolynomialField(const Polynomial& p, int16_t start, int16_t row, int16_t positionCode,
                          uint8_t exponentAlignment, int16_t right) {
  int16_t term = std::clamp<int16_t>(EntryTerm(positionCode), 1, MaxTerms);
  int16_t field = std::clamp<int16_t>(EntryField(positionCode), 0, MaxVariables);
  int16_t column = PolynomialFieldColumn(p, start, term, field, right);
  if (field == 0)
    BeginField(column, row, 5, FormatReal(p.coefficient[term], 5), 1);
  else
    BeginField(column, row, 1, FormatInt(p.exponent[term][field], 1), exponentAlignment);
}

// ---- Drawing ----

int16_t DrawPolynomial(const Polynomial& p, int16_t start, int16_t row, int16_t fromTerm, int16_t toTerm,
                       int16_t expandedTerm, int16_t right) {
  const PolynomialWindow w = LayOutPolynomial(p, start, right, expandedTerm);
  const int16_t v = StoredVariableCount(p);
  if (w.termsBefore && fromTerm <= w.firstTerm) DrawText(" ...", start, row, 4);
  for (int i = MaxInt(w.firstTerm, fromTerm); i <= MinInt(w.lastTerm, toTerm); ++i) {
    int c = w.termColumn[i];
    // The first term shown after left-out ones keeps its sign.
    DrawReal(p.coefficient[i], static_cast<int16_t>(c), row, 5, i == w.firstTerm && !w.termsBefore ? 0 : 1, 1);
    c += 6;
    bool expanded = (i == expandedTerm);
    for (int j = 1; j <= v; ++j) {
      int16_t e = p.exponent[i][j];
      if (e <= 0 && !expanded) continue;
      DrawText("X", static_cast<int16_t>(c), row, 1);
      DrawSubscript(static_cast<int16_t>(j), static_cast<int16_t>(c + 1), row, 1);
      if (e == 1 && !expanded) {
        c += 2;
      } else {
        DrawSuperscript(e, static_cast<int16_t>(c + 2), row, 1);
        c += 3;
      }
    }
  }
  int16_t end = w.endColumn;
  if (w.termsAfter) {
    DrawText(" ...", end, row, EllipsisCells);
    end = static_cast<int16_t>(end + EllipsisCells);
  }
  // Blanks erase what a longer earlier display left on the row.
  if (end <= GridColumns) ClearCells(end, row, MinInt(10, static_cast<int16_t>(GridColumns + 1 - end)));
  return end;
}

void DrawUnivariatePolynomial(const Polynomial& p, int16_t start, int16_t row, char letter) {
  int c = start;
  int16_t n = StoredTermCount(p);
  auto width = [&p](int i) {
    int16_t e = p.variableCount >= 1 ? p.exponent[i][1] : 0;
    return e >= 2 ? 9 : e == 1 ? 8 : 6;
  };
  for (int i = 1; i <= n; ++i) {
    // Terms that would pass the screen's edge are left out, marked " ...".
    int reserve = i < n ? EllipsisCells : 0;
    if (c + width(i) - 1 > PolynomialRightEdge - reserve) {
      DrawText(" ...", static_cast<int16_t>(c), row, EllipsisCells);
      break;
    }
    DrawReal(p.coefficient[i], static_cast<int16_t>(c), row, 5, 1, 1);
    c += 6;
    int16_t e = p.variableCount >= 1 ? p.exponent[i][1] : 0;
    if (e >= 1) {
      DrawText(std::string(1, letter), static_cast<int16_t>(c), row, 1);
      c += 1;
    }
    if (e >= 2) {
      DrawSuperscript(e, static_cast<int16_t>(c), row, 1);
      c += 1;
    }
    if (e >= 1) c += 1;
  }
}

void DrawPoint(const PointVector& v, int16_t n, int16_t col, int16_t row, bool withNames, bool smallShown,
               bool readable) {
  n = std::clamp<int16_t>(n, 1, MaxVariables);
  int c = col;
  if (withNames) {
    DrawText("(", static_cast<int16_t>(c), row, 1);
    for (int k = 1; k <= n; ++k) {
      DrawText("X ,", static_cast<int16_t>(c + 1 + 3 * (k - 1)), row, 3);
      DrawSubscript(static_cast<int16_t>(k), static_cast<int16_t>(c + 2 + 3 * (k - 1)), row, 1);
    }
    DrawText(") = ", static_cast<int16_t>(c + 3 * n), row, 4);
    c = c + 3 * n + 4;
    DrawText("(", static_cast<int16_t>(c), row, 4);
  } else {
    DrawText("(", static_cast<int16_t>(c), row, 1);
  }
  for (int k = 1; k <= n; ++k) {
    const int16_t at = static_cast<int16_t>(c + 1 + 6 * (k - 1));
    if (readable)
      DrawText(PadText(FormatReadable(v[k], 5), 5, 1), at, row, 5);
    else if (smallShown)
      DrawText(FormatRealFieldShown(v[k], 5, 1), at, row, 5);
    else
      DrawReal(v[k], at, row, 5, 0, 1);
    DrawText(k == n ? ")" : ",", static_cast<int16_t>(c + 6 * k), row, 1);
  }
}

// ---- Files ----

bool ReadPolynomial(TextFile& file, Polynomial& p) {
  // eof() turns true once the last line has been read, so a read is short
  // only when it starts at the end: a polynomial may end the file.
  bool shortFile = file.eof();
  long terms = file.ReadInt();
  shortFile = shortFile || file.eof();
  long variables = file.ReadInt();
  if (shortFile || terms < 0 || terms > MaxTerms || variables < 0 || variables > MaxVariables) {
    ClearPolynomial(p);
    return false;
  }
  p.termCount = static_cast<int16_t>(terms);
  p.variableCount = static_cast<int16_t>(variables);
  for (int i = 1; i <= terms; ++i) {
    shortFile = shortFile || file.eof();
    p.coefficient[i] = file.ReadReal();
    for (int j = 1; j <= variables; ++j) {
      shortFile = shortFile || file.eof();
      p.exponent[i][j] = static_cast<int16_t>(std::clamp<long>(file.ReadInt(), 0, MaxExponent));
    }
  }
  if (shortFile) {
    ClearPolynomial(p);
    return false;
  }
  return true;
}

void WritePolynomialRecord(ByteWriter& out, const Polynomial& p) {
  out.Int16(p.termCount);
  out.Int16(p.variableCount);
  for (int i = 1; i <= MaxTerms; ++i) out.Real(p.coefficient[i]);
  for (int i = 1; i <= MaxTerms; ++i)
    for (int j = 1; j <= MaxVariables; ++j) out.Int16(p.exponent[i][j]);
}

void ReadPolynomialRecord(ByteReader& in, Polynomial& p) {
  p.termCount = std::clamp<int16_t>(in.Int16(), 0, MaxTerms);
  p.variableCount = std::clamp<int16_t>(in.Int16(), 0, MaxVariables);
  for (int i = 1; i <= MaxTerms; ++i) p.coefficient[i] = in.Real();
  for (int i = 1; i <= MaxTerms; ++i)
    for (int j = 1; j <= MaxVariables; ++j) p.exponent[i][j] = std::clamp<int16_t>(in.Int16(), 0, MaxStoredExponent);
}

void WritePointVector(ByteWriter& out, const PointVector& v) {
  for (int j = 1; j <= MaxVariables; ++j) out.Real(v[j]);
}

void ReadPointVector(ByteReader& in, PointVector& v) {
  for (int j = 1; j <= MaxVariables; ++j) v[j] = in.Real();
}

void WriteSearchStepRecord(ByteWriter& out, const SearchStep& s) {
  out.Real(s.derivative);
  out.Real(s.upper);
  out.Real(s.lower);
  out.Real(s.midpoint);
  out.Real(s.value);
  out.Pointer();
  out.Pointer();
}

void ReadSearchStepRecord(ByteReader& in, SearchStep& s) {
  s.derivative = in.Real();
  s.upper = in.Real();
  s.lower = in.Real();
  s.midpoint = in.Real();
  s.value = in.Real();
  in.Pointer();
  in.Pointer();
}

// ---- Fields for the pointer ----

PolynomialSlots AddPolynomialSlots(EntryForm& form, const Polynomial& p, int16_t step, int16_t start, int16_t row,
                                   int16_t currentCode, int16_t right) {
  PolynomialSlots out;
  const int16_t n = StoredTermCount(p);
  const int16_t v = StoredVariableCount(p);
  const bool underEntry = currentCode >= 10;
  const int16_t e = underEntry ? std::clamp<int16_t>(EntryTerm(currentCode), 1, MaxTerms) : 0;
  const int16_t ef = underEntry ? std::clamp<int16_t>(EntryField(currentCode), 0, v) : 0;
  const PolynomialWindow w = LayOutPolynomial(p, start, right, e);
  auto code = [](int16_t term, int16_t field) { return static_cast<int16_t>(term * 10 + field); };

  // The open coefficient goes with its term when it is left by an arrow if
  // what it commits counts as zero; the terms after it then move up one, and
  // every other field is reached only after that has happened.
  bool gone = false;
  if (underEntry && ef == 0 && e <= n) {
    gone = editField.active && CountsAsZero(FieldReal(p.coefficient[e]));
  }
  const int16_t kept = static_cast<int16_t>(gone ? n - 1 : n);

  // Kept term t is old term t, or t + 1 past the one that goes.
  auto oldTerm = [&](int16_t t) { return static_cast<int16_t>(gone && t >= e ? t + 1 : t); };
  auto termEnd = [&](int16_t i) {
    return static_cast<int16_t>(i < w.lastTerm && w.termColumn[i + 1] > 0 ? w.termColumn[i + 1] : w.endColumn);
  };

  std::vector<int16_t> coef(kept + 2, NoSlot);
  std::vector<std::vector<int16_t>> exps(kept + 2);
  for (int16_t t = 1; t <= kept; ++t) {
    const int16_t i = oldTerm(t);
    const int16_t c = (i >= w.firstTerm && i <= w.lastTerm) ? w.termColumn[i] : 0;
    FormSlot s{step, code(t, 0)};
    if (c > 0) {
      s.column = c;
      s.row = row;
      // The term under entry shows each field; any other term opens at its
      // coefficient wherever it is clicked.
      s.width = static_cast<int16_t>(i == e ? 6 : termEnd(i) - c);
    }
    coef[t] = form.Add(s);
    exps[t].assign(v + 1, NoSlot);
    for (int16_t j = 1; j <= v; ++j) {
      FormSlot x{step, code(t, j)};
      if (c > 0 && i == e) {
        x.column = static_cast<int16_t>(c + 6 + 3 * (j - 1));
        x.row = row;
        x.width = 3;
      }
      exps[t][j] = form.Add(x);
    }
  }
  auto lastOf = [&](int16_t t) { return v > 0 ? exps[t][v] : coef[t]; };

  // Right and Left inside the polynomial.
  for (int16_t t = 1; t <= kept; ++t) {
    int16_t previous = t > 1 ? lastOf(static_cast<int16_t>(t - 1)) : NoSlot;
    form.Link(previous, coef[t]);
    for (int16_t j = 1; j <= v; ++j) form.Link(j > 1 ? exps[t][j - 1] : coef[t], exps[t][j]);
  }
  if (kept >= 1) {
    out.first = coef[1];
    out.last = lastOf(kept);
    out.before.push_back(coef[1]);
    // Forward past the last term opens a new one; an empty new term is left
    // again by the next forward key, which goes on to the next step.
    if (kept < MaxTerms) {
      const int16_t fresh = form.Add(FormSlot{step, code(static_cast<int16_t>(kept + 1), 0)});
      form.Link(lastOf(kept), fresh);
      // The freed slot holds nothing once a term has gone; otherwise what it
      // held before decides whether the new term counts as empty.
      const double held = gone ? 0.0 : p.coefficient[kept + 1];
      if (CountsAsZero(held)) out.after.push_back(fresh);
    }
  } else {
    // No term left: a key from another step opens a fresh first term where
    // the polynomial begins.
    out.first = form.Add(FormSlot{step, 10, start, row, 6});
    // Empty, it is left again by either arrow.
    if (!underEntry && CountsAsZero(p.coefficient[1])) {
      out.before.push_back(out.first);
      out.after.push_back(out.first);
    }
  }
  // A stored coefficient that counts as zero would take its term with it
  // when passed: the walk stops there.
  for (int16_t t = 1; t <= kept; ++t) {
    if (!CountsAsZero(p.coefficient[oldTerm(t)])) continue;
    if (underEntry && !gone && ef == 0 && t == e) continue;  // the open one is judged by what it holds
    form.slots[coef[t]].left = form.slots[coef[t]].right = NoSlot;
    out.before.erase(std::remove(out.before.begin(), out.before.end(), coef[t]), out.before.end());
  }

  if (!underEntry) return out;
  if (!gone) {
    // A term beyond the stored ones is not walked.
    if (e <= kept) form.current = ef == 0 ? coef[e] : exps[e][ef];
    return out;
  }
  // The open zero coefficient: Left goes back to the end of the term before
  // (or to the previous step), Right to what is now in its place (or to the
  // next step).
  const int16_t c = (e >= w.firstTerm && e <= w.lastTerm) ? w.termColumn[e] : 0;
  FormSlot s{step, code(e, 0), c, static_cast<int16_t>(c > 0 ? row : 0), static_cast<int16_t>(c > 0 ? 6 : 0)};
  form.current = form.Add(s);
  if (e > 1)
    form.slots[form.current].left = lastOf(static_cast<int16_t>(e - 1));
  else
    out.before.push_back(form.current);
  if (e <= kept)
    form.slots[form.current].right = coef[e];
  else
    out.after.push_back(form.current);
  return out;
}

void LinkPolynomialSlots(EntryForm& form, const PolynomialSlots& slots, int16_t before, int16_t after) {
  for (int16_t s : slots.before) form.slots[s].left = before;
  for (int16_t s : slots.after) form.slots[s].right = after;
}
