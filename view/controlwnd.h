// The action window: the offers the server makes to the local player, slid in
// from the right, with a chooser when several sequences or kongs are possible.
// The player's choice goes to the main window as a window message.
#pragma once

#include "platform/gameframe/varnhgewindow.h"
#include "platform/win/wintypes.h"
#include "rules/gamelogic.h"

class CControlWnd : public VarnHgeWindow {
 public:
  CControlWnd();
  ~CControlWnd() override;

  // Creates the pictures and buttons; once, from the view's resources.
  void CreateControl();
  // The offer: the tile it refers to, the offered action bits and the kong
  // options (null for none).
  void SetControlInfo(BYTE cbActionCard, WORD wActionMask, const tagGangCardResult* pGangCardResult);
  // One step of the slide-in; true while the buttons are still moving.
  bool SlideStep();
  WORD GetActionMask() const { return m_wActionMask; }

 private:
  WORD m_wActionMask;
  BYTE m_cbActionCard;
};
