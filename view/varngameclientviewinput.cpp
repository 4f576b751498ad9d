/*
 * Turns button clicks, mouse events and timer ticks on the table view into messages for the main
 * window and into changes of what the view shows. Game decisions stay with the main window, which
 * commands and discards reach through SendToMainWnd. Widget timers repeat until killed, so the
 * one-shot cases of OnTimer kill their own id. The deal animation is a state machine:
 * StartDealAnimation sets it up, each IDT_DEAL_CARD tick runs one DealStep, and StopDealAnimation
 * ends it. A finished dice animation starts a timer whose tick reports IDM_DICE_FINISH.
 */
#include "view/varngameclientview.h"

#include <guichan/mouseevent.hpp>

#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/cwnd.h"
#include "protocol/gamedialog.h"
#include "protocol/windowmessages.h"

namespace {
constexpr int kGrabCards = 4;      // tiles of one grab of the deal
// Three grabs of four. The 13th tile comes with step 3 of DealStep, the banker's 14th with step 4.
constexpr int kDealtPerSeat = 12;  // tiles each seat gets in grabs
constexpr int kWallStacks = 19;    // stacks of one wall
constexpr UINT kDealStepMs = 300;

// Without a main window the message is dropped and the result is 0.
LRESULT SendToMainWnd(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pMainWnd = AfxGetMainWnd();
  return pMainWnd != nullptr ? pMainWnd->SendMessage(message, wParam, lParam) : 0;
}

void PlayDealSound() {
  if (CGameFrameDlg* pDlg = dynamic_cast<CGameFrameDlg*>(AfxGetMainWnd())) {
    pDlg->PlayHgeGameSound("vask/Sounds/OutCard.wav", false, 100, false);
  }
}

// The next deal cursor: two stacks on, over to the other wall past its end.
void AdvanceCursor(int& nStack, int& nWall) {
  nStack += kGrabCards / 2;
  // Stacks count from 1, so 19 still belongs to this wall. From 17 the cursor moves to 19 and
  // stays; from 18 it reaches 20, which becomes stack 1 of the other wall.
  if (nStack > kWallStacks) {
    nStack -= kWallStacks;
    nWall = (nWall + 1) % 2;
  }
}

// One 300 ms step of the deal animation.
void DealStep(CVarnGameClientView& view) {
  CGameStatusData& status = view.m_GameStatusData;
  const int p = view.GetPlayerCount();
  // With no players the lap and the next chair below would divide by zero, so the animation ends
  // here.
  if (p == 0) {
    view.StopDealAnimation();
    return;
  }
  CPlayerData* pMe = view.FindPlayer(view.m_nMeViewChair);
  const int nBankerViewChair = status.GetBankerViewChair();
  // One tick runs one case, and the step stored in the status data selects the next. With two
  // players steps 1 and 2 alternate for six grabs, until the count reaches 24, and then 3, 4 and 5
  // follow.
  switch (status.GetDealStep()) {
    case 1: {  // grab
      status.SetDealStep(2);
      PlayDealSound();
      // Each stack of the pair has its own wall, because a grab can span both: after stacks 17 and
      // 18 come stack 19 of the same wall and stack 1 of the other.
      if (CPlayerData* pWall = view.FindPlayer(status.GetDealWall1())) {
        pWall->m_WallCard.SetStackTaken(status.GetDealStack1());
      }
      if (CPlayerData* pWall = view.FindPlayer(status.GetDealWall2())) {
        pWall->m_WallCard.SetStackTaken(status.GetDealStack2());
      }
      // The lap must be taken before the count goes up. With two players, counts 0 and 4 give lap
      // 1, 8 and 12 lap 2, 16 and 20 lap 3, so a seat shows 4, then 8, then 12 tiles.
      const int nLap = status.GetDealCount() / (p * kGrabCards) + 1;
      status.SetDealCount(status.GetDealCount() + kGrabCards);
      const DWORD dwViewChair = status.GetDealViewChair();
      const WORD wShown = static_cast<WORD>(nLap * kGrabCards);
      if (dwViewChair == static_cast<DWORD>(view.m_nMeViewChair)) {
        view.m_HandCardControl.SetCardData(view.m_cbHandCardData, wShown, 0);
      } else if (dwViewChair < static_cast<DWORD>(p)) {
        if (CPlayerData* pPlayer = view.FindPlayer(static_cast<int>(dwViewChair))) {
          pPlayer->m_UpHandCard.SetHandCardCount(wShown, false);
        }
      }
      status.SetDealViewChair((dwViewChair + 1) % static_cast<DWORD>(p));
      break;
    }
    case 2: {  // advance
      if (status.GetDealCount() >= p * kDealtPerSeat) {
        status.SetDealStep(3);
        break;
      }
      status.SetDealStep(1);
      int nStack1 = status.GetDealStack1();
      int nWall1 = status.GetDealWall1();
      int nStack2 = status.GetDealStack2();
      int nWall2 = status.GetDealWall2();
      AdvanceCursor(nStack1, nWall1);
      AdvanceCursor(nStack2, nWall2);
      status.SetDealStack1(nStack1);
      status.SetDealWall1(nWall1);
      status.SetDealStack2(nStack2);
      status.SetDealWall2(nWall2);
      // The cursors may have changed walls, so the old marks are cleared on every wall before the
      // new pair is raised.
      for (auto& entry : view.m_mapPlayer) {
        if (entry.second != nullptr) entry.second->m_WallCard.ClearStackRaised();
      }
      if (CPlayerData* pWall = view.FindPlayer(nWall1)) pWall->m_WallCard.SetStackRaised(nStack1);
      if (CPlayerData* pWall = view.FindPlayer(nWall2)) pWall->m_WallCard.SetStackRaised(nStack2);
      break;
    }
    case 3:  // settle
      status.SetDealStep(4);
      PlayDealSound();
      if (IGameDialog* pDialog = dynamic_cast<IGameDialog*>(AfxGetMainWnd())) pDialog->RedrawHeaps();
      for (auto& entry : view.m_mapPlayer) {
        // The own seat is skipped because its tiles are shown by m_HandCardControl, which is
        // filled below.
        if (entry.second == nullptr || entry.first == view.m_nMeViewChair) continue;
        entry.second->SetUserHandCard(entry.first == nBankerViewChair, false);
      }
      view.m_HandCardControl.SetCardData(view.m_cbHandCardData, 13, 0);
      break;
    case 4:  // turn over: the hand lies face down; the 14th tile is only the banker's
      status.SetDealStep(5);
      // The standing hand is emptied because the same tiles now go to the table row, which step 5
      // empties in turn.
      view.m_HandCardControl.SetCardData(nullptr, 0, 0);
      if (pMe != nullptr) {
        const WORD wCount = view.m_nMeViewChair == nBankerViewChair ? 14 : 13;
        pMe->m_TableCard.SetCardData(view.m_cbHandCardData, wCount, false);
      }
      view.SetTimer(IDT_DEAL_CARD, kDealStepMs);
      break;
    case 5: {  // finish
      // The step stays at 5, so the timer has to be killed or the next tick would finish the deal
      // again.
      view.StopDealAnimation();
      if (pMe != nullptr) pMe->m_TableCard.SetCardData(nullptr, 0, false);
      SendToMainWnd(IDM_DEAL_FINISH, 0, 0);
      // A spectator's hand and trusteeship stay off.
      CGameFrameDlg* pDlg = view.GetFrameDlg();
      const bool bLookon = pDlg != nullptr && pDlg->IsLookonMode();
      if (!bLookon) view.m_HandCardControl.SetEnabled(true);
      // SetUserTrustee enables the trusteeship button only when this flag is set.
      view.m_bDealFinish = true;
      if (!bLookon && view.m_pBtTrustee != nullptr) view.m_pBtTrustee->setEnabled(true);
      break;
    }
    default:
      break;
  }
}
}  // namespace

// Maps a button to a message for the main window. The id then goes on to the base class, and in
// match mode to the overlay first, even when a case has already handled it.
void CVarnGameClientView::OnCommand(int nID) {
  switch (nID) {
    case IDC_RESTART:
    case IDC_START:
      SendToMainWnd(IDM_START, 0, 0);
      break;
    case IDC_EXIT:
    case IDC_MATCH_CLOSE:
      SendToMainWnd(WM_CLOSE, 0, 0);
      break;
    // The message parameter is 1 to hand play over and 0 to take it back. The buttons themselves
    // are swapped in SetUserTrustee, not here.
    case IDC_TRUSTEE:
      SendToMainWnd(IDM_TRUSTEE, 1, 0);
      break;
    case IDC_CANCEL_TRUSTEE:
      SendToMainWnd(IDM_TRUSTEE, 0, 0);
      break;
    case IDC_DIAOYU:
      SendToMainWnd(IDM_DIAOYU, 5, 0);
      break;
    case IDC_DIAOYU_CANCEL:
      SendToMainWnd(IDM_DIAOYU, 0, 0);
      break;
    case 202:
    case 204:
      // No button carries these; the main window gets them as they are.
      SendToMainWnd(static_cast<UINT>(nID), 0, 0);
      break;
    case IDC_LISTEN_CHECK:
      // The button is a toggle: an open list is closed here, otherwise the main window is asked
      // for one.
      if (m_ListenCheck.IsShow()) {
        m_ListenCheck.SetShow(false);
      } else {
        SendToMainWnd(IDM_QUERY_TING, 0, 0);
      }
      break;
    default:
      break;
  }
  // The match overlay's buttons sit on the frame's top window, whose clicks arrive here.
  if (m_ClientMatch.IsMatchMode()) m_ClientMatch.OnCommand(nID);
  CVarnGameFrameView::OnCommand(nID);
}

void CVarnGameClientView::OnTimer(UINT nIDEvent) {
  switch (nIDEvent) {
    case IDT_WAIT_CLOCK:
      // Started with 3, the clock counts 2, 1, 0 and stops on the third tick.
      if (--m_nWaitSeconds == 0) StopWaitClock();
      break;
    case IDT_DICE_FINISH:
      m_bShowDice = false;
      KillTimer(IDT_DICE_FINISH);
      SendToMainWnd(IDM_DICE_FINISH, 0, 0);
      break;
    case IDT_BAOPAI_DICE_SHOW:
      m_bShowBaoPaiDice = true;
      KillTimer(IDT_BAOPAI_DICE_SHOW);
      break;
    case IDT_BAOPAI_DICE_FINISH:
      KillTimer(IDT_BAOPAI_DICE_FINISH);
      // The state of the draw is reset before the message goes out, so its handler finds the view
      // at rest. The message is the same one that IDT_DICE_FINISH sends.
      m_bShowBaoPaiDice = false;
      m_bBaoPaiBackRunning = false;
      m_bBaoPaiDiceRolled = false;
      if (m_pAniGlow != nullptr && m_pAniGlow->IsPlaying()) m_pAniGlow->Stop();
      SendToMainWnd(IDM_DICE_FINISH, 0, 0);
      break;
    case IDT_HUANBAO_TIP:
      m_bShowHuanBao = false;
      KillTimer(IDT_HUANBAO_TIP);
      break;
    case IDT_HUANGBAO_TIP:
      m_bShowHuangBao = false;
      KillTimer(IDT_HUANGBAO_TIP);
      break;
    case IDT_FENZHANG_TIP:
      m_bShowFenZhang = false;
      KillTimer(IDT_FENZHANG_TIP);
      break;
    case IDT_DIAOYU_CLOCK:
      // Running out of time only hides the buttons; no choice is sent to the main window.
      if (--m_nDiaoYuSeconds <= 0) HideDiaoYuButtons();
      break;
    case IDT_DEAL_CARD:
      DealStep(*this);
      break;
    case IDT_HUANGZHUANG_TIP:
      m_bShowHuangZhuang = false;
      KillTimer(IDT_HUANGZHUANG_TIP);
      break;
    default:
      break;
  }
  CVarnGameFrameView::OnTimer(nIDEvent);
}

// Stops the ticks and takes every wall out of deal mode. Enabling the hand and sending
// IDM_DEAL_FINISH are left to step 5 of DealStep.
void CVarnGameClientView::StopDealAnimation() {
  KillTimer(IDT_DEAL_CARD);
  for (auto& entry : m_mapPlayer) {
    if (entry.second == nullptr) continue;
    entry.second->m_WallCard.SetDealMode(false);
    entry.second->m_WallCard.ClearStackRaised();
  }
}

void CVarnGameClientView::mouseExited(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseExited(mouseEvent); }

void CVarnGameClientView::mousePressed(gcn::MouseEvent& mouseEvent) {
  CVarnGameFrameView::mousePressed(mouseEvent);
  // Only a press on the view itself may discard a tile, not one whose source is another widget.
  if (mouseEvent.getSource() != this) return;
  // Whether the discard is allowed is the dialog's decision.
  const BYTE cbCard = m_HandCardControl.GetHoverCard();
  if (cbCard != 0) SendToMainWnd(IDM_OUT_CARD, cbCard, cbCard);
  if (m_ListenCheck.IsShow()) m_ListenCheck.SetShow(false);
}

void CVarnGameClientView::mouseReleased(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseReleased(mouseEvent); }

void CVarnGameClientView::mouseClicked(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseClicked(mouseEvent); }

void CVarnGameClientView::mouseMoved(gcn::MouseEvent& mouseEvent) {
  CVarnGameFrameView::mouseMoved(mouseEvent);
  if (mouseEvent.getSource() != this) return;
  bool bRePaint = false;
  m_HandCardControl.OnMouseMove(CPoint(mouseEvent.getX(), mouseEvent.getY()), bRePaint);
  if (m_pBtListenCheck == nullptr || !m_pBtListenCheck->isVisible()) return;
  const BYTE cbCard = m_HandCardControl.GetHoverCard();
  // The list already describes this tile. Otherwise the matching entry is looked up below, and if
  // there is none the old one stays.
  if (cbCard == m_ListenCheck.GetListenData()->cbOutCardData) return;
  for (const tagLookTing& LookTing : m_vecLookTing) {
    if (LookTing.cbOutCardData == cbCard) m_ListenCheck.SetListenData(&LookTing);
  }
}

void CVarnGameClientView::mouseDragged(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseDragged(mouseEvent); }

bool CVarnGameClientView::IsValid() { return AfxIsValidAddress(this, sizeof(CVarnGameClientView), true); }

void CVarnGameClientView::OnAnimationEvent(DWORD, DWORD) {}

// Shows the faces once the dice stop and starts a one-second timer; its tick in OnTimer hides them
// and tells the main window. Other animations need nothing here.
void CVarnGameClientView::OnAnimationFinish(VarnHgeAnimation* pAnimation) {
  if (pAnimation == nullptr) return;
  if (pAnimation == m_pAniDice) {
    SetTimer(IDT_DICE_FINISH, 1000);
    m_bShowDice = true;
  } else if (pAnimation == m_pAniBaoPaiDice) {
    SetTimer(IDT_BAOPAI_DICE_FINISH, 1000);
    m_bShowBaoPaiDice = true;
  }
}

// Converts the tile's rectangle from view to absolute coordinates. With the view at x 20 and a
// tile from 100 to 161, rect gets x 120 and width 61. When the tile is not found, rect is left
// untouched.
bool CVarnGameClientView::FindHandTile(BYTE cbCardData, gcn::Rectangle& rect) {
  CRect rcCard;
  if (!m_HandCardControl.GetCardRect(cbCardData, rcCard)) return false;
  int nX = 0;
  int nY = 0;
  getAbsolutePosition(nX, nY);
  rect = gcn::Rectangle(nX + rcCard.left, nY + rcCard.top, rcCard.right - rcCard.left, rcCard.bottom - rcCard.top);
  return true;
}
