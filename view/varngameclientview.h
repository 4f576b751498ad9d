// The table view: the game-frame library's game view in which the whole table
// is drawn. The game dialog owns it by value, registers it with the library
// and drives it through its public members and services.
//
// It holds, so far, what the game dialog reaches: the table-in-play flag, the
// start button, the match overlay, the reset, and the per-player tile areas
// and user-enter service, which find no areas yet.
#pragma once

#include "match/clientmatch.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/room/roomrecords.h"
#include "platform/win/wintypes.h"

class VarnHgeButton;

class CVarnGameClientView : public CVarnGameFrameView {
 public:
  CVarnGameClientView();
  ~CVarnGameClientView() override;

  // Back to an empty table between hands.
  void ResetGameView() override;

  // Creates the two per-player tile areas; the view has none yet, so it
  // creates nothing.
  void CreatePlayers();
  // A user sat down at server chair wChairID, shown at view chair wViewChair;
  // bSelf for the local player. False when that seat has no tile area.
  bool OnUserEnter(const tagUserData* pUserData, WORD wChairID, WORD wViewChair, bool bLookonUser, bool bSelf);

  // The per-player tile areas are drawn and the turn clock replaces the ready
  // countdown.
  bool m_bTableInPlay;
  // The start button; null until the view's resources exist.
  VarnHgeButton* m_pBtStart;
  // The match overlay.
  CClientMatch m_ClientMatch;
};
