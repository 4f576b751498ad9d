/*
 * Keeps a bounded list of chat lines and paints it from the bottom edge up. Rows are cut only when
 * a draw reaches a line, and the line keeps them until the area's width changes.
 */
#include "platform/gameframe/chatcontentview.h"

#include "platform/gameframe/chattext.h"
#include "platform/gameframe/varnhgefont.h"

void ChatContentView::AddLine(const std::string& text, const gcn::Color& color, bool bNotice) {
  Line line;
  line.text = text;
  line.color = color;
  line.notice = bNotice;
  m_Lines.push_back(std::move(line));
  if (m_Lines.size() > MAX_LINES) m_Lines.pop_front();
}

void ChatContentView::Wrap(Line& line) const {
  const int width = getWidth();
  if (line.wrapWidth == width) return;
  line.wrapWidth = width;
  line.rows = WrapChatText(line.text, *m_pFont, width);
}

void ChatContentView::draw(gcn::Graphics* graphics) {
  VarnHgeContainer::draw(graphics);
  if (m_pFont == nullptr || m_pFont->getHeight() <= 0) return;
  const int step = m_pFont->getHeight();
  // The newest row sits at the bottom; older ones go up until the top edge.
  int y = getHeight() - step;
  const gcn::Color kept = m_pFont->GetColor();
  // With a height of 50 and a step of 16 the rows land at 34, 18 and 2; the next y, -14, ends both
  // loops.
  for (auto it = m_Lines.rbegin(); it != m_Lines.rend() && y >= 0; ++it) {
    if (m_bNoticePage && !it->notice) continue;
    Wrap(*it);
    m_pFont->SetColor(it->color, -1);
    for (auto row = it->rows.rbegin(); row != it->rows.rend() && y >= 0; ++row, y -= step) {
      m_pFont->drawString(graphics, row->c_str(), 0, y, 0);
    }
  }
  m_pFont->SetColor(kept, -1);
}
