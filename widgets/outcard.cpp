/*
 * Stores one seat's discards as a byte list and draws the first 26 of them as two perspective
 * rows: tile bodies cut from a strip image, then faces fitted over them. The setters only store
 * the list, anchor and direction, which Draw reads afresh each time, so they may be called in any
 * order. Draw caps the count, chooses the painting order and hands on tile indexes. DrawBody and
 * GetFaceQuad both take their position from GetOffset, which keeps a face on its body.
 */
#include "widgets/outcard.h"

#include <cstring>

#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/afxdebug.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"
#include "widgets/tilefacequads.h"

namespace {
constexpr int kNearSeat = 1;
constexpr int kFarSeat = 3;
constexpr int kColumns = 13;          // discards per table row
constexpr int kShown = 2 * kColumns;  // discards drawn
constexpr int kStripColumns = 11;     // body strip: 11 x 2 cells
constexpr int kStripRows = 2;
}  // namespace

COutCard::COutCard() : m_wCardCount(0), m_cbCardData{}, m_ptAnchor(0, 0), m_nDirection(0) {}

COutCard::~COutCard() {}

bool COutCard::SetCardData(const BYTE* cbCardData, WORD wCardCount) {
  ASSERT(wCardCount <= CountArray(m_cbCardData));
  if (wCardCount > CountArray(m_cbCardData)) return false;
  m_wCardCount = wCardCount;
  // memcpy needs valid pointers even for 0 bytes, and emptying the widget passes a null list.
  if (wCardCount > 0) std::memcpy(m_cbCardData, cbCardData, wCardCount);
  return true;
}

bool COutCard::AddCardItem(BYTE cbCardData) {
  if (m_wCardCount == CountArray(m_cbCardData)) {
    // Bytes 1 to 55 slide down to 0 to 54 and the count falls to 55, so the append below writes
    // index 55, the last one. The two ranges overlap, hence memmove.
    std::memmove(m_cbCardData, m_cbCardData + 1, CountArray(m_cbCardData) - 1);
    m_wCardCount = CountArray(m_cbCardData) - 1;
  }
  m_cbCardData[m_wCardCount++] = cbCardData;
  return true;
}

void COutCard::SetDirection(int nDirection) { m_nDirection = nDirection; }

void COutCard::SetAnchorPos(int nX, int nY) { m_ptAnchor = CPoint(nX, nY); }

// For example, the twelfth discard has n = 11, column 0 of row 1: 5 left of and 27 below the
// anchor for the near seat, 56 straight above it for the far seat.
CPoint COutCard::GetLastCardPos() const {
  const int n = m_wCardCount - 1;
  if (m_nDirection == kNearSeat) return CPoint(m_ptAnchor.x - 24 * (n % 11) - 5, m_ptAnchor.y + 35 * (n / 11) - 8);
  if (m_nDirection == kFarSeat) return CPoint(m_ptAnchor.x + 24 * (n % 11), m_ptAnchor.y - 35 * (n / 11) - 21);
  return CPoint(0, 0);
}

// The near seat's rows run left to right and the far seat's right to left, each with its second
// row towards the middle of the table. Near index 0 is at (-210, 20) and index 13 at (-199, -16);
// far index 0 is at (234, -15) and index 13 at (240, 12).
CPoint COutCard::GetOffset(int nIndex) const {
  const int r = nIndex / kColumns;
  const int c = nIndex % kColumns;
  if (m_nDirection == kNearSeat) {
    if (r == 0) return CPoint(52 * c - 210, 20);
    // From column 6 on the row moves 2 pixels right: column 5 is at 51 and column 6 at 103, a step
    // of 52 instead of 50.
    return CPoint(50 * c - (c <= 5 ? 199 : 197), -16);
  }
  if (r == 0) return CPoint(234 - 41 * c, -15);
  return CPoint(240 - 42 * c, 12);
}

void COutCard::DrawBody(gcn::Graphics* pGraphics, int nIndex, int nCellWidth, int nCellHeight) const {
  const CGameImageRes* pRes = GetAppGameImageRes();
  const bool bNear = m_nDirection == kNearSeat;
  const int r = nIndex / kColumns;
  const int c = nIndex % kColumns;
  // Thirteen columns share eleven strip cells, so columns 5, 6 and 7 all use cell 5. The far seat
  // is mirrored: its column 0 takes cell 10 and its column 12 cell 0.
  int nStripColumn = 5;  // column 6 of either seat
  if (c <= 5) nStripColumn = bNear ? c : 10 - c;
  if (c >= 7) nStripColumn = bNear ? c - 2 : 12 - c;
  // Strip row 0 serves the row higher on the screen, which is row 1 for the near seat and row 0
  // for the far one. An index of 26 or more would point outside the strip; the cap in Draw
  // prevents that.
  const int nStripRow = bNear ? 1 - r : r;
  const CPoint offset = GetOffset(nIndex);
  DrawTilePart(pGraphics, bNear ? pRes->m_pImageOutCardBottom : pRes->m_pImageOutCardTop, nStripColumn * nCellWidth,
               nStripRow * nCellHeight, nCellWidth, nCellHeight,
               static_cast<float>(m_ptAnchor.x + offset.x + kDiscardBodyShift),
               static_cast<float>(m_ptAnchor.y + offset.y));
}

void COutCard::GetFaceQuad(int nIndex, float fQuad[8]) const {
  const CPoint offset = GetOffset(nIndex);
  DiscardFaceQuad(m_nDirection == kNearSeat, nIndex / kColumns, nIndex % kColumns,
                  static_cast<float>(m_ptAnchor.x + offset.x), static_cast<float>(m_ptAnchor.y + offset.y), fQuad);
}

void COutCard::Draw(gcn::Graphics* pGraphics) {
  if (m_nDirection != kNearSeat && m_nDirection != kFarSeat) return;
  CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr) return;
  const bool bNear = m_nDirection == kNearSeat;
  const VarnHgeImage* pStrip = bNear ? pRes->m_pImageOutCardBottom : pRes->m_pImageOutCardTop;
  if (pStrip == nullptr) return;
  const int nCellWidth = pStrip->getWidth() / kStripColumns;
  const int nCellHeight = pStrip->getHeight() / kStripRows;
  const int nShown = m_wCardCount < kShown ? m_wCardCount : kShown;

  // Bodies: the far table row first, and within a row the outer tiles before
  // the inner ones, so that nearer tiles overlap farther ones.
  const int nRows[2] = {bNear ? 1 : 0, bNear ? 0 : 1};
  for (int r : nRows) {
    const int nFirst = r * kColumns;
    // With 15 discards row 1 has 2 present; row 0 gets 15, and the column loops stop at 13 anyway.
    const int nPresent = nShown - nFirst;  // discards in this row, may be <= 0
    if (nPresent <= 0) continue;
    auto drawColumn = [&](int c) {
      if (c < nPresent) DrawBody(pGraphics, nFirst + c, nCellWidth, nCellHeight);
    };
    // Columns count in opposite directions for the two seats, so the loops are swapped: either way
    // the right half of the row is painted first and the left half last.
    if (bNear) {
      for (int c = kColumns - 1; c >= 7; --c) drawColumn(c);
      drawColumn(6);
      for (int c = 0; c <= 5; ++c) drawColumn(c);
    } else {
      for (int c = 0; c <= 5; ++c) drawColumn(c);
      drawColumn(6);
      for (int c = kColumns - 1; c >= 7; --c) drawColumn(c);
    }
  }

  CCardWordListImage& faces = bNear ? pRes->m_SmallZuheImage : pRes->m_BigZuheImage;
  float fQuad[8];
  // Faces wait until all bodies are down, or a body painted later could cover a neighbour's face.
  for (int i = 0; i < nShown; ++i) {
    GetFaceQuad(i, fQuad);
    faces.DrawCardQuad(pGraphics, m_cbCardData[i], fQuad);
  }
}
