// The message area of the chat panel: the latest lines, oldest at the top,
// each in its colour, as many as fit above the bottom edge.
#pragma once

#include <deque>
#include <guichan/color.hpp>
#include <string>

#include "platform/gameframe/varnhgecontainer.h"

class VarnHgeFont;

class ChatContentView : public VarnHgeContainer {
 public:
  // At most this many lines are kept.
  enum { MAX_LINES = 100 };

  ChatContentView() = default;
  // The font the lines are drawn with (not owned); no font, no lines drawn.
  void SetFont(VarnHgeFont* pFont) { m_pFont = pFont; }
  // GBK text.
  void AddLine(const std::string& text, const gcn::Color& color);
  size_t GetLineCount() const { return m_Lines.size(); }
  const std::string& GetLine(size_t index) const { return m_Lines[index].text; }

  void draw(gcn::Graphics* graphics) override;

 private:
  struct Line {
    std::string text;
    gcn::Color color;
  };
  VarnHgeFont* m_pFont = nullptr;
  std::deque<Line> m_Lines;
};
