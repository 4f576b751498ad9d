// The game dialog's turn clock, its automatic answers and its timers.
#include "controller/gameclientdlg.h"

#include "controller/gameclientdlgshared.h"

using namespace gameclientdlg;

namespace {

const UINT kWarnReadySeconds = 5;       // the ready countdown warns from here down to 1
const UINT kWarnTurnSeconds = 3;        // my turn clock warns from here down to 1
const UINT kEarlyAnswerSeconds = 11;    // a listening player or trusteeship is answered for from here
const WORD kTimeOutsBeforeTrustee = 2;  // own turns run out before trusteeship takes over

}  // namespace

bool CGameClientDlg::OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) {
  switch (nTimerID) {
    case IDT_START_GAME:
      if (nElapse == 0) {
        // The window closes by no hand of the player's: say why.
        PlatformLog("gameclientdlg: the ready countdown ran out with no start: the client leaves the table");
        PostMessage(WM_CLOSE, 0, 0);
        return false;
      }
      if (nElapse <= kWarnReadySeconds) PlayGameSound("vask/Sounds/GAME_WARN.mp3");
      return true;
    case IDT_AUTO_READY:
      if (nElapse == 0) OnStart(0, 0);
      return true;
    case IDT_OPERATE_CARD:
      // The opponent's clock is only shown.
      if (wChairID == GetMeChairID()) OnTurnClockTick(nElapse);
      return true;
  }
  return true;
}

void CGameClientDlg::OnTurnClockTick(UINT nElapse) {
  CVarnGameClientView& view = m_GameClientView;
  const int nMeViewChair = view.GetMeViewChair();
  const bool bLookon = IsLookonMode();
  const bool bListen = view.IsUserListen(nMeViewChair);

  if (m_wTimeOutCount >= kTimeOutsBeforeTrustee) SwitchToTrustee(bListen);
  const bool bTrustee = view.IsUserTrustee(nMeViewChair);

  // Listening or in trusteeship the player is answered for about a second
  // into the clock, unless an offer is open: that waits for the end.
  const bool bOfferShown = view.m_ControlWnd.isVisible();
  const UINT nThreshold = bOfferShown ? 0 : kEarlyAnswerSeconds;
  const bool bAnswered = (m_bJustListened == 0 && bListen) || bTrustee;
  const bool bAnswerDue = bAnswered && nElapse <= nThreshold;

  if (bLookon) return;
  if (nElapse != 0 && !bAnswerDue) {
    if (nElapse <= kWarnTurnSeconds) PlayGameSound("vask/Sounds/GAME_WARN.mp3");
    return;
  }

  if (bOfferShown) {
    const WORD wWinMask = view.m_ControlWnd.GetActionMask() & (ACT_CHI_HU | ACT_BZB | ACT_LB);
    if (bListen && wWinMask != 0) {
      OnCardOperate(wWinMask, 0);
      return;
    }
  }
  const CGameStatusData& status = view.m_GameStatusData;
  if (status.GetFenZhang() != 0) {
    OnCardOperate(ACT_NULL, 0);
    return;
  }
  if (!bTrustee && !bListen) ++m_wTimeOutCount;
  if (status.GetCurrentUser() != GetMeChairID()) {
    // An offer on the opponent's discard: given up.
    OnCardOperate(ACT_NULL, 0);
    return;
  }

  const BYTE cbOutCard = ChooseAutoOutCard();
  if (cbOutCard == 0) {
    LogRefusal("turn clock: the hand holds no tile to discard");
    return;
  }
  OnOutCard(cbOutCard, cbOutCard);
}

void CGameClientDlg::SwitchToTrustee(bool bListen) {
  const bool bWasTrustee = m_GameClientView.IsUserTrustee(m_GameClientView.GetMeViewChair());
  if (bWasTrustee && !bListen) return;
  OnTrustee(1, 0);
  // The player hears of the switch, not of a trusteeship already on.
  if (!bWasTrustee) InsertSystemString("由于您多次超时，切换为“系统托管”模式.");
}

BYTE CGameClientDlg::ChooseAutoOutCard() {
  const BYTE cbCurrentCard = m_GameClientView.m_HandCardControl.GetCurrentCard();
  if (cbCurrentCard != 0 && CanOutCard(cbCurrentCard)) return cbCurrentCard;
  for (BYTE i = 0; i < 34; ++i) {
    if (m_cbCardIndex[i] == 0) continue;
    const BYTE cbCard = m_GameLogic.SwitchToCardData(i);
    if (CanOutCard(cbCard)) return cbCard;
  }
  return 0;
}

void CGameClientDlg::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case IDT_SHOW_DICE:
      KillTimer(IDT_SHOW_DICE);
      m_GameClientView.PlayDiceAnimation();
      PlayGameSound("vask/Sounds/ShaiZi.mp3");
      break;
    case IDT_SHOW_SCORE:
      m_GameClientView.m_ScoreControl.ShowScoreControl(true);
      if (GetMatchMode() == 0) SetGameTimer(GetMeChairID(), IDT_START_GAME, kReadySeconds);
      KillTimer(IDT_SHOW_SCORE);
      m_bScoreWaiting = false;
      GiveWayToAwardLetter();
      break;
    case IDT_HIDE_SCORE:
      DropLastScore();
      break;
    case IDT_SHOW_HUANGZHUANG:
      m_GameClientView.ShowHuangZhuangTip();
      KillTimer(IDT_SHOW_HUANGZHUANG);
      break;
    case IDT_AUTO_HU:
      KillTimer(IDT_AUTO_HU);
      OnCardOperate(ACT_BZB, 0);
      break;
    case IDT_SLIDE_CONTROL:
      if (!m_GameClientView.m_ControlWnd.SlideStep()) KillTimer(IDT_SLIDE_CONTROL);
      break;
  }
  CGameFrameDlg::OnTimer(nIDEvent);
}
