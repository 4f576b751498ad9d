/*
 * Draws a row of up to 14 open tiles for the top or the bottom seat and computes face corners for
 * rows along the sides. SetCardData, SetDirection and SetAnchorPos only store values; Draw picks
 * the routine by direction and draws nothing for directions other than 1 and 3. The anchor means
 * different things to the two: the top row starts at it and hangs below it, the bottom row is
 * centred on it. Face quads are eight floats, x and y for each corner, clockwise from the top
 * left.
 */
#include "widgets/tablecard.h"

#include <cstring>

#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/afxdebug.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"
#include "widgets/tilefacequads.h"

namespace {
constexpr int kBottomSeat = 1;
constexpr int kTopSeat = 3;
constexpr int kSlots = 14;
constexpr int kBottomStep = 60;  // pixels between the bottom row's tiles
constexpr int kHuShift = 15;     // the winning tile stands this far left

// A side row's face: x of the four corners, y of the top and bottom edges.
struct SideFace {
  float x[4];
  float yTop, yBottom;
};

// A side row runs evenly from its first slot to its last.
SideFace SideSlot(const SideFace& first, const SideFace& last, int nIndex) {
  const float t = static_cast<float>(nIndex) / (kSlots - 1);
  SideFace face{};
  for (int i = 0; i < 4; ++i) face.x[i] = first.x[i] + (last.x[i] - first.x[i]) * t;
  face.yTop = first.yTop + (last.yTop - first.yTop) * t;
  face.yBottom = first.yBottom + (last.yBottom - first.yBottom) * t;
  return face;
}

void WriteSideQuad(const SideFace& face, int nX, int nY, float fQuad[8]) {
  const float fY[4] = {face.yTop, face.yTop, face.yBottom, face.yBottom};
  for (int i = 0; i < 4; ++i) {
    fQuad[2 * i] = nX + face.x[i];
    fQuad[2 * i + 1] = nY + fY[i];
  }
}

// Corner x values run top left, top right, bottom right, bottom left, followed by the top and
// bottom y. Side A runs down to the right, side B down to the left.
const SideFace kSideAFirst = {{17, 54, 48, 9}, 16, 24};
const SideFace kSideALast = {{179, 229, 227, 177}, 208, 224};
const SideFace kSideBFirst = {{193, 232, 236, 198}, -3, 6};
const SideFace kSideBLast = {{11, 71, 71, 13}, 198, 216};
}  // namespace

CTableCard::CTableCard() : m_cbCardCount(0), m_cbCardData{}, m_ptAnchor(0, 0), m_nDirection(0), m_bHuCard(false) {}

CTableCard::~CTableCard() {}

bool CTableCard::SetCardData(const BYTE cbCardData[], WORD wCardCount, bool bHuCard) {
  ASSERT(wCardCount <= CountArray(m_cbCardData));
  // A refused list leaves the former tiles, count and winning flag untouched. The check also comes
  // before the count is narrowed to a BYTE.
  if (wCardCount > CountArray(m_cbCardData)) return false;
  if (wCardCount > 0) std::memcpy(m_cbCardData, cbCardData, wCardCount);
  m_cbCardCount = static_cast<BYTE>(wCardCount);
  m_bHuCard = bHuCard;
  return true;
}

void CTableCard::SetDirection(int nDirection) { m_nDirection = nDirection; }

void CTableCard::SetAnchorPos(int nX, int nY) { m_ptAnchor = CPoint(nX, nY); }

void CTableCard::Draw(gcn::Graphics* pGraphics) {
  if (m_nDirection == kTopSeat) DrawTop(pGraphics);
  if (m_nDirection == kBottomSeat) DrawBottom(pGraphics);
}

void CTableCard::DrawTop(gcn::Graphics* pGraphics) {
  CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr || pRes->m_pImageUpSpecialCard == nullptr) return;
  const VarnHgeImage* pStrip = pRes->m_pImageUpSpecialCard;
  const int nCellWidth = pStrip->getWidth() / kSlots;
  const int nCellHeight = pStrip->getHeight();
  const int nCount = m_cbCardCount;
  auto drawBody = [&](int nCell, int nX) {
    DrawTilePart(pGraphics, pStrip, nCellWidth * nCell, 0, nCellWidth, nCellHeight, static_cast<float>(nX),
                 static_cast<float>(m_ptAnchor.y));
  };
  float fQuad[8];

  int nStart = 0;
  if (m_bHuCard && nCount > 0) {
    drawBody(0, m_ptAnchor.x - kHuShift);
    // The body above is shifted by hand, but GetFaceQuad subtracts the 15 pixels itself for slot
    // 0, so it gets the plain anchor; shifting here too would move the face twice.
    GetFaceQuad(0, m_ptAnchor.x, m_ptAnchor.y, fQuad);
    // The winning tile is the last byte of the list, though it stands in slot 0.
    pRes->m_BigZuheImage.DrawCardQuad(pGraphics, m_cbCardData[nCount - 1], fQuad);
    nStart = 1;
  }
  // Outer tiles first, slot 5 last from both sides.
  for (int s = nStart; s <= 5 && s < nCount; ++s) drawBody(s, m_ptAnchor.x + kTopRowStep * s);
  // With more than five tiles this loop paints slot 5 a second time, over both neighbours; with
  // five or fewer it does not run.
  for (int s = nCount - 1; s >= 5; --s) drawBody(s, m_ptAnchor.x + kTopRowStep * s);
  // With the winning tile apart, the others move one slot to the right.
  for (int s = nStart; s < nCount; ++s) {
    GetFaceQuad(s, m_ptAnchor.x, m_ptAnchor.y, fQuad);
    pRes->m_BigZuheImage.DrawCardQuad(pGraphics, m_cbCardData[s - nStart], fQuad);
  }
}

void CTableCard::DrawBottom(gcn::Graphics* pGraphics) {
  const CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr || pRes->m_pImageAnGangQian == nullptr) return;
  const VarnHgeImage* pStrip = pRes->m_pImageAnGangQian;
  const int nCellWidth = pStrip->getWidth() / kSlots;
  const int nCellHeight = pStrip->getHeight();
  const int nCount = m_cbCardCount;
  // Half the row's width centres it on the anchor: 14 tiles give 420, so slot 0 starts 420 left of
  // the anchor and slot 13 starts 360 right of it.
  const int nHalfWidth = nCount * kBottomStep / 2;
  const int nY = m_ptAnchor.y - nCellHeight / 2;
  auto drawBody = [&](int s) {
    DrawTilePart(pGraphics, pStrip, nCellWidth * s, 0, nCellWidth, nCellHeight,
                 static_cast<float>(m_ptAnchor.x + kBottomStep * s - nHalfWidth), static_cast<float>(nY));
  };
  for (int s = 0; s <= 8 && s < nCount; ++s) drawBody(s);
  // Slot 8 is the meeting point here, painted last over both neighbours; a row of eight or fewer
  // needs only the first loop.
  for (int s = nCount - 1; s >= 8; --s) drawBody(s);
}

void CTableCard::GetFaceQuad(int nIndex, int nX, int nY, float fQuad[8]) const {
  // Outside slots 0 to 13 the quad is left as the caller had it, since kTopRowFaceX is read by
  // slot.
  if (nIndex < 0 || nIndex >= kSlots) return;
  const int nShift = (nIndex == 0 && m_bHuCard) ? kHuShift : 0;
  const float fLeft = static_cast<float>(nX - nShift);
  const float fTop = nY + kTopRowFaceTop;
  const float fBottom = nY + kTopRowFaceBottom;
  const float* x = kTopRowFaceX[nIndex];
  const float fValues[8] = {fLeft + x[0], fTop, fLeft + x[1], fTop, fLeft + x[2], fBottom, fLeft + x[3], fBottom};
  for (int i = 0; i < 8; ++i) fQuad[i] = fValues[i];
}

// The quad is the interpolated face moved by (nX, nY): slot 0 at the origin has its top left
// corner at (17, 16), slot 13 at (179, 208). A slot out of range leaves fQuad unchanged.
void CTableCard::GetSideFaceQuadA(int nIndex, int nX, int nY, float fQuad[8]) const {
  if (nIndex < 0 || nIndex >= kSlots) return;
  WriteSideQuad(SideSlot(kSideAFirst, kSideALast, nIndex), nX, nY, fQuad);
}

// Works as side A with its own end faces: the top left corner goes from (193, -3) in slot 0 to
// (11, 198) in slot 13, so the first slot starts slightly above nY.
void CTableCard::GetSideFaceQuadB(int nIndex, int nX, int nY, float fQuad[8]) const {
  if (nIndex < 0 || nIndex >= kSlots) return;
  WriteSideQuad(SideSlot(kSideBFirst, kSideBLast, nIndex), nX, nY, fQuad);
}
