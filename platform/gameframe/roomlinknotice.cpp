#include "platform/gameframe/roomlinknotice.h"

#include <guichan/graphics.hpp>

#include "platform/gameframe/varnhgefont.h"

namespace {

constexpr int kBandTop = 300;
constexpr int kBandHeight = 120;
constexpr int kTextSize = 36;

}  // namespace

RoomLinkNotice::RoomLinkNotice(const std::string& text, int screenWidth)
    : m_strText(text), m_pFont(std::make_unique<VarnHgeFont>("黑体", kTextSize, 1, 0, 0)) {
  setDimension(gcn::Rectangle(0, kBandTop, screenWidth, kBandHeight));
  m_pFont->SetColor(gcn::Color(255, 236, 120), -1);
}

RoomLinkNotice::~RoomLinkNotice() = default;

void RoomLinkNotice::draw(gcn::Graphics* graphics) {
  graphics->setColor(gcn::Color(0, 0, 0, 200));
  graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
  graphics->setColor(gcn::Color(255, 236, 120));
  graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), 2));
  graphics->fillRectangle(gcn::Rectangle(0, getHeight() - 2, getWidth(), 2));
  m_pFont->drawString(graphics, m_strText.c_str(), getWidth() / 2, (getHeight() - kTextSize) / 2, 1);
}
