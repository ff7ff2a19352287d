/*
 * Checks the pixel buffer, then streams it row by row through libpng into a file, dropping alpha
 * on the way. The browser build only reports an error.
 */
#include "platform/window/Png.h"

#if defined(__EMSCRIPTEN__)
namespace Engine {
// The browser takes its own screenshots.
bool WritePng(const std::string&, int, int, const std::vector<uint8_t>&, std::string& error) {
  error = "no screenshots in the browser build";
  return false;
}
}  // namespace Engine
#else
#include <png.h>

#include <cstdio>

namespace Engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // Widening to size_t before multiplying keeps large sizes from overflowing int. A 2 x 2 picture
  // needs 16 bytes; extra bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
    error = "no image to write";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error handler given, libpng jumps back to this setjmp when a call below fails. Both
  // pointers are set before it and unchanged until cleanup, so they can still be freed here.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    error = "libpng failed writing " + path;
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The back buffer's alpha is whatever was blended last; the picture is opaque.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba.data() + size_t(y) * size_t(width) * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a full disk may show up only now.
  bool ok = std::fclose(f) == 0;
  if (!ok) error = "cannot finish " + path;
  return ok;
}

}  // namespace Engine
#endif
