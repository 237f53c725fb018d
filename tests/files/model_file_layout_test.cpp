// docs/model-file.md against the code: every record the file holds is
// documented with the size its ...Size constant gives and with the fields,
// sizes and offsets of the record's layout table in the code, in order; and
// the page documents no record the code does not have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "dp/dp_model.h"
#include "files/model_file.h"
#include "ip/branch_tree.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/frank_wolfe.h"
#include "nlp/gradient.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "nlp/sumt.h"
#include "shell/procedures.h"
#include "support/e2e.h"
#include "support/help_pages.h"
#include "toolkit/plot.h"

namespace {

// The page is held to both members separately: the size a heading states is compared with size,
// the rows of its table with layout. The span owns nothing, so the layout tables it views must
// outlive the map that Records() returns.
struct Record {
  std::span<const SavedField> layout;
  size_t size;
};

// Every saved record by the name the page gives it.
std::map<std::string, Record> Records() {
  // The keys must be spelled exactly as the page's headings spell them between backticks, since
  // they are looked up by that text. QpTableauRow takes its size from the sum of its layout; the
  // other entries take theirs from a constant.
  return {
      {"LinearModel", {LinearModelLayout, LinearModelSize}},
      {"SimplexTableau", {SimplexTableauLayout, SimplexTableauSize}},
      {"BranchNode", {BranchNodeLayout, BranchNodeSize}},
      {"PlotRecord", {PlotRecordLayout, PlotRecordSize}},
      {"DpModel", {DpModelLayout, DpModelSize}},
      {"Polynomial", {PolynomialLayout, PolynomialSize}},
      {"PointVector", {PointVectorLayout, PointVectorSize}},
      {"SearchStep", {SearchStepLayout, SearchStepSize}},
      {"GradientIteration", {GradientIterationLayout, GradientIterationSize}},
      {"FwIteration", {FwIterationLayout, FwIterationSize}},
      {"SumtModel", {SumtModelLayout, SumtModelSize}},
      {"SumtIteration", {SumtIterationLayout, SumtIterationSize}},
      {"QpTableau", {QpTableauLayout, QpTableauSize}},
      {"QpTableauRow", {QpTableauRowLayout, LayoutBytes(QpTableauRowLayout)}},
      {"QpBlockHead", {QpBlockHeadLayout, QpBlockHeadSize}},
  };
}

// One line of a table as the page states it, before any comparison with the code; field has lost
// its backticks.
struct Row {
  size_t offset, size;
  std::string field;
};

// The cells of a table row "| a | b | `c` | d |".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  // Starts behind the leading bar, so that no empty cell comes first. "| 4 | 2 | `area` |" gives
  // "4", "2" and "`area`"; text after the last bar is dropped.
  size_t at = 1;
  while (at < line.size()) {
    size_t bar = line.find('|', at);
    if (bar == std::string::npos) break;
    std::string cell = line.substr(at, bar - at);
    // In a cell of blanks only, nothing is found and npos erases the whole cell. The next line
    // then gets npos + 1, which is 0, and leaves the empty string as it is.
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
    at = bar + 1;
  }
  return cells;
}

// The first table after the heading line at, as offset, size and field rows.
std::vector<Row> TableAfter(const std::vector<std::string>& lines, size_t at) {
  std::vector<Row> rows;
  while (at < lines.size() && lines[at].rfind("| Offset |", 0) != 0) ++at;
  // Steps over the column titles and the rule of dashes below them. When no table was found, at is
  // already past the end, the loop does not run and the empty result fails the row count in
  // ExpectTableIsLayout.
  for (at += 2; at < lines.size() && lines[at].rfind("|", 0) == 0; ++at) {
    const std::vector<std::string> cells = Cells(lines[at]);
    if (cells.size() < 3) break;
    std::string field = cells[2];
    if (field.size() >= 2 && field.front() == '`' && field.back() == '`') field = field.substr(1, field.size() - 2);
    // strtoul reads a cell without digits as 0 instead of throwing, so a misprint shows up as a
    // wrong number in the comparison.
    rows.push_back({std::strtoul(cells[0].c_str(), nullptr, 10), std::strtoul(cells[1].c_str(), nullptr, 10), field});
  }
  return rows;
}

void ExpectTableIsLayout(const std::string& name, const std::vector<Row>& rows, std::span<const SavedField> layout) {
  // The loop below indexes both lists with the same k, so unequal counts must stop here. ASSERT_EQ
  // leaves only this function; the caller goes on to the next record.
  ASSERT_EQ(rows.size(), layout.size()) << name << ": the page's table and the code's layout have other fields";
  size_t offset = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].field, std::string(layout[k].name)) << name << " field " << k + 1;
    EXPECT_EQ(rows[k].size, layout[k].bytes) << name << "." << rows[k].field;
    EXPECT_EQ(rows[k].offset, offset) << name << "." << rows[k].field;
    // Offsets are summed from the code's sizes, not the page's: sizes 2, 1 and 4 call for offsets
    // 0, 2 and 3. One wrong size on the page therefore does not make the offsets after it fail
    // too.
    offset += layout[k].bytes;
  }
}

std::vector<std::string> PageLines() {
  return help_pages::Lines(ReadFileText(std::string(MERIDAN_SOURCE_TREE) + "/docs/model-file.md"));
}

TEST(ModelFileLayout, TheDocumentedTablesAreTheRecordsOfTheCode) {
  const std::vector<std::string> lines = PageLines();
  ASSERT_FALSE(lines.empty());
  std::map<std::string, Record> records = Records();
  std::map<std::string, bool> documented;
  for (size_t at = 0; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (line == "### The fixed header") {
      ExpectTableIsLayout("the header", TableAfter(lines, at), ModelFileHeaderLayout());
      EXPECT_EQ(LayoutBytes(ModelFileHeaderLayout()), static_cast<size_t>(ModelFileHeaderSize));
      documented["the header"] = true;
      continue;
    }
    // "### `Name` (N bytes)"
    if (line.rfind("### `", 0) != 0) continue;
    // The prefix "### `" is five characters long, so the name begins at index 5 and runs to the
    // next backtick.
    const size_t close = line.find('`', 5);
    ASSERT_NE(close, std::string::npos) << line;
    const std::string name = line.substr(5, close - 5);
    const auto found = records.find(name);
    if (found == records.end()) {
      ADD_FAILURE() << "the page documents " << name << ", which the code does not save";
      continue;
    }
    // The whole line is compared, so extra words after "bytes)" fail as well as a wrong number.
    EXPECT_EQ(line, "### `" + name + "` (" + std::to_string(found->second.size) + " bytes)");
    ExpectTableIsLayout(name, TableAfter(lines, at + 1), found->second.layout);
    documented[name] = true;
  }
  EXPECT_TRUE(documented["the header"]) << "the page has no table of the fixed header";
  // operator[] adds a false entry for a name the loop never met, which makes a missing record fail
  // here; that is why documented cannot be const.
  for (const auto& [name, record] : records) EXPECT_TRUE(documented[name]) << name << " is not on the page";
}

// The blocks' sizes as the page states them in the tails, from the records.
TEST(ModelFileLayout, TheTailsNameTheSizesOfTheirRecords) {
  std::string page;
  for (const std::string& line : PageLines()) page += line + "\n";
  EXPECT_NE(page.find("| `dpModel` (`DpModel`) | " + std::to_string(DpModelSize) + " |"), std::string::npos);
  // The page gives the two models as a sum written out, N + N, not as its total.
  EXPECT_NE(page.find("| `bipModel`, `mipModel` (`LinearModel`) | " + std::to_string(LinearModelSize) + " + " +
                      std::to_string(LinearModelSize) + " |"),
            std::string::npos);
  EXPECT_NE(page.find("| `nlpObjective` (`Polynomial`) | " + std::to_string(PolynomialSize) + " |"), std::string::npos);
  // Here the page gives the product: one Polynomial for each of MaxVariables.
  EXPECT_NE(page.find("(`Polynomial` each) | " + std::to_string(MaxVariables * PolynomialSize) + " |"),
            std::string::npos);
  EXPECT_NE(page.find("| `sumtModel` (`SumtModel`) | " + std::to_string(SumtModelSize) + " |"), std::string::npos);
  EXPECT_NE(page.find("`currentPlot`, a `PlotRecord` (" + std::to_string(PlotRecordSize) + " bytes)"),
            std::string::npos);
  EXPECT_NE(page.find("The fixed header (" + std::to_string(ModelFileHeaderSize) + " bytes)"), std::string::npos);
}

// Every procedure has one row in the page's table of where its steps are
// named, and the header the row names declares that enum.
TEST(ModelFileLayout, EveryProcedureSaysWhereItsStepsAreNamed) {
  const std::vector<std::string> lines = PageLines();
  // "| 5 | 1 and 3, the ... | `LinearFormStep` in `src/ip/linear_model.h` |"
  const std::regex row(R"(^\| (\d) \| (\d)(?: and (\d))?, .*\| `(\w+)` in `([\w/.]+)` \|$)");
  std::set<std::pair<int, int>> named;
  for (const std::string& line : lines) {
    std::smatch m;
    // Lines that are not rows of this table are passed over silently. A misshapen row is thus
    // noticed only by the last loop, as a procedure without a row.
    if (!std::regex_match(line, m, row)) continue;
    const int area = std::stoi(m[1]);
    const std::string header = ReadFileText(std::string(MERIDAN_SOURCE_TREE) + "/" + m[5].str());
    EXPECT_NE(header.find("enum class " + m[4].str() + " : int16_t {"), std::string::npos)
        << m[5] << " declares no " << m[4];
    // Groups 2 and 3 are the procedure numbers; group 3 is unmatched in a row for a single
    // procedure. The sample row above adds {5, 1} and {5, 3}.
    for (int k : {2, 3}) {
      if (!m[k].matched) continue;
      // insert reports false for a pair already present, so a procedure listed twice fails.
      EXPECT_TRUE(named.insert({area, std::stoi(m[k])}).second) << line;
    }
  }
  for (const AreaRecord* a : AllAreas())
    for (const Procedure& p : a->procedures)
      EXPECT_TRUE(named.count({p.area, p.number})) << "area " << p.area << ", procedure " << p.number << " ("
                                                    << (p.barLabel.text ? p.barLabel.text : "") << ") has no row";
  EXPECT_FALSE(named.empty());
}

}  // namespace
