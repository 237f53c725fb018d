// PrintPolynomial, shared by every printout of the nonlinear area; the four
// search printouts themselves are declared in nlp_work.h.
#pragma once
#include <cstdint>

struct Polynomial;

// Writes p's terms from the printer column `column` on, continuing on new
// lines indented by 11 blanks; no final line end.
void PrintPolynomial(const Polynomial& p, int16_t column);
