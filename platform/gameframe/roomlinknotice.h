// The notice that the room link is gone: a dark band across the middle of
// the table with the line in large letters, over everything else, so that a
// player whose room went away mid-hand cannot miss it among the chat lines.
// When the room said why it ended the link (a table already full), its words
// stand below the line, wrapped to the band's width; the band grows to hold
// them, centred where it stands without them.
#pragma once

#include <guichan/widget.hpp>
#include <memory>
#include <string>
#include <vector>

class VarnHgeFont;

class RoomLinkNotice : public gcn::Widget {
 public:
  // GBK texts, shown in the middle of a band of the given screen's width;
  // `reason` is the room's, as it came (empty: none).
  RoomLinkNotice(const std::string& text, const std::string& reason, int screenWidth);
  ~RoomLinkNotice() override;

  void draw(gcn::Graphics* graphics) override;

 private:
  std::string m_strText;
  std::vector<std::string> m_ReasonRows;
  std::unique_ptr<VarnHgeFont> m_pFont;
  std::unique_ptr<VarnHgeFont> m_pReasonFont;
};
