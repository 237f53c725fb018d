// The one-dimensional search demonstration: its file holds a concave f whose
// derivative it gives rightly and whose bounds hold the maximum; every screen
// shows the procedure's table with the iterations a bisection computed here
// gives, and the numbers its texts name are those of that bisection; it
// leaves the student's search as it found it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "support/e2e.h"

namespace {

// f(X) = 48X - 3X^2 - X^4 and its derivative, written out here.
double F(double x) { return 48 * x - 3 * x * x - std::pow(x, 4); }
double Df(double x) { return 48 - 6 * x - 4 * x * x * x; }

struct Iteration {
  double lower, upper, mid;
};

// The bisection of [0, 4] for Max: a rising f keeps the upper half.
std::vector<Iteration> Bisection(int count) {
  std::vector<Iteration> out;
  double l = 0, u = 4;
  for (int k = 0; k < count; ++k) {
    const double m = (l + u) / 2;
    out.push_back({l, u, m});
    (Df(m) > 0 ? l : u) = m;
  }
  return out;
}

std::vector<double> Numbers(const std::string& row) {
  std::istringstream in(row);
  std::vector<double> values;
  for (std::string token; in >> token;) values.push_back(std::strtod(token.c_str(), nullptr));
  return values;
}

std::string DemoKeys(int screen) {
  std::string keys = "{F2}3{F6}5";
  for (int i = 1; i < screen; ++i) keys += "{ENTER}";
  return keys;
}

TEST(OneDimDemoFile, HoldsAConcaveFunctionItsDerivativeAndBoundsAroundTheMaximum) {
  TextFile file;
  ASSERT_TRUE(file.Open(std::string(MERIDAN_TEST_DATA_DIR) + "/ONED.DMO"));
  Polynomial f, df, exact;
  ASSERT_TRUE(ReadPolynomial(file, f));
  ASSERT_TRUE(ReadPolynomial(file, df));
  DifferentiatePolynomial(f, 1, exact);
  ASSERT_EQ(exact.termCount, df.termCount);
  for (int i = 1; i <= df.termCount; ++i) {
    EXPECT_EQ(exact.coefficient[i], df.coefficient[i]);
    EXPECT_EQ(exact.exponent[i][1], df.exponent[i][1]);
  }
  PointVector x;
  for (double v : {0.0, 0.7, 2.07, 3.9}) {
    x[1] = v;
    EXPECT_NEAR(EvaluatePolynomial(f, x), F(v), 1e-9) << v;
  }
  EXPECT_EQ(file.ReadLine(), "MAX");
  EXPECT_EQ(file.ReadReal(), 0.0);
  EXPECT_EQ(file.ReadReal(), 4.0);
  EXPECT_GT(Df(0), 0);
  EXPECT_LT(Df(4), 0);
  for (double v = 0; v <= 4; v += 0.01) EXPECT_LT(-6 - 12 * v * v, 0);  // f'' < 0: concave
}

TEST(OneDimDemo, EveryTableIsTheBisectionAndTheTextsSayItsNumbers) {
  // Screen, iterations its table shows.
  const int shown[][2] = {{2, 1}, {3, 2}, {4, 3}, {5, 7}, {6, 10}};
  for (const auto& [screen, count] : shown) {
    SCOPED_TRACE(screen);
    const RunResult r = RunMeridan(DemoKeys(screen));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Iteration> it = Bisection(count);
    const int first = count > 9 ? count - 9 : 0;  // the table keeps the newest nine
    for (int k = first; k < count; ++k) {
      const std::vector<double> row = Numbers(r.Row(10 + k - first));
      ASSERT_GE(row.size(), 5u) << r.Row(10 + k - first);
      EXPECT_EQ(row[0], k);
      const size_t at = row.size() - 4;  // the derivative of the row before, when shown
      EXPECT_NEAR(row[at], it[k].lower, 5e-5);
      EXPECT_NEAR(row[at + 1], it[k].upper, 5e-5);
      EXPECT_NEAR(row[at + 2], it[k].mid, 5e-5);
      EXPECT_NEAR(row[at + 3], F(it[k].mid), 5e-4 * std::fabs(F(it[k].mid)));
      if (k > first) {
        EXPECT_NEAR(row[1], Df(it[k - 1].mid), 5e-3 * std::fabs(Df(it[k - 1].mid)));
      }
    }
    // The derivative at the newest X', on the row below it.
    const std::vector<double> last = Numbers(r.Row(10 + count - first));
    ASSERT_EQ(last.size(), 2u) << r.Row(10 + count - first);
    EXPECT_NEAR(last[1], Df(it.back().mid), 5e-3 * std::fabs(Df(it.back().mid)));
  }
  // What the texts say, against the same computation.
  const std::vector<Iteration> ten = Bisection(10);
  EXPECT_EQ(F(2), 68);
  EXPECT_EQ(Df(2), 4);
  EXPECT_EQ(F(3), 36);
  EXPECT_EQ(Df(3), -78);
  EXPECT_EQ(Df(2.5), -29.5);
  EXPECT_EQ(Df(4), -232);
  EXPECT_LT(Df(2.25), 0);
  EXPECT_LT(Df(2.125), 0);
  EXPECT_GT(Df(2.0625), 0);
  EXPECT_LT(Df(2.09375), 0);
  EXPECT_EQ(ten[6].lower, 2.0625);
  EXPECT_EQ(ten[6].upper, 2.125);
  EXPECT_EQ(ten[9].upper - ten[9].lower, 4.0 / 512);
  const std::string six = RunMeridan(DemoKeys(6)).screen;
  EXPECT_NE(six.find("that is 4/1024 = 0.0039"), std::string::npos);
  EXPECT_NE(six.find("so X' = 2.0742 is within 0.004"), std::string::npos);
  EXPECT_NEAR(ten[9].mid, 2.0742, 5e-5);
  // The maximum, where df/dX = 0, found here by halving far beyond the demo.
  double lo = 2, hi = 2.1;
  for (int k = 0; k < 60; ++k) (Df((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
  EXPECT_NEAR(lo, 2.0718, 5e-5);
  EXPECT_NEAR(F(lo), 68.145, 5e-4);
  EXPECT_LT(std::fabs(ten[9].mid - lo), 0.004);
  const RunResult end = RunMeridan(DemoKeys(7));
  EXPECT_EQ(Trim(end.Row(8)), "The maximum is where df/dX = 0:  48 - 6X - 4X3 = 0 at X* = 2.0718, with");
  EXPECT_EQ(Trim(end.Row(9)), "f(X*) = 68.145.  Each iteration of the search gained one binary digit of X*.");
  EXPECT_EQ(Trim(end.Row(25)), "This is the end of the demonstration.  Press ENTER to return.");
}

TEST(OneDimDemo, TheStudentsSearchIsPutBack) {
  // ONED2 (Min) opened and two bisections made; the demonstration (Max)
  // played through or left at once; then the next bisection.
  const std::string work = "{F1}2ONED2{ENTER}U{ENTER}L{ENTER}";
  const RunResult direct = RunMeridan(work + "{F4}U{ENTER}");
  const std::string played = "{F6}5{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  for (const std::string& demo : {played, std::string("{F6}5{ESC}"), std::string("{F6}5{ENTER}{ESC}")}) {
    SCOPED_TRACE(demo);
    const RunResult r = RunMeridan(work + demo + "U{ENTER}");
    EXPECT_EQ(r.screen, direct.screen);
  }
  // Its file empty or cut short: the demonstration ends, and the student's
  // function and derivative are back (the ENTERs it did not use went to the
  // search).
  for (const char* content : {"", "3\n1\n48\n1\n", "3\n1\n48\n1\n-3\n2\n-1\n4\n3\n1\n48\n0\n-6\n1\n-4\n3\nMAX\n0\n4\n7\n3\n"}) {
    RunOptions o;
    o.files = {{"ONED.DMO", content}};
    const RunResult r = RunMeridan(work + "{F6}5{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}U{ENTER}", o);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Row(2), direct.Row(2)) << content;
    EXPECT_EQ(r.Row(4), direct.Row(4)) << content;
    EXPECT_EQ(r.Row(6), direct.Row(6)) << content;
  }
}

}  // namespace
