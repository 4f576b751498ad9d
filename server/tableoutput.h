// Where the table's messages go: its host sends them to a client over the
// room link or hands them to the computer player of that chair.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/wintypes.h"
#include "protocol/cmd_game.h"

class TableOutput {
 public:
  virtual ~TableOutput() = default;
  // One game message (a record of protocol/cmd_game.h) for one chair.
  virtual void SendGame(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize) = 0;
  // A system line for the player of one chair (GBK).
  virtual void SendSystemMessage(WORD wChairID, const std::string& strText) = 0;
  // A chair's user status or running score changed.
  virtual void OnUserStatusChanged(WORD wChairID) = 0;
  // A hand has ended with this record (sent to both chairs already).
  virtual void OnHandEnded(const CMD_S_GameEnd& end) { (void)end; }
};
