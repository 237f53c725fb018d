// The method pages of a help file as the tests read them, independently of
// the viewer: the sections are skipped by their counts, then every block that
// a METHOD line opens is read whole, with the foundation topics it names; the
// topics of the foundations file; the page count of each section. Also the
// answer line of an exercise and the numbers in it.
#pragma once
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/e2e.h"

namespace help_pages {

struct Page {
  std::string title;
  std::vector<std::string> lines;
};

struct Block {
  std::vector<int> sections;
  std::vector<Page> pages;
  std::vector<std::string> foundations;  // the topics after FOUNDATIONS on its METHOD line
};

// A topic of the foundations file: "TOPIC NAME", a count line and its pages.
struct Topic {
  std::string name;
  std::vector<Page> pages;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A count line and that many pages (a count line, the title, the lines) from
// line at on; at ends after them.
inline std::vector<Page> ReadPages(const std::vector<std::string>& lines, size_t& at) {
  auto count = [&]() -> size_t { return at < lines.size() ? std::strtoul(lines[at++].c_str(), nullptr, 10) : 0; };
  std::vector<Page> pages;
  const size_t n = count();
  for (size_t k = 0; k < n && at < lines.size(); ++k) {
    Page page;
    const size_t u = count();
    page.title = at < lines.size() ? lines[at++] : "";
    for (size_t i = 0; i < u && at < lines.size(); ++i) page.lines.push_back(lines[at++]);
    pages.push_back(page);
  }
  return pages;
}

// The blocks of data/NAME; a layout error is a test failure, not a crash.
inline std::vector<Block> MethodBlocks(const std::string& name) {
  std::vector<std::string> lines = Lines(ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/" + name));
  std::vector<Block> blocks;
  size_t at = 0;
  auto count = [&]() -> size_t { return at < lines.size() ? std::strtoul(lines[at++].c_str(), nullptr, 10) : 0; };
  while (at < lines.size() && lines[at].rfind("METHOD", 0) != 0) {
    size_t t = count();
    at += 1 + t;
    size_t pages = count();
    for (size_t p = 0; p < pages && at < lines.size(); ++p) {
      size_t u = count();
      at += 1 + u;
    }
  }
  while (at < lines.size() && lines[at].rfind("METHOD", 0) == 0) {
    Block block;
    const char* p = lines[at].c_str() + 6;
    char* end = nullptr;
    for (long s = std::strtol(p, &end, 10); end != p; s = std::strtol(p, &end, 10)) {
      block.sections.push_back(static_cast<int>(s));
      p = end;
    }
    const size_t word = lines[at].find("FOUNDATIONS");
    if (word != std::string::npos) {
      std::istringstream names(lines[at].substr(word + 11));
      for (std::string name; names >> name;) block.foundations.push_back(name);
    }
    ++at;
    block.pages = ReadPages(lines, at);
    blocks.push_back(block);
  }
  return blocks;
}

// The topics of data/FOUNDATN.HLP in file order.
inline std::vector<Topic> FoundationTopics() {
  std::vector<std::string> lines = Lines(ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/FOUNDATN.HLP"));
  std::vector<Topic> topics;
  for (size_t at = 0; at < lines.size();) {
    if (lines[at].rfind("TOPIC ", 0) != 0) {
      ++at;
      continue;
    }
    Topic topic;
    topic.name = lines[at++].substr(6);
    topic.pages = ReadPages(lines, at);
    topics.push_back(topic);
  }
  return topics;
}

// How many pages each section of data/NAME has, in the order of the sections
// (empty when the file is missing).
inline std::vector<size_t> SectionPageCounts(const std::string& name) {
  std::vector<std::string> lines = Lines(ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/" + name));
  std::vector<size_t> counts;
  size_t at = 0;
  auto count = [&]() -> size_t { return at < lines.size() ? std::strtoul(lines[at++].c_str(), nullptr, 10) : 0; };
  while (at < lines.size() && !lines[at].empty() && lines[at].rfind("METHOD", 0) != 0) {
    size_t t = count();
    at += 1 + t;
    size_t pages = count();
    size_t read = 0;
    for (; read < pages && at < lines.size(); ++read) {
      size_t u = count();
      at += 1 + u;
    }
    counts.push_back(read);
  }
  return counts;
}

// The title of each section of data/NAME, in the order of the sections.
inline std::vector<std::string> SectionTitles(const std::string& name) {
  std::vector<std::string> lines = Lines(ReadFileText(std::string(MERIDAN_TEST_DATA_DIR) + "/" + name));
  std::vector<std::string> titles;
  size_t at = 0;
  auto count = [&]() -> size_t { return at < lines.size() ? std::strtoul(lines[at++].c_str(), nullptr, 10) : 0; };
  while (at < lines.size() && !lines[at].empty() && lines[at].rfind("METHOD", 0) != 0) {
    size_t t = count();
    titles.push_back(at < lines.size() ? lines[at] : "");
    at += 1 + t;
    size_t pages = count();
    for (size_t read = 0; read < pages && at < lines.size(); ++read) {
      size_t u = count();
      at += 1 + u;
    }
  }
  return titles;
}

// The page of a block with the given title (nullptr when none).
inline const Page* FindPage(const std::vector<Block>& blocks, const std::string& title) {
  for (const Block& b : blocks)
    for (const Page& p : b.pages)
      if (p.title == title) return &p;
  return nullptr;
}

// Every page with the given title, block by block (a help file that serves
// two procedures has an "Exercises" page in each of their blocks).
inline std::vector<const Page*> FindPages(const std::vector<Block>& blocks, const std::string& title) {
  std::vector<const Page*> found;
  for (const Block& b : blocks)
    for (const Page& p : b.pages)
      if (p.title == title) found.push_back(&p);
  return found;
}

// The line of an "Answers" page that begins with the exercise's name.
inline std::string AnswerLine(const std::string& helpFile, const std::string& exercise) {
  const std::vector<Block> blocks = MethodBlocks(helpFile);
  for (const Page* answers : FindPages(blocks, "Answers"))
    for (const std::string& line : answers->lines)
      if (line.rfind(exercise + " ", 0) == 0) return line;
  return "";
}

// The number after the first occurrence of key in line (NaN-free: 0 when absent).
inline double NumberAfter(const std::string& line, const std::string& key) {
  size_t at = line.find(key);
  return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + key.size(), nullptr);
}

// The numbers of the first "(a, b, ...)" after key.
inline std::vector<double> TupleAfter(const std::string& line, const std::string& key) {
  std::vector<double> values;
  size_t at = line.find(key);
  if (at == std::string::npos) return values;
  at = line.find('(', at + key.size());
  size_t close = line.find(')', at);
  if (at == std::string::npos || close == std::string::npos) return values;
  const char* p = line.c_str() + at + 1;
  const char* stop = line.c_str() + close;
  while (p < stop) {
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) break;
    values.push_back(v);
    p = end;
    while (p < stop && (*p == ',' || *p == ' ')) ++p;
  }
  return values;
}

}  // namespace help_pages
