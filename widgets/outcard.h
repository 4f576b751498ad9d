// One player's discards, oldest first, drawn face up in front of that player
// in two rows of 13 in perspective. Up to 56 are held; the first 26 show.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class COutCard {
 public:
  COutCard();
  ~COutCard();

  // Replaces the discards; more than 56 is refused. A count of 0 (with a null
  // list) empties the widget.
  bool SetCardData(const BYTE* cbCardData, WORD wCardCount);
  // Appends a discard; at 56 the oldest is dropped first. Always true.
  bool AddCardItem(BYTE cbCardData);
  // 1 near seat (bottom), 3 far seat (top); nothing is drawn for others.
  void SetDirection(int nDirection);
  void SetAnchorPos(int nX, int nY);
  void Draw(gcn::Graphics* pGraphics);

  // The newest discard's point in a layout of 11 tiles per row; (0, 0) for
  // directions other than 1 and 3.
  CPoint GetLastCardPos() const;

 private:
  // Offset of discard nIndex from the anchor.
  CPoint GetOffset(int nIndex) const;
  void DrawBody(gcn::Graphics* pGraphics, int nIndex, int nCellWidth, int nCellHeight) const;
  void GetFaceQuad(int nIndex, float fQuad[8]) const;

  WORD m_wCardCount;      // discards held, 0 to 56
  BYTE m_cbCardData[56];  // the discards, oldest at index 0
  CPoint m_ptAnchor;      // reference point of the rows
  int m_nDirection;       // 1 near seat, 3 far seat
};
