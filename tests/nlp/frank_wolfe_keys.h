// Key scripts shared by the Frank-Wolfe, SUMT and model-entry tests: the
// model Max 5X1 - X1^2 + 8X2 - 2X2^2 with 3X1 + 2X2 <= 6 and the steps of its
// first iteration from (0, 0).
#pragma once
#include <string>

#include "support/e2e.h"

namespace fwkeys {

inline const std::string Nonlinear = "{F2}3";
// A polynomial of two variables, term by term, ended by a zero coefficient.
inline const std::string EdgeObjective =
    "5{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}8{ENTER}0{ENTER}1{ENTER}-2{ENTER}0{ENTER}2{ENTER}0{ENTER}";
// n = 2, m, Max, f; the constraint rows follow.
inline std::string EntryWith(int m) {
  return Nonlinear + "{F3}5{ENTER}2{ENTER}" + std::to_string(m) + "{ENTER}{ENTER}" + EdgeObjective;
}
inline const std::string EdgeModel = EntryWith(1) + "3{ENTER}2{ENTER}<{ENTER}6{ENTER}";
inline const std::string StartFrankWolfe = "{F3}6{ENTER}";
// X^(0) = (0, 0), df/dX1 = 5 - 2X1, df/dX2 = 8 - 4X2.
inline const std::string Start =
    "{ENTER}{ENTER}5{ENTER}0{ENTER}0{ENTER}-2{ENTER}1{ENTER}0{ENTER}0{ENTER}"
    "8{ENTER}0{ENTER}0{ENTER}-4{ENTER}0{ENTER}1{ENTER}0{ENTER}";
// c = (5, 8), the simplex, its solution (0, 3), the line (0,0) + t[(0,3) - (0,0)].
inline const std::string ToLine = "5{ENTER}8{ENTER}{ENTER}{ENTER}0{ENTER}0{ENTER}0{ENTER}3{ENTER}0{ENTER}0{ENTER}";
// a = (0, 0), b = (0, 3); h(t); t*.
inline const std::string ToStepLength = "0{ENTER}0{ENTER}0{ENTER}3{ENTER}{ENTER}";
inline const std::string FirstIteration = EdgeModel + StartFrankWolfe + Start + ToLine + ToStepLength;

inline std::string Row(const RunResult& r, int row) { return Trim(r.Row(row)); }

// The printer file's lines (CR LF ends).
inline std::vector<std::string> PrinterLines(const RunResult& r) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < r.printer.size()) {
    size_t end = r.printer.find("\r\n", start);
    if (end == std::string::npos) end = r.printer.size();
    lines.push_back(r.printer.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline const std::string Print = "{F1}4{ENTER}";
inline const std::string Save = "{F1}3{ENTER}";
inline const std::string Open = "{F1}2{ENTER}";

}  // namespace fwkeys
