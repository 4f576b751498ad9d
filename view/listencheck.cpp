/*
 * Paints a panel of waiting tiles from its own copy of one record. InitResource loads the pictures
 * and fonts, while SetListenData, SetPosition and SetShow supply content, place and visibility
 * independently, so a new record does not open the panel by itself. Draw works the layout out
 * afresh on each call and keeps none of it.
 */
#include "view/listencheck.h"

#include <cstdio>
#include <cstring>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "view/keepuntilexit.h"
#include "widgets/gameimageres.h"

namespace {

// The record holds this many waiting tiles; a count above it draws nothing.
const BYTE kMaxTingCard = 4;
const int kTileGap = 29;  // between the frames, and from the left edge to the first

void DrawPicture(gcn::Graphics* graphics, VarnHgeImage* pImage, int x, int y) {
  if (pImage != nullptr) graphics->drawImage(pImage, x, y);
}

// A missing picture counts as width 0, so the layout still works without it.
int WidthOf(const VarnHgeImage* pImage) { return pImage != nullptr ? pImage->getWidth() : 0; }

}  // namespace

CListenCheck::CListenCheck()
    : m_pImageBack(nullptr),
      m_pImageName(nullptr),
      m_pImagePai(nullptr),
      m_pImageCircle(nullptr),
      m_pImageWatchful(nullptr),
      m_nPosX(0),
      m_nPosY(0),
      m_bShow(false),
      m_LookTing{},
      m_pFontCount(nullptr),
      m_pFontTitle(nullptr) {}

CListenCheck::~CListenCheck() = default;

void CListenCheck::InitResource() {
  m_pImageBack = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/bg.png", false));
  m_pImageName = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/name.png", false));
  m_pImagePai = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/pai.png", false));
  m_pImageCircle = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/circle.png", false));
  m_pImageWatchful = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/watchful.png", false));
  m_pFontCount = KeepUntilExit(new VarnHgeFont("宋体", 16, 1, 0, 0));
  m_pFontCount->SetColor(gcn::Color(255, 251, 240, 255), -1);
  m_pFontTitle = KeepUntilExit(new VarnHgeFont("宋体", 18, 0, 0, 0));
  m_pFontTitle->SetColor(gcn::Color(255, 214, 136, 255), -1);
}

// The record is copied, so the caller's may go away afterwards.
void CListenCheck::SetListenData(const tagLookTing* pLookTing) {
  if (pLookTing == nullptr) return;
  std::memcpy(&m_LookTing, pLookTing, sizeof(m_LookTing));
}

void CListenCheck::Draw(gcn::Graphics* graphics) {
  const BYTE n = m_LookTing.cbTingCount;
  // A count of 0 passes this test and draws the background and title without tiles.
  if (!m_bShow || n > kMaxTingCard || graphics == nullptr || m_pImageBack == nullptr) return;

  // Widens to the left by half a background per waiting tile beyond two.
  const int b = m_pImageBack->getWidth();
  const int h = m_pImageBack->getHeight();
  int x = m_nPosX;
  int w = b;
  // The right edge stays at m_nPosX + b however wide the panel gets. With b = 200 and four tiles,
  // x moves 200 to the left and w becomes 400.
  if (n > 2) {
    x = m_nPosX - (n - 2) * (b / 2);
    w = b + (n - 2) * (b / 2);
  }
  if (VarnHgeGraphics* g = VarnHgeGraphics::From(graphics)) {
    // Corners run clockwise from the top left; the whole picture is stretched over them.
    const float quad[8] = {float(x),     float(m_nPosY),     float(x + w), float(m_nPosY),
                           float(x + w), float(m_nPosY + h), float(x),     float(m_nPosY + h)};
    g->drawImageQuad(m_pImageBack, 0, 0, b, h, quad);
  }
  DrawPicture(graphics, m_pImageName, x + w / 2 - WidthOf(m_pImageName) / 2, m_nPosY + 10);

  CGameImageRes* pGameImageRes = GetAppGameImageRes();
  int cx = x + kTileGap;
  // Each step is a frame's width plus the gap: with frames 60 wide, they start 29, 118, 207 and
  // 296 from the panel's left edge.
  for (BYTE i = 0; i < n; ++i, cx += WidthOf(m_pImagePai) + kTileGap) {
    DrawPicture(graphics, m_pImagePai, cx, m_nPosY + 45);
    if (pGameImageRes != nullptr) {
      // The tile's face fills an area of 47 by 60 inside the frame.
      float quad[8] = {float(cx + 8),  float(m_nPosY + 60),  float(cx + 55), float(m_nPosY + 60),
                       float(cx + 55), float(m_nPosY + 120), float(cx + 8),  float(m_nPosY + 120)};
      pGameImageRes->m_CardNumImage.DrawCardQuad(graphics, m_LookTing.cbTingCard[i], quad);
    }
    // Badge and warning mark share one spot at the frame's upper right, so a tile gets one or the
    // other.
    if (m_LookTing.cbLeftCount[i] > 0) {
      DrawPicture(graphics, m_pImageCircle, cx + 40, m_nPosY + 45);
      if (m_pFontCount != nullptr) {
        char szCount[8];
        std::snprintf(szCount, sizeof(szCount), "%d", m_LookTing.cbLeftCount[i]);
        m_pFontCount->drawString(graphics, szCount, cx + 48, m_nPosY + 47, 0);
      }
    } else {
      DrawPicture(graphics, m_pImageWatchful, cx + 40, m_nPosY + 45);
    }
  }
}
