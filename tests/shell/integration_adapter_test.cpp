// The smaller screens: CGA (8-pixel rows) and EGA (14-pixel rows) show a
// procedure of each area with the same texts in the same cells as VGA, and
// nothing a procedure draws, its trees and graphs included, reaches into the
// two rows of the function-key bar.
#include <gtest/gtest.h>
#include <png.h>

#include "shell/integration_sessions.h"

namespace {

using namespace integration;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Image ReadPng(const std::string& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGB;
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    image.rgb.clear();
    return image;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  return image;
}

// The pixels from the top of row 24 to the bottom of the screen.
std::vector<uint8_t> BarBand(const Image& image, int rowHeight, bool small) {
  const int top = small ? rowHeight * 23 : rowHeight * 23 + 2;
  if (image.rgb.empty() || top >= image.height) return {};
  return std::vector<uint8_t>(image.rgb.begin() + static_cast<long>(top) * image.width * 3, image.rgb.end());
}

RunResult On(const std::string& adapter, const std::string& keys) {
  RunOptions o;
  o.adapter = adapter;
  o.screenshot = true;
  return RunMeridan(keys, o);
}

const std::string DpTableauStart = "{F3}1{ENTER}3{ENTER}11{ENTER}-1{ENTER}0{ENTER}0{ENTER}11";

TEST(SmallScreens, TextsInTheSameCellsAndTheBarUntouched) {
  struct Adapter {
    std::string name;
    int rowHeight;
    bool small;
    int height;
  };
  const Adapter adapters[] = {{"cga", 8, true, 200}, {"ega", 14, false, 350}};
  struct Place {
    std::string session;
    std::string keys;
    bool graph;  // tick labels of a graph stand by pixel, so their rows may differ
  };
  std::vector<Place> places;
  for (const char* name : {"DynamicProgramming", "BipSolve", "MipSolve", "FrankWolfe", "Sumt"}) {
    const Session& s = SessionNamed(name);
    const std::vector<std::string> actions = Actions(s.work);
    for (size_t stop : StopsIn(s)) places.push_back({name, s.start + Join(actions, 0, stop), false});
  }
  const Session& fw = SessionNamed("FrankWolfe");
  places.push_back({"FrankWolfe", fw.start + fw.work.substr(0, fw.work.size() - 7), true});  // the graph
  const Session& gradient = SessionNamed("GradientInteractive");
  places.push_back({"GradientInteractive", gradient.start + gradient.work, true});  // its graph

  for (const Adapter& a : adapters) {
    for (const Place& p : places) {
      SCOPED_TRACE(a.name + " " + p.keys);
      const RunResult small = On(a.name, p.keys);
      ASSERT_EQ(small.exitCode, 0) << small.output;
      const RunResult vga = RunMeridan(p.keys);
      for (int row = p.graph ? 22 : 1; row <= 25; ++row) EXPECT_EQ(small.Row(row), vga.Row(row)) << "row " << row;
      const Image shot = ReadPng(small.dir + "/screen.png");
      ASSERT_EQ(shot.height, a.height);
      // The first screen of the same procedure has the same bar and nothing
      // near it (the dynamic-programming session runs on into the tableau,
      // procedure 2).
      const bool tableau = small.Row(25).find("P:Solve Model") != std::string::npos;
      const RunResult first = On(a.name, tableau ? DpTableauStart : SessionNamed(p.session).start);
      const std::vector<uint8_t> band = BarBand(shot, a.rowHeight, a.small);
      ASSERT_FALSE(band.empty());
      EXPECT_TRUE(band == BarBand(ReadPng(first.dir + "/screen.png"), a.rowHeight, a.small))
          << "something is drawn over the bar";
    }
  }
}

}  // namespace
