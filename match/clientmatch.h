// The match overlay: in a match room it takes the tournament's messages from
// the game channel before the game dialog sees them, keeps the tournament's
// state and draws its panels over the table. It starts switched off, and while
// it is off it takes no message.
#pragma once

#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class CClientMatch {
 public:
  CClientMatch();
  ~CClientMatch();

  // Switches the overlay on in a match room, with the room's match kind and
  // name. The overlay has no panels or resources yet, so it stays off in
  // every room.
  void InitMatch(int nKind, const char* pszMatchName);

  // Offers a game message to the overlay; true when it consumed the message,
  // so that the dialog handles it no further. Off: false for everything.
  bool OnMatchMessage(WORD wSubCmdID, const void* pData, WORD wDataSize);

  // Nonzero while the overlay is switched on.
  BYTE IsMatchMode() const { return m_bMatchMode; }

  // The overlay's panels over the table; nothing while it is off.
  virtual void Draw(gcn::Graphics* graphics);
  // A button id of the view; true when the overlay used it.
  bool OnCommand(int nID);
  // The match score of a view chair (0 or 1) and the match's cell score.
  LONG GetUserScore(WORD wViewChair) const;
  LONG GetCellScore() const;

 private:
  BYTE m_bMatchMode;  // the overlay is switched on
};
