#include "widgets/tablecard.h"

#include <cstring>

#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/afxdebug.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"

namespace {
constexpr int kBottomSeat = 1;
constexpr int kTopSeat = 3;
constexpr int kSlots = 14;
constexpr int kTopStep = 32;     // pixels between the top row's tiles
constexpr int kBottomStep = 60;  // pixels between the bottom row's tiles
constexpr int kHuShift = 15;     // the winning tile stands this far left

// Face x offsets of the top row per slot: top-left, top-right, bottom-right,
// bottom-left. The top edge lies 3 below the anchor, the bottom edge 23.
const int kTopFaceX[kSlots][4] = {
    {16, 45, 40, 10},     {47, 75, 71, 42},     {78, 106, 103, 74},   {109, 138, 136, 106}, {141, 169, 168, 139},
    {172, 200, 200, 171}, {202, 232, 233, 202}, {234, 263, 264, 234}, {265, 294, 296, 266}, {296, 327, 329, 297},
    {329, 358, 361, 331}, {358, 390, 393, 361}, {390, 420, 425, 393}, {420, 452, 457, 424}};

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

const SideFace kSideAFirst = {{17, 54, 48, 9}, 16, 24};
const SideFace kSideALast = {{179, 229, 227, 177}, 208, 224};
const SideFace kSideBFirst = {{193, 232, 236, 198}, -3, 6};
const SideFace kSideBLast = {{11, 71, 71, 13}, 198, 216};
}  // namespace

CTableCard::CTableCard() : m_cbCardCount(0), m_cbCardData{}, m_ptAnchor(0, 0), m_nDirection(0), m_bHuCard(false) {}

CTableCard::~CTableCard() {}

bool CTableCard::SetCardData(const BYTE cbCardData[], WORD wCardCount, bool bHuCard) {
  ASSERT(wCardCount <= CountArray(m_cbCardData));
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
    GetFaceQuad(0, m_ptAnchor.x, m_ptAnchor.y, fQuad);
    pRes->m_BigZuheImage.DrawCardQuad(pGraphics, m_cbCardData[nCount - 1], fQuad);
    nStart = 1;
  }
  // Outer tiles first, slot 5 last from both sides.
  for (int s = nStart; s <= 5 && s < nCount; ++s) drawBody(s, m_ptAnchor.x + kTopStep * s);
  for (int s = nCount - 1; s >= 5; --s) drawBody(s, m_ptAnchor.x + kTopStep * s);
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
  const int nHalfWidth = nCount * kBottomStep / 2;
  const int nY = m_ptAnchor.y - nCellHeight / 2;
  auto drawBody = [&](int s) {
    DrawTilePart(pGraphics, pStrip, nCellWidth * s, 0, nCellWidth, nCellHeight,
                 static_cast<float>(m_ptAnchor.x + kBottomStep * s - nHalfWidth), static_cast<float>(nY));
  };
  for (int s = 0; s <= 8 && s < nCount; ++s) drawBody(s);
  for (int s = nCount - 1; s >= 8; --s) drawBody(s);
}

void CTableCard::GetFaceQuad(int nIndex, int nX, int nY, float fQuad[8]) const {
  if (nIndex < 0 || nIndex >= kSlots) return;
  const int nShift = (nIndex == 0 && m_bHuCard) ? kHuShift : 0;
  const int nTop = nY + 3;
  const int nBottom = nY + 23;
  const int* x = kTopFaceX[nIndex];
  const int nValues[8] = {nX + x[0] - nShift, nTop,    nX + x[1] - nShift, nTop,
                          nX + x[2] - nShift, nBottom, nX + x[3] - nShift, nBottom};
  for (int i = 0; i < 8; ++i) fQuad[i] = static_cast<float>(nValues[i]);
}

void CTableCard::GetSideFaceQuadA(int nIndex, int nX, int nY, float fQuad[8]) const {
  if (nIndex < 0 || nIndex >= kSlots) return;
  WriteSideQuad(SideSlot(kSideAFirst, kSideALast, nIndex), nX, nY, fQuad);
}

void CTableCard::GetSideFaceQuadB(int nIndex, int nX, int nY, float fQuad[8]) const {
  if (nIndex < 0 || nIndex >= kSlots) return;
  WriteSideQuad(SideSlot(kSideBFirst, kSideBLast, nIndex), nX, nY, fQuad);
}
