/*
 * Reads and writes 32-bit pixels through libpng, whose errors leave by longjmp. The public
 * functions own the file and the libpng structures, while Decode and Encode set the jump target
 * and do the work. An error therefore lands in the inner function, which returns false, and the
 * outer one still releases everything.
 */
#include "platform/hge/pngfile.h"

#include <png.h>

#include <cstdio>

namespace {

// libpng reports through these; the reader stays quiet since the general reader follows.
[[noreturn]] void QuietError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

// The error pointer is the string that WriteFastPng handed to png_create_write_struct, so the
// reason outlives the jump.
[[noreturn]] void KeptError(png_structp png, png_const_charp message) {
  auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
  if (reason != nullptr) *reason = message;
  png_longjmp(png, 1);
}

void NoWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The decoding itself, apart so that nothing with a destructor lives in the frame longjmp returns to.
bool Decode(png_structp png, png_infop info, std::FILE* file, size_t maxPixels, std::vector<DWORD>& pixels, int& width,
            int& height) {
  // Must come before the libpng calls below, since an error in any of them jumps back here. By
  // then pixels may be partly filled, which is why ReadPlainPng clears it on failure.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  // ReadPlainPng has already consumed the eight signature bytes.
  png_set_sig_bytes(png, 8);
  // The chunks' CRCs still guard the data.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  const bool rgb = colour == PNG_COLOR_TYPE_RGB && png_get_valid(png, info, PNG_INFO_tRNS) == 0;
  if (depth != 8 || interlace != PNG_INTERLACE_NONE || (colour != PNG_COLOR_TYPE_RGBA && !rgb)) return false;
  // Dividing avoids an overflow in w * h. With maxPixels 10000 and h = 3 the limit for w is 3333,
  // so 5000 is refused before any memory is taken.
  if (w == 0 || h == 0 || w > maxPixels / h) return false;
  png_set_bgr(png);  // B, G, R, A in memory: 0xAARRGGBB
  // RGB rows gain a fourth byte of 0xFF, which becomes an opaque alpha.
  if (rgb) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // Checked after the transformations are applied: png_read_row writes this many bytes, and a row
  // of pixels has room for exactly w * 4.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;
  pixels.resize(static_cast<size_t>(w) * h);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, reinterpret_cast<png_bytep>(&pixels[y * w]), nullptr);
  png_read_end(png, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool Encode(png_structp png, png_infop info, std::FILE* file, const void* pixels, int width, int height, int pitch) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The lowest compressing level and one fixed filter save time at the cost of a larger file.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  png_set_bgr(png);
  const auto* bytes = static_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(bytes + static_cast<size_t>(y) * static_cast<size_t>(pitch)));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool ReadPlainPng(const char* filename, size_t maxPixels, std::vector<DWORD>& pixels, int& width, int& height) {
  std::FILE* file = std::fopen(filename, "rb");
  if (file == nullptr) return false;
  unsigned char signature[8];
  bool ok = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
            png_sig_cmp(signature, 0, sizeof signature) == 0;
  png_structp png = ok ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, NoWarning) : nullptr;
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  ok = info != nullptr && Decode(png, info, file, maxPixels, pixels, width, height);
  if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  std::fclose(file);
  if (!ok) pixels.clear();
  return ok;
}

bool WriteFastPng(const char* filename, const void* pixels, int width, int height, int pitch, std::string& error) {
  std::FILE* file = std::fopen(filename, "wb");
  if (file == nullptr) {
    error = "cannot open the file";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, KeptError, NoWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = info != nullptr && Encode(png, info, file, pixels, width, height, pitch);
  if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  // fclose flushes buffered data, so a full disk may show only here. An earlier reason from libpng
  // is kept.
  if (std::fclose(file) != 0 && ok) {
    error = "cannot write the file";
    ok = false;
  }
  // Reached with no reason when libpng could not create its structures; the test relies on the
  // caller passing an empty string.
  if (!ok && error.empty()) error = "out of memory";
  return ok;
}
