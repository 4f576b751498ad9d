// One declared meld of a player: its tiles and its record, and its drawing on
// the table and on the score panel.
//
// The class is split over two sources so that code that only reads melds (the
// rules engine, the controller) links no drawing code: weavecard.cpp holds the
// constructor and the data operations and is built as varn_weavecard_data; the
// drawing members Draw and DrawEnd are defined in a source of their own that
// only the widgets library compiles. The graphics type is only named here.
// The class has no virtual operations, so nothing refers to the drawing
// members unless they are called.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"
#include "protocol/cmd_game.h"

namespace gcn {
class Graphics;
}

class CWeaveCard {
 public:
  CWeaveCard();

  // Stores wCardCount tiles (at most 6) and the four per-tile counts; a
  // larger count is refused and leaves the meld unchanged.
  bool SetCardData(const BYTE* cbCardData, WORD wCardCount, const BYTE* cbCardNum);
  // Tile wIndex (0 to 5) if the meld is face up or wIndex is 3, else 0.
  BYTE GetCardData(WORD wIndex) const;
  // Copies the first four tiles.
  void GetWeaveCardData(BYTE cbCardData[4]) const;
  void SetFaceUp(bool bFaceUp);
  // 1 near (bottom seat), 3 far (top seat).
  void SetDirection(int nDirection);
  void SetAnchorPos(int nX, int nY);
  // The meld's slot in its player's meld row, 0 to 3.
  void SetWeaveIndex(BYTE cbWeaveIndex);
  BYTE GetWeaveIndex() const;

  // The meld on the table, at its anchor, in its direction.
  void Draw(gcn::Graphics* pGraphics);
  // The meld flat on the score panel, top-left at (nX, nY); face down, its
  // tiles show their backs.
  void DrawEnd(gcn::Graphics* pGraphics, int nX, int nY);

 private:
  BYTE m_bFaceUp;        // 1 face up, 0 face down (a concealed kong)
  CPoint m_ptAnchor;     // top-left anchor on the screen
  int m_nDirection;      // 1 near, 3 far; other values draw nothing
  BYTE m_cbWeaveIndex;   // slot in the meld row, 0 to 3
  WORD m_wCardCount;     // tiles held, at most 6
  BYTE m_cbCardData[6];  // the tiles
  BYTE m_cbCardNum[6];   // the counts given to SetCardData: 0 to 3 set, 4 and 5 stay 0

 public:
  // The meld record: kind, centre tile, exposed flag, provider and counts. The
  // tile area writes it; the rules engine and the controller read it.
  tagWeaveItem m_WeaveItem;
};
