#include "platform/gameframe/textfit.h"

#include <guichan/font.hpp>

#include "platform/win/codepage.h"

namespace {

const char kEllipsis[] = "…";

// Bytes of the character at i: two for a lead byte with a byte after it, none
// for a lead byte at the end, one for anything else.
size_t CharBytes(const std::string& text, size_t i) {
  if (!IsGbkLeadByte(static_cast<unsigned char>(text[i]))) return 1;
  return i + 1 < text.size() ? 2 : 0;
}

}  // namespace

std::string FitTextToWidth(const std::string& text, const gcn::Font& font, int width) {
  std::string whole;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharBytes(text, i);
    if (n == 0) break;
    whole.append(text, i, n);
    i += n;
  }
  if (font.getWidth(whole) <= width) return whole;
  const int room = width - font.getWidth(kEllipsis);
  if (room < 0) return std::string();
  size_t end = 0;
  while (end < whole.size()) {
    const size_t n = CharBytes(whole, end);
    if (font.getWidth(whole.substr(0, end + n)) > room) break;
    end += n;
  }
  return whole.substr(0, end) + kEllipsis;
}
