#include "platform/gameframe/chattext.h"

#include <guichan/font.hpp>

#include "platform/win/codepage.h"

std::string SafeChatText(const char* text, size_t size, size_t maxBytes) {
  std::string safe;
  if (text == nullptr) return safe;
  size_t i = 0;
  while (i < size && safe.size() < maxBytes) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0) break;
    if (c < 0x80) {
      safe.push_back(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
      ++i;
      continue;
    }
    if (IsGbkLeadByte(c) && i + 1 < size && IsGbkTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      // A character that would cross the bound is left out.
      if (safe.size() + 2 > maxBytes) break;
      safe.append(text + i, 2);
      i += 2;
      continue;
    }
    // A lead byte that the data ends on is a character cut short.
    if (IsGbkLeadByte(c) && i + 1 == size) break;
    safe.push_back('?');
    ++i;
  }
  return safe;
}

namespace {

// Marks that end a phrase; a row never begins with one.
bool EndsPhrase(const std::string& ch) {
  static const std::string kMarks = "，。！？、；：”’）》」』…";  // two bytes each
  if (ch.size() == 1) return ch.find_first_of(",.!?;:)") == 0;
  for (size_t i = 0; i + 1 < kMarks.size(); i += 2) {
    if (kMarks.compare(i, 2, ch) == 0) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> WrapChatText(const std::string& text, const gcn::Font& font, int width) {
  std::vector<std::string> rows;
  if (width <= 0) {
    rows.push_back(text);
    return rows;
  }
  std::string row;
  size_t last = 0;  // where the row's last character starts
  for (size_t i = 0; i < text.size();) {
    // A GBK character is two bytes when its first has the high bit.
    const size_t n = (static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size()) ? 2 : 1;
    const std::string ch = text.substr(i, n);
    if (!row.empty() && font.getWidth(row + ch) > width) {
      // A mark that ends a phrase takes the character before it down with it.
      if (EndsPhrase(ch) && last > 0 && font.getWidth(row.substr(last) + ch) <= width) {
        rows.push_back(row.substr(0, last));
        row.erase(0, last);
      } else {
        rows.push_back(row);
        row.clear();
      }
    }
    last = row.size();
    row += ch;
    i += n;
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}
