// Polynomials compared as functions and written as text (derivative_check.h).
#include "nlp/derivative_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "toolkit/format.h"

namespace {

using Powers = std::vector<int16_t>;

// Like terms are added under one key, their list of exponents: 2X and 3X typed as separate terms
// become one entry of 5. Terms that cancel stay in the map with coefficient 0.
std::map<Powers, double> TermsOf(const Polynomial& p) {
  std::map<Powers, double> terms;
  const int16_t count = ClampInt(p.termCount, 0, MaxTerms);
  for (int16_t t = 1; t <= count; ++t) {
    // Slot 0 is never filled, so exponents keep their 1-based variable index.
    Powers powers(MaxVariables + 1, 0);
    for (int16_t v = 1; v <= MaxVariables; ++v) powers[v] = p.exponent[t][v];
    terms[powers] += p.coefficient[t];
  }
  return terms;
}

}  // namespace

bool SamePolynomial(const Polynomial& a, const Polynomial& b) {
  std::map<Powers, double> x = TermsOf(a), y = TermsOf(b);
  // emplace leaves existing keys alone, so x gains just the products y alone has, at 0, and one
  // loop over x covers both sides.
  for (const auto& [powers, c] : y) x.emplace(powers, 0.0);
  for (const auto& [powers, c] : x) {
    const auto other = y.find(powers);
    const double d = other == y.end() ? 0.0 : other->second;
    // Written as a negated <= so that a NaN coefficient counts as different. The bound is 1e-9 up
    // to magnitude 1 and relative above it: near 1000 it is 1e-6.
    if (!(std::fabs(c - d) <= 1e-9 * std::max({1.0, std::fabs(c), std::fabs(d)}))) return false;
  }
  return true;
}

std::string PolynomialText(const Polynomial& p) {
  const int16_t variables = ClampInt(p.variableCount, 1, MaxVariables);
  std::string text;
  // The map orders by exponents, so a constant comes before positive powers, however the terms
  // were entered.
  for (const auto& [powers, c] : TermsOf(p)) {
    if (c == 0.0) continue;
    std::string product;
    for (int16_t v = 1; v <= variables; ++v) {
      if (powers[v] == 0) continue;
      product += variables == 1 ? "X" : "X" + std::to_string(v);
      if (powers[v] > 1) product += "^" + std::to_string(powers[v]);
    }
    const double magnitude = std::fabs(c);
    std::string number = FormatReal(magnitude, 8);
    // 1X is written X, but a constant 1 keeps its digit.
    if (!product.empty() && number == "1") number.clear();
    text += text.empty() ? (c < 0 ? "-" : "") : (c < 0 ? " - " : " + ");
    text += number + product;
  }
  return text.empty() ? "0" : text;
}

std::string DerivativeHint(const Polynomial& f, int16_t v, const std::string& name) {
  Polynomial d;
  DifferentiatePolynomial(f, v, d);
  return name + " = " + PolynomialText(d);
}

std::string DerivativeRule(const Polynomial& typed, const Polynomial& f, int16_t v, const std::string& name) {
  Polynomial d;
  DifferentiatePolynomial(f, v, d);
  // An empty string means the typed derivative is accepted.
  if (SamePolynomial(typed, d)) return std::string();
  const std::string x = f.variableCount > 1 ? "X" + std::to_string(v) : "X";
  const std::string others = f.variableCount > 1 ? "(...)" : "";
  return "That is not " + name + " of f: a term c" + x + "^k" + others + " gives kc" + x + "^(k-1)" + others +
         ", and a term without " + x + " gives 0.";
}
