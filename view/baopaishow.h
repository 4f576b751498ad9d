// The treasure tile of the hand on the score panel: the treasure picture with
// the tile's face on it. The panel marks it shown; nothing places or draws it.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class CBaoPaiShow {
 public:
  CBaoPaiShow();
  ~CBaoPaiShow() = default;

  void SetCardData(BYTE cbCard);
  void SetShow(bool bShow);
  // The picture's right half (a tile is set) or left half (none) at the
  // item's position, and the tile's face on it; nothing while hidden.
  void Draw(gcn::Graphics* pGraphics);
  void EmptyMethod(DWORD, DWORD, DWORD);

 private:
  BYTE m_cbCardData;  // the treasure tile, 0 none
  bool m_bShow;       // item shown
  CPoint m_ptPos;     // item position, (0, 0); nothing moves it
};
