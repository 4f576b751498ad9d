#include "platform/gameframe/chatbubble.h"

#include <algorithm>

#include "platform/gameframe/chattext.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"

namespace {

const char kEllipsis[] = "…";

// The body picture's layout: the tail's band on one edge, the tail itself
// within kInsetLeft of the left edge, corners of kCorner.
constexpr int kTailBand = 10;
constexpr int kCorner = 12;
constexpr int kInsetLeft = 48;
constexpr int kInsetRight = kCorner;
// The text inside the body.
constexpr int kPadX = 10;
constexpr int kPadY = 6;

// One piece of the body: the source part drawn as it stands, or stretched
// onto the destination when the sizes differ.
void DrawPiece(VarnHgeGraphics* g, const VarnHgeImage& body, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
               int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  if (sw == dw && sh == dh) {
    g->drawImagePart(&body, sx, sy, sw, sh, static_cast<float>(dx), static_cast<float>(dy));
    return;
  }
  const float x0 = static_cast<float>(dx), y0 = static_cast<float>(dy);
  const float x1 = static_cast<float>(dx + dw), y1 = static_cast<float>(dy + dh);
  const float quad[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  g->drawImageQuad(&body, sx, sy, sw, sh, quad);
}

}  // namespace

void ChatBubble::Show(const std::string& text, const VarnHgeFont& font, uint64_t nowMs) {
  m_Rows = WrapChatText(text, font, TEXT_WIDTH);
  if (m_Rows.size() > MAX_ROWS) {
    m_Rows.resize(MAX_ROWS);
    // The longest start of the last row that leaves room for the ellipsis.
    const int room = TEXT_WIDTH - font.getWidth(kEllipsis);
    m_Rows.back() = WrapChatText(m_Rows.back(), font, room).front() + kEllipsis;
  }
  m_nTextWidth = 0;
  for (const std::string& row : m_Rows) m_nTextWidth = std::max(m_nTextWidth, font.getWidth(row));
  m_nShownMs = nowMs;
  m_bShown = true;
}

bool ChatBubble::IsShowing(uint64_t nowMs) const { return m_bShown && nowMs - m_nShownMs < SHOW_MS; }

void ChatBubble::Draw(gcn::Graphics* graphics, const VarnHgeImage& body, bool bTailUp, VarnHgeFont& font, int x, int y,
                      uint64_t nowMs) const {
  VarnHgeGraphics* g = VarnHgeGraphics::From(graphics);
  if (g == nullptr || !IsShowing(nowMs)) return;
  const int step = font.getHeight();
  const int w = std::max(m_nTextWidth + 2 * kPadX, kInsetLeft + kInsetRight + 8);
  const int bodyHeight = std::max(static_cast<int>(m_Rows.size()) * step + 2 * kPadY, 2 * kCorner);
  const int h = bodyHeight + kTailBand;
  const int bodyTop = y + (bTailUp ? kTailBand : 0);

  // Nine pieces: the tail's edge has the band in its inset.
  const int top = bTailUp ? kTailBand + kCorner : kCorner;
  const int bottom = bTailUp ? kCorner : kTailBand + kCorner;
  const int sw = body.getWidth(), sh = body.getHeight();
  if (sw > kInsetLeft + kInsetRight && sh > top + bottom) {
    const int srcX[4] = {0, kInsetLeft, sw - kInsetRight, sw};
    const int srcY[4] = {0, top, sh - bottom, sh};
    const int dstX[4] = {0, kInsetLeft, w - kInsetRight, w};
    const int dstY[4] = {0, top, h - bottom, h};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        DrawPiece(g, body, srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row], x + dstX[col],
                  y + dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
      }
    }
  }
  for (size_t i = 0; i < m_Rows.size(); ++i) {
    font.drawString(graphics, m_Rows[i].c_str(), x + kPadX, bodyTop + kPadY + static_cast<int>(i) * step, 0);
  }
}
