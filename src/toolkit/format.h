// Number and text formatting for fixed-width fields, and the small numeric
// helpers the procedures share. Pure functions; no state.
#pragma once
#include <cstdint>
#include <string>

constexpr double SafeDivideEpsilon = 1e-20;
constexpr size_t MaxStringLength = 85;

int16_t DigitCount(int16_t n);
int16_t DigitCountReal(double x);
std::string FormatInt(int16_t n, int16_t width);
std::string FormatReal(double x, int16_t width);
std::string FormatIntField(int16_t n, int16_t width, uint8_t signMode, uint8_t alignment);
std::string FormatRealField(double x, int16_t width, uint8_t signMode, uint8_t alignment);
// As FormatReal, but a value that is not 0 yet would show as 0 in the width
// is written in the e form that fits (0.0037 in width 5 as 4e-3, 1e-9 as
// 1e-9): for results whose smallness is the point (a gradient short of its
// tolerance, a barrier weight).
std::string FormatRealShown(double x, int16_t width);
// The same in a field of the width, padded by the alignment (sign only when negative).
std::string FormatRealFieldShown(double x, int16_t width, uint8_t alignment);
// A number in a field of `width` characters, readable at any size: as
// FormatReal while that shows its digits, and a number too large or too
// small for the field in scientific form with as many digits as fit (1e10,
// 2.5e-7, -1.3e5), never FormatReal's cut-off form (1000000e4).
std::string FormatReadable(double x, int16_t width);
// FormatReadable, except that a number that is not a whole number never
// reads as one where maxWidth characters can show it: 0.9999996 gets the
// decimals that show it is not 1, 99999.5 is not 1e5, or else the short form
// of its distance from the nearest whole number (1-4e-12); only a number too
// large for that (12345678901.5 in ten characters) has its scientific form.
// Never longer than maxWidth (nor than the width's own form).
std::string FormatNotWhole(double x, int16_t width, int16_t maxWidth);

double SafeDivide(double a, double b);
int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);
double MaxReal(double a, double b);
double MinReal(double a, double b);
int16_t ClampInt(int16_t value, int16_t low, int16_t high);
double ClampReal(double value, double low, double high);
