// The polynomial engine of the nonlinear area: the one record that holds every
// nonlinear function (Polynomial), points and directions (PointVector), the
// arithmetic on them, the bisection line search with its SearchStep list, the
// term-by-term entry through the edit field, and drawing in cells.
// Owns the shared polynomial slots and the SearchStep list; it does not touch
// the procedures' own records (iteration lists, tolerances, screens).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "toolkit/entry_form.h"
#include "toolkit/saved_layout.h"

class ByteWriter;
class ByteReader;
class TextFile;

constexpr int MaxTerms = 15;       // term slots of a stored Polynomial
constexpr int MaxVariables = 18;   // variable slots of a stored Polynomial
constexpr int PolynomialSize = 664;
constexpr int PointVectorSize = 144;
constexpr int SearchStepSize = 48;
// The largest exponent the keyboard, a demonstration file or a model file may give.
constexpr int16_t MaxExponent = 9;
// The largest a stored polynomial holds: the line function h(t) of a search
// has powers up to t^14 (LineFunctionFits), and the model file keeps it.
constexpr int16_t MaxStoredExponent = 14;

// Terms and variables are numbered from 1; slot 0 is unused. Slots beyond
// termCount / variableCount carry no meaning.
struct Polynomial {
  int16_t termCount = 0;
  int16_t variableCount = 0;
  double coefficient[MaxTerms + 1] = {};
  int16_t exponent[MaxTerms + 1][MaxVariables + 1] = {};
};

// A point X = (x1..xn) or a direction; components 1..18.
struct PointVector {
  double value[MaxVariables + 1] = {};
  double& operator[](int j) { return value[j]; }
  double operator[](int j) const { return value[j]; }
};

// One step of a bisection search on a one-variable function. The links of the
// stored record are implied by the order in nlpWork.searchSteps.
struct SearchStep {
  double derivative = 0.0;  // the derivative at midpoint
  double upper = 0.0;
  double lower = 0.0;
  double midpoint = 0.0;    // (lower + upper) / 2
  double value = 0.0;       // the function at midpoint
};

// The records in the file: terms and variables from slot 1.
inline constexpr SavedField PolynomialLayout[] = {
    {"termCount", Int16Bytes},
    {"variableCount", Int16Bytes},
    {"coefficient", MaxTerms * RealBytes},
    {"exponent", MaxTerms * MaxVariables * Int16Bytes},
};
inline constexpr SavedField PointVectorLayout[] = {{"value", MaxVariables * RealBytes}};
inline constexpr SavedField SearchStepLayout[] = {
    {"derivative", RealBytes}, {"upper", RealBytes}, {"lower", RealBytes}, {"midpoint", RealBytes},
    {"value", RealBytes},      {"next", LinkBytes},  {"previous", LinkBytes},
};
static_assert(LayoutBytes(PolynomialLayout) == PolynomialSize, "Polynomial's fields in the file changed: the file needs a new size");
static_assert(LayoutBytes(PointVectorLayout) == PointVectorSize, "PointVector's fields in the file changed: the file needs a new size");
static_assert(LayoutBytes(SearchStepLayout) == SearchStepSize, "SearchStep's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void PolynomialFieldsAreLaidOut(Polynomial& p, PointVector& v, SearchStep& s) {
  { [[maybe_unused]] auto& [termCount, variableCount, coefficient, exponent] = p; }
  { [[maybe_unused]] auto& [value] = v; }
  { [[maybe_unused]] auto& [derivative, upper, lower, midpoint, value] = s; }
}

// The shared polynomials, the search slots and the SearchStep list are the
// area's work (NlpWork, nlp_work.h).

// ---- Arithmetic ----
// Inputs are taken by value, so a result may be the same record as an input.
//
// Capacity rule: every intermediate result is built in a working polynomial
// with room for any number of terms and is never stored. A result is written
// to the caller's Polynomial only when it fits MaxTerms terms; then it is
// exactly the described result. When it does not fit, the operation returns
// false and leaves the target untouched, and the caller refuses the model.
void ClearPolynomial(Polynomial& p);
double EvaluatePolynomial(const Polynomial& p, const PointVector& x);
double EvaluateUnivariate(const Polynomial& p, double t);  // p of one variable at t
double IntPower(double x, int16_t n);
void DifferentiatePolynomial(Polynomial p, int16_t v, Polynomial& result);
void CombineLikeTerms(Polynomial& p);
bool AddPolynomials(Polynomial p, Polynomial q, Polynomial& result);
bool MultiplyPolynomials(Polynomial p, Polynomial q, Polynomial& result);
void ScalePolynomial(double s, Polynomial& p);
bool PowerOfLinear(double a, double b, int16_t n, Polynomial& result);
// h(t) = f(X + t d) for f of 1..3 variables. h has one term per power t^0..t^D
// (D the largest total degree of f's terms), so it fits when D <= 14.
bool SubstituteLine(Polynomial f, PointVector x, PointVector d, Polynomial& h);
int16_t LargestTotalDegree(const Polynomial& f);
bool LineFunctionFits(const Polynomial& f);  // SubstituteLine of f always fits
PointVector SubtractVectors(PointVector u, PointVector w, int16_t n);

// ---- Bisection ----
void ClearSearchSteps();
void StartSearchSteps();              // first step from nlpWork.searchLower/Upper, nlpWork.searchFunction/Derivative
void AppendSearchStep(int16_t kind);  // 1 keeps the lower half, 2 the upper half
// nlpWork.searchFunction := f, nlpWork.searchDerivative := df/dt, then `steps` halvings toward
// the maximum (minimize false) or the minimum; the list keeps only the newest
// step. Returns its midpoint. Each caller states its direction: the automatic
// one-dimensional search passes nlpWork.searchMinimize, the gradient searches false,
// Frank-Wolfe ipWork.workingModel.minimize == 1. A non-finite derivative stops the
// halving early (the result is then the last finite step's midpoint).
double BisectionOptimize(const Polynomial& f, double lower, double upper, int16_t steps, bool minimize);

// ---- Entry ----
// Stores the edit field's text into p (the field must have been ended) and
// moves (procStep, procSubStep) for the key: 9, 13, 27, 72, 75, 77, 80.
// A 16th term is never started: a forward key on the last exponent of term 15
// is refused with NoRoomForTermMessage and the position stays.
void PolynomialEntryKey(Polynomial& p, int16_t& procStep, int16_t& procSubStep, KeyEvent key, int16_t nextStep,
                        int16_t nextSubStep, int16_t prevStep, int16_t prevSubStep);
inline constexpr const char* NoRoomForTermMessage =
    "No room for another term: a polynomial holds at most 15 terms.";
// A refused entry: the message in row 21 and "Press ENTER to continue." in
// row 22 until ENTER (keys typed meanwhile are dropped); then rows 20..22 are
// cleared and marked for repainting (the dirty range is widened, not replaced).
void ShowEntryRefusal(const std::string& message);
// The last column a polynomial may use unless its caller keeps room on the
// right (a value drawn after it).
constexpr int16_t PolynomialRightEdge = 80;
// Where the terms of p stand on a row from column start to column right when
// expandedTerm (0 = none) is under entry: whole terms firstTerm..lastTerm,
// term i from termColumn[i]; termsBefore / termsAfter say that terms are left
// out before or after them (each shown by "..."); endColumn is the column
// after the last term shown. The window always holds expandedTerm.
struct PolynomialWindow {
  int16_t firstTerm = 1;
  int16_t lastTerm = 0;
  int16_t termColumn[MaxTerms + 1] = {};
  bool termsBefore = false;
  bool termsAfter = false;
  int16_t endColumn = 0;
};
PolynomialWindow LayOutPolynomial(const Polynomial& p, int16_t start, int16_t right, int16_t expandedTerm);
// The column of a field of `term` while that term is under entry.
int16_t PolynomialFieldColumn(const Polynomial& p, int16_t start, int16_t term, int16_t field,
                              int16_t right = PolynomialRightEdge);
// Opens the edit field of position code procSubStep (term*10 + field) of p at
// its column on row: coefficient 5 cells right-aligned, exponent 1 cell.
void BeginPolynomialField(const Polynomial& p, int16_t start, int16_t row, int16_t positionCode,
                          uint8_t exponentAlignment = 0, int16_t right = PolynomialRightEdge);
// The fields of p as a click finds them in an entry form: p entered in
// procStep `step`, drawn on `row` from column `start` to `right`, with the
// term of position code `currentCode` under entry (0: p is not the step
// under entry). Right and Left lead through the fields as PolynomialEntryKey
// moves, a coefficient that counts as zero taking its term with it; a
// forward key past the last term opens a new term first. The caller links
// the ends: `before` lists the slots whose Left leads to the previous step's
// position, `after` those whose Right leads to the next step's. `first` is
// the field a key from another step opens at (step, 10), `last` the one it
// opens at the last field of the last term (NoSlot when that field would be
// a new, empty term).
struct PolynomialSlots {
  int16_t first = NoSlot;
  int16_t last = NoSlot;
  std::vector<int16_t> before;
  std::vector<int16_t> after;
};
PolynomialSlots AddPolynomialSlots(EntryForm& form, const Polynomial& p, int16_t step, int16_t start, int16_t row,
                                   int16_t currentCode, int16_t right = PolynomialRightEdge);
// Links a polynomial's ends into its form (before and after may be NoSlot:
// those keys then leave the form and are never pressed by a click).
void LinkPolynomialSlots(EntryForm& form, const PolynomialSlots& slots, int16_t before, int16_t after);
inline int16_t EntryTerm(int16_t positionCode) { return positionCode / 10; }
inline int16_t EntryField(int16_t positionCode) { return positionCode % 10; }

// ---- Drawing ----
// Draws terms fromTerm..toTerm of those the window (LayOutPolynomial) holds;
// returns the column after what it drew (the "..." included), from which up
// to 10 cells are blanked.
int16_t DrawPolynomial(const Polynomial& p, int16_t start, int16_t row, int16_t fromTerm, int16_t toTerm,
                       int16_t expandedTerm, int16_t right = PolynomialRightEdge);
void DrawUnivariatePolynomial(const Polynomial& p, int16_t start, int16_t row, char letter);
// smallShown: a value that would read as 0 takes its e form (FormatRealShown).
// readable: every value too large or too small for its five cells takes its
// scientific form (FormatReadable: 1.2e9 and 3e-5, never 124e7 or 0).
void DrawPoint(const PointVector& v, int16_t n, int16_t col, int16_t row, bool withNames, bool smallShown = false,
               bool readable = false);

// ---- Files ----
// termCount, variableCount, then per term its coefficient and variableCount
// exponents, one number a line. A count beyond the record's capacity, or a
// file that ends early, gives false and an empty p; exponents are clamped to
// 0..9.
bool ReadPolynomial(TextFile& file, Polynomial& p);
// The 664-byte and 48-byte model-file records. The readers clamp what a
// hostile file could make unsafe: counts to the record, exponents to
// 0..MaxStoredExponent.
void WritePolynomialRecord(ByteWriter& out, const Polynomial& p);
void ReadPolynomialRecord(ByteReader& in, Polynomial& p);
void WritePointVector(ByteWriter& out, const PointVector& v);
void ReadPointVector(ByteReader& in, PointVector& v);
void WriteSearchStepRecord(ByteWriter& out, const SearchStep& s);
void ReadSearchStepRecord(ByteReader& in, SearchStep& s);
