// The notice that the room link is gone: a dark band across the middle of
// the table with the line in large letters, over everything else, so that a
// player whose room went away mid-hand cannot miss it among the chat lines.
#pragma once

#include <guichan/widget.hpp>
#include <memory>
#include <string>

class VarnHgeFont;

class RoomLinkNotice : public gcn::Widget {
 public:
  // GBK text, shown in the middle of a band of the given screen's width.
  RoomLinkNotice(const std::string& text, int screenWidth);
  ~RoomLinkNotice() override;

  void draw(gcn::Graphics* graphics) override;

 private:
  std::string m_strText;
  std::unique_ptr<VarnHgeFont> m_pFont;
};
