/*
 * Draws the top seat's concealed hand from cells of one strip picture, and hands out table offsets
 * for the slanted side rows. The setters only store values that Draw reads on its next call. The
 * direction starts at 0, so nothing shows until SetDirection gets 3; the offset getters depend on
 * none of this state.
 */
#include "widgets/uphandcard.h"

#include "platform/gameframe/varnhgeimage.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"

namespace {
constexpr int kTopSeat = 3;
constexpr int kStripCells = 14;  // cell 0 the drawn tile, cell i + 1 slot i
constexpr int kSlotStep = 32;    // pixels between standing tiles
constexpr int kCurrentGap = 50;  // the drawn tile stands this far left of slot 0
constexpr int kSideSlots = 14;

// The steps are uneven, so they are looked up: slot 0 to 1 moves 14 left and 18 up, slot 12 to 13
// only 9 and 15.
const POINT kSidePointA[kSideSlots] = {{164, 195}, {150, 177}, {135, 160}, {121, 143}, {108, 127}, {96, 111}, {84, 96},
                                       {72, 81},   {60, 66},   {50, 53},   {40, 40},   {29, 27},   {19, 15},  {10, 0}};
const POINT kSidePointB[kSideSlots] = {{0, 190},  {16, 171}, {32, 153}, {47, 135}, {62, 118}, {76, 101}, {90, 85},
                                       {104, 69}, {117, 54}, {129, 39}, {141, 25}, {153, 11}, {164, -2}, {175, -15}};
}  // namespace

CUpHandCard::CUpHandCard() : m_wCardCount(0), m_bCurrentCard(false), m_ptAnchor(0, 0), m_nDirection(0) {}

CUpHandCard::~CUpHandCard() {}

void CUpHandCard::SetHandCardCount(WORD wCardCount, bool bCurrentCard) {
  m_wCardCount = wCardCount;
  m_bCurrentCard = bCurrentCard;
}

void CUpHandCard::SetDirection(int nDirection) { m_nDirection = nDirection; }

void CUpHandCard::SetAnchorPos(int nX, int nY) { m_ptAnchor = CPoint(nX, nY); }

void CUpHandCard::Draw(gcn::Graphics* pGraphics) {
  if (m_nDirection != kTopSeat) return;
  const CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr || pRes->m_pImageUpHandCard == nullptr) return;
  const VarnHgeImage* pStrip = pRes->m_pImageUpHandCard;
  const int nCellWidth = pStrip->getWidth() / kStripCells;
  const int nCellHeight = pStrip->getHeight();
  auto drawCell = [&](int nCell, int nX) {
    DrawTilePart(pGraphics, pStrip, nCellWidth * nCell, 0, nCellWidth, nCellHeight, static_cast<float>(nX),
                 static_cast<float>(m_ptAnchor.y));
  };

  // The drawn tile does not depend on the count and shows even beside an empty row. With the
  // anchor at x = 300 it stands at 250, and slot 1 takes cell 2 at 332.
  if (m_bCurrentCard) drawCell(0, m_ptAnchor.x - kCurrentGap);
  // The strip has 13 standing cells; a larger count draws 13.
  const int nCount = m_wCardCount < kStripCells - 1 ? m_wCardCount : kStripCells - 1;
  // The tiles nearest the middle of the row are drawn last on each side.
  for (int i = 0; i <= 5 && i < nCount; ++i) drawCell(i + 1, m_ptAnchor.x + kSlotStep * i);
  // With 13 tiles the order is 0 to 5, then 12 down to 6, so slot 6 covers any overlap with both
  // neighbours. With six or fewer this loop does not run.
  for (int i = nCount - 1; i >= 6; --i) drawCell(i + 1, m_ptAnchor.x + kSlotStep * i);
}

CPoint CUpHandCard::GetSidePointA(int nIndex) const {
  // Neither table holds (0, 0), so that result can only mean a bad index.
  if (nIndex < 0 || nIndex >= kSideSlots) return CPoint(0, 0);
  return CPoint(kSidePointA[nIndex]);
}

CPoint CUpHandCard::GetSidePointB(int nIndex) const {
  if (nIndex < 0 || nIndex >= kSideSlots) return CPoint(0, 0);
  return CPoint(kSidePointB[nIndex]);
}
