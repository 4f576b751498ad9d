// What the game dialog's source files share: the table's sizes, the clock's
// seconds, the refusal log and a few small steps on the view.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/gameframe/varnhgebutton.h"
#include "platform/log/platformlog.h"
#include "protocol/cmd_game.h"
#include "rules/gamelogic.h"
#include "view/gamestatusdata.h"

namespace gameclientdlg {

constexpr BYTE kWallCount = 38;             // tiles in one wall
constexpr UINT kTurnSeconds = 12;           // the turn clock
constexpr UINT kReadySeconds = 30;          // the ready countdown
constexpr DWORD kAutoWinWaitMs = 1000;      // the tile shows this long before the automatic win
constexpr UINT kScoreBeforeAwardMs = 6000;  // the last hand's panel before the award letter
constexpr size_t kMaxWeaveCount = 4;        // melds a player can hold
constexpr BYTE kMaxCardCount = 14;          // standing tiles a player can hold

// A refused or cut message: one line of diagnostics.
inline void LogRefusal(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
inline void LogRefusal(const char* pszFormat, ...) {
  char szLine[256];
  va_list args;
  va_start(args, pszFormat);
  std::vsnprintf(szLine, sizeof(szLine), pszFormat, args);
  va_end(args);
  PlatformLog(std::string("gameclientdlg: ") + szLine);
}

// The discard marker off the table.
inline void ClearDiscardMarker(CGameStatusData& status) {
  status.SetShowCardViewChair(INVALID_CHAIR);
  status.SetShowCardData(0);
}

inline void ShowButton(VarnHgeButton* pButton, bool bShow) {
  if (pButton != nullptr) pButton->setVisible(bShow);
}

// The opponent's concealed kong as the room shows it: no tile.
inline bool IsHiddenKong(const tagWeaveItem& item) {
  return item.wWeaveKind == ACT_GANG && item.cbCenterCard == 0 && item.cbPublicCard == 0;
}

// Moves the first copy of the tile to the end of the list.
inline void MoveCardToEnd(BYTE cbCardData[], BYTE cbCardCount, BYTE cbCard) {
  BYTE* pEnd = cbCardData + cbCardCount;
  BYTE* pFound = std::find(cbCardData, pEnd, cbCard);
  if (pFound != pEnd) std::rotate(pFound, pFound + 1, pEnd);
}

}  // namespace gameclientdlg
