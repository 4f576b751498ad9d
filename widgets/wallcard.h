// One player's wall: 19 stacks of two face-down tiles in front of that
// player, in perspective, with the tiles already taken left out. The dialog
// keeps the counters; the view marks and raises stacks during the deal.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class CWallCard {
 public:
  CWallCard();
  ~CWallCard();

  // The four counters (tiles taken at the ends of the main part, then at the
  // ends of the extra part of a split wall) and the tiles of the whole wall,
  // stored as at most 38. Always true.
  bool SetCardData(WORD wLowTaken, WORD wHighTaken, WORD wLowTaken2, WORD wHighTaken2, WORD wFullCount);
  // e: 0 the wall is whole, otherwise it is split after stack e.
  void SetExtraStack(int nExtraStack) { m_nExtraStack = nExtraStack; }
  int GetExtraStack() const { return m_nExtraStack; }
  // Turning the deal mode off clears every taken mark.
  void SetDealMode(bool bDealMode);
  // Stacks are numbered 1 to 19; other numbers are ignored.
  void SetStackTaken(int nStack);
  void SetStackRaised(int nStack);
  void ClearStackRaised();
  // Leaves out the upper tile of one stack; returns the gap index nStack - 1.
  int SetGapStack(int nStack);
  void ClearGapStack();
  // 1 near wall (bottom seat), 3 far wall (top seat); others draw nothing.
  void SetDirection(int nDirection);
  void SetAnchorPos(int nX, int nY);
  void Draw(gcn::Graphics* pGraphics);

 private:
  struct Part;
  void DrawPart(gcn::Graphics* pGraphics, const Part& part) const;
  // One tile at screen position nPos; nLayer 0 upper, 1 lower.
  void DrawTile(gcn::Graphics* pGraphics, int nColumn, int nLayer, int nPos, int nNudgeX, bool bRaised) const;
  // The stack number (1 to 19) at a screen position.
  int StackAt(int nPos) const;

  CPoint m_ptAnchor;         // reference point of the wall
  int m_nDirection;          // 1 near, 3 far
  WORD m_wFullCount;         // tiles before any are taken, 0 to 38
  WORD m_wLowTaken;          // taken from stack 1 upward
  WORD m_wHighTaken;         // taken from the other end of the main part
  WORD m_wLowTaken2;         // split wall: taken from stack e + 1 upward
  WORD m_wHighTaken2;        // split wall: taken from stack 19 downward
  bool m_bDealMode;          // stacks marked taken are not drawn
  BYTE m_cbStackTaken[19];   // 1 = dealt away (index = stack - 1)
  BYTE m_cbStackRaised[19];  // 1 = drawn 10 pixels higher (index = stack - 1)
  int m_nExtraStack;         // e, 0 for a whole wall
  int m_nGapStack;           // gap index, -1 for none
};
