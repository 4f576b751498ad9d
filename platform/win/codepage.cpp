/*
 * Converts UTF-8 to GBK through an iconv loop. The strict conversion runs the dropping one and
 * accepts its result only when nothing was dropped; the dropping one uses the length check to step
 * past a character that iconv refuses.
 */
#include "platform/win/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

size_t Utf8CharLength(const std::string& text, size_t i) {
  if (i >= text.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t length = c < 0x80                 ? 1
                        : c >= 0xF0 && c <= 0xF4 ? 4
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xC2 && c <= 0xDF ? 2
                                                 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string Utf8ToGbkDropping(const std::string& utf8, size_t& dropped) {
  dropped = 0;
  std::string gbk;
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Counting every byte as dropped makes Utf8ToGbk fail as well when there is no converter and
    // the text is not empty.
    dropped = utf8.size();
    return gbk;
  }
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    // What was converted before an error is kept; a full buffer (E2BIG) only brings another round.
    gbk.append(buffer, static_cast<size_t>(out - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: the character here has no GBK form, or a byte is no UTF-8.
      const size_t skip = std::max<size_t>(1, Utf8CharLength(utf8, utf8.size() - inLeft));
      in += skip;
      // The skip never exceeds inLeft, because a nonzero length means the character fits whole. F0
      // 9F 98 80, an emoji, skips 4 bytes and counts once; a stray 0x80 skips 1.
      inLeft -= skip;
      ++dropped;
    }
  }
  iconv_close(cd);
  return gbk;
}

bool Utf8ToGbk(const std::string& utf8, std::string& gbk) {
  size_t dropped = 0;
  std::string converted = Utf8ToGbkDropping(utf8, dropped);
  if (dropped != 0) return false;
  gbk = std::move(converted);
  return true;
}
