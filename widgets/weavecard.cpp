// The data side of the meld widget; its drawing lives in a separate source.
#include "widgets/weavecard.h"

#include <cstring>

#include "platform/mfc/afxdebug.h"

CWeaveCard::CWeaveCard()
    : m_bFaceUp(0),
      m_ptAnchor(0, 0),
      m_nDirection(1),
      m_cbWeaveIndex(0),
      m_wCardCount(0),
      m_cbCardData{},
      m_cbCardNum{},
      m_WeaveItem{} {}

bool CWeaveCard::SetCardData(const BYTE* cbCardData, WORD wCardCount, const BYTE* cbCardNum) {
  ASSERT(wCardCount <= CountArray(m_cbCardData));
  // The check comes before any write, so a refused call keeps the former tiles, count and per-tile
  // counts.
  if (wCardCount > CountArray(m_cbCardData)) return false;
  m_wCardCount = wCardCount;
  // Only the first wCardCount bytes are replaced; later ones keep their former values. With a
  // count of 0 the tile pointer is not read.
  if (wCardCount > 0) std::memcpy(m_cbCardData, cbCardData, wCardCount);
  // Callers without counts give none.
  if (cbCardNum != nullptr) {
    // Four counts are read whatever wCardCount is, so the caller's array must hold four.
    std::memcpy(m_cbCardNum, cbCardNum, 4);
  } else {
    std::memset(m_cbCardNum, 0, 4);
  }
  return true;
}

BYTE CWeaveCard::GetCardData(WORD wIndex) const {
  ASSERT(wIndex < CountArray(m_cbCardData));
  if (wIndex >= CountArray(m_cbCardData)) return 0;
  // Of a face-down kong, indexes 0 to 2 give 0 and index 3 gives the real tile.
  return (m_bFaceUp || wIndex == 3) ? m_cbCardData[wIndex] : 0;
}

// Unlike GetCardData, this hides nothing when the meld is face down.
void CWeaveCard::GetWeaveCardData(BYTE cbCardData[4]) const { std::memcpy(cbCardData, m_cbCardData, 4); }

void CWeaveCard::SetFaceUp(bool bFaceUp) { m_bFaceUp = bFaceUp ? 1 : 0; }

void CWeaveCard::SetDirection(int nDirection) { m_nDirection = nDirection; }

void CWeaveCard::SetAnchorPos(int nX, int nY) { m_ptAnchor = CPoint(nX, nY); }

void CWeaveCard::SetWeaveIndex(BYTE cbWeaveIndex) { m_cbWeaveIndex = cbWeaveIndex; }

BYTE CWeaveCard::GetWeaveIndex() const { return m_cbWeaveIndex; }
