// What the fuzz entries over the game dialog share: a fresh dialog for each
// input whose room link ends in the program, and a quiet process.
#pragma once

#include <memory>

#include "controller/gameclientdlg.h"
#include "platform/room/roomchannel.h"

// Silences the refusals expected by the thousand and makes every wait and
// sound device instant; once per process.
void QuietForFuzzing();

class FuzzDialog {
 public:
  FuzzDialog();
  ~FuzzDialog();
  FuzzDialog(const FuzzDialog&) = delete;
  FuzzDialog& operator=(const FuzzDialog&) = delete;

  CGameClientDlg& Dlg() { return *m_pDlg; }
  // The room's end of the dialog's link.
  RoomChannel& Room() { return *m_pRoom; }

 private:
  std::unique_ptr<CGameClientDlg> m_pDlg;
  std::unique_ptr<RoomChannel> m_pRoom;
};
