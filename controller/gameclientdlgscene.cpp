// The game dialog's scenes: a free table and a hand in play restored.
#include "controller/gameclientdlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controller/gameclientdlgshared.h"

using namespace gameclientdlg;

namespace {

// The tiles taken from the walls are this number minus the tiles left, so CheckScenePlay refuses a
// larger remainder before ApplyScenePlay and ShowSceneWalls subtract it.
const BYTE kFullSetCount = 136;  // tiles of a full set

}  // namespace

// Rebuilds the kong choices behind a restored offer from the own tiles and melds, as the scene
// record carries only the action mask and the offered tile. Up to three analyses are handed the
// same result, so it is cleared first. m_cbCardIndex and the view's melds must already hold the
// restored hand, which is why ShowScenePlay calls this after ShowSceneSeats.
void CGameClientDlg::AnalyseSceneGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult) {
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  const bool bHandKongs =
      (wActionMask & ACT_GANG) != 0 && AnalyseOrdinaryGang(cbActionCard, vecWeaveCard, GangCardResult);
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) {
    m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, vecWeaveCard, GangCardResult, 0);
  }
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    // The ordinary kongs of the hand are listed once.
    if (bHandKongs) {
      m_GameLogic.AnalyseSpecialGang(m_cbCardIndex, GangCardResult);
    } else {
      m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, vecWeaveCard, GangCardResult);
    }
  }
}

// Restores a table with no hand in play and returns true in every case. The record's cell score is
// set first; the server attribute's, where there is one, replaces it at the end.
bool CGameClientDlg::OnSceneFree(const CMD_S_StatusFree& StatusFree) {
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetCellScore(StatusFree.lCellScore);
  status.SetBankerUser(StatusFree.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(StatusFree.wBankerUser));

  // In a match room the player cannot ready: a countdown would close the
  // client.
  if (!IsLookonMode() && GetMatchMode() == 0) SetGameTimer(GetMeChairID(), IDT_START_GAME, kReadySeconds);
  // The flag is cleared before OnStart, so a later free scene does not run the start routine again
  // unless the flag is set anew.
  if (m_bFirstEnter == 1) {
    m_bFirstEnter = 0;
    OnStart(0, 0);
  }
  // After the start routine, whose reset would clear it again.
  for (WORD i = 0; i < TABLE_CHAIR_COUNT; ++i)
    m_GameClientView.SetUserTrustee(SwitchViewChairID(i), StatusFree.bTrustee[i] != 0);

  if (const tagServerAttribute* pServerAttribute = GetServerAttribute()) {
    status.SetCellScore(pServerAttribute->lCellScore);
  }
  return true;
}

// Checks the chairs, counts and tiles that the apply and show steps rely on, and changes nothing
// itself. The first broken rule is logged and returns false, so OnScenePlay leaves the table as it
// was. Counts are checked before the loops that read by them.
bool CGameClientDlg::CheckScenePlay(const CMD_S_StatusPlay& StatusPlay) {
  const auto IsChairOrNone = [](WORD wChairID) { return IsTableChair(wChairID) || wChairID == INVALID_CHAIR; };
  const auto IsCardOrNone = [this](BYTE cbCard) { return cbCard == 0 || m_GameLogic.IsValidCard(cbCard); };
  if (!IsTableChair(StatusPlay.wBankerUser) || !IsChairOrNone(StatusPlay.wCurrentUser) ||
      !IsChairOrNone(StatusPlay.wOutCardUser)) {
    LogRefusal("play scene: banker %u, current chair %u or discarder %u is not a chair of the table",
               StatusPlay.wBankerUser, StatusPlay.wCurrentUser, StatusPlay.wOutCardUser);
    return false;
  }
  // The pair holds one die in each byte: 0x0304 is a 3 and a 4. DistributeHeap splits it the same
  // way, and the limits keep the sum between 2 and 12, so at most 24 of a wall's 38 tiles are
  // skipped.
  const int nDice1 = HIBYTE(StatusPlay.wDicePair);
  const int nDice2 = LOBYTE(StatusPlay.wDicePair);
  if (nDice1 < 1 || nDice1 > 6 || nDice2 < 1 || nDice2 > 6) {
    LogRefusal("play scene: dice 0x%04X are not two dice", StatusPlay.wDicePair);
    return false;
  }
  if (StatusPlay.cbLeftCardCount > kFullSetCount) {
    LogRefusal("play scene: %u tiles left of %u", StatusPlay.cbLeftCardCount, kFullSetCount);
    return false;
  }
  if (!IsCardOrNone(StatusPlay.cbOutCardData) || !IsCardOrNone(StatusPlay.cbActionCard)) {
    LogRefusal("play scene: the discard 0x%02X or the offered tile 0x%02X is not a tile", StatusPlay.cbOutCardData,
               StatusPlay.cbActionCard);
    return false;
  }
  const BYTE cbCardCount = StatusPlay.cbCardCount;
  // ShowSceneHand copies this many bytes into an array of kMaxCardCount and may read the one at
  // cbCardCount - 1, so neither 0 nor 15 may pass.
  if (cbCardCount < 1 || cbCardCount > kMaxCardCount) {
    LogRefusal("play scene: %u own tiles; a hand holds 1 to %u", cbCardCount, kMaxCardCount);
    return false;
  }
  for (BYTE i = 0; i < cbCardCount; ++i) {
    if (!m_GameLogic.IsValidCard(StatusPlay.cbCardData[i])) {
      LogRefusal("play scene: own tile %u, byte 0x%02X, is not a tile", i, StatusPlay.cbCardData[i]);
      return false;
    }
  }
  const BYTE* pEnd = StatusPlay.cbCardData + cbCardCount;
  // MoveCardToEnd does nothing for a tile it cannot find, and ShowSceneHand would then stand
  // whichever tile came last as the drawn one. Zero means that no drawn tile is named.
  if (StatusPlay.wCurrentUser == GetMeChairID() && StatusPlay.cbSendCardData != 0 &&
      std::find(StatusPlay.cbCardData, pEnd, StatusPlay.cbSendCardData) == pEnd) {
    LogRefusal("play scene: the drawn tile 0x%02X is not among the own tiles", StatusPlay.cbSendCardData);
    return false;
  }
  for (WORD i = 0; i < TABLE_CHAIR_COUNT; ++i) {
    if (!CheckSceneSeat(StatusPlay, i)) return false;
  }
  return true;
}

// Checks one chair's discards and melds, each count against its limit before the entries are read.
bool CGameClientDlg::CheckSceneSeat(const CMD_S_StatusPlay& StatusPlay, WORD wChairID) {
  const BYTE cbDiscardCount = StatusPlay.cbDiscardCount[wChairID];
  if (cbDiscardCount > sizeof(StatusPlay.cbDiscardCard[wChairID])) {
    LogRefusal("play scene: chair %d shows %u discards; the record holds %u", wChairID, cbDiscardCount,
               static_cast<unsigned>(sizeof(StatusPlay.cbDiscardCard[wChairID])));
    return false;
  }
  for (BYTE j = 0; j < cbDiscardCount; ++j) {
    if (!m_GameLogic.IsValidCard(StatusPlay.cbDiscardCard[wChairID][j])) {
      LogRefusal("play scene: discard %u of chair %d, byte 0x%02X, is not a tile", j, wChairID,
                 StatusPlay.cbDiscardCard[wChairID][j]);
      return false;
    }
  }
  if (StatusPlay.cbWeaveCount[wChairID] > kMaxWeaveCount) {
    LogRefusal("play scene: chair %d shows %u melds; the record holds %u", wChairID, StatusPlay.cbWeaveCount[wChairID],
               static_cast<unsigned>(kMaxWeaveCount));
    return false;
  }
  for (BYTE j = 0; j < StatusPlay.cbWeaveCount[wChairID]; ++j) {
    const tagWeaveItem& item = StatusPlay.WeaveItemArray[wChairID][j];
    BYTE cbWeaveCard[4];
    // Only another player's concealed kong may come without its tile; the own one has to pass
    // MeldCards like any other meld.
    const bool bHidden = IsHiddenKong(item) && wChairID != GetMeChairID();
    if ((!bHidden && MeldCards(item.wWeaveKind, item.cbCenterCard, cbWeaveCard) == 0) ||
        !IsTableChair(item.wProvideUser)) {
      LogRefusal("play scene: meld %u of chair %d (0x%04X on 0x%02X from chair %u) is not a meld", j, wChairID,
                 item.wWeaveKind, item.cbCenterCard, item.wProvideUser);
      return false;
    }
  }
  return true;
}

bool CGameClientDlg::OnScenePlay(const CMD_S_StatusPlay& StatusPlay) {
  // The whole record is checked before the table changes.
  if (!CheckScenePlay(StatusPlay)) return false;
  ApplyScenePlay(StatusPlay);
  ShowScenePlay(StatusPlay);
  return true;
}

// Puts the checked record into the state of the dialog and the view, from which ShowScenePlay then
// draws. The view is reset before the new values go in, so that the reset cannot wipe them.
void CGameClientDlg::ApplyScenePlay(const CMD_S_StatusPlay& StatusPlay) {
  // The table restored is the hand in play: an earlier game start's dice and
  // deal would deal over it, and a last hand's panel would come over it with
  // its ready countdown.
  StopDeal();
  DropLastScore();
  m_GameClientView.ResetGameView();
  m_wTimeOutCount = 0;
  m_bHandInPlay = true;

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetCellScore(StatusPlay.lCellScore);
  status.SetBankerUser(StatusPlay.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(StatusPlay.wBankerUser));
  status.SetCurrentUser(StatusPlay.wCurrentUser);
  status.SetCurrentViewChair(SwitchViewChairID(StatusPlay.wCurrentUser));
  status.SetLeftCardCount(StatusPlay.cbLeftCardCount);
  status.SetOutCardUser(StatusPlay.wOutCardUser);
  status.SetOutCardViewChair(SwitchViewChairID(StatusPlay.wOutCardUser));
  status.SetOutCardData(StatusPlay.cbOutCardData);

  const WORD wMeChairID = GetMeChairID();
  if (IsTableChair(wMeChairID) && StatusPlay.cbListenStatus[wMeChairID] == 1) m_bJustListened = 0;
  std::memset(m_cbCardIndex, 0, sizeof(m_cbCardIndex));
  m_GameLogic.SwitchToCardIndex(StatusPlay.cbCardData, StatusPlay.cbCardCount, m_cbCardIndex);

  std::memset(m_cbHeapCardInfo, 0, sizeof(m_cbHeapCardInfo));
  // DistributeHeap adds to the wall counters and reads the banker's view chair from the status, so
  // the counters are cleared and the banker is set before this call. With 109 tiles left it is
  // given 136 - 109 = 27 taken tiles.
  DistributeHeap(StatusPlay.wDicePair, static_cast<BYTE>(kFullSetCount - StatusPlay.cbLeftCardCount));
}

// Draws the hand that ApplyScenePlay stored. The seats come first, because the kong analysis needs
// their melds. An offer is shown only to a player who is not looking on, and the clock of the
// current chair starts last, or not at all when no chair has the turn.
void CGameClientDlg::ShowScenePlay(const CMD_S_StatusPlay& StatusPlay) {
  CVarnGameClientView& view = m_GameClientView;
  const bool bLookon = IsLookonMode();
  view.m_HandCardControl.SetShowFace(IsHandFaceShown());
  ShowSceneSeats(StatusPlay);
  ShowSceneHand(StatusPlay);
  if (!bLookon) {
    view.m_HandCardControl.SetEnabled(true);
    if (view.m_pBtTrustee != nullptr) view.m_pBtTrustee->setEnabled(true);
  }
  ShowSceneWalls(StatusPlay);

  if (!bLookon && StatusPlay.wActionMask != ACT_NULL) {
    tagGangCardResult GangCardResult;
    AnalyseSceneGang(StatusPlay.wActionMask, StatusPlay.cbActionCard, GangCardResult);
    ShowOfferFromHandler(StatusPlay.cbActionCard, StatusPlay.wActionMask, GangCardResult);
  }

  view.m_bTableInPlay = true;
  ShowButton(view.m_pBtStart, false);
  view.m_bDealFinish = true;
  if (GetMatchMode() != 0) view.m_ClientMatch.SetShowWaiting(false);

  if (StatusPlay.wCurrentUser != INVALID_CHAIR) SetGameTimer(StatusPlay.wCurrentUser, IDT_OPERATE_CARD, kTurnSeconds);
}

// Restores each seat's state, discards and melds under its view chair. The loop stops at the
// smaller of the view's player count and TABLE_CHAIR_COUNT, since the record is read by chair
// number.
void CGameClientDlg::ShowSceneSeats(const CMD_S_StatusPlay& StatusPlay) {
  CVarnGameClientView& view = m_GameClientView;
  const WORD wMeChairID = GetMeChairID();
  const int nPlayerCount = std::min<int>(view.GetPlayerCount(), TABLE_CHAIR_COUNT);
  for (int i = 0; i < nPlayerCount; ++i) {
    const WORD wChairID = static_cast<WORD>(i);
    const WORD wViewChair = SwitchViewChairID(wChairID);
    view.SetUserTrustee(wViewChair, StatusPlay.bTrustee[i] != 0);
    view.SetUserValue(wViewChair, StatusPlay.dwUserValue[i]);
    view.SetUserListen(wViewChair, StatusPlay.cbListenStatus[i] != 0);
    if (wChairID == wMeChairID && StatusPlay.cbListenStatus[i] != 0) ShowButton(view.m_pBtListenCheck, true);
    view.SetUserOutCard(wViewChair, StatusPlay.cbDiscardCard[i], StatusPlay.cbDiscardCount[i]);
    for (BYTE j = 0; j < StatusPlay.cbWeaveCount[i]; ++j) {
      const tagWeaveItem& item = StatusPlay.WeaveItemArray[i][j];
      BYTE cbWeaveCard[4] = {};
      BYTE cbWeaveCount = MeldCards(item.wWeaveKind, item.cbCenterCard, cbWeaveCard);
      // MeldCards gives no cards for a concealed kong without a tile, so the zeroed array is
      // passed on with a count of 4.
      if (cbWeaveCount == 0 && IsHiddenKong(item)) cbWeaveCount = 4;  // four backs
      view.AddUserWeave(wViewChair, item, cbWeaveCard, cbWeaveCount, -1);
    }
    if (wChairID != wMeChairID) view.SetUserHandCard(wViewChair, StatusPlay.wCurrentUser == wChairID, false);
  }
}

// Splits the own tiles into the standing ones and the drawn one. With the turn, or with 14 tiles,
// the last of the list goes in as the drawn tile, after the named one has been moved there;
// otherwise 0 says there is none. Of 14 tiles with 0x05 drawn, thirteen stand and 0x05 stands
// apart.
void CGameClientDlg::ShowSceneHand(const CMD_S_StatusPlay& StatusPlay) {
  BYTE cbCardData[kMaxCardCount];
  const BYTE cbCardCount = StatusPlay.cbCardCount;
  std::memcpy(cbCardData, StatusPlay.cbCardData, cbCardCount);
  // The widget stands 13 tiles and the drawn one: a 14th always stands apart.
  if (StatusPlay.wCurrentUser == GetMeChairID() || cbCardCount > 13) {
    if (StatusPlay.cbSendCardData != 0) MoveCardToEnd(cbCardData, cbCardCount, StatusPlay.cbSendCardData);
    m_GameClientView.SetHandCardData(cbCardData, cbCardCount - 1, cbCardData[cbCardCount - 1]);
  } else {
    m_GameClientView.SetHandCardData(cbCardData, cbCardCount, 0);
  }
}

void CGameClientDlg::ShowSceneWalls(const CMD_S_StatusPlay& StatusPlay) {
  CVarnGameClientView& view = m_GameClientView;
  const int nDiceSum = HIBYTE(StatusPlay.wDicePair) + LOBYTE(StatusPlay.wDicePair);
  const int nTakenCount = kFullSetCount - StatusPlay.cbLeftCardCount;
  // The taken tiles end inside the first wall, so that wall is split at the dice. With dice 3 and
  // 4 it has 38 - 14 = 24 tiles to give: 20 taken split it, 24 or more do not. TakeHeapCard reads
  // the stack count back from the wall, so this test must agree with the one in DistributeHeap.
  if (nTakenCount < kWallCount - 2 * nDiceSum) {
    if (CWallCard* pWallCard = view.GetUserWallCard(m_wHeapHead)) pWallCard->SetExtraStack(nDiceSum);
  }
  for (int i = 0; i < view.GetPlayerCount() && i < 4; ++i) {
    const BYTE* cbHeap = m_cbHeapCardInfo[i];
    view.SetUserWallCard(i, cbHeap[0], cbHeap[1], cbHeap[2], cbHeap[3], kWallCount);
  }
}
