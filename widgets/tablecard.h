// A row of up to 14 tiles lying open on the table: a hand laid down at the
// end, the winning tile set apart at the row's start, or the tiles of the deal
// animation. The top seat's row lies face up in perspective; the bottom
// seat's is a row of lying tiles without faces, centred on its anchor.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class CTableCard {
 public:
  CTableCard();
  ~CTableCard();

  // At most 14 tiles in the caller's order; bHuCard: the last one is the
  // winning tile. More than 14 is refused. A count of 0 empties the row.
  bool SetCardData(const BYTE cbCardData[], WORD wCardCount, bool bHuCard);
  // 1 bottom seat, 3 top seat; nothing is drawn for other values.
  void SetDirection(int nDirection);
  // Top-left of the row (top seat) or its centre (bottom seat).
  void SetAnchorPos(int nX, int nY);
  void Draw(gcn::Graphics* pGraphics);

  // The face corners of slot nIndex (0 to 13) of a top-seat row anchored at
  // (nX, nY): top-left, top-right, bottom-right, bottom-left, x then y. Slot 0
  // moves 15 pixels left with a winning tile. Other indices write nothing.
  void GetFaceQuad(int nIndex, int nX, int nY, float fQuad[8]) const;
  // The same for the two slanted rows of a side seat: A descends to the
  // right, B to the left.
  void GetSideFaceQuadA(int nIndex, int nX, int nY, float fQuad[8]) const;
  void GetSideFaceQuadB(int nIndex, int nX, int nY, float fQuad[8]) const;

 private:
  void DrawTop(gcn::Graphics* pGraphics);
  void DrawBottom(gcn::Graphics* pGraphics);

  BYTE m_cbCardCount;     // tiles in the row, 0 to 14
  BYTE m_cbCardData[14];  // the tiles
  CPoint m_ptAnchor;      // top-left (top seat) or centre (bottom seat)
  int m_nDirection;       // 1 bottom seat, 3 top seat
  bool m_bHuCard;         // the last tile is the winning tile
};
