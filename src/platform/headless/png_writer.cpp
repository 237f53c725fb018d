// Screenshots: the framebuffer as shown, one PNG pixel per framebuffer pixel,
// in exactly the palette colours. Written to a temporary name and renamed, so
// a reader never sees half a file.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

// Turns the palette-index framebuffer into RGB rows and has libpng encode them into a temporary
// file, which takes the final name only once it is complete. WritePng prepares the pixels and
// handles the file, EncodePng makes the libpng calls, and Fail stores a message if the caller
// wants one and returns false.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// The libpng part on its own, so that its longjmp crosses no C++ objects.
bool EncodePng(std::FILE* out, int width, int height, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in any call below jumps back here, where both structs are freed. The file stays
  // open for WritePng to close.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, std::string* error) {
  const int width = ScreenWidth(), height = ScreenHeight();
  const std::vector<uint8_t>& fb = Framebuffer();
  // The size must match exactly, since the row pointers below are computed from width and height
  // alone.
  if (width <= 0 || height <= 0 || fb.size() != static_cast<size_t>(width) * height)
    return Fail(error, "no screen to write");

  std::vector<png_byte> pixels(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < fb.size(); ++i) {
    uint32_t rgb = ShownRgb(fb[i]);
    // The casts keep the low 8 bits: 0x55FFAA is stored as 0x55, 0xFF, 0xAA.
    pixels[3 * i] = static_cast<png_byte>(rgb >> 16);
    pixels[3 * i + 1] = static_cast<png_byte>(rgb >> 8);
    pixels[3 * i + 2] = static_cast<png_byte>(rgb);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // These point into pixels, which must not be resized until encoding is done. At width 640, row 2
  // starts at byte 3840.
  for (int y = 0; y < height; ++y) rows[y] = &pixels[static_cast<size_t>(y) * width * 3];

  std::string temp = path + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return Fail(error, "cannot create " + temp + ": " + std::strerror(errno));
  bool ok = EncodePng(out, width, height, rows);
  // Flush and close come before && ok so that they run even after a failed encode; buffered data
  // may hit a write error only here.
  ok = (std::fflush(out) == 0) && ok;
  ok = (std::fclose(out) == 0) && ok;
  if (!ok) {
    std::remove(temp.c_str());
    return Fail(error, "cannot write " + path);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved before remove, which may change errno.
    std::string reason = std::strerror(errno);
    std::remove(temp.c_str());
    return Fail(error, "cannot write " + path + ": " + reason);
  }
  return true;
}
