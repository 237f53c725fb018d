// The modified simplex method for a quadratic program: the model taken from
// the nonlinear model entry (f and the constraint rows), its Karush-Kuhn-
// Tucker conditions as a linear system, the phase-1 tableaus with the
// restricted-entry rule, and the records the model file keeps of them. The
// arithmetic is exact: the model's numbers are the decimals typed, every
// tableau is held in rationals, and every test (W = 0, the ratio test, the
// reduced costs, restricted entry) is made on them; the doubles of a tableau
// are their roundings, for the screen and the file.
// Owns nlpWork.qpModel and nlpWork.qpTableaus; it reads ipWork.workingModel and nlpWork.nlpObjective only
// when the procedure starts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nlp/polynomial.h"
#include "shell/steps.h"
#include "toolkit/exact.h"
#include "toolkit/saved_layout.h"

class ByteWriter;
class ByteReader;
struct LinearModel;

// The largest model: the entry's three variables and six functional
// constraints. The linear system then has at most ten x and u variables.
constexpr int16_t QpMaxVariables = 3;
constexpr int16_t QpMaxConstraints = 6;
constexpr int16_t QpMaxSystemVariables = 10;  // x and u together
constexpr int QpMaxRows = QpMaxVariables + QpMaxConstraints;
constexpr int QpMaxColumns = 3 * QpMaxVariables + 2 * QpMaxConstraints;  // x, u, y, v, z
// A run keeps no more tableaus than this (a pivot beyond is refused), and a
// file holds no more; a longer chain in a file is damage.
constexpr size_t QpMaxStoredTableaus = 1000;
// Bytes in the model file: a tableau record (per row its basic column, value
// and entries, then the pivot chosen on it), and the block before the
// ListBlock of tableaus (the flag, n, m, Min, f, the rows, the first column).
constexpr size_t QpTableauSize = 1606;
constexpr size_t QpBlockHeadSize = 864;

// The kinds of the system's variables, in the order of the tableau columns.
enum QpKind : int16_t { QpKindX = 1, QpKindU = 2, QpKindY = 3, QpKindV = 4, QpKindZ = 5 };
// The letter of each kind in the names X1, U2, Y1, V3, Z1 (kind 1 first).
constexpr char QpKindLetters[] = "XUYVZ";

// The quadratic program as the procedure works on it: f as entered and
// Ax <= b. The method maximises g = f (Max) or g = -f (Min), written
// g(x) = constant + c x - 1/2 x'Qx. Arrays are 1-based.
struct QpModel {
  int16_t n = 0;
  int16_t m = 0;
  uint8_t minimize = 0;
  Polynomial objective;
  double a[QpMaxConstraints + 1][QpMaxVariables + 1] = {};
  double b[QpMaxConstraints + 1] = {};
  // Derived from the objective by QpDeriveQuadratic (not stored): exactly,
  // and rounded for the screen.
  double c[QpMaxVariables + 1] = {};
  double q[QpMaxVariables + 1][QpMaxVariables + 1] = {};
  double constant = 0.0;
  Rational exactC[QpMaxVariables + 1];
  Rational exactQ[QpMaxVariables + 1][QpMaxVariables + 1];
  Rational exactA[QpMaxConstraints + 1][QpMaxVariables + 1];
  Rational exactB[QpMaxConstraints + 1];
  Rational exactConstant;
  // Whether the Karush-Kuhn-Tucker conditions have a solution, once
  // QpConditionsSolvable has found out (-1 before).
  mutable int8_t solvable = -1;
};

// One tableau of phase 1: the basic variable (a column) and the value of each
// row, the rows themselves, and the pivot the student chose on it (0 while it
// is the current tableau). Reduced costs follow from the basis.
struct QpTableau {
  int16_t basis[QpMaxRows + 1] = {};
  double value[QpMaxRows + 1] = {};
  double entry[QpMaxRows + 1][QpMaxColumns + 1] = {};
  int16_t entering = 0;    // column that entered
  int16_t leavingRow = 0;  // row whose basic variable left
  // Not in the file: the values and entries exact (value and entry hold
  // their roundings), and the stall search's answer once it has been made
  // (-1 not searched, 0 no way found, 1 the pivot below).
  Rational exactValue[QpMaxRows + 1];
  Rational exactEntry[QpMaxRows + 1][QpMaxColumns + 1];
  mutable int8_t stallSearch = -1;
  mutable int16_t stallColumn = 0;
  mutable int16_t stallRow = 0;
};

// The records in the file. A tableau is its rows from row 1, each its basic
// column, value and entries from column 1, then the pivot chosen on it; the
// block's head is the model as typed, each constraint row its a_i1..a_i3
// and b_i, and the first column shown. The exact numbers are not kept: a
// file's tableaus are made again from its pivots.
inline constexpr SavedField QpTableauRowLayout[] = {
    {"basis", Int16Bytes}, {"value", RealBytes}, {"entry", QpMaxColumns * RealBytes}};
inline constexpr SavedField QpTableauLayout[] = {
    {"rows", QpMaxRows * LayoutBytes(QpTableauRowLayout)}, {"entering", Int16Bytes}, {"leavingRow", Int16Bytes}};
inline constexpr SavedField QpBlockHeadLayout[] = {
    {"qpModelReady", ByteBytes},
    {"n", Int16Bytes},
    {"m", Int16Bytes},
    {"minimize", ByteBytes},
    {"objective", PolynomialSize},
    {"constraints", QpMaxConstraints * (QpMaxVariables + 1) * RealBytes},
    {"qpFirstShownColumn", Int16Bytes},
};
static_assert(LayoutBytes(QpTableauLayout) == QpTableauSize, "QpTableau's fields in the file changed: the file needs a new size");
static_assert(LayoutBytes(QpBlockHeadLayout) == QpBlockHeadSize,
              "QpModel's fields in the file changed: the file needs a new size");
[[maybe_unused]] inline void QpFieldsAreLaidOut(QpModel& model, QpTableau& tableau) {
  [[maybe_unused]] auto& [n, m, minimize, objective, a, b, c, q, constant, exactC, exactQ, exactA, exactB,
                          exactConstant, solvable] = model;
  [[maybe_unused]] auto& [basis, value, entry, entering, leavingRow, exactValue, exactEntry, stallSearch, stallColumn,
                          stallRow] = tableau;
}

// The columns of the system of a model: x1..xn, u1..um, y1..yn, v1..vm, then
// z_j for every row j of Qx + A'u - y = c' with c_j > 0.
struct QpLayout {
  int16_t rowCount = 0;     // n + m
  int16_t columnCount = 0;
  int16_t kind[QpMaxColumns + 1] = {};
  int16_t index[QpMaxColumns + 1] = {};  // j or i of the variable
};

// The modified simplex method's steps (procedure 8).
enum class ModifiedSimplexStep : int16_t {
  System = 1,           // the Karush-Kuhn-Tucker conditions as a linear system
  EnteringVariable = 2, // "Entering basic variable" of the current phase-1 tableau
  LeavingVariable = 3,  // the leaving one, procSubStep holding the entering column
  Result = 4,           // the end of phase 1: the optimal solution, or none
};

// The model, its tableaus and the first column shown are the area's work
// (NlpWork, nlp_work.h).

void ResetQpWork();

// ---- The model ----
// Copies n, m, f and the constraint rows of the nonlinear model entry into
// model and checks it. Returns an empty text when the model suits the method;
// otherwise two lines: the condition that fails and what to change.
std::string TakeQpModel(QpModel& model, std::string& change);
// The same from any linear model and objective (the demonstration's).
std::string QpModelFrom(const LinearModel& linear, const Polynomial& f, QpModel& model, std::string& change);
// Fills c, Q and the constant from the objective. False when f has a term of
// total degree above 2.
bool QpDeriveQuadratic(QpModel& model);
// Q is positive semidefinite (g concave).
bool QpConcave(const QpModel& model);
// The whole check of a model (also of one read from a file); empty when fine.
std::string QpModelProblem(QpModel& model, std::string& change);
// f at x, as entered, exactly.
Rational QpObjectiveValue(const QpModel& model, const Rational* x);

// ---- The system ----
QpLayout QpLayoutOf(const QpModel& model);
std::string QpColumnName(const QpLayout& layout, int16_t column);
// The complementary partner of a column (x_j <-> y_j, u_i <-> v_i); 0 for z.
int16_t QpPartner(const QpLayout& layout, int16_t column);
int16_t QpColumnOf(const QpLayout& layout, int16_t kind, int16_t index);  // 0 when absent
// The system before the artificial variables: row j of Qx + A'u - y = c'
// and row n + i of Ax + v = b, with their right-hand sides (rhs[1..rows]).
void QpSystemRows(const QpModel& model, const QpLayout& layout, double rows[][QpMaxColumns + 1], double* rhs);
// The first tableau: the rows with c_j <= 0 multiplied by -1 and y_j basic,
// z_j basic in the others, v_i basic in the rows of Ax + v = b.
QpTableau QpFirstTableau(const QpModel& model, const QpLayout& layout);
// The pivot on (row, column) in exact arithmetic; the entry must not be 0.
QpTableau QpPivot(const QpTableau& t, const QpLayout& layout, int16_t column, int16_t row);
// The doubles of a tableau from its exact numbers (a value that is not a
// whole number never rounds to one), and the exact numbers of a tableau made
// by hand from its doubles (each the decimal it stands for).
void QpRoundTableau(QpTableau& t, const QpLayout& layout);
void QpTakeDoubles(QpTableau& t, const QpLayout& layout);

// ---- Phase 1 ----
// Cost of a column in W = sum of z_j: 1 for z, else 0.
int QpCost(const QpLayout& layout, int16_t column);
Rational QpReducedCost(const QpTableau& t, const QpLayout& layout, int16_t column);
Rational QpPhaseValue(const QpTableau& t, const QpLayout& layout);  // W
int16_t QpBasicRow(const QpTableau& t, const QpLayout& layout, int16_t column);  // 0 when nonbasic
// The rows with a positive entry in the column whose ratio value/entry is the
// smallest (ties all count). Empty when no entry is positive.
std::vector<int16_t> QpRatioRows(const QpTableau& t, const QpLayout& layout, int16_t column);

enum class QpEntry {
  Allowed,
  Basic,             // the variable is basic already
  Artificial,        // an artificial variable never enters again
  PartnerStaysBasic, // the restricted-entry rule
  NoLimit,           // no entry of the column is positive
};
QpEntry QpEntryCheck(const QpTableau& t, const QpLayout& layout, int16_t column);
// The best reduced cost among the columns that may enter; false when none
// may enter with a negative reduced cost (phase 1 has ended).
bool QpBestEntering(const QpTableau& t, const QpLayout& layout, Rational& best, int16_t& column);

// Stalled: no variable may enter with a negative reduced cost, W > 0, and yet
// the conditions have a solution. With a Q that is only semidefinite the rule
// can stop there; a variable with reduced cost 0 then has to enter first.
enum class QpOutcome { Continue, Optimal, NoSolution, NegativeValue, Stalled };
QpOutcome QpPhaseOutcome(const QpTableau& t, const QpLayout& layout, const QpModel& model);
// Whether the Karush-Kuhn-Tucker conditions have a solution at all, found by
// trying every set of zero variables and active constraints (at most 512),
// exactly; the answer is kept in the model.
bool QpConditionsSolvable(const QpModel& model);
// The leaving row the rules give an entering column: its partner's row when
// the partner is basic (it must leave), else the first row of the ratio test;
// 0 when there is none.
int16_t QpTextbookLeavingRow(const QpTableau& t, const QpLayout& layout, int16_t column);
// At a stall: the first pivot of a shortest way to W = 0 through pivots that
// the rules allow (restricted entry, the ratio test), whatever their reduced
// costs. False when none is found within QpStallSearchLimit tableaus. The
// answer is kept in the tableau.
constexpr size_t QpStallSearchLimit = 1500;
bool QpStallPivot(const QpTableau& t, const QpLayout& layout, int16_t& column, int16_t& row);
// x* and u* of a basic solution (1-based, n and m components).
void QpSolution(const QpTableau& t, const QpLayout& layout, const QpModel& model, Rational* x, Rational* u);

// ---- Model file ----
// Written after the area-6 tail when the work holds a model for the method.
void WriteQpBlock(ByteWriter& out);
// False when the block cannot be right (the work is then reset by Open).
bool ReadQpBlock(ByteReader& in);
