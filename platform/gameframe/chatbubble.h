// The chat bubble of one seat: the latest line of the player there, shown
// over the table for SHOW_MS on the client's clock. The text is cut into rows
// of at most TEXT_WIDTH pixels, MAX_ROWS of them, the last one ending in "…"
// when the line goes on. A newer line replaces the one showing at once.
//
// The body is a picture stretched to the text: its corners and the tail are
// drawn as they stand, its middle bands stretched (the picture's layout is in
// docs/assets.md). The tail points up from the top edge or down from the
// bottom edge, toward the seat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VarnHgeFont;
class VarnHgeImage;

namespace gcn {
class Graphics;
}

class ChatBubble {
 public:
  enum { SHOW_MS = 5000, TEXT_WIDTH = 200, MAX_ROWS = 3 };

  // Shows safe GBK text from nowMs on, its rows cut with the font.
  void Show(const std::string& text, const VarnHgeFont& font, uint64_t nowMs);
  bool IsShowing(uint64_t nowMs) const;

  // Draws the bubble while it shows, its top-left corner (the tail's band
  // included) at (x, y) of the current clip area.
  void Draw(gcn::Graphics* graphics, const VarnHgeImage& body, bool bTailUp, VarnHgeFont& font, int x, int y,
            uint64_t nowMs) const;

 private:
  std::vector<std::string> m_Rows;
  int m_nTextWidth = 0;  // pixels of the widest row
  uint64_t m_nShownMs = 0;
  bool m_bShown = false;
};
