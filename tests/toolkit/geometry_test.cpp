// The picture's own arithmetic: its window holds the points with round
// ticks at any scale, the level curves keep apart from the one drawn through
// a point, and the legend's values keep their digits and never read as a
// whole number when they are not one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/geometry.h"

namespace {

// A step of 1, 2, 2.5 or 5 times a power of ten.
bool IsRoundStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (std::fabs(step - m * power) < 1e-9 * step) return true;
  return false;
}

TEST(GeometryPicture, TheWindowHoldsThePointsWithRoundTicksAtEveryScale) {
  const std::vector<std::vector<std::pair<double, double>>> cases = {
      {{1, 0.5}},
      {{2.143, 2.429}, {3, 0}},
      {{0.0003, 0.0002}},
      {{292307, 72115.5}, {500000, 0}},
      {{-12.5, 7}, {3, -0.25}},
      {{1e9, 3e8}},
      {{0, 0}},
  };
  for (const auto& points : cases) {
    GeometryPicture p;
    FitGeometryWindow(p, points);
    SCOPED_TRACE(std::to_string(p.xMin) + ".." + std::to_string(p.xMax) + " x " + std::to_string(p.yMin) + ".." +
                 std::to_string(p.yMax));
    for (const auto& [x, y] : points) {
      EXPECT_LT(p.xMin, x);
      EXPECT_GT(p.xMax, x);
      EXPECT_LT(p.yMin, y);
      EXPECT_GT(p.yMax, y);
    }
    // The origin too, and ticks that divide the frame's cells evenly.
    EXPECT_LE(p.xMin, 0);
    EXPECT_LE(p.yMin, 0);
    const std::vector<int> xCounts = {2, 3, 4, 6, 8}, yCounts = {2, 3, 6, 9};
    EXPECT_NE(std::find(xCounts.begin(), xCounts.end(), p.xTicks), xCounts.end()) << p.xTicks;
    EXPECT_NE(std::find(yCounts.begin(), yCounts.end(), p.yTicks), yCounts.end()) << p.yTicks;
    EXPECT_TRUE(IsRoundStep((p.xMax - p.xMin) / p.xTicks)) << (p.xMax - p.xMin) / p.xTicks;
    EXPECT_TRUE(IsRoundStep((p.yMax - p.yMin) / p.yTicks)) << (p.yMax - p.yMin) / p.yTicks;
    EXPECT_NEAR(std::remainder(p.xMin, (p.xMax - p.xMin) / p.xTicks), 0, 1e-9 * (p.xMax - p.xMin));
  }
}

TEST(GeometryPicture, SpreadLevelsKeepAwayFromTheLevelThroughThePoint) {
  EXPECT_EQ(GeoSpreadLevels(0, 8, 7, nullptr), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  const double through = 4.2;
  EXPECT_EQ(GeoSpreadLevels(0, 8, 7, &through), (std::vector<double>{1, 2, 3, 5, 6, 7}));
  const double apart = 4.5;
  EXPECT_EQ(GeoSpreadLevels(0, 8, 7, &apart), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(GeoSpreadLevels(3, 3, 7, nullptr).empty());
  EXPECT_TRUE(GeoSpreadLevels(NAN, 3, 7, nullptr).empty());
}

TEST(GeometryPicture, LegendValuesKeepTheirDigits) {
  const struct {
    double v;
    int16_t width;
    const char* text;
  } cases[] = {
      {0, 7, "0"},         {1e-12, 7, "0"},          {2.5, 7, "2.5"},         {-3, 7, "-3"},
      {112500, 7, "112500"}, {292307, 10, "292307"}, {4593261, 10, "4593261"}, {1.343, 7, "1.343"},
      {12345678, 7, "1.235e7"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeoValue(c.v, c.width), c.text) << c.v;
  // Not a whole number: never reads as one.
  for (double v : {112500.25, 0.9999996, 99999.5, 787501.75}) {
    const std::string text = GeoValue(v, 10);
    EXPECT_LE(text.size(), 10u);
    EXPECT_NE(text, std::to_string(static_cast<long long>(std::nearbyint(v)))) << v;
  }
  EXPECT_EQ(GeoPair(112500, 0.5), "(112500, 0.5)");
}

}  // namespace
