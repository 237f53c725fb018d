// Build-time tool: turns the Debian console font (PSF, gzip-compressed) and a
// Hershey font (.jhf) into the C++ tables declared in src/platform/fonts.h.
//
//   meridan_fontgen FONT.psf.gz FONT.jhf OUTPUT.cpp
//
// Only the printable ASCII characters are kept. The PSF glyph of a character
// is found through the font's Unicode table, so the result does not depend on
// the order of glyphs inside the font.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int FirstChar = 32;
constexpr int LastChar = 126;
constexpr int CharCount = LastChar - FirstChar + 1;
constexpr size_t MaxFontBytes = 4u << 20;

bool Fail(const std::string& message) {
  std::cerr << "meridan_fontgen: " << message << "\n";
  return false;
}

bool ReadGzip(const std::string& path, std::vector<uint8_t>& bytes) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return Fail("cannot open " + path);
  uint8_t buffer[8192];
  int n = 0;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > MaxFontBytes) {
      gzclose(in);
      return Fail(path + " is too large for a console font");
    }
  }
  bool ok = n == 0;
  gzclose(in);
  return ok ? true : Fail("cannot decompress " + path);
}

// ---- PSF console font ----

struct Psf {
  int glyphCount = 0;
  int height = 0;
  int bytesPerRow = 1;
  size_t glyphOffset = 0;
  size_t glyphBytes = 0;
  std::map<uint32_t, int> glyphOf;  // Unicode code point -> glyph index
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool ParsePsf1(const std::vector<uint8_t>& b, Psf& psf) {
  uint8_t mode = b[2];
  psf.height = b[3];
  psf.glyphCount = (mode & 0x01) ? 512 : 256;
  psf.glyphBytes = psf.height;
  psf.glyphOffset = 4;
  size_t at = psf.glyphOffset + psf.glyphBytes * psf.glyphCount;
  if (at > b.size()) return Fail("PSF font is cut short");
  if (!(mode & 0x06)) return Fail("PSF font has no Unicode table");
  // One list of 16-bit code points per glyph, ended by 0xFFFF; 0xFFFE starts
  // sequences, which are of no use for single characters.
  for (int glyph = 0; glyph < psf.glyphCount && at + 1 < b.size(); ++glyph) {
    bool inSequence = false;
    while (at + 1 < b.size()) {
      uint32_t u = b[at] | (b[at + 1] << 8);
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequence = true;
      else if (!inSequence && !psf.glyphOf.count(u)) psf.glyphOf[u] = glyph;
    }
  }
  return true;
}

bool ParsePsf2(const std::vector<uint8_t>& b, Psf& psf) {
  if (b.size() < 32) return Fail("PSF2 header is cut short");
  uint32_t headerSize = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
  uint32_t charSize = Le32(b, 20), height = Le32(b, 24), width = Le32(b, 28);
  if (width != 8) return Fail("PSF2 font is not 8 pixels wide");
  if (count > 65536 || charSize > 64 || height > 64) return Fail("PSF2 header is not plausible");
  psf.glyphCount = static_cast<int>(count);
  psf.height = static_cast<int>(height);
  psf.glyphBytes = charSize;
  psf.glyphOffset = headerSize;
  size_t at = psf.glyphOffset + psf.glyphBytes * psf.glyphCount;
  if (at > b.size()) return Fail("PSF2 font is cut short");
  if (!(flags & 1)) return Fail("PSF2 font has no Unicode table");
  // UTF-8 code points per glyph, ended by 0xFF; 0xFE starts sequences.
  for (int glyph = 0; glyph < psf.glyphCount && at < b.size(); ++glyph) {
    bool inSequence = false;
    while (at < b.size()) {
      uint8_t c = b[at];
      if (c == 0xFF) {
        ++at;
        break;
      }
      if (c == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
      uint32_t u = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
      ++at;
      for (int k = 0; k < extra && at < b.size(); ++k) u = (u << 6) | (b[at++] & 0x3F);
      if (!inSequence && !psf.glyphOf.count(u)) psf.glyphOf[u] = glyph;
    }
  }
  return true;
}

bool Load8x8(const std::string& path, uint8_t glyphs[CharCount][8]) {
  std::vector<uint8_t> b;
  if (!ReadGzip(path, b)) return false;
  Psf psf;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    if (!ParsePsf1(b, psf)) return false;
  } else if (b.size() >= 4 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
    if (!ParsePsf2(b, psf)) return false;
  } else {
    return Fail(path + " is not a PSF console font");
  }
  if (psf.height != 8) return Fail(path + " is not an 8-pixel-high font");
  for (int c = FirstChar; c <= LastChar; ++c) {
    auto it = psf.glyphOf.find(static_cast<uint32_t>(c));
    if (it == psf.glyphOf.end()) return Fail(path + " has no glyph for character " + std::to_string(c));
    const uint8_t* glyph = &b[psf.glyphOffset + psf.glyphBytes * static_cast<size_t>(it->second)];
    for (int row = 0; row < 8; ++row) glyphs[c - FirstChar][row] = glyph[row];
  }
  return true;
}

// ---- Hershey stroked font ----

struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<std::pair<int, int>> points;  // first == PenUp marks a lift
};
constexpr int PenUp = -128;

// A .jhf record: 5 columns of glyph number, 3 of vertex count (the margin
// pair included), then two characters per vertex, coordinates offset by 'R';
// " R" lifts the pen. Long records may continue on the next lines.
bool LoadHershey(const std::string& path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path);
  if (!in) return Fail("cannot open " + path);
  std::string line;
  while (glyphs.size() < CharCount && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) return Fail(path + ": record too short");
    int count = 0;
    for (int i = 5; i < 8; ++i) {
      char ch = line[i];
      if (ch == ' ') continue;
      if (ch < '0' || ch > '9') return Fail(path + ": bad vertex count");
      count = count * 10 + (ch - '0');
    }
    if (count < 1) return Fail(path + ": bad vertex count");
    std::string data = line.substr(8);
    while (data.size() < static_cast<size_t>(2 * count) && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      data += line;
    }
    if (data.size() < static_cast<size_t>(2 * count)) return Fail(path + ": record cut short");
    Glyph g;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    for (int v = 1; v < count; ++v) {
      char cx = data[2 * v], cy = data[2 * v + 1];
      if (cx == ' ' && cy == 'R') g.points.push_back({PenUp, 0});
      else g.points.push_back({cx - 'R', cy - 'R'});
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() < CharCount) return Fail(path + " has fewer than the printable ASCII glyphs");
  return true;
}

// ---- Output ----

std::string Generate(const uint8_t bitmap[CharCount][8], const std::vector<Glyph>& glyphs) {
  std::ostringstream out;
  out << "// Generated at build time by tools/fontgen.cpp from Debian's font packages.\n"
         "// Do not edit.\n"
         "#include \"platform/fonts.h\"\n\n"
         "const uint8_t font8x8[FontCharCount][8] = {\n";
  char hex[8];
  for (int c = 0; c < CharCount; ++c) {
    out << "  {";
    for (int row = 0; row < 8; ++row) {
      std::snprintf(hex, sizeof hex, "0x%02x", bitmap[c][row]);
      out << hex << (row < 7 ? ", " : "");
    }
    out << "},  // " << (c + FirstChar) << "\n";
  }
  out << "};\n\nconst StrokeGlyph sansGlyphs[FontCharCount] = {\n";
  size_t first = 0;
  for (int c = 0; c < CharCount; ++c) {
    out << "  {" << glyphs[c].left << ", " << glyphs[c].right << ", " << first << ", " << glyphs[c].points.size()
        << "},\n";
    first += glyphs[c].points.size();
  }
  out << "};\n\nconst StrokePoint sansPoints[] = {\n";
  for (int c = 0; c < CharCount; ++c) {
    out << " ";
    for (const auto& p : glyphs[c].points) {
      if (p.first == PenUp) out << " {StrokePenUp, 0},";
      else out << " {" << p.first << ", " << p.second << "},";
    }
    out << "\n";
  }
  out << "  {StrokePenUp, 0}};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: meridan_fontgen FONT.psf.gz FONT.jhf OUTPUT.cpp\n";
    return 2;
  }
  uint8_t bitmap[CharCount][8] = {};
  std::vector<Glyph> glyphs;
  if (!Load8x8(argv[1], bitmap) || !LoadHershey(argv[2], glyphs)) return 1;
  std::string text = Generate(bitmap, glyphs);
  std::string temp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out << text;
    if (!out.flush()) {
      Fail("cannot write " + temp);
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[3]) != 0) {
    Fail(std::string("cannot write ") + argv[3]);
    return 1;
  }
  return 0;
}
