// Fixed-width formatting of integers and reals, and the numeric helpers.
#include "toolkit/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(DigitCount, CountsDecimalDigitsOfTheMagnitude) {
  struct Case {
    int16_t n;
    int16_t digits;
  } cases[] = {{0, 1},     {9, 1},     {-9, 1},     {10, 2},    {-99, 2},    {100, 3},
               {999, 3},   {1000, 4},  {9999, 4},   {10000, 5}, {32767, 5},  {-32768, 5}};
  for (const Case& c : cases) EXPECT_EQ(DigitCount(c.n), c.digits) << c.n;
}

TEST(DigitCountReal, CountsIntegerDigitsAndSurvivesNonFiniteValues) {
  struct Case {
    double x;
    int16_t digits;
  } cases[] = {{0.0, 1},  {0.5, 1},  {9.99, 1},  {10.0, 2},     {-99.9, 2}, {999.9, 3},
               {1000, 4}, {1e6, 7},  {-12345.6, 5}, {1e15, 16}};
  for (const Case& c : cases) EXPECT_EQ(DigitCountReal(c.x), c.digits) << c.x;
  EXPECT_GT(DigitCountReal(Inf), 300);
  EXPECT_GT(DigitCountReal(-Inf), 300);
  EXPECT_EQ(DigitCountReal(NaN), 1);
}

TEST(FormatInt, FitsTheWidthOrSwitchesToTheExponentForm) {
  struct Case {
    int16_t n;
    int16_t width;
    const char* text;
  } cases[] = {
      {0, 1, "0"},         {0, 5, "0"},          {5, 3, "5"},        {-5, 3, "-5"},
      {32767, 5, "32767"}, {32767, 4, "32e3"},   {32767, 3, "3e4"},  {-1234, 4, "-1e3"},
      {-1234, 5, "-1234"}, {1000, 3, "1e3"},     {999, 3, "999"},    {1000, 4, "1000"},
      {-32768, 6, "-32768"}, {-32768, 5, "-32e3"},
      // Too narrow for even one digit: only "e" and the count of dropped digits.
      {12345, 2, "e5"},    {12345, 1, "e6"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatInt(c.n, c.width), c.text) << c.n << " in " << c.width;
}

TEST(FormatReal, UsesAsManyDecimalsAsFitWithoutTrailingZeros) {
  struct Case {
    double x;
    int16_t width;
    const char* text;
  } cases[] = {
      {M_PI, 6, "3.1416"},     {2.5, 6, "2.5"},       {2.0, 6, "2"},          {-7.25, 5, "-7.25"},
      {0.0001, 4, "0"},        {123456, 5, "123e3"},  {-123456, 5, "-1e5"},   {0.0, 1, "0"},
      {0.0, 8, "0"},           {1.0 / 3, 6, "0.3333"}, {-1.0 / 3, 6, "-0.333"},
      // Trailing-zero removal formats again with one decimal fewer and rounds afresh.
      {1.999, 4, "2"},         {99.96, 4, "100"},     {9.96, 3, "10"},
      // Tick labels of the plot use width 5.
      {0.5, 5, "0.5"},         {10.0, 5, "10"},       {12345.6, 5, "12346"},
      // Tiny values and tiny negatives show as 0 without a sign.
      {1e-9, 6, "0"},          {-1e-12, 5, "0"},      {-0.0, 3, "0"},
      // So do negatives that round to zero in their width: no "-0".
      {-0.0001, 4, "0"},       {-1e-9, 6, "0"},       {-0.04, 3, "0"},        {-0.004, 6, "-0.004"},
      {-0.4, 1, "0"},          {-0.6, 2, "-1"},
      // Longer than the field: the exponent counts the characters dropped.
      {99999.7, 5, "100e3"},   {1234.4, 3, "1e3"},    {-1234.4, 4, "-e4"},
      // A count of two digits takes one more place: 1e20 is 10000 followed by 16 dropped digits.
      {1e20, 8, "10000e16"},   {-1e20, 8, "-100e18"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal(c.x, c.width), c.text) << c.x << " in " << c.width;
}

TEST(FormatReal, NonFiniteValuesAreNamedAndCutToTheWidth) {
  EXPECT_EQ(FormatReal(Inf, 5), "Inf");
  EXPECT_EQ(FormatReal(-Inf, 5), "-Inf");
  EXPECT_EQ(FormatReal(NaN, 5), "NaN");
  EXPECT_EQ(FormatReal(Inf, 2), "In");
  EXPECT_EQ(FormatReal(-Inf, 3), "-In");
  EXPECT_EQ(FormatReal(NaN, 0), "");
}

TEST(FormatReal, ExtremeWidthsAndValuesStayWithinTheStringLength) {
  EXPECT_LE(FormatReal(1.0 / 3, 32767).size(), MaxStringLength);
  EXPECT_LE(FormatReal(std::numeric_limits<double>::max(), 85).size(), MaxStringLength);
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::max(), 10).size(), 10u);
  EXPECT_EQ(FormatReal(2.5, 0), "e3");  // nothing fits: only "e" and a count
}

TEST(FormatIntField, SignModesAndAlignment) {
  struct Case {
    int16_t n;
    int16_t width;
    uint8_t mode;
    uint8_t alignment;
    const char* text;
  } cases[] = {
      {5, 4, 1, 1, "+  5"},   {-5, 4, 0, 1, "  -5"},  {-5, 4, 3, 0, "-5  "},  {-5, 4, 2, 1, "   5"},
      {5, 4, 1, 0, "+5  "},   {-5, 4, 1, 1, "-  5"},  {5, 4, 0, 0, "5   "},   {5, 4, 3, 1, "  +5"},
      {5, 4, 0, 1, "   5"},   {0, 3, 3, 1, " +0"},    {0, 1, 0, 0, "0"},
      // Unknown modes show the magnitude, like mode 2.
      {-5, 4, 7, 1, "   5"},
      // -32768 has no int16 magnitude; it is still formatted in full.
      {-32768, 6, 0, 1, "-32768"}, {-32768, 6, 2, 1, " 32768"}, {-32768, 6, 1, 1, "-32768"},
      {-32768, 7, 3, 1, " -32768"},
      // Too wide: the exponent form, cut to the field.
      {12345, 3, 0, 1, "1e4"},  {-12345, 4, 0, 1, "-1e4"}, {12345, 4, 1, 1, "+1e4"},
      {5, 0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatIntField(c.n, c.width, c.mode, c.alignment), c.text)
        << c.n << " width " << c.width << " mode " << int(c.mode) << " align " << int(c.alignment);
  }
}

TEST(FormatIntField, AddsAtMost77Blanks) {
  std::string s = FormatIntField(5, 100, 0, 1);
  EXPECT_EQ(s, std::string(77, ' ') + "5");
  EXPECT_EQ(FormatIntField(5, 100, 1, 1), "+" + std::string(77, ' ') + "5");
}

TEST(FormatRealField, SignModesAndAlignment) {
  struct Case {
    double x;
    int16_t width;
    uint8_t mode;
    uint8_t alignment;
    const char* text;
  } cases[] = {
      {2.5, 6, 1, 1, "+  2.5"},   {-2.5, 6, 1, 1, "-  2.5"},   {-7.25, 6, 3, 0, "-7.25 "},
      {-7.25, 6, 0, 1, " -7.25"}, {-7.25, 6, 2, 1, "  7.25"},  {M_PI, 8, 2, 0, "3.141593"},
      {M_PI, 6, 0, 1, "3.1416"},  {-M_PI, 6, 0, 1, "-3.142"},  {2.0, 5, 3, 1, "   +2"},
      // A sign for reals means below -1e-10; the room for it is still taken.
      {-1e-12, 5, 0, 1, "    0"}, {-1e-12, 5, 3, 1, "   +0"},  {-1e-12, 5, 1, 0, "+0   "},
      // A negative value that rounds to zero in its field is a plain 0.
      {-1e-9, 5, 0, 1, "    0"}, {-0.0004, 5, 1, 1, "+   0"}, {-0.0004, 5, 3, 0, "+0   "},
      {-0.004, 5, 0, 1, "    0"}, {-0.004, 6, 0, 1, "-0.004"}, {-0.00004, 6, 0, 0, "0     "},
      {123456, 5, 1, 1, "+12e4"}, {-123456, 6, 0, 1, "-123e3"},
      {-Inf, 6, 0, 1, "  -Inf"},  {Inf, 6, 1, 1, "+  Inf"},    {NaN, 5, 1, 1, "  NaN"},
      {NaN, 5, 3, 0, "NaN  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRealField(c.x, c.width, c.mode, c.alignment), c.text)
        << c.x << " width " << c.width << " mode " << int(c.mode) << " align " << int(c.alignment);
  }
}

TEST(FormatRealShown, AValueThatWouldReadAsZeroTakesTheEFormThatFits) {
  struct Case {
    double x;
    int16_t width;
    const char* text;
  } cases[] = {
      {-0.0037, 5, "-4e-3"}, {0.0004, 5, "4e-4"}, {-0.0037, 7, "-0.0037"}, {0.0004, 4, "4e-4"},
      {0.0037, 5, "0.004"},  // it shows as it is
      {1e-9, 10, "1e-9"},    {1e-9, 12, "0.000000001"}, {-1e-9, 10, "-1e-9"},
      {2.5e-12, 12, "2.5e-12"}, {0.5, 5, "0.5"}, {0.0, 5, "0"}, {-12.25, 5, "-12.2"},
      {1e-300, 6, "1e-300"}, {-1e-300, 5, "0"},  // nothing shorter fits: the plain form
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRealShown(c.x, c.width), c.text) << c.x << " in " << c.width;
  EXPECT_EQ(FormatRealFieldShown(-0.0037, 5, 1), "-4e-3");
  EXPECT_EQ(FormatRealFieldShown(-0.0004, 8, 1), " -0.0004");
  EXPECT_EQ(FormatRealFieldShown(1e-9, 10, 0), "1e-9      ");
  EXPECT_EQ(FormatRealFieldShown(2.5, 6, 1), FormatRealField(2.5, 6, 0, 1));
}

TEST(FormatReadable, LargeAndSmallNumbersInScientificForm) {
  struct Case {
    double x;
    int16_t width;
    const char* text;
  } cases[] = {
      {1e10, 9, "1e10"},          {1e10, 5, "1e10"},         {2.5e-7, 9, "2.5e-7"},    {-2.6e-7, 5, "-3e-7"},
      {130000, 5, "1.3e5"},       {-1234567, 6, "-1.2e6"},   {123456789, 9, "123456789"}, {123456789, 5, "1.2e8"},
      {130000, 4, "13e4"},        {2.5e-7, 5, "25e-8"},
      {0.0003, 5, "3e-4"},        {0.00025, 9, "0.00025"},   {12.5, 5, "12.5"},        {0.5, 5, "0.5"},
      {0, 5, "0"},                {1e300, 5, "1e300"},       {-1e-300, 9, "-1e-300"},  {999999, 5, "1e6"},
      {3.25, 3, "3.2"},           {1234.5678, 9, "1234.5678"}, {1e20, 8, "1e20"},     {7, 1, "7"},
      // Decimals that round the number onto another digit give way to its
      // own: 8e-8 is not 0.0000001; digits the decimals do hold stay.
      {8e-8, 9, "8e-8"},          {-8e-8, 9, "-8e-8"},       {6e-5, 5, "6e-5"},        {0.0000012, 9, "0.0000012"},
      {0.0000009, 9, "0.0000009"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReadable(c.x, c.width), c.text) << c.x << " width " << c.width;
}

TEST(FormatNotWhole, AFractionNeverReadsAsAWholeNumber) {
  struct Case {
    double x;
    int16_t width, maxWidth;
    const char* text;
  } cases[] = {
      {0.9999996, 5, 10, "0.9999996"}, {1.0000001, 5, 10, "1.0000001"},   {-2.9999, 3, 10, "-2.9999"},
      {7, 5, 10, "7"},                 {2.5, 5, 10, "2.5"},               {123456.7, 5, 10, "123456.7"},
      {123456.7, 6, 10, "123456.7"},   {1 - 1e-12, 5, 10, "1-1e-12"},     {std::nextafter(6.0, 0.0), 5, 10, "6-9e-16"},
      {3.99, 1, 10, "3.99"},           {0.9999996, 5, 6, "1-4e-7"},
      // A scientific form without decimals, or whose decimals stop short,
      // reads as a whole number too: 1e5 is 100000, -8e5 is -800000.
      {99999.5, 5, 10, "99999.5"},     {-799799.83366666664, 5, 10, "-799799.8"}, {40929909.51452978, 5, 10, "40929909.5"},
      {496154.0153, 4, 10, "496154.02"}, {2.5e-7, 4, 10, "2e-7"},
      // Past the room for its decimals: as many digits as the room holds.
      {12345678901.5, 5, 10, "1.23457e10"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNotWhole(c.x, c.width, c.maxWidth), c.text) << c.x;
}

TEST(SafeDivide, NeverDividesByZero) {
  EXPECT_DOUBLE_EQ(SafeDivide(1, 0), 1e20);
  EXPECT_DOUBLE_EQ(SafeDivide(1, -1e-30), -1e20);
  EXPECT_DOUBLE_EQ(SafeDivide(-3, 0), -3e20);
  EXPECT_DOUBLE_EQ(SafeDivide(6, 3), 2);
  EXPECT_DOUBLE_EQ(SafeDivide(1, 1e-20), 1e20);  // at the limit it divides normally
}

TEST(MinMaxClamp, IntegersAndReals) {
  EXPECT_EQ(MaxInt(-3, 2), 2);
  EXPECT_EQ(MinInt(-3, 2), -3);
  EXPECT_EQ(ClampInt(5, 1, 3), 3);
  EXPECT_EQ(ClampInt(-5, 1, 3), 1);
  EXPECT_EQ(ClampInt(2, 1, 3), 2);
  EXPECT_EQ(ClampInt(2, 5, 1), 5);  // low above high: low
  EXPECT_DOUBLE_EQ(MaxReal(-0.5, 0.25), 0.25);
  EXPECT_DOUBLE_EQ(MinReal(-0.5, 0.25), -0.5);
  EXPECT_DOUBLE_EQ(ClampReal(9.5, 0.001, 9e12), 9.5);
  EXPECT_DOUBLE_EQ(ClampReal(0, 0.001, 9e12), 0.001);
  EXPECT_DOUBLE_EQ(ClampReal(1e13, 0.001, 9e12), 9e12);
  EXPECT_DOUBLE_EQ(ClampReal(2, 5, 1), 5);
}

}  // namespace
