// What the coach compares a typed derivative with: a polynomial as a function
// (its like terms summed, whatever their order), and the text of one for a
// hint. Reads polynomials; changes none.
#pragma once
#include <cstdint>
#include <string>

#include "nlp/polynomial.h"

// The same function: every power product has the same coefficient in both,
// up to the rounding of typed decimals.
bool SamePolynomial(const Polynomial& a, const Polynomial& b);
// "4 - 2X", "5 - 2X1 + 3X2", "0": the polynomial as a line of text (X alone
// when it has one variable).
std::string PolynomialText(const Polynomial& p);
// The typed polynomial is df/dX_v of f; otherwise the coach's reason, naming
// the rule of term-by-term differentiation and the derivative wanted.
std::string DerivativeRule(const Polynomial& typed, const Polynomial& f, int16_t v, const std::string& name);
// The derivative itself, for a hint: "df/dX1 = 5 - 2X1".
std::string DerivativeHint(const Polynomial& f, int16_t v, const std::string& name);
