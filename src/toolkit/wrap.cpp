/*
 * Cuts a text greedily: each pass takes the longest piece that fits, then skips the blanks before
 * the next.
 */
#include "toolkit/wrap.h"

std::vector<std::string> WrapText(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  // A zero width would never move start forward, and the loop would not end.
  if (width == 0) return lines;
  size_t start = 0;
  while (start < text.size()) {
    if (text.size() - start <= width) {
      lines.push_back(text.substr(start));
      break;
    }
    // The last break within the width: after a blank or a slash.
    size_t cut = std::string::npos;
    for (size_t i = start + width; i > start; --i) {
      char c = text[i - 1];
      if (c == ' ' || c == '/') {
        cut = i;
        break;
      }
      // A word may fill the width exactly: "abc de" at width 3 gives "abc" and "de".
      if (text[i] == ' ') {
        cut = i;
        break;
      }
    }
    if (cut == std::string::npos || cut == start) cut = start + width;
    std::string line = text.substr(start, cut - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    start = cut;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  return lines;
}
