#include "platform/gameframe/chatcontentview.h"

#include "platform/gameframe/varnhgefont.h"

void ChatContentView::AddLine(const std::string& text, const gcn::Color& color) {
  m_Lines.push_back(Line{text, color});
  if (m_Lines.size() > MAX_LINES) m_Lines.pop_front();
}

void ChatContentView::draw(gcn::Graphics* graphics) {
  VarnHgeContainer::draw(graphics);
  if (m_pFont == nullptr || m_pFont->getHeight() <= 0) return;
  const int step = m_pFont->getHeight();
  // The newest line sits at the bottom; older ones go up until the top edge.
  int y = getHeight() - step;
  const gcn::Color kept = m_pFont->GetColor();
  for (auto it = m_Lines.rbegin(); it != m_Lines.rend() && y >= 0; ++it, y -= step) {
    m_pFont->SetColor(it->color, -1);
    m_pFont->drawString(graphics, it->text.c_str(), 0, y, 0);
  }
  m_pFont->SetColor(kept, -1);
}
