// The frame's top window: over the whole screen, above the game view, for the
// windows and buttons that the game puts over the table (the action window,
// the match overlay's buttons). Clicks on its own buttons go to the game view's
// OnCommand. Where none of its children is, the mouse passes through it.
#pragma once

#include "platform/gameframe/varnhgewindow.h"

class GameFrameTopWindow : public VarnHgeWindow {
 public:
  GameFrameTopWindow();
  // The window whose OnCommand receives this window's button clicks.
  void SetCommandTarget(VarnHgeWindow* pTarget) { m_pTarget = pTarget; }
  void OnCommand(int nID) override;
  // Draws the ordinary children, then the top-layer ones.
  void draw(gcn::Graphics* graphics) override;

 private:
  VarnHgeWindow* m_pTarget = nullptr;
};
