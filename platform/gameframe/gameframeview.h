// The frame view of the class-library side that the dialog base is given.
// Everything visible is drawn by the game view (CVarnGameFrameView); this one
// only answers the library's notifications, which the game leaves empty.
#pragma once

#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/mfc/cwnd.h"

class CGameFrameView : public CWnd, public IGameFrameView {
 public:
  // The library's arguments (double buffering, the border); nothing is drawn
  // on this side, so neither matters.
  CGameFrameView(bool bDoubleBuffer, int nBorder);
  ~CGameFrameView() override;

  virtual void OnFrameViewNotify0();
  virtual void OnFrameViewNotify2(DWORD dwParam1, DWORD dwParam2);
  virtual void OnFrameViewNotify3(DWORD dwParam1, DWORD dwParam2, DWORD dwParam3);
  bool IsValid() override;
};
