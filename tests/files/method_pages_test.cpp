// The method pages behind M on a help screen: every page of every help file
// on the screen whole, the keys that turn them, the way back, and help files
// of the plain form (no method pages) or with a damaged block.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/texts.h"
#include "support/help_pages.h"

namespace {

using help_pages::Block;
using help_pages::MethodBlocks;

const std::string& MethodLine = texts::HelpKeys;
const char* const PageKeys = "PgDn, PgUp or arrows: turn the page.  ENTER or ESC: back.";
const char* const PageKeysWithFoundations = "PgDn, PgUp or arrows: turn.  F: foundations.  ENTER or ESC: back.";

std::string Row(const RunResult& r, int row) { return Trim(r.Row(row)); }

std::string Footer(size_t page, size_t pages, const char* keys = PageKeys) {
  std::string where = "Page " + std::to_string(page) + " of " + std::to_string(pages);
  const std::string k = keys;
  return k + std::string(80 - k.size() - where.size(), ' ') + where;
}

// The footer of a block's pages: F is offered where the block has foundations.
std::string BlockFooter(const Block& block, size_t page) {
  return Footer(page, block.pages.size(), block.foundations.empty() ? PageKeys : PageKeysWithFoundations);
}

// A general help file of the plain form (no method pages); defined below.
std::string PlainGeneralHelp();

// A page as the screen shows it: the title on row 1, each line whole from
// row 3, nothing more above the key line.
void ExpectPageShown(const RunResult& r, const help_pages::Page& page) {
  EXPECT_EQ(Row(r, 1), page.title);
  EXPECT_EQ(Row(r, 2), "");
  for (size_t i = 0; i < page.lines.size(); ++i) EXPECT_EQ(Row(r, static_cast<int>(i) + 3), Trim(page.lines[i]));
  for (int row = static_cast<int>(page.lines.size()) + 3; row <= 24; ++row) EXPECT_EQ(Row(r, row), "");
}

struct HelpFile {
  std::string name;
  std::string procedure;  // keys that reach a procedure whose help screen offers the first block
};

const HelpFile Files[] = {
    {"DYNAMIC.HLP", "{F3}1{ENTER}"},      {"INTEGER.HLP", "{F2}2{F3}1{ENTER}"},
    {"ONED.HLP", "{F2}3{F3}1{ENTER}"},    {"GRADIENT.HLP", "{F2}3{F3}3{ENTER}"},
    {"FRNKWOLF.HLP", "{F2}3{F3}5{ENTER}"}, {"SUMT.HLP", "{F2}3{F3}7{ENTER}"},
};

TEST(MethodPages, EveryFileHasThemForItsProceduresWithExercisesAndAnswers) {
  for (const HelpFile& f : Files) {
    SCOPED_TRACE(f.name);
    const std::vector<Block> blocks = MethodBlocks(f.name);
    ASSERT_FALSE(blocks.empty());
    for (const Block& b : blocks) {
      EXPECT_FALSE(b.sections.empty());
      // Each method comes with its own exercises and their answers.
      EXPECT_NE(help_pages::FindPage({b}, "Exercises"), nullptr);
      EXPECT_NE(help_pages::FindPage({b}, "Answers"), nullptr);
      for (const help_pages::Page& p : b.pages) {
        EXPECT_FALSE(p.title.empty());
        EXPECT_LE(p.title.size(), 80u) << p.title;
        EXPECT_LE(p.lines.size(), 22u) << p.title;  // rows 3..24, above the key line
        for (const std::string& line : p.lines) EXPECT_LE(line.size(), 80u) << p.title << ": " << line;
      }
    }
  }
  // The two procedures of SUMT.HLP teach two methods.
  const std::vector<Block> sumt = MethodBlocks("SUMT.HLP");
  ASSERT_EQ(sumt.size(), 2u);
  EXPECT_EQ(sumt[0].sections, std::vector<int>{1});
  EXPECT_EQ(sumt[1].sections, std::vector<int>{2});
}

// The labels the screens and printouts keep in Turkish are explained on a
// page of every method block, whichever procedure the student reads about.
TEST(MethodPages, EveryBlockExplainsTheTurkishLabels) {
  const char* const labels[] = {"Baslangic Asikar Cozum", "Sonuc", "Degisken Sayisi", "Deggisken sayisi",
                                "Kisitlarin Sayisi", "Kisit", "Kisitlar", "ve",
                                "Dogrusalolmayan programlama", "Frank-Wolfe Algoritmasi"};
  for (const HelpFile& f : Files)
    for (const Block& b : MethodBlocks(f.name)) {
      const help_pages::Page* words = nullptr;
      for (const help_pages::Page& page : b.pages)
        if (page.title == "Words on the screens") words = &page;
      ASSERT_NE(words, nullptr) << f.name;
      for (const char* label : labels) {
        bool named = false;
        for (const std::string& line : words->lines) {
          const size_t at = line.find(label);
          // A label stands at the start of its line, its meaning after it.
          named = named || (at != std::string::npos && line.find_first_not_of(' ') == at &&
                            line.size() > at + std::string(label).size() + 2);
        }
        EXPECT_TRUE(named) << f.name << ": " << label;
      }
    }
}

// Every page of every block of every file, as the screen shows it: the
// title on row 1, each line whole from row 3, the key line on row 25.
struct Shown {
  std::string name;
  size_t block;
  std::string procedure;  // keys that reach a procedure whose help screen offers the block
};

TEST(MethodPages, EveryPageIsShownWholeOnTheScreen) {
  std::vector<Shown> shown;
  for (const HelpFile& f : Files) shown.push_back({f.name, 0, f.procedure});
  // The modified simplex method, on a model it accepts.
  shown.push_back({"SUMT.HLP", 1, "{F1}2QP1{ENTER}"});
  for (const Shown& f : shown) {
    const Block block = MethodBlocks(f.name).at(f.block);
    std::string keys = f.procedure + "{F5}";
    EXPECT_EQ(Row(RunMeridan(keys), 25), MethodLine) << f.name;
    keys += "M";
    for (size_t k = 0; k < block.pages.size(); ++k) {
      SCOPED_TRACE(f.name + " / " + block.pages[k].title);
      const RunResult r = RunMeridan(keys);
      ASSERT_EQ(r.exitCode, 0) << r.output;
      ExpectPageShown(r, block.pages[k]);
      EXPECT_EQ(r.Row(25), BlockFooter(block, k + 1));
      keys += "{PGDN}";
    }
  }
}

// Each block leads with F to the foundations it names, every page of them
// whole on the screen; ENTER or ESC comes back to the method page F was
// pressed on.
TEST(MethodPages, FLeadsToTheFoundationsOfTheMethodAndBack) {
  const std::vector<help_pages::Topic> topics = help_pages::FoundationTopics();
  std::vector<Shown> shown;
  for (const HelpFile& f : Files) shown.push_back({f.name, 0, f.procedure});
  shown.push_back({"SUMT.HLP", 1, "{F1}2QP1{ENTER}"});
  std::set<std::string> used;
  for (const Shown& f : shown) {
    SCOPED_TRACE(f.name);
    const Block block = MethodBlocks(f.name).at(f.block);
    ASSERT_FALSE(block.foundations.empty());
    std::vector<help_pages::Page> ground;
    for (const std::string& name : block.foundations) {
      used.insert(name);
      const auto topic = std::find_if(topics.begin(), topics.end(), [&](const auto& t) { return t.name == name; });
      ASSERT_NE(topic, topics.end()) << name;
      ASSERT_FALSE(topic->pages.empty()) << name;
      ground.insert(ground.end(), topic->pages.begin(), topic->pages.end());
    }
    // From the second method page, so that the way back is seen to return there.
    std::string keys = f.procedure + "{F5}M{PGDN}F";
    for (size_t k = 0; k < ground.size(); ++k) {
      SCOPED_TRACE(ground[k].title);
      const RunResult r = RunMeridan(keys);
      ASSERT_EQ(r.exitCode, 0) << r.output;
      ExpectPageShown(r, ground[k]);
      EXPECT_EQ(r.Row(25), Footer(k + 1, ground.size()));
      keys += "{PGDN}";
    }
    const RunResult second = RunMeridan(f.procedure + "{F5}M{PGDN}");
    EXPECT_EQ(RunMeridan(keys + "{ENTER}").screen, second.screen);
    EXPECT_EQ(RunMeridan(f.procedure + "{F5}M{PGDN}f{PGDN}{ESC}").screen, second.screen);
  }
  // Every topic of the foundations file is some method's, and fits the screen.
  for (const help_pages::Topic& t : topics) {
    EXPECT_EQ(used.count(t.name), 1u) << t.name;
    for (const help_pages::Page& p : t.pages) {
      EXPECT_LE(p.title.size(), 80u) << p.title;
      EXPECT_LE(p.lines.size(), 22u) << p.title;
      for (const std::string& line : p.lines) EXPECT_LE(line.size(), 80u) << p.title << ": " << line;
    }
  }
}

TEST(MethodPages, FoundationsThatCannotBeFoundAreSaidSo) {
  // A foundations file in the current folder comes first; this one lacks the
  // topic, so there is nothing to show.
  RunOptions options;
  options.files = {{"FOUNDATN.HLP", "TOPIC OTHER\r\n1\r\n1\r\nOther\r\nText\r\n"}};
  const std::string method = "{F2}3{F3}1{ENTER}{F5}M{PGDN}";
  const RunResult r = RunMeridan(method + "F", options);
  EXPECT_EQ(Row(r, 10), "         Can't find FOUNDATN.HLP on disk.");
  EXPECT_EQ(Row(r, 25), texts::PressEnter);
  EXPECT_EQ(RunMeridan(method + "F{ENTER}", options).screen, RunMeridan(method).screen);
  // A block that names no foundations offers no F, and F does nothing there.
  RunOptions plain;
  plain.files = {{"GRADIENT.HLP", PlainGeneralHelp() + "METHOD 3\r\n1\r\n1\r\nThe method\r\nIts text\r\n"}};
  const RunResult page = RunMeridan("{F2}3{F5}M", plain);
  EXPECT_EQ(page.Row(25), Footer(1, 1));
  EXPECT_EQ(RunMeridan("{F2}3{F5}MF", plain).screen, page.screen);
}

TEST(MethodPages, KeysTurnThePagesAndEnterOrEscGoBack) {
  const std::string help = "{F2}3{F3}1{ENTER}{F5}";
  const Block block = MethodBlocks("ONED.HLP").at(0);
  const size_t last = block.pages.size();
  ASSERT_GE(last, 4u);
  struct Case {
    std::string keys;
    size_t page;
  };
  const Case cases[] = {
      {"M", 1},
      {"m{PGDN}{DOWN}{RIGHT}", 4},
      {"M{PGDN}{DOWN}{RIGHT}{PGUP}{UP}", 2},
      {"M{RIGHT}{LEFT}{LEFT}{PGUP}{UP}", 1},         // nothing before the first page
      {"M" + std::string(40, ' ') + "x{ENTER}{ESC}M", 1},  // other keys do nothing; M again from the help screen
      {"M{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}", last},  // nothing after the last
  };
  for (const Case& c : cases) {
    const RunResult r = RunMeridan(help + c.keys);
    EXPECT_EQ(Row(r, 1), block.pages[c.page - 1].title) << c.keys;
    EXPECT_EQ(r.Row(25), BlockFooter(block, c.page)) << c.keys;
  }
  // ENTER or ESC on any page shows the help screen again as it was; ENTER
  // there goes back to the procedure as F5 found it.
  const RunResult screen = RunMeridan(help);
  EXPECT_EQ(RunMeridan(help + "M{PGDN}{ENTER}").screen, screen.screen);
  EXPECT_EQ(RunMeridan(help + "M{ESC}").screen, screen.screen);
  EXPECT_EQ(RunMeridan(help + "M{ESC}{ENTER}").screen, RunMeridan("{F2}3{F3}1{ENTER}").screen);
  // The Right arrow arrives as the scan code 77, which is "M": it is no M.
  EXPECT_EQ(RunMeridan(help + "{RIGHT}").screen, screen.screen);
}

// A help file in the current folder is used before the one that comes with
// Meridan: GRADIENT.HLP serves the general help (no procedure chosen).
std::string PlainGeneralHelp() {
  std::string s;
  for (int k = 1; k <= 3; ++k)
    s += "1\r\nSection " + std::to_string(k) + "\r\nText of section " + std::to_string(k) +
         "\r\n1\r\n1\r\nPage title\r\nPage text\r\n";
  return s;
}

TEST(MethodPages, AFileOfThePlainFormShowsItsHelpAsBefore) {
  RunOptions options;
  options.files = {{"GRADIENT.HLP", PlainGeneralHelp()}};
  const RunResult r = RunMeridan("{F2}3{F5}", options);
  EXPECT_EQ(Row(r, 1), "Section 3");
  EXPECT_EQ(Row(r, 14), "Page title");
  EXPECT_EQ(Row(r, 25), texts::PressEnter);
  EXPECT_EQ(RunMeridan("{F2}3{F5}M", options).screen, r.screen);
}

TEST(MethodPages, BlocksServeTheSectionsTheyNameAndDamageEndsTheReading) {
  struct Case {
    std::string block;
    std::string row1;   // after M
    std::string row3;
    std::string row25;  // of the help screen
  };
  const Case cases[] = {
      {"METHOD 3\r\n1\r\n1\r\nThe method\r\nIts text\r\n", "The method", "Its text", MethodLine},
      {"METHOD 1 2\r\n1\r\n1\r\nThe method\r\nIts text\r\n", "Section 3", "", texts::PressEnter},
      // A block that promises more than the file holds shows what is there.
      {"METHOD 3\r\n999\r\n999\r\nCut short\r\nFirst line\r\n", "Cut short", "First line", MethodLine},
      {"METHOD 3\r\n0\r\n", "Section 3", "", texts::PressEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    RunOptions options;
    options.files = {{"GRADIENT.HLP", PlainGeneralHelp() + c.block}};
    const RunResult help = RunMeridan("{F2}3{F5}", options);
    EXPECT_EQ(Row(help, 25), c.row25);
    const RunResult method = RunMeridan("{F2}3{F5}M{PGDN}", options);
    ASSERT_EQ(method.exitCode, 0) << method.output;
    EXPECT_EQ(Row(method, 1), c.row1);
    EXPECT_EQ(Row(method, 3), c.row3);
  }
}

}  // namespace
