// The game dialog's player commands: the window messages of the view, the
// action window and the animations, turned into game messages.
#include "controller/gameclientdlg.h"

#include <cstring>
#include <vector>

#include "controller/gameclientdlgshared.h"

using namespace gameclientdlg;

namespace {

const UINT kDealTurnSeconds = 15;  // the first turn after the deal

}  // namespace

// The low byte of lParam says whether the rules are checked here: zero skips the tests below, and
// the turn clock passes the tile itself, so its choice is tested. The hand's counts stay as they
// are; OnSubOutCard lowers them when the server reports the discard.
LRESULT CGameClientDlg::OnOutCard(WPARAM wParam, LPARAM lParam) {
  const BYTE cbCardData = LOBYTE(wParam);
  if (IsLookonMode()) return 0;
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  if (status.GetCurrentUser() != GetMeChairID()) return 0;

  const int nMeViewChair = m_GameClientView.GetMeViewChair();
  const bool bListen = m_GameClientView.IsUserListen(nMeViewChair);
  if (!bListen) ShowButton(m_GameClientView.m_pBtListenCheck, false);

  if (LOBYTE(lParam) != 0) {
    if (status.GetFenZhang() != 0) return 0;
    if (bListen) {
      // Once m_bJustListened has dropped to 0, a listening player may discard only the tile just
      // drawn. While it is 1, another tile may go, if CanOutCard agrees.
      if (m_bJustListened != 1 && cbCardData != m_GameClientView.m_HandCardControl.GetCurrentCard()) return 0;
      if (!CanOutCard(cbCardData)) return 0;
    }
  }

  KillGameTimer(IDT_OPERATE_CARD);
  // With no current chair set, a second click or a late clock tick fails the turn test above, so
  // one turn sends one discard.
  status.SetCurrentUser(INVALID_CHAIR);
  status.SetCurrentViewChair(INVALID_CHAIR);
  status.SetOutCardViewChair(static_cast<WORD>(nMeViewChair));
  status.SetOutCardData(cbCardData);
  m_GameClientView.m_ControlWnd.setVisible(false);

  CMD_C_OutCard OutCard = {};
  OutCard.cbCardData = cbCardData;
  SendData(SUB_C_OUT_CARD, &OutCard, sizeof(OutCard), MAIN_CMD_GAME);
  return 0;
}

// Sends the player's answer to an offer, whether it comes from the action window, the turn clock,
// the automatic win timer or OfferOnDraw.
LRESULT CGameClientDlg::OnCardOperate(WPARAM wParam, LPARAM lParam) {
  // An answer that the view gives at once while a game-message handler shows
  // the offer runs after that handler, not in the middle of it.
  if (m_bInOfferHandler) {
    PostMessage(IDM_CARD_OPERATE, wParam, lParam);
    return 0;
  }
  const WORD wOperateCode = LOWORD(wParam);
  const BYTE cbOperateCard = LOBYTE(lParam);
  if (!m_GameClientView.IsUserListen(m_GameClientView.GetMeViewChair())) {
    ShowButton(m_GameClientView.m_pBtListenCheck, false);
  }
  m_GameClientView.m_ListenCheck.SetShow(false);

  const CGameStatusData& status = m_GameClientView.m_GameStatusData;
  // Declining on one's own turn sends nothing and leaves the clock running, because the player
  // still owes a discard. While GetFenZhang is nonzero the refusal does go out, as the turn clock
  // relies on.
  if (status.GetCurrentUser() == GetMeChairID() && wOperateCode == ACT_NULL && status.GetFenZhang() == 0) {
    m_GameClientView.m_ControlWnd.setVisible(false);
    return 0;
  }

  m_GameClientView.m_bShowQiangPeng = false;
  m_GameClientView.m_bShowQiangGang = false;
  m_GameClientView.m_bShowQiangHu = false;
  KillGameTimer(IDT_OPERATE_CARD);
  m_GameClientView.m_ControlWnd.setVisible(false);

  CMD_C_OperateCard OperateCard = {};
  OperateCard.wOperateCode = wOperateCode;
  OperateCard.cbOperateCard = cbOperateCard;
  SendData(SUB_C_OPERATE_CARD, &OperateCard, sizeof(OperateCard), MAIN_CMD_GAME);
  return 0;
}

LRESULT CGameClientDlg::OnListenCard(WPARAM, LPARAM) {
  m_GameClientView.m_ListenCheck.SetShow(false);
  m_GameClientView.m_ControlWnd.setVisible(false);
  SendData(SUB_C_LISTEN_CARD, MAIN_CMD_GAME);
  return 0;
}

LRESULT CGameClientDlg::OnTrustee(WPARAM wParam, LPARAM) {
  // The count must restart here: left at 2 or more, it would make the next clock tick switch
  // trusteeship on again right after the player turned it off.
  m_wTimeOutCount = 0;
  m_GameClientView.SetUserTrustee(m_GameClientView.GetMeViewChair(), wParam != 0);
  CMD_C_Trustee Trustee = {};
  Trustee.bTrustee = wParam != 0 ? 1 : 0;
  SendData(SUB_C_TRUSTEE, &Trustee, sizeof(Trustee), MAIN_CMD_GAME);
  return 0;
}

LRESULT CGameClientDlg::OnDiaoYu(WPARAM wParam, LPARAM) {
  CMD_C_DiaoYu DiaoYu = {};
  DiaoYu.wChairID = GetMeChairID();
  DiaoYu.wDiaoYu = LOWORD(wParam);
  SendData(SUB_C_DIAOYU, &DiaoYu, sizeof(DiaoYu), MAIN_CMD_GAME);
  m_GameClientView.HideDiaoYuButtons();
  return 0;
}

LRESULT CGameClientDlg::OnQueryTing(WPARAM, LPARAM) {
  SendData(SUB_C_QUERY_TING, MAIN_CMD_GAME);
  return 0;
}

LRESULT CGameClientDlg::OnGuessBaoPai(WPARAM wParam, LPARAM) {
  const WORD wSuit = LOWORD(wParam);
  SendData(SUB_C_GUESS_BAOPAI, &wSuit, sizeof(wSuit), MAIN_CMD_GAME);
  return 0;
}

// Goes on only after OnSubGameStart has filled m_GameStart and set m_bGameStartValid to 1.
LRESULT CGameClientDlg::OnDiceFinish(WPARAM, LPARAM) {
  if (m_bGameStartValid != 1) return 0;
  BYTE* cbHandCardData = m_GameClientView.m_cbHandCardData;
  std::memcpy(cbHandCardData, m_GameStart.cbCardData, sizeof(m_GameStart.cbCardData));
  // Only the view's copy is handed over here. m_GameStart keeps the tiles as received, and
  // OnDealFinish reads them from there.
  m_GameLogic.RandCardList(cbHandCardData, 13);

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetDealViewChair(SwitchViewChairID(m_GameStart.wBankerUser));
  const int nDiceSum = status.GetDice1() + status.GetDice2();
  // Dice of 3 and 4 give a sum of 7: the animation gets 8, and the wall gets an extra stack value
  // of 7 when head and tail are the same wall.
  m_GameClientView.StartDealAnimation(m_wHeapHead, nDiceSum + 1);
  if (m_wHeapTail == m_wHeapHead) {
    if (CWallCard* pWallCard = m_GameClientView.GetUserWallCard(m_wHeapHead)) pWallCard->SetExtraStack(nDiceSum);
  }
  return 0;
}

LRESULT CGameClientDlg::OnDealFinish(WPARAM, LPARAM) {
  SetGameStatus(GS_PLAYING);
  const CGameStatusData& status = m_GameClientView.m_GameStatusData;
  const bool bBanker = status.GetBankerViewChair() == m_GameClientView.GetMeViewChair();
  // The first 13 tiles form the standing hand. The banker's 14th, at index 13, goes in as the
  // drawn tile; another player gets 0 there, meaning none.
  m_GameClientView.m_HandCardControl.SetCardData(m_GameStart.cbCardData, 13, bBanker ? m_GameStart.cbCardData[13] : 0);

  if (!IsLookonMode() && m_GameStart.wActionMask != ACT_NULL) {
    if ((m_GameStart.wActionMask & ACT_LISTEN) != 0) ShowButton(m_GameClientView.m_pBtListenCheck, true);
    ShowActionOptions(m_GameStart.wActionMask);
    SetGameTimer(GetMeChairID(), IDT_OPERATE_CARD, kDealTurnSeconds);
  }
  if (!IsLookonMode()) ActiveGameFrame();
  PlayGameSound("vask/Sounds/GAME_START.mp3");
  if (status.GetCurrentUser() != INVALID_CHAIR) {
    SetGameTimer(status.GetCurrentUser(), IDT_OPERATE_CARD, kDealTurnSeconds);
  }
  // An answer given while ShowActionOptions ran was only posted by OnCardOperate, so it cannot
  // overtake this report.
  SendData(SUB_C_DEAL_FINISH, MAIN_CMD_GAME);
  return 0;
}

void CGameClientDlg::ShowActionOptions(WORD wActionMask) {
  if (IsRoomLinkLost()) return;  // nobody would hear the choice
  tagGangCardResult GangCardResult;
  AnalyseHandGang(wActionMask, GangCardResult);
  // The deal-finished report goes first: a trusteeship win comes after it.
  if (!IsLookonMode()) ShowOfferFromHandler(0, wActionMask, GangCardResult);
}

// Without listening, every discard passes. A listening hand must still be able to win after it:
// the discard is taken from a copy of the counts, then each of the 34 tile kinds is tried as the
// winning tile, and one hit is enough.
bool CGameClientDlg::CanOutCard(BYTE cbCardData) {
  const int nCardCount = m_GameLogic.GetCardCount(m_cbCardIndex);
  const int nMeViewChair = m_GameClientView.GetMeViewChair();
  if (!m_GameClientView.IsUserListen(nMeViewChair)) return true;

  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(nMeViewChair, vecWeaveCard);
  BYTE cbCardIndex[34];
  std::memcpy(cbCardIndex, m_cbCardIndex, sizeof(cbCardIndex));
  // A hand that holds its drawn tile is tested without the discard.
  if ((nCardCount - 2) % 3 == 0 && m_GameLogic.IsValidCard(cbCardData) &&
      cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCardData)] > 0) {
    m_GameLogic.RemoveCard(cbCardIndex, cbCardData);
  }
  // With 14 tiles, (14 - 2) % 3 is 0 and the discard has been taken out, leaving 13 to test. With
  // 13 tiles the remainder is 2, so the hand is tested whole.
  for (BYTE i = 0; i < 34; ++i) {
    tagChiHuResult ChiHuResult;
    if (m_GameLogic.AnalyseChiHuCard(cbCardIndex, vecWeaveCard, m_GameLogic.SwitchToCardData(i), 0, ChiHuResult) != 0) {
      return true;
    }
  }
  return false;
}
