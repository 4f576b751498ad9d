// The game dialog's deal, draw and discard: the game start, a draw, a
// discard, a tile the server takes out of the hand, the banker and a player's
// value; and the own hand's counts that they keep.
#include "controller/gameclientdlg.h"

#include <cstring>
#include <vector>

#include "controller/gameclientdlgshared.h"
#include "platform/win/winsystem.h"

using namespace gameclientdlg;

// Both chairs are checked before anything changes, so a refused message leaves the last hand's
// state untouched. The tiles are counted at once, but the hand is shown later, when the dice and
// the deal have played and OnDealFinish runs.
bool CGameClientDlg::OnSubGameStart(const CMD_S_GameStart& GameStart) {
  if (!IsTableChair(GameStart.wBankerUser) || !IsTableChair(GameStart.wCurrentUser)) {
    LogRefusal("game start: banker %u or current chair %u is not a chair of the table", GameStart.wBankerUser,
               GameStart.wCurrentUser);
    return false;
  }

  // A new hand: the last one's panel and banner no longer come.
  DropLastScore();

  const int nPlayerCount = m_GameClientView.GetPlayerCount();
  for (int i = 0; i < nPlayerCount && i < 4; ++i) {
    std::memset(m_cbHeapCardInfo[i], 0, sizeof(m_cbHeapCardInfo[i]));
    m_GameClientView.SetUserWallCard(i, 0, 0, 0, 0, kWallCount);
  }

  // The message is kept whole because OnDiceFinish and OnDealFinish read it after this handler has
  // returned.
  m_GameStart = GameStart;

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetBankerUser(GameStart.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(GameStart.wBankerUser));
  status.SetCurrentUser(GameStart.wCurrentUser);
  status.SetCurrentViewChair(SwitchViewChairID(GameStart.wCurrentUser));
  // This is 136 less 13 tiles a player and the banker's extra one. Two players give 135 - 26 = 109
  // left, which matches the 27 tiles passed to DistributeHeap below.
  status.SetLeftCardCount(static_cast<BYTE>(135 - 13 * nPlayerCount));

  // Bytes that are not tiles are not counted.
  std::memset(m_cbCardIndex, 0, sizeof(m_cbCardIndex));
  // Only the banker's message is read to the 14th tile; for another chair that byte is left out of
  // the counts.
  const BYTE cbCardCount = GameStart.wBankerUser == GetMeChairID() ? 14 : 13;
  m_GameLogic.SwitchToCardIndex(GameStart.cbCardData, cbCardCount, m_cbCardIndex);

  if (!IsLookonMode()) m_GameClientView.m_HandCardControl.SetEnabled(true);
  m_GameClientView.m_HandCardControl.SetShowFace(IsHandFaceShown());

  DistributeHeap(GameStart.wDicePair, static_cast<BYTE>(13 * nPlayerCount + 1));
  m_bGameStartValid = 1;
  m_bHandInPlay = true;
  // OnTimer kills this timer at its first tick, so the dice are thrown once, a second after the
  // start.
  SetTimer(IDT_SHOW_DICE, 1000, nullptr);
  return true;
}

// The order matters: the draw must be in m_cbCardIndex before OfferOnDraw looks for kongs in it,
// and the clock starts only after the offer has been shown.
bool CGameClientDlg::OnSubSendCard(const CMD_S_SendCard& SendCard) {
  BYTE cbCardData = 0;
  if (!CheckSendCard(SendCard, cbCardData)) return false;
  ApplySendCard(SendCard, cbCardData);
  if (SendCard.wCurrentUser == GetMeChairID() && !IsLookonMode()) {
    // The automatic win answers for the player: no clock follows it.
    if (!OfferOnDraw(SendCard, cbCardData)) return true;
  }
  SetGameTimer(SendCard.wCurrentUser, IDT_OPERATE_CARD, kTurnSeconds);
  m_GameClientView.StopWaitClock();
  return true;
}

// Returns false only for a bad chair. The tile to use comes back in cbCardData, where 0 stands for
// no tile; a 0 from the server passes without a log line.
bool CGameClientDlg::CheckSendCard(const CMD_S_SendCard& SendCard, BYTE& cbCardData) {
  if (!IsTableChair(SendCard.wCurrentUser)) {
    LogRefusal("draw: chair %u is not a chair of the table", SendCard.wCurrentUser);
    return false;
  }
  // A byte that is not a tile is drawn as no tile: the rest still holds.
  cbCardData = SendCard.cbCardData;
  if (cbCardData != 0 && !m_GameLogic.IsValidCard(cbCardData)) {
    LogRefusal("draw: byte 0x%02X is not a tile; no tile is drawn", cbCardData);
    cbCardData = 0;
  }
  return true;
}

void CGameClientDlg::ApplySendCard(const CMD_S_SendCard& SendCard, BYTE cbCardData) {
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  const WORD wViewChair = SwitchViewChairID(SendCard.wCurrentUser);

  // Set on every draw, so a draw with a zero flag also ends the earlier state that blocks discards
  // in OnOutCard.
  status.SetFenZhang(SendCard.bFenZhang);
  if (SendCard.bFenZhang != 0) {
    ClearDiscardMarker(status);
    m_GameClientView.ShowFenZhangTip();
    for (int i = 0; i < m_GameClientView.GetPlayerCount() && i < 4; ++i) {
      std::memset(m_cbHeapCardInfo[i], kWallCount, sizeof(m_cbHeapCardInfo[i]));
      m_GameClientView.SetUserWallCard(i, kWallCount, kWallCount, kWallCount, kWallCount, kWallCount);
    }
  }

  status.SetCurrentUser(SendCard.wCurrentUser);
  status.SetCurrentViewChair(wViewChair);
  m_GameClientView.SetUserSendCard(wViewChair, cbCardData);

  // A discard stays pending from OnSubOutCard until a later draw commits it here. The marker is
  // cleared afterwards, or the next draw would commit the same tile again.
  if (status.GetOutCardUser() != INVALID_CHAIR && status.GetOutCardData() != 0) {
    m_GameClientView.CommitOutCard();
    ClearDiscardMarker(status);
  }

  // Without a tile neither the hand nor the wall changes, though the turn has already passed to
  // the drawing chair above.
  if (cbCardData != 0) {
    if (SendCard.wCurrentUser == GetMeChairID()) {
      // The counts and the hand widget are separate records of the same hand, so both must take
      // the drawn tile.
      ++m_cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCardData)];
      m_GameClientView.m_HandCardControl.SetCurrentCard(cbCardData);
    } else {
      m_GameClientView.SetUserHandCard(wViewChair, true, false);
    }
    TakeHeapCard(SendCard.bTail != 0);
  }
}

// Returns false only when the win was answered automatically, which tells OnSubSendCard to start
// no clock. ACT_BZB is tested before the other actions, so a mask that also holds a kong still
// goes out as a win.
bool CGameClientDlg::OfferOnDraw(const CMD_S_SendCard& SendCard, BYTE cbCardData) {
  ActiveGameFrame();
  const WORD wActionMask = SendCard.wActionMask;
  if (wActionMask == ACT_NULL) {
    m_GameClientView.m_ControlWnd.setVisible(false);
  } else if ((wActionMask & ACT_BZB) != 0) {
    m_GameClientView.m_HandCardControl.SetCurrentCard(cbCardData);
    m_GameClientView.NotifyChair(SwitchViewChairID(SendCard.wCurrentUser));
    Sleep(kAutoWinWaitMs);
    // The whole mask is sent as the answer, not just ACT_BZB. m_bInOfferHandler is not set on this
    // path, so OnCardOperate sends it at once instead of posting it.
    OnCardOperate(wActionMask, 0);
    return false;
  } else {
    tagGangCardResult GangCardResult;
    AnalyseHandGang(wActionMask, GangCardResult);
    if ((wActionMask & ACT_LISTEN) != 0) ShowButton(m_GameClientView.m_pBtListenCheck, true);
    ShowOfferFromHandler(cbCardData, wActionMask, GangCardResult);
  }
  // The first own draw or discard after listening ends the grace period. From then on OnOutCard
  // takes only the drawn tile, and the turn clock answers early for the player.
  if (m_bJustListened == 1 && m_GameClientView.IsUserListen(m_GameClientView.GetMeViewChair())) {
    m_bJustListened = 0;
  }
  return true;
}

// Records the discard as pending, and the next draw commits it. For the own chair this is also
// where the tile leaves the hand's counts, since OnOutCard only sends the request.
bool CGameClientDlg::OnSubOutCard(const CMD_S_OutCard& OutCard) {
  if (!IsTableChair(OutCard.wOutCardUser)) {
    LogRefusal("discard: chair %u is not a chair of the table", OutCard.wOutCardUser);
    return false;
  }
  // A byte that is not a tile leaves the hand, the marker and the pending
  // discard as they are; the turn still passes.
  const bool bValidCard = m_GameLogic.IsValidCard(OutCard.cbOutCardData);
  if (!bValidCard) LogRefusal("discard: byte 0x%02X is not a tile; nothing is discarded", OutCard.cbOutCardData);

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  const WORD wViewChair = SwitchViewChairID(OutCard.wOutCardUser);
  status.SetCurrentUser(INVALID_CHAIR);
  if (bValidCard) {
    status.SetOutCardUser(OutCard.wOutCardUser);
    status.SetOutCardViewChair(wViewChair);
    status.SetOutCardData(OutCard.cbOutCardData);
  }

  PlayGameSound("vask/Sounds/give.mp3");
  KillGameTimer(IDT_OPERATE_CARD);
  PlayCardSound(OutCard.wOutCardUser, OutCard.cbOutCardData);
  if (!bValidCard) return true;

  if (OutCard.wOutCardUser != GetMeChairID()) {
    m_GameClientView.SetUserHandCard(wViewChair, false, false);
  } else {
    // The counts go first, because RefillHandCard rebuilds the widget from them.
    RemoveHandCard(OutCard.cbOutCardData, "discard");
    RefillHandCard(false);
    if (m_bJustListened == 1 && m_GameClientView.IsUserListen(m_GameClientView.GetMeViewChair())) {
      m_bJustListened = 0;
    }
  }
  return true;
}

bool CGameClientDlg::OnSubIgnored(const void*, WORD) { return true; }

bool CGameClientDlg::OnSubRemoveCard(const CMD_S_RemoveCard& RemoveCard) {
  if (!IsTableChair(RemoveCard.wChairID)) {
    LogRefusal("remove: chair %u is not a chair of the table", RemoveCard.wChairID);
    return false;
  }
  // Another player's tile is no error: the message counts as handled, and only the own hand is
  // kept as counts here.
  if (RemoveCard.wChairID != GetMeChairID()) return true;
  if (!m_GameLogic.IsValidCard(RemoveCard.cbCardData)) {
    LogRefusal("remove: byte 0x%02X is not a tile; nothing leaves the hand", RemoveCard.cbCardData);
    return true;
  }
  RemoveHandCard(RemoveCard.cbCardData, "remove");
  RefillHandCard(false);
  return true;
}

// The player's choice on the buttons shown here goes back to the server through OnDiaoYu, which
// hides them again.
bool CGameClientDlg::OnSubBankerUser(const CMD_S_BankerUser& BankerUser) {
  if (!IsTableChair(BankerUser.wBankerUser)) {
    LogRefusal("banker: chair %u is not a chair of the table", BankerUser.wBankerUser);
    return false;
  }
  m_GameClientView.m_bTableInPlay = true;
  ShowWindow(SW_SHOWNORMAL);
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetBankerUser(BankerUser.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(BankerUser.wBankerUser));
  m_GameClientView.ShowDiaoYuButtons();
  return true;
}

bool CGameClientDlg::OnSubUserValue(const CMD_S_UserValue& UserValue) {
  if (!IsTableChair(UserValue.wChairID)) {
    LogRefusal("user value: chair %u is not a chair of the table", UserValue.wChairID);
    return false;
  }
  m_GameClientView.SetUserValue(SwitchViewChairID(UserValue.wChairID), UserValue.wValue);
  return true;
}

// Needs are counted per tile kind, so duplicates matter: asking for two of a tile when one is held
// fails at the second. An empty list returns true, and a byte that is not a tile returns false.
bool CGameClientDlg::HoldsCards(const BYTE cbCardData[], BYTE cbCardCount) {
  BYTE cbNeeded[34] = {};
  for (BYTE i = 0; i < cbCardCount; ++i) {
    if (!m_GameLogic.IsValidCard(cbCardData[i])) return false;
    const BYTE cbIndex = m_GameLogic.SwitchToCardIndex(cbCardData[i]);
    if (++cbNeeded[cbIndex] > m_cbCardIndex[cbIndex]) return false;
  }
  return true;
}

// The tile must already have passed IsValidCard, as both callers see to, because its index is used
// unchecked. A tile that is not held is logged and the counts stay as they are.
void CGameClientDlg::RemoveHandCard(BYTE cbCardData, const char* pszWhat) {
  if (m_cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCardData)] == 0) {
    LogRefusal("%s: tile 0x%02X is not in the hand", pszWhat, cbCardData);
    return;
  }
  m_GameLogic.RemoveCard(m_cbCardIndex, cbCardData);
}

void CGameClientDlg::RefillHandCard(bool bLastAsCurrent) {
  BYTE cbCardData[kMaxCardCount];
  const BYTE cbCardCount = m_GameLogic.SwitchToCardData(m_cbCardIndex, cbCardData);
  CSelfCard& hand = m_GameClientView.m_HandCardControl;
  // The widget stands 13 tiles and the drawn one: a 14th always stands apart.
  if ((bLastAsCurrent && cbCardCount > 0) || cbCardCount > 13) {
    hand.SetCardData(cbCardData, cbCardCount - 1, cbCardData[cbCardCount - 1]);
  } else {
    hand.SetCardData(cbCardData, cbCardCount, 0);
  }
}

// The result is zeroed first, so a mask without kong bits gives an empty one.
void CGameClientDlg::AnalyseHandGang(WORD wActionMask, tagGangCardResult& GangCardResult) {
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  // The special analysis is tested first and replaces the plain one when the mask has both bits.
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, vecWeaveCard, GangCardResult);
  } else if ((wActionMask & ACT_GANG) != 0) {
    m_GameLogic.AnalyseGangCard(m_cbCardIndex, vecWeaveCard, GangCardResult);
  }
  // This is no else branch: it can follow either analysis above and works on the same result.
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) {
    m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, vecWeaveCard, GangCardResult, 0);
  }
}

// While the flag is up, an answer that comes from inside ShowOperateControl makes OnCardOperate
// post itself to the message queue. It then runs once the calling handler has finished its own
// steps, such as starting the clock, which the answer has to stop.
void CGameClientDlg::ShowOfferFromHandler(BYTE cbActionCard, WORD wActionMask,
                                          const tagGangCardResult& GangCardResult) {
  m_bInOfferHandler = true;
  m_GameClientView.ShowOperateControl(cbActionCard, wActionMask, &GangCardResult);
  m_bInOfferHandler = false;
}
