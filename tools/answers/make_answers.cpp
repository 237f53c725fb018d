// Writes the step pages of every exercise into the help files of a data
// folder: in each method block that carries them, the pages whose titles
// begin with "Steps of " are replaced by what Meridan computes now, right
// after the block's Answers page. The exercises are opened from the same
// folder. Line ends (CR LF or LF) stay as the file has them.
// Usage: meridan_answers DATA_DIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "answers/step_pages.h"

namespace {

struct Page {
  std::string countLine, title;
  std::vector<std::string> lines;
};

bool ReadLines(const std::string& path, std::vector<std::string>& lines, bool& crlf) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  crlf = text.find("\r\n") != std::string::npos;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return true;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, bool crlf) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << (crlf ? "\r\n" : "\n");
  return static_cast<bool>(out);
}

size_t CountOf(const std::string& line) { return std::strtoul(line.c_str(), nullptr, 10); }

// Replaces the step pages of the block-th method block.
bool PutPages(std::vector<std::string>& lines, int block, const std::vector<StepPage>& steps, std::string& error) {
  size_t at = 0;
  for (int seen = -1; at < lines.size(); ++at)
    if (lines[at].rfind("METHOD", 0) == 0 && ++seen == block) break;
  if (at >= lines.size()) {
    error = "no such method block";
    return false;
  }
  const size_t countAt = at + 1;
  size_t k = countAt + 1;
  std::vector<Page> pages;
  for (size_t p = 0, n = CountOf(lines[countAt]); p < n; ++p) {
    if (k + 1 >= lines.size()) break;
    Page page{lines[k], lines[k + 1], {}};
    const size_t u = CountOf(lines[k]);
    page.lines.assign(lines.begin() + static_cast<long>(k + 2), lines.begin() + static_cast<long>(k + 2 + u));
    pages.push_back(page);
    k += 2 + u;
  }
  std::vector<Page> kept;
  size_t answers = std::string::npos;
  for (const Page& page : pages) {
    if (page.title.rfind(StepPagePrefix, 0) == 0) continue;
    kept.push_back(page);
    if (page.title == "Answers") answers = kept.size();
  }
  if (answers == std::string::npos) {
    error = "the block has no Answers page";
    return false;
  }
  std::vector<Page> made;
  for (const StepPage& s : steps) made.push_back({std::to_string(s.lines.size()), s.title, s.lines});
  kept.insert(kept.begin() + static_cast<long>(answers), made.begin(), made.end());
  std::vector<std::string> block_lines = {std::to_string(kept.size())};
  for (const Page& page : kept) {
    block_lines.push_back(page.countLine);
    block_lines.push_back(page.title);
    block_lines.insert(block_lines.end(), page.lines.begin(), page.lines.end());
  }
  lines.erase(lines.begin() + static_cast<long>(countAt), lines.begin() + static_cast<long>(k));
  lines.insert(lines.begin() + static_cast<long>(countAt), block_lines.begin(), block_lines.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  // The session works in a folder of its own: the data folder by its full name.
  const std::string dir = std::filesystem::absolute(argv[1]).string();
  int failed = 0;
  for (const StepBlock& block : StepBlocks()) {
    std::string error;
    const std::vector<StepPage> pages = StepPagesOf(block, dir, error);
    std::vector<std::string> lines;
    bool crlf = false;
    const std::string path = dir + "/" + block.helpFile;
    if (error.empty() && !ReadLines(path, lines, crlf)) error = "cannot read " + path;
    if (error.empty()) PutPages(lines, block.block, pages, error);
    if (error.empty() && !WriteLines(path, lines, crlf)) error = "cannot write " + path;
    if (!error.empty()) {
      std::fprintf(stderr, "%s: %s\n", block.helpFile.c_str(), error.c_str());
      ++failed;
      continue;
    }
    std::printf("%s: %zu step pages\n", path.c_str(), pages.size());
  }
  return failed ? 1 : 0;
}
