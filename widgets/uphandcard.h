// The opponent's concealed hand at the top of the table: a row of tile backs
// seen from across the table, the drawn tile set apart on the left.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class CUpHandCard {
 public:
  CUpHandCard();
  ~CUpHandCard();

  // Standing tiles (0 to 13) and whether a drawn tile shows apart.
  void SetHandCardCount(WORD wCardCount, bool bCurrentCard);
  // 1 bottom seat, 3 top seat; only the top seat is drawn.
  void SetDirection(int nDirection);
  // Position of the first standing tile.
  void SetAnchorPos(int nX, int nY);
  void Draw(gcn::Graphics* pGraphics);

  // Offsets of slot nIndex (0 to 13) in the two slanted rows of a side seat:
  // A rises to the left, B to the right. (0, 0) for any other index.
  CPoint GetSidePointA(int nIndex) const;
  CPoint GetSidePointB(int nIndex) const;

 private:
  WORD m_wCardCount;    // standing tiles, 0 to 13
  bool m_bCurrentCard;  // a drawn tile shows apart
  CPoint m_ptAnchor;    // the first standing tile
  int m_nDirection;     // 3 top seat; nothing is drawn for other values
};
