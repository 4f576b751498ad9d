// What the table shows for one player: the opponent's standing backs, a row
// laid open, the discards, the wall and the declared melds, with the player's
// flags and the screen points of the view's panels and badges for that seat.
#pragma once

#include <vector>

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"
#include "protocol/cmd_game.h"
#include "widgets/outcard.h"
#include "widgets/tablecard.h"
#include "widgets/uphandcard.h"
#include "widgets/wallcard.h"
#include "widgets/weavecard.h"

namespace gcn {
class Graphics;
}

class CPlayerData {
 public:
  CPlayerData();
  ~CPlayerData();

  // Clears the flags, the value, the last tile, the melds, the standing
  // tiles, the open row, the discards and the wall counters; the seat, its
  // points and the wall's deal marks stay.
  void ResetData();
  // View chair 0 is the top seat, 1 the bottom seat; nDirection goes to
  // every widget (3 top, 1 bottom).
  void SetViewPosition(int nViewChair, int nChairID, int nDirection);
  // Standing tiles and open row first; then the bottom seat draws its
  // discards, wall and melds, the top seat its melds, wall and discards.
  void Draw(gcn::Graphics* pGraphics);

  // Appends a meld in slot nIndex, or the next free slot when nIndex is -1.
  void AddWeaveItem(const BYTE* cbCardData, BYTE cbCardCount, const tagWeaveItem& WeaveItem, int nIndex);
  // One more copy of tile index cbCardIndex on the first special kong of the
  // kind that holds it; false when no meld takes it.
  bool AddSpecialWeaveCard(WORD wWeaveKind, BYTE cbCardIndex);
  // Removes the first meld whose first three tiles are the tile; its slot,
  // or -1.
  int RemovePengWeave(BYTE cbCardData);
  // Turns every meld whose tiles are known face up.
  void ShowAllWeaves();
  void SetOutCardData(const BYTE* cbCardData, WORD wCardCount);
  void AddOutCard(BYTE cbCardData);
  // 13 less 3 per meld standing backs (0 when bEmpty), a drawn tile apart
  // when bCurrentCard.
  void SetUserHandCard(bool bCurrentCard, bool bEmpty);
  void SetTableCardData(const BYTE* cbCardData, WORD wCardCount, bool bHuCard);
  std::vector<CWeaveCard>& GetWeaveCards() { return m_vecWeaveCard; }
  bool IsTrustee() const { return m_bTrustee; }
  bool IsListen() const { return m_bListen; }
  int GetChairID() const { return m_nChairID; }
  void SetSendCard(BYTE cbSendCard) { m_cbSendCard = cbSendCard; }
  BYTE GetSendCard() const { return m_cbSendCard; }

  // Sample content: three melds, a full wall and three discards.
  bool FillTestData();
  // As AddWeaveItem, always face up and without a record.
  void AddWeaveItemEx(const BYTE* cbCardData, const BYTE* cbCardNum, WORD wCardCount, int nIndex);

  CUpHandCard m_UpHandCard;  // the opponent's standing backs
  CTableCard m_TableCard;    // a row laid open
  COutCard m_OutCard;        // the discards
  CWallCard m_WallCard;      // the player's wall

 private:
  // A meld slot's anchor for this seat; (0, 0) outside slots 0 to 3.
  CPoint WeaveAnchor(int nSlot, int nBottomY) const;
  // A meld widget for this seat in slot nIndex (-1: the next free slot).
  CWeaveCard MakeWeave(const BYTE* cbCardData, WORD wCardCount, const BYTE* cbCardNum, bool bFaceUp, int nIndex,
                       int nBottomY) const;

  std::vector<CWeaveCard> m_vecWeaveCard;  // the melds in the order declared

 public:
  bool m_bListen;         // ready hand declared
  bool m_bTrustee;        // trusteeship
  DWORD m_dwUserValue;    // the server's per-player value, shown nowhere
  CPoint m_ptUserInfo;    // name and score panel
  CPoint m_ptOutCard;     // discard marker
  CPoint m_ptTrustee;     // trusteeship badge
  CPoint m_ptUserStatus;  // ready-hand icon; the banker icon 50 to its right
  CPoint m_ptReady;       // ready badge
  CPoint m_ptAction;      // anchor of the action animations

 private:
  int m_nDirection;   // 3 view chair 0, 1 view chair 1
  int m_nViewChair;   // -1 until positioned
  int m_nChairID;     // server chair, -1 until positioned
  BYTE m_cbSendCard;  // the tile last dealt to this player
};
