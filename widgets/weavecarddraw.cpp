// The meld widget's drawing, on the table and on the score panel. Built into
// the widgets library only, so that the data side links without it.
#include "widgets/weavecard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <guichan/graphics.hpp>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"
#include "widgets/tilefacequads.h"

namespace {
constexpr int kNear = 1;
constexpr int kFar = 3;
constexpr int kSlots = 4;                     // meld slots of a player
constexpr int kStripCells = 14;               // body strips: 14 cells in one row
constexpr int kOnTop = 3;                     // quad row of the kong's tile laid on top
constexpr int kCountGap = 4;                  // from the tile on top to its count
constexpr int kCountHalfHeight = 6;           // half the count font's 12 px
constexpr int kPlateMargin = 2;               // the count's plate beyond its digits, left and right
const gcn::Color kCountPlate(246, 241, 226);  // a tile's face

// A quad of offsets moved to the anchor.
void PlaceQuad(const float fOffsets[8], int nX, int nY, float fQuad[8]) {
  for (int i = 0; i < 4; ++i) {
    fQuad[2 * i] = fOffsets[2 * i] + nX;
    fQuad[2 * i + 1] = fOffsets[2 * i + 1] + nY;
  }
}

// A tile's copy count beside it, when above 1; on a plate of the tiles' face
// colour where it stands over the table, whose dark blue the count's brown
// does not stand out from.
void DrawCount(gcn::Graphics* pGraphics, VarnHgeFont* pFont, BYTE cbCount, int nX, int nY, bool bOnPlate = false) {
  if (cbCount <= 1 || pFont == nullptr) return;
  char szCount[8];
  std::snprintf(szCount, sizeof(szCount), "%d", cbCount);
  if (bOnPlate) {
    const gcn::Color kept = pGraphics->getColor();
    pGraphics->setColor(kCountPlate);
    pGraphics->fillRectangle(
        gcn::Rectangle(nX - kPlateMargin, nY, pFont->getWidth(szCount) + 2 * kPlateMargin, pFont->getHeight()));
    pGraphics->setColor(kept);
  }
  pFont->drawString(pGraphics, szCount, nX, nY, 0);
}
}  // namespace

void CWeaveCard::Draw(gcn::Graphics* pGraphics) {
  if (m_wCardCount == 0) return;
  if (m_nDirection != kNear && m_nDirection != kFar) return;
  // The cells and quads exist for slots 0 to 3 only.
  if (m_cbWeaveIndex >= kSlots) return;
  CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr) return;

  const bool bNear = m_nDirection == kNear;
  const int m = m_cbWeaveIndex;
  const int ax = m_ptAnchor.x;
  const int ay = m_ptAnchor.y;
  const VarnHgeImage* pFaceUpStrip = bNear ? pRes->m_pImageMySpecialCard : pRes->m_pImageUpSpecialCard;
  const VarnHgeImage* pFaceDownStrip = bNear ? pRes->m_pImageAnGangQian : pRes->m_pImageAnGangHou;
  if (pFaceUpStrip == nullptr || pFaceDownStrip == nullptr) return;
  CCardWordListImage& faces = bNear ? pRes->m_SmallZuheImage : pRes->m_BigZuheImage;
  const float(&quads)[4][8] = bNear ? kNearMeldFaces[m] : kFarMeldFaces[m];
  // Both strips are cut with the face-up strip's cell size.
  const int nCellWidth = pFaceUpStrip->getWidth() / kStripCells;
  const int nCellHeight = pFaceUpStrip->getHeight();
  const bool bFaceUp = m_bFaceUp != 0;
  const bool bLeftSlots = m <= 1;
  float fQuad[8];

  auto drawBody = [&](const VarnHgeImage* pStrip, int nCell, int nX, int nY) {
    DrawTilePart(pGraphics, pStrip, nCell * nCellWidth, 0, nCellWidth, nCellHeight, static_cast<float>(nX),
                 static_cast<float>(nY));
  };

  // Position p runs from left to right on the screen; far melds read from
  // right to left. The tiles nearer the middle of the table are drawn last.
  auto drawPosition = [&](int p) {
    const int nTile = bNear ? p : 2 - p;
    const int nCell = bNear ? m * 3 + p : (3 - m) * 3 + 2 + p;
    const int nX = bNear ? ax + NearMeldBodyX(m, p) : ax + 33 * p;
    drawBody(bFaceUp ? pFaceUpStrip : pFaceDownStrip, nCell, nX, ay);
    if (bFaceUp) {
      PlaceQuad(quads[p], ax, ay, fQuad);
      faces.DrawCardQuad(pGraphics, m_cbCardData[nTile], fQuad);
    }
    if (bNear) {
      DrawCount(pGraphics, pRes->m_pFont, m_WeaveItem.cbCardNum[nTile], nX + 50, ay + 62);
    } else {
      DrawCount(pGraphics, pRes->m_pFont, m_WeaveItem.cbCardNum[nTile], nX + 22, ay + 25);
    }
  };
  const bool bLeftToRight = bNear == bLeftSlots;
  for (int i = 0; i < 3; ++i) drawPosition(bLeftToRight ? i : 2 - i);

  if (m_wCardCount != 4) return;
  PlaceQuad(quads[kOnTop], ax, ay, fQuad);
  if (bNear) {
    // The near fourth tile always shows its face: a concealed kong of the
    // local player shows the kong tile on top of three backs.
    drawBody(pFaceUpStrip, m * 3 + 1, ax + (bLeftSlots ? 67 : 59) + m, ay - 35);
    faces.DrawCardQuad(pGraphics, m_cbCardData[3], fQuad);
  } else {
    drawBody(bFaceUp ? pFaceUpStrip : pFaceDownStrip, (3 - m) * 3 + 3, ax + 33, ay - 20);
    if (bFaceUp) faces.DrawCardQuad(pGraphics, m_cbCardData[3], fQuad);
  }
  // The tile on top lies over the middle one, so its count stands right of
  // it, level with its face, where no other tile is.
  const float fRight = std::max(fQuad[2], fQuad[4]);
  const float fMiddle = (fQuad[1] + fQuad[5]) / 2;
  DrawCount(pGraphics, pRes->m_pFont, m_WeaveItem.cbCardNum[3], static_cast<int>(std::lround(fRight)) + kCountGap,
            static_cast<int>(std::lround(fMiddle)) - kCountHalfHeight, true);
}

void CWeaveCard::DrawEnd(gcn::Graphics* pGraphics, int nX, int nY) {
  CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr || pRes->m_pImageEndCard == nullptr) return;
  auto drawFlat = [&](WORD wTile, int x, int y, int nFaceTop, int nFaceBottom) {
    // Face down, every tile shows its back, the one on top too.
    if (m_bFaceUp == 0) {
      if (pRes->m_pImageEndCardBack != nullptr) pGraphics->drawImage(pRes->m_pImageEndCardBack, x, y);
      return;
    }
    pGraphics->drawImage(pRes->m_pImageEndCard, x, y);
    float fQuad[8] = {static_cast<float>(x + 2),  static_cast<float>(y + nFaceTop),
                      static_cast<float>(x + 32), static_cast<float>(y + nFaceTop),
                      static_cast<float>(x + 32), static_cast<float>(y + nFaceBottom),
                      static_cast<float>(x + 2),  static_cast<float>(y + nFaceBottom)};
    pRes->m_CardNumImage.DrawCardQuad(pGraphics, GetCardData(wTile), fQuad);
  };
  for (WORD p = 0; p < 3; ++p) drawFlat(p, nX + 35 * p, nY, 6, 46);
  if (m_wCardCount == 4) drawFlat(3, nX + 35, nY - 45, 5, 45);
}
