/*
 * Lays out and paints a dark band across the screen with one main line and, below it, the reason's
 * wrapped rows. The constructor does all the measuring, so text and size are fixed for the
 * object's life, and draw only centres the finished rows in the band.
 */
#include "platform/gameframe/roomlinknotice.h"

#include <algorithm>
#include <guichan/graphics.hpp>

#include "platform/gameframe/chattext.h"
#include "platform/gameframe/varnhgefont.h"

namespace {

constexpr int kBandTop = 300;
constexpr int kBandHeight = 120;
// Also serves as the main line's height in the layout sums.
constexpr int kTextSize = 36;
constexpr int kReasonSize = 24;
constexpr int kReasonGap = 12;  // between the line and the room's words
constexpr int kPadding = 16;    // above and below the texts of a band that grew
constexpr int kMargin = 40;     // left and right of the room's words

}  // namespace

RoomLinkNotice::RoomLinkNotice(const std::string& text, const std::string& reason, int screenWidth)
    : m_strText(text),
      m_pFont(std::make_unique<VarnHgeFont>("黑体", kTextSize, 1, 0, 0)),
      m_pReasonFont(std::make_unique<VarnHgeFont>("黑体", kReasonSize, 0, 0, 0)) {
  m_pFont->SetColor(gcn::Color(255, 236, 120), -1);
  m_pReasonFont->SetColor(gcn::Color(240, 240, 240), -1);
  // Whatever bytes the room sent, the rows hold text that draws.
  const std::string safe = SafeChatText(reason.data(), reason.size(), reason.size());
  // A reason that is empty or only spaces yields no rows, and the band keeps its plain height.
  if (safe.find_first_not_of(' ') != std::string::npos) {
    m_ReasonRows = WrapChatText(safe, *m_pReasonFont, screenWidth - 2 * kMargin);
  }
  int height = kBandHeight;
  if (!m_ReasonRows.empty()) {
    const int rows = static_cast<int>(m_ReasonRows.size());
    // With rows 28 high, one row needs 32 + 36 + 12 + 28 = 108, so the band stays at 120; three
    // rows need 164 and it grows.
    height = std::max(height, 2 * kPadding + kTextSize + kReasonGap + rows * m_pReasonFont->getHeight());
  }
  // The middle stays at y = 360 whatever the height: a band of 164 starts at 360 - 82 = 278.
  setDimension(gcn::Rectangle(0, kBandTop + kBandHeight / 2 - height / 2, screenWidth, height));
}

RoomLinkNotice::~RoomLinkNotice() = default;

void RoomLinkNotice::draw(gcn::Graphics* graphics) {
  graphics->setColor(gcn::Color(0, 0, 0, 200));
  graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
  graphics->setColor(gcn::Color(255, 236, 120));
  graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), 2));
  graphics->fillRectangle(gcn::Rectangle(0, getHeight() - 2, getWidth(), 2));
  const int rowHeight = m_pReasonFont->getHeight();
  const int rows = static_cast<int>(m_ReasonRows.size());
  // The gap counts only when there are rows; a lone main line in a band of 120 starts at (120 -
  // 36) / 2 = 42.
  const int texts = kTextSize + (rows > 0 ? kReasonGap + rows * rowHeight : 0);
  int y = (getHeight() - texts) / 2;
  m_pFont->drawString(graphics, m_strText.c_str(), getWidth() / 2, y, 1);
  y += kTextSize + kReasonGap;
  for (const std::string& row : m_ReasonRows) {
    m_pReasonFont->drawString(graphics, row.c_str(), getWidth() / 2, y, 1);
    y += rowHeight;
  }
}
