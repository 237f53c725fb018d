// A student's sessions in each procedure of the records, for the tests that
// check how the areas meet: the keys that reach a procedure's first screen,
// then the keys of its work cut into student actions, so that a test can stop
// (or step aside into a menu, a demonstration, help, a file or the printer)
// after any action and go on.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "dp/dp_e2e_support.h"
#include "nlp/frank_wolfe_keys.h"
#include "shell/procedures.h"
#include "support/e2e.h"
#include "support/texts.h"

namespace integration {

struct Session {
  std::string name;
  int area;            // 4, 5 or 6
  std::vector<int16_t> procedures;  // the numbers of the procedures of the area it works in
  std::string start;   // from the start-up screen to the procedure's first screen
  std::string work;    // the student's work in it
  std::string restart; // the Procedure menu keys that start it again
};

// The key of an area in the Area menu.
inline std::string AreaKey(int area) { return std::to_string(area - 3); }
inline std::string ChooseArea(int area) { return "{F2}" + AreaKey(area); }
using texts::ProcedureMenuCancel;

struct Demo {
  std::string choice;  // the Demo menu key
  int screens;         // ENTER on the last one ends it
};
inline std::vector<Demo> DemosOf(int area) {
  if (area == 4) return {{"1", 18}};
  if (area == 5) return {{"1", 13}, {"2", 19}};
  return {{"1", 8}, {"2", 5}, {"3", 6}, {"4", 7}, {"5", 7}};
}
inline std::string Repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}

// The keys cut after every brace token: a typed number travels with the
// ENTER that ends it, a letter command with the arrow or ENTER after it.
inline std::vector<std::string> Actions(const std::string& keys) {
  std::vector<std::string> actions;
  std::string current;
  for (size_t i = 0; i < keys.size(); ++i) {
    current += keys[i];
    if (keys[i] == '{' && i + 1 < keys.size() && keys[i + 1] != '{') {
      size_t close = keys.find('}', i);
      current += keys.substr(i + 1, close - i);
      i = close;
      actions.push_back(current);
      current.clear();
    } else if (keys[i] == '{') {
      current += keys[++i];
    }
  }
  if (!current.empty()) actions.push_back(current);
  return actions;
}

// Keystrokes in a script: a brace token is one key, so is every other character.
inline size_t KeyCount(const std::string& keys) {
  size_t n = 0;
  for (size_t i = 0; i < keys.size(); ++i, ++n)
    if (keys[i] == '{') i = keys[i + 1] == '{' ? i + 1 : keys.find('}', i);
  return n;
}

inline std::string Join(const std::vector<std::string>& actions, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to && i < actions.size(); ++i) s += actions[i];
  return s;
}

// ---- The models ----

// Two vans for three districts, formula S(n+1) = S(n) - X(n), additive, Max.
inline DpCase VanCase() {
  DpCase c;
  const double p[4][3] = {{}, {0, 5, 7}, {0, 4, 8}, {0, 4, 6}};
  for (int n = 1; n <= 3; ++n)
    for (int x = 0; x <= 2; ++x) c.p[n][x] = p[n][x];
  return c;
}

// Max 3x1 + 5x2 + x3 with 6x1 + 8x2 + 4x3 <= 11, binary.
inline const std::string BipModel =
    "3{ENTER}1{ENTER}Max{ENTER}3{ENTER}5{ENTER}1{ENTER}6{ENTER}8{ENTER}4{ENTER}<{ENTER}11{ENTER}";
inline const std::string EnterBip = "{F2}2{F3}1{ENTER}" + BipModel;
// Max 2x1 + x2 with 6x1 + 2x2 <= 21, -x1 + 3x2 <= 4, x1 - x2 <= 3; x1 integer.
inline const std::string MipModel =
    "1{ENTER}1{ENTER}3{ENTER}Max{ENTER}2{ENTER}1{ENTER}6{ENTER}2{ENTER}<{ENTER}21{ENTER}"
    "-1{ENTER}3{ENTER}<{ENTER}4{ENTER}1{ENTER}-1{ENTER}<{ENTER}3{ENTER}";
inline const std::string EnterMip = "{F2}2{F3}3{ENTER}" + MipModel;
// Max 12X - 3X^4 - 2X^6 on [0, 2] with its derivative.
inline const std::string OneDimFunction = "{ENTER}12{ENTER}1{ENTER}-3{ENTER}4{ENTER}-2{ENTER}6{ENTER}0{ENTER}";
inline const std::string OneDimDerivative = "12{ENTER}0{ENTER}-12{ENTER}3{ENTER}-12{ENTER}5{ENTER}0{ENTER}";
// f = 2X2 - X1^2 - X2^2 from (0, 0).
inline const std::string GradientFunction =
    "0{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}2{ENTER}0{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}";
// SUMT: Max 4X1 - X1^2 + 2X2 - X2^2 with 3 - X1 - X2 >= 0, X1 - X2 = 0, X1 >= 0.
inline const std::string SumtModel =
    "1{ENTER}1{ENTER}1{ENTER}1{ENTER}"
    "4{ENTER}1{ENTER}0{ENTER}-1{ENTER}2{ENTER}0{ENTER}2{ENTER}0{ENTER}1{ENTER}-1{ENTER}0{ENTER}2{ENTER}0{ENTER}"
    "3{ENTER}0{ENTER}0{ENTER}-1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}"
    "1{ENTER}1{ENTER}0{ENTER}-1{ENTER}0{ENTER}1{ENTER}0{ENTER}"
    "1{ENTER}1{ENTER}0{ENTER}0{ENTER}";

inline std::string DpWork() {
  const DpCase c = VanCase();
  const std::string entry = EntryKeys(c);  // begins with the Procedure menu and the introduction
  return entry.substr(std::string("{F3}1{ENTER}").size()) + SolveKeys(c, SolveBackward(c)) +
         RecordKeys({{1, 0, 1}, {1, 1, 0}});
}

inline const std::vector<Session>& Sessions() {
  static const std::vector<Session> sessions = {
      // The model entry runs on into the tableau by itself: one session for both.
      {"DynamicProgramming", 4, {1, 2}, "{F3}1{ENTER}", DpWork(), "{F3}1{ENTER}"},
      {"BipEntry", 5, {1}, "{F2}2{F3}1{ENTER}", BipModel, "{F3}1{ENTER}"},
      {"BipSolve", 5, {2}, EnterBip + "{F3}2{ENTER}",
       "{ENTER}1{ENTER}{RIGHT}{ENTER}2{ENTER}{LEFT}if{UP}{UP}{LEFT}{ENTER}2{ENTER}{LEFT}f{UP}{RIGHT}{ENTER}3{ENTER}{LEFT}if",
       "{F3}2{ENTER}"},
      {"MipEntry", 5, {3}, "{F2}2{F3}3{ENTER}", MipModel, "{F3}3{ENTER}"},
      {"MipSolve", 5, {4}, EnterMip + "{F3}4{ENTER}", "{ENTER}1{ENTER}2{ENTER}3{ENTER}{LEFT}i{UP}{RIGHT}f",
       "{F3}4{ENTER}"},
      {"OneDimInteractive", 6, {1}, "{F2}3{F3}1{ENTER}",
       OneDimFunction + OneDimDerivative + "0{ENTER}2{ENTER}U{ENTER}L{ENTER}U{ENTER}", "{F3}1{ENTER}"},
      {"OneDimAutomatic", 6, {2}, "{F2}3{F3}2{ENTER}", OneDimFunction + "0{ENTER}2{ENTER}0.01{ENTER}", "{F3}2{ENTER}"},
      {"GradientInteractive", 6, {3}, "{F2}3{F3}3{ENTER}",
       GradientFunction + "-2{ENTER}1{ENTER}0{ENTER}0{ENTER}2{ENTER}0{ENTER}0{ENTER}-2{ENTER}0{ENTER}1{ENTER}0{ENTER}" +
           "0{ENTER}0{ENTER}0{ENTER}2{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}",
       "{F3}3{ENTER}"},
      {"GradientAutomatic", 6, {4}, "{F2}3{F3}4{ENTER}", GradientFunction + "{ENTER}", "{F3}4{ENTER}"},
      {"NonlinearEntry", 6, {5}, "{F2}3{F3}5{ENTER}",
       fwkeys::EdgeModel.substr((fwkeys::Nonlinear + "{F3}5{ENTER}").size()), "{F3}5{ENTER}"},
      {"FrankWolfe", 6, {6}, fwkeys::EdgeModel + fwkeys::StartFrankWolfe,
       fwkeys::Start + fwkeys::ToLine + fwkeys::ToStepLength + "{ENTER}{ENTER}", fwkeys::StartFrankWolfe},
      {"Sumt", 6, {7}, "{F2}3{F3}7{ENTER}", SumtModel + "0.5{ENTER}0.5{ENTER}1{ENTER}{ENTER}0.01{ENTER}", "{F3}7{ENTER}"},
      {"ModifiedSimplex", 6, {8}, fwkeys::EdgeModel + "{F3}8{ENTER}",
       "{ENTER}X2{ENTER}Z2{ENTER}X1{ENTER}V1{ENTER}U1{ENTER}Z1{ENTER}", "{F3}8{ENTER}"},
  };
  return sessions;
}

// The sessions of the suites that run in every procedure, taken from the
// procedure records: the session of each record in the records' order (one
// session may work in several: the dynamic-programming entry runs on into its
// tableau), so that a new procedure gets every suite. A procedure no session
// works in gets one named after it with no keys, which fails every suite
// (HasSession) with that name.
inline const std::vector<Session>& EveryProcedure() {
  static const std::vector<Session> sessions = [] {
    std::vector<Session> out;
    for (const AreaRecord* area : AllAreas()) {
      for (const Procedure& p : area->procedures) {
        const Session* found = nullptr;
        for (const Session& s : Sessions())
          for (int16_t number : s.procedures)
            if (s.area == area->area && number == p.number) found = &s;
        if (found) {
          bool listed = false;
          for (const Session& s : out) listed = listed || s.name == found->name;
          if (!listed) out.push_back(*found);
          continue;
        }
        std::string name;
        for (const char* c = p.barLabel.text + 2; *c; ++c)
          if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        out.push_back(Session{"NoSessionFor" + name, area->area, {p.number}, "", "", ""});
      }
    }
    return out;
  }();
  return sessions;
}

// False, failing the test with the procedure's name, for a procedure that no
// session works in.
inline bool HasSession(const Session& s) {
  if (!s.start.empty()) return true;
  ADD_FAILURE() << "procedure " << s.procedures.front() << " of area " << s.area << " (" << s.name.substr(12)
                << ") has no session in tests/shell/integration_sessions.h: every suite of every procedure needs one";
  return false;
}

inline const Session& SessionNamed(const std::string& name) {
  for (const Session& s : Sessions())
    if (s.name == name) return s;
  ADD_FAILURE() << "no session " << name;
  return Sessions().front();
}

inline std::string NameOf(const ::testing::TestParamInfo<Session>& info) { return info.param.name; }
inline void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

// A few places in a session to stop at: its first screen, a third and two
// thirds of the way, and the end.
inline std::vector<size_t> StopsIn(const Session& s) {
  const size_t n = Actions(s.work).size();
  std::vector<size_t> stops = {0};
  for (size_t k : {n / 3, 2 * n / 3, n})
    if (k != stops.back()) stops.push_back(k);
  return stops;
}

// Saves the work as end.DAT and prints it: the closing keys of a run whose
// file and printout are compared.
inline const std::string SaveAndPrint = "{F1}3end{ENTER}{F1}4{ENTER}";

inline std::string Row(const RunResult& r, int row) { return Trim(r.Row(row)); }

}  // namespace integration
