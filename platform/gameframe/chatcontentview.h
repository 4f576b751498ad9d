// The message area of the chat panel: the latest lines, oldest at the top,
// each in its colour, wrapped to the area's width, as many rows as fit above
// the bottom edge. It shows every line (the chat page) or the notices only
// (the notice page).
#pragma once

#include <deque>
#include <guichan/color.hpp>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgecontainer.h"

class VarnHgeFont;

class ChatContentView : public VarnHgeContainer {
 public:
  // At most this many lines are kept.
  enum { MAX_LINES = 100 };

  ChatContentView() = default;
  // The font the lines are drawn with (not owned); no font, no lines drawn.
  void SetFont(VarnHgeFont* pFont) { m_pFont = pFont; }
  // GBK text; a notice shows on both pages.
  void AddLine(const std::string& text, const gcn::Color& color, bool bNotice = false);
  size_t GetLineCount() const { return m_Lines.size(); }
  const std::string& GetLine(size_t index) const { return m_Lines[index].text; }
  // The notice page shows the notices only; the chat page everything.
  void ShowNoticePage(bool bNotice) { m_bNoticePage = bNotice; }
  bool IsNoticePage() const { return m_bNoticePage; }

  void draw(gcn::Graphics* graphics) override;

 private:
  struct Line {
    std::string text;
    gcn::Color color;
    bool notice = false;
    int wrapWidth = -1;             // the width the rows were cut for
    std::vector<std::string> rows;  // the text cut to that width
  };
  // Cuts the text into rows no wider than the area, between characters.
  void Wrap(Line& line) const;

  VarnHgeFont* m_pFont = nullptr;
  std::deque<Line> m_Lines;
  bool m_bNoticePage = false;
};
