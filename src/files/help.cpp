// F5: the help file of the current procedure, its section and the page for
// the step the student is on (all three from the procedure's record); from there, M opens
// the method pages that teach the procedure itself.
//
// A help file is a run of sections (a count line t, the title, t lines, a
// count line p, then p pages of a count line u, a title and u lines). After
// the last section a file may carry method blocks, each opened by a line
// that begins with the word METHOD followed by the numbers of the sections
// it serves ("METHOD 1 2"), then a count line n and n pages in the page form
// above. A reader of the plain form stops after the section it shows and
// never reaches a block, so such files stay readable both ways, and a file
// without blocks simply has no method pages.
//
// The METHOD line may go on with the word FOUNDATIONS and the names of
// topics of the foundations file ("METHOD 1 2 FOUNDATIONS CONVEX KKT"): F on
// a method page then shows the pages of those topics, the ground the method
// stands on. The foundations file is a run of topics, each a line TOPIC and
// its name, then a count line n and n pages in the page form.
#include "files/help.h"

#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/procedures.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"

namespace {

constexpr size_t HelpLineLength = 80;
constexpr int16_t HelpPageTitleRow = 14;

// Counts in a help file never exceed a screen; larger ones are damage.
constexpr long MaxHelpCount = 1000;

// The word that opens a method block where a section's count line would be.
constexpr char MethodMarker[] = "METHOD";
// On a METHOD line, the word before the names of its foundation topics.
constexpr char FoundationsMarker[] = "FOUNDATIONS";
// The file of the topics, and the word that opens each of them.
constexpr char FoundationsFile[] = "FOUNDATN.HLP";
constexpr char TopicMarker[] = "TOPIC";
// The key of the help screen that opens the method pages, and that of the
// method pages that opens their foundations (either case).
constexpr char MethodPagesKey[] = "M";
constexpr char FoundationsKey[] = "F";
// Method pages: the title on row 1, the text from row 3, the key line on
// row 25; a page holds what fits above the key line.
constexpr int16_t MethodFirstRow = 3;
constexpr long MethodPageLines = 22;
// Read count lines are cut here: a count is a few digits.
constexpr size_t CountLineLength = 85;

struct HelpPage {
  std::string title;
  std::vector<std::string> lines;
};

struct HelpSection {
  std::string title;
  std::vector<std::string> lines;
  std::vector<HelpPage> pages;
};

struct MethodBlock {
  std::vector<long> sections;  // the sections whose help screen offers it
  std::vector<HelpPage> pages;
  std::vector<std::string> foundations;  // topics of the foundations file
};

struct HelpText {
  std::vector<HelpSection> sections;
  std::vector<MethodBlock> methods;
};

// The line begins (after blanks) with the word.
bool BeginsWith(const std::string& line, const char* word) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  return line.compare(i, std::string(word).size(), word) == 0;
}

bool IsMethodLine(const std::string& line) { return BeginsWith(line, MethodMarker); }

// The blank-separated words of a line from position i on.
std::vector<std::string> WordsOf(const std::string& line, size_t i) {
  std::vector<std::string> words;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t end = i;
    while (end < line.size() && line[end] != ' ') ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// The topic names after FOUNDATIONS on a METHOD line (none without the word).
std::vector<std::string> FoundationTopicsOf(const std::string& line) {
  const size_t at = line.find(FoundationsMarker);
  if (at == std::string::npos) return {};
  return WordsOf(line, at + sizeof(FoundationsMarker) - 1);
}

// Reads the integers of a line from position i on, as many as are there.
std::vector<long> NumbersOf(const std::string& line, size_t i) {
  std::vector<long> numbers;
  while (i < line.size() && numbers.size() < static_cast<size_t>(MaxHelpCount)) {
    while (i < line.size() && line[i] == ' ') ++i;
    bool negative = i < line.size() && line[i] == '-';
    if (negative || (i < line.size() && line[i] == '+')) ++i;
    if (i >= line.size() || line[i] < '0' || line[i] > '9') break;
    long n = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      if (n <= MaxHelpCount) n = n * 10 + (line[i] - '0');
      ++i;
    }
    numbers.push_back(negative ? -n : n);
  }
  return numbers;
}

// A count line: the number at its start, limited to 0..MaxHelpCount; a line
// with no number counts 0.
long CountOf(const std::string& line) {
  std::vector<long> n = NumbersOf(line, 0);
  if (n.empty() || n[0] < 0) return 0;
  return n[0] > MaxHelpCount ? MaxHelpCount : n[0];
}

long ReadCount(TextFile& file) { return CountOf(file.ReadLine(CountLineLength)); }

void ReadPages(TextFile& file, long count, std::vector<HelpPage>& pages) {
  for (long p = 1; p <= count && !file.eof(); ++p) {
    HelpPage page;
    long lines = ReadCount(file);
    page.title = file.ReadLine(HelpLineLength);
    for (long k = 1; k <= lines && !file.eof(); ++k) page.lines.push_back(file.ReadLine(HelpLineLength));
    pages.push_back(std::move(page));
  }
}

// The whole file. Every loop reads at least one line, so a damaged file ends
// the reading at its end.
HelpText ReadHelpText(TextFile& file) {
  HelpText text;
  while (!file.eof()) {
    std::string countLine = file.ReadLine(CountLineLength);
    if (file.eof() && countLine.empty()) break;
    if (IsMethodLine(countLine)) {
      MethodBlock block;
      size_t at = countLine.find(MethodMarker) + sizeof(MethodMarker) - 1;
      block.sections = NumbersOf(countLine, at);
      block.foundations = FoundationTopicsOf(countLine);
      ReadPages(file, ReadCount(file), block.pages);
      text.methods.push_back(std::move(block));
      continue;
    }
    if (!text.methods.empty()) continue;  // sections come before the blocks
    HelpSection section;
    long t = CountOf(countLine);
    section.title = file.ReadLine(HelpLineLength);
    for (long i = 1; i <= t && !file.eof(); ++i) section.lines.push_back(file.ReadLine(HelpLineLength));
    ReadPages(file, ReadCount(file), section.pages);
    text.sections.push_back(std::move(section));
  }
  return text;
}

const MethodBlock* MethodFor(const HelpText& text, int16_t section) {
  for (const MethodBlock& block : text.methods) {
    if (block.pages.empty()) continue;
    for (long s : block.sections)
      if (s == section) return &block;
  }
  return nullptr;
}

void DrawHelpLine(const std::string& line, int row) {
  if (row >= 1 && row <= 25) DrawText(line, 1, static_cast<int16_t>(row), 80, 0);
}

void DrawHelpTitle(const std::string& title, int row) {
  int16_t len = static_cast<int16_t>(title.size());
  DrawText(title, 1, static_cast<int16_t>(row), len, 0);
  Underline(1, row, len);
}

}  // namespace

// Before a procedure is chosen, F5 shows the page on choosing one.
constexpr char NoProcedureHelpFile[] = "GRADIENT.HLP";
constexpr int16_t NoProcedureHelpSection = 3;

std::string HelpFileFor(int16_t area, int16_t procedure) {
  if (procedure == 0) return NoProcedureHelpFile;
  const Procedure* p = FindProcedure(area, procedure);
  return p && p->helpFile ? p->helpFile : std::string();
}

int16_t HelpSectionFor(int16_t area) {
  if (appState.procedure == 0) return NoProcedureHelpSection;
  const Procedure* p = FindProcedure(area, appState.procedure);
  return p ? p->helpSection : 0;
}

int16_t HelpPageFor(int16_t area) {
  if (appState.procedure == 0) return 1;
  const Procedure* p = FindProcedure(area, appState.procedure);
  return p && p->helpPage ? p->helpPage(appState.procStep, appState.procSubStep) : 0;
}

// ---- Method pages ----

constexpr char PageKeys[] = "PgDn, PgUp or arrows: turn the page.  ENTER or ESC: back.";
// The same keys, with F when the pages lead on to foundations.
constexpr char PageKeysWithFoundations[] = "PgDn, PgUp or arrows: turn.  F: foundations.  ENTER or ESC: back.";

// One page over the whole screen, the keys that turn it on row 25.
static void DrawFullPage(const std::vector<HelpPage>& pages, size_t index, const char* keys) {
  ClearScreen();
  const HelpPage& page = pages[index];
  DrawHelpTitle(page.title, 1);
  for (size_t k = 0; k < page.lines.size() && static_cast<long>(k) < MethodPageLines; ++k)
    DrawHelpLine(page.lines[k], MethodFirstRow + static_cast<int>(k));
  DrawText(keys, 1, 25, static_cast<int16_t>(std::string(keys).size()), 0);
  // Page numbers in full, however many pages there are.
  const std::string where = "Page " + std::to_string(index + 1) + " of " + std::to_string(pages.size());
  DrawText(where, static_cast<int16_t>(81 - where.size()), 25, static_cast<int16_t>(where.size()), 0);
}

// The pages of the named topics of the foundations file, in the order named;
// false when the file cannot be read.
static bool ReadFoundationPages(const std::vector<std::string>& topics, std::vector<HelpPage>& pages) {
  TextFile file;
  if (!file.OpenData(FoundationsFile)) return false;
  // Every pass reads at least one line, so a damaged file ends the reading.
  std::vector<std::pair<std::string, std::vector<HelpPage>>> read;
  while (!file.eof()) {
    const std::string line = file.ReadLine(CountLineLength);
    if (!BeginsWith(line, TopicMarker)) continue;
    const std::vector<std::string> words = WordsOf(line, line.find(TopicMarker) + sizeof(TopicMarker) - 1);
    read.push_back({words.empty() ? std::string() : words[0], {}});
    ReadPages(file, ReadCount(file), read.back().second);
  }
  file.Close();
  for (const std::string& topic : topics)
    for (const auto& [name, topicPages] : read)
      if (name == topic) pages.insert(pages.end(), topicPages.begin(), topicPages.end());
  return true;
}

// Pages turn until ENTER or ESC; the first page has no previous one and the
// last no next one, so turning past either end stays where it is. F, where
// the pages offer it, shows the foundations and comes back to the same page.
static void ShowPages(const std::vector<HelpPage>& pages, const std::vector<std::string>& foundations) {
  const char* keys = foundations.empty() ? PageKeys : PageKeysWithFoundations;
  size_t index = 0;
  DrawFullPage(pages, index, keys);
  // The pages turn by their keys; a tap means nothing here.
  ModalWait wait(false, foundations.empty() ? "" : FoundationsKey);
  for (;;) {
    uint8_t b = ReadKeyByte();
    size_t next = index;
    if (b == 0) {
      uint8_t scan = ReadKeyByte();
      if (scan == ScanPageDown || scan == ScanDown || scan == ScanRight) {
        if (index + 1 < pages.size()) next = index + 1;
      } else if (scan == ScanPageUp || scan == ScanUp || scan == ScanLeft) {
        if (index > 0) next = index - 1;
      }
    } else if (b == KeyEnter || b == KeyEsc) {
      return;
    } else if ((b == FoundationsKey[0] || b == FoundationsKey[0] - 'A' + 'a') && !foundations.empty()) {
      std::vector<HelpPage> ground;
      if (!ReadFoundationPages(foundations, ground) || ground.empty()) {
        ClearScreen();
        DrawText("Can't find " + std::string(FoundationsFile) + " on disk.", 10, 10, 60, 0);
        DrawText("Press ENTER to continue.", 1, 25, 25, 0);
        WaitForEnter();
      } else {
        ShowPages(ground, {});
      }
      DrawFullPage(pages, index, keys);
    }
    if (next != index) {
      index = next;
      DrawFullPage(pages, index, keys);
    }
  }
}

// ---- The help screen ----

static void DrawHelpScreen(const HelpText& text, int16_t section, int16_t page, const MethodBlock* method) {
  ClearScreen();
  if (section >= 1 && static_cast<size_t>(section) <= text.sections.size()) {
    const HelpSection& shown = text.sections[section - 1];
    DrawHelpTitle(shown.title, 1);
    for (size_t i = 0; i < shown.lines.size(); ++i) DrawHelpLine(shown.lines[i], static_cast<int>(i) + 2);
    if (page >= 1 && static_cast<size_t>(page) <= shown.pages.size()) {
      const HelpPage& p = shown.pages[page - 1];
      DrawHelpTitle(p.title, HelpPageTitleRow);
      for (size_t k = 0; k < p.lines.size(); ++k)
        DrawHelpLine(p.lines[k], static_cast<int>(k) + 1 + HelpPageTitleRow);
    }
  }
  DrawText("Press ENTER to continue.", 1, 25, 25, 0);
  if (method) DrawText("Press M for the method behind this procedure.", 27, 25, 45, 0);
}

void ShowHelp() {
  if (appState.area == AreaDynamic && appState.procedure == 0 && appState.stepCounter <= 5) {
    ++appState.stepCounter;  // during the start-up sequence F5 only moves it on
    return;
  }
  ShowHelpPage(HelpFileFor(appState.area, appState.procedure), HelpSectionFor(appState.area),
               HelpPageFor(appState.area));
}

void ShowHelpPage(const std::string& name, int16_t section, int16_t page) {
  TextFile file;
  if (name.empty() || !file.OpenData(name)) {
    ClearScreen();
    DrawText("Can't find help file on disk.", 10, 10, 30, 0);
    DrawText("Press ENTER to continue.", 1, 25, 25, 0);
    WaitForEnter();
    appState.screenDrawn = false;
    return;
  }
  HelpText text = ReadHelpText(file);
  file.Close();
  const MethodBlock* method = MethodFor(text, section);
  DrawHelpScreen(text, section, page, method);
  ModalWait wait(true, method ? MethodPagesKey : "");
  for (;;) {
    uint8_t b = ReadKeyByte();
    if (b == 0) {
      ReadKeyByte();  // an extended key: its scan code means nothing here
      continue;
    }
    if (b == KeyEnter) break;
    if (method && (b == MethodPagesKey[0] || b == MethodPagesKey[0] - 'A' + 'a')) {
      ShowPages(method->pages, method->foundations);
      DrawHelpScreen(text, section, page, method);
    }
  }
  appState.screenDrawn = false;
}
