/*
 * Gives the rest of the program its access to the table view: per-seat data, the hand, the action
 * window, the deal animation, banners and clocks. Calls for a seat go through FindPlayer into
 * m_mapPlayer, so CreatePlayers has to run before they have any effect. Seats are addressed by
 * view chair, 0 at the top and 1 at the bottom, and m_nMeViewChair marks the own one, whose hand
 * lives in m_HandCardControl instead of the player data. The methods that start a banner, a clock
 * or the deal only set state and a timer; OnTimer carries them on and ends them.
 */
#include "view/varngameclientview.h"

#include <new>
#include <string>

#include "platform/gameframe/chatwiew.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/cwnd.h"
#include "protocol/windowmessages.h"
#include "view/keepuntilexit.h"

namespace {

// Drawing direction of the tile widgets of a view chair: 3 the top seat, 1 the bottom seat.
int DirectionOf(int nViewChair) { return nViewChair == 0 ? 3 : 1; }

}  // namespace

// Returns null for a chair without an area, and the forwarders below rely on that: setters then do
// nothing and getters return 0, false, -1 or null. The map keeps ownership out of the caller's
// hands, so the result must not be deleted.
CPlayerData* CVarnGameClientView::FindPlayer(int nViewChair) const {
  const auto it = m_mapPlayer.find(nViewChair);
  if (it != m_mapPlayer.end()) return it->second;
  // Chairs 0 and 1 only lack an area before CreatePlayers; anything else is a caller's fault.
  if (nViewChair != 0 && nViewChair != 1) {
    PlatformLog("table view: view chair " + std::to_string(nViewChair) + " refused (only 0 and 1 exist)");
  }
  return nullptr;
}

//////////////////////////////////////////////////////////////////////////////
// Per-player forwarders

void CVarnGameClientView::SetUserValue(int nViewChair, DWORD dwValue) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) pPlayer->m_dwUserValue = dwValue;
}

void CVarnGameClientView::SetUserListen(int nViewChair, bool bListen) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) pPlayer->m_bListen = bListen;
}

void CVarnGameClientView::SetUserOutCard(int nViewChair, const BYTE* cbCardData, WORD wCardCount) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) pPlayer->SetOutCardData(cbCardData, wCardCount);
}

void CVarnGameClientView::AddUserWeave(int nViewChair, const tagWeaveItem& WeaveItem, const BYTE* cbCardData,
                                       BYTE cbCardCount, int nIndex) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) pPlayer->AddWeaveItem(cbCardData, cbCardCount, WeaveItem, nIndex);
}

bool CVarnGameClientView::AddUserSpecialWeaveCard(int nViewChair, WORD wWeaveKind, BYTE cbCardIndex) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  return pPlayer != nullptr && pPlayer->AddSpecialWeaveCard(wWeaveKind, cbCardIndex);
}

// Passes on the player's result, or -1 when the chair has no player.
int CVarnGameClientView::RemoveUserPengWeave(int nViewChair, BYTE cbCardData) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  return pPlayer != nullptr ? pPlayer->RemovePengWeave(cbCardData) : -1;
}

void CVarnGameClientView::SetUserTableCard(int nViewChair, const BYTE* cbCardData, WORD wCardCount, bool bHuCard) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) pPlayer->SetTableCardData(cbCardData, wCardCount, bHuCard);
}

void CVarnGameClientView::SetUserSendCard(int nViewChair, BYTE cbCardData) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) pPlayer->SetSendCard(cbCardData);
}

BYTE CVarnGameClientView::GetUserSendCard(int nViewChair) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  return pPlayer != nullptr ? pPlayer->GetSendCard() : 0;
}

void CVarnGameClientView::SetUserWallCard(int nViewChair, WORD wLowTaken, WORD wHighTaken, WORD wLowTaken2,
                                          WORD wHighTaken2, WORD wFullCount) {
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) {
    pPlayer->m_WallCard.SetCardData(wLowTaken, wHighTaken, wLowTaken2, wHighTaken2, wFullCount);
  }
}

// The pointer leads into the player's own data, so it must not be freed or used after that player
// is gone.
CWallCard* CVarnGameClientView::GetUserWallCard(int nViewChair) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  return pPlayer != nullptr ? &pPlayer->m_WallCard : nullptr;
}

// Hands out a copy, so changes to WeaveCards do not reach the player. On false the vector keeps
// its old content.
bool CVarnGameClientView::GetUserWeaves(int nViewChair, std::vector<CWeaveCard>& WeaveCards) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  if (pPlayer == nullptr) return false;
  WeaveCards = pPlayer->GetWeaveCards();
  return true;
}

bool CVarnGameClientView::IsUserTrustee(int nViewChair) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  return pPlayer != nullptr && pPlayer->m_bTrustee;
}

bool CVarnGameClientView::IsUserListen(int nViewChair) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  return pPlayer != nullptr && pPlayer->m_bListen;
}

// On false pPoint is not written, so the caller has to check the result before using it.
bool CVarnGameClientView::GetUserPosition(int nViewChair, POINT* pPoint) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  if (pPlayer == nullptr || pPoint == nullptr) return false;
  pPoint->x = pPlayer->m_ptAction.x;
  pPoint->y = pPlayer->m_ptAction.y;
  return true;
}

void CVarnGameClientView::ShowAllUserWeaves() {
  for (auto& entry : m_mapPlayer) {
    if (entry.second != nullptr) entry.second->ShowAllWeaves();
  }
}

//////////////////////////////////////////////////////////////////////////////
// Seats

void CVarnGameClientView::CreatePlayers() {
  // Can be called again at any time: a chair that is already in the map keeps its player and the
  // new object is deleted.
  for (int nViewChair = 0; nViewChair < 2; ++nViewChair) {
    CPlayerData* pPlayer = new (std::nothrow) CPlayerData();
    // When memory runs out the remaining chairs stay without a player, which FindPlayer then
    // reports as null.
    if (pPlayer == nullptr) return;
    if (m_mapPlayer.insert(std::make_pair(nViewChair, pPlayer)).second) {
      KeepUntilExit(pPlayer);
      // The real chair is not known yet, so 0 stands in for it until OnUserEnter sets the position
      // again.
      pPlayer->SetViewPosition(nViewChair, 0, DirectionOf(nViewChair));
    } else {
      delete pPlayer;
    }
  }
}

// Places a user at an existing player area; it creates none, so the result is false before
// CreatePlayers. The user data are not read here.
bool CVarnGameClientView::OnUserEnter(const tagUserData*, WORD wChairID, WORD wViewChair, bool, bool bSelf) {
  CPlayerData* pPlayer = FindPlayer(wViewChair);
  if (pPlayer == nullptr) return false;
  // The own view chair is set before the layout below, and from then on decides which seat uses
  // the hand control and the trusteeship buttons.
  if (bSelf) {
    SetFreeCellScore();
    SetMeViewChair(wViewChair);
  }
  pPlayer->SetViewPosition(wViewChair, wChairID, DirectionOf(wViewChair));
  SetRoleHeadLayout(wViewChair);
  return true;
}

// Only the top seat gets a role head here; the bottom seat gets just a chat position.
void CVarnGameClientView::SetRoleHeadLayout(int nViewChair) {
  CChatWiew* pChat = CChatWiew::GetInstance();
  if (nViewChair == 0) {
    InitRoleHead(0, 0, 533, -10);
    SetCyrmBt(0, gcn::Rectangle(608, -5, 50, 50));
    SetRoleHeadVisable(0, true);
    if (pChat != nullptr) pChat->SetChatContentPos(0, 0, 533, 90);
  } else if (nViewChair == 1) {
    // Centres the chat across the view, 270 pixels above its lower edge. A view of 1024 by 768 and
    // a chat 424 wide give x 300 and y 498.
    if (pChat != nullptr) pChat->SetChatContentPos(1, 5, (getWidth() - pChat->getWidth()) / 2, getHeight() - 270);
  }
}

void CVarnGameClientView::SetUserTrustee(int nViewChair, bool bTrustee) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  if (pPlayer == nullptr) return;
  pPlayer->m_bTrustee = bTrustee;
  // The flag is kept for every seat, but the buttons belong to the own seat alone.
  if (nViewChair != m_nMeViewChair || m_pBtTrustee == nullptr || m_pBtCancelTrustee == nullptr) return;
  if (bTrustee) {
    m_pBtCancelTrustee->setEnabled(true);
    m_pBtCancelTrustee->setVisible(true);
    m_pBtTrustee->setVisible(false);
    m_pBtTrustee->setEnabled(false);
  } else {
    // Before the deal has finished the button is shown without being enabled; step 5 of the deal
    // animation enables it later, except for a spectator.
    if (m_bDealFinish) m_pBtTrustee->setEnabled(true);
    m_pBtTrustee->setVisible(true);
    m_pBtCancelTrustee->setVisible(false);
    m_pBtCancelTrustee->setEnabled(false);
  }
}

void CVarnGameClientView::SetUserHandCard(int nViewChair, bool bCurrentCard, bool bEmpty) {
  CPlayerData* pPlayer = FindPlayer(nViewChair);
  // The own seat is refused because its hand is drawn by m_HandCardControl and set through
  // SetHandCardData.
  if (pPlayer == nullptr || nViewChair == m_nMeViewChair) return;
  pPlayer->SetUserHandCard(bCurrentCard, bEmpty);
}

// Moves the tile just played from the centre state into its player's discards. The pending tile is
// cleared afterwards, so a second call adds nothing.
void CVarnGameClientView::CommitOutCard() {
  const WORD wViewChair = m_GameStatusData.GetOutCardViewChair();
  // Looks in the map directly because INVALID_CHAIR is a normal value here, when no tile is
  // pending, and FindPlayer would log it as a refused chair.
  const auto it = m_mapPlayer.find(wViewChair);
  if (it == m_mapPlayer.end() || it->second == nullptr) return;
  it->second->AddOutCard(m_GameStatusData.GetOutCardData());
  m_GameStatusData.SetOutCardUser(INVALID_CHAIR);
  m_GameStatusData.SetOutCardViewChair(INVALID_CHAIR);
  m_GameStatusData.SetOutCardData(0);
}

void CVarnGameClientView::SetHandCardData(const BYTE* cbCardData, WORD wCardCount, BYTE cbCurrentCard) {
  m_HandCardControl.SetCardData(cbCardData, wCardCount, cbCurrentCard);
}

void CVarnGameClientView::ShowOperateControl(BYTE cbActionCard, WORD wActionMask,
                                             const tagGangCardResult* pGangCardResult) {
  m_ControlWnd.SetControlInfo(cbActionCard, wActionMask, pGangCardResult);
  CWnd* pMainWnd = AfxGetMainWnd();
  if (pMainWnd == nullptr) return;
  // This timer runs on the main window, not on the view, so OnTimer of the view has no case for
  // it.
  pMainWnd->SetTimer(IDT_SLIDE_CONTROL, 1, nullptr);
  // With the own seat in trusteeship a possible win is taken at once, without waiting for a click.
  if ((wActionMask & ACT_CHI_HU) != 0 && IsUserTrustee(m_nMeViewChair)) {
    pMainWnd->SendMessage(IDM_CARD_OPERATE, ACT_CHI_HU, 0);
  }
}

// The faces stay hidden while the dice roll; OnAnimationFinish shows them when the animation ends.
void CVarnGameClientView::PlayDiceAnimation() {
  if (m_pAniDice != nullptr) m_pAniDice->Play();
  m_bShowDice = false;
}

// Prepares the deal from two neighbouring stacks of one wall and starts the ticks that drive
// DealStep. With nStack 5 the first grab takes stacks 5 and 6, the next 7 and 8. The seat that
// receives the first grab is not set here; it comes from the status data.
void CVarnGameClientView::StartDealAnimation(int nViewChair, int nStack) {
  m_GameStatusData.SetDealWall1(nViewChair);
  m_GameStatusData.SetDealWall2(nViewChair);
  m_GameStatusData.SetDealStack1(nStack);
  m_GameStatusData.SetDealStack2(nStack + 1);
  m_GameStatusData.SetDealStep(1);
  m_GameStatusData.SetDealCount(0);

  // The hand stays disabled during the deal, and step 5 enables it again unless the user is a
  // spectator.
  m_HandCardControl.SetEnabled(false);
  for (auto& entry : m_mapPlayer) {
    if (entry.second == nullptr) continue;
    entry.second->m_WallCard.SetDealMode(true);
    // Old marks have to go before the first pair is raised below.
    entry.second->m_WallCard.ClearStackRaised();
  }
  if (CPlayerData* pPlayer = FindPlayer(nViewChair)) {
    pPlayer->m_WallCard.SetStackRaised(nStack);
    pPlayer->m_WallCard.SetStackRaised(nStack + 1);
  }
  // Must match kDealStepMs, which step 4 uses for the same timer.
  SetTimer(IDT_DEAL_CARD, 300);
}

//////////////////////////////////////////////////////////////////////////////
// Banners and clocks

void CVarnGameClientView::ShowFenZhangTip() {
  m_bShowFenZhang = true;
  SetTimer(IDT_FENZHANG_TIP, 3000);
}

void CVarnGameClientView::ShowHuangBaoTip() {
  m_bShowHuangBao = true;
  SetTimer(IDT_HUANGBAO_TIP, 3000);
}

void CVarnGameClientView::ShowHuanBaoTip() {
  m_bShowHuanBao = true;
  SetTimer(IDT_HUANBAO_TIP, 3000);
}

void CVarnGameClientView::ShowHuangZhuangTip() {
  m_bShowHuangZhuang = true;
  SetTimer(IDT_HUANGZHUANG_TIP, 2000);
}

// nSeconds should be at least 1, because OnTimer stops the clock when the count reaches exactly
// zero.
void CVarnGameClientView::StartWaitClock(int nSeconds) {
  m_bShowWaitClock = true;
  m_nWaitSeconds = nSeconds;
  SetTimer(IDT_WAIT_CLOCK, 1000);
}

void CVarnGameClientView::StopWaitClock() {
  m_bShowWaitClock = false;
  KillTimer(IDT_WAIT_CLOCK);
}

// Five ticks of one second bring the count to zero, and OnTimer then calls HideDiaoYuButtons.
void CVarnGameClientView::ShowDiaoYuButtons() {
  m_bShowDiaoYu = true;
  m_nDiaoYuSeconds = 5;
  if (m_pBtDiaoYu != nullptr) m_pBtDiaoYu->setVisible(true);
  if (m_pBtDiaoYuCancel != nullptr) m_pBtDiaoYuCancel->setVisible(true);
  SetTimer(IDT_DIAOYU_CLOCK, 1000);
}

void CVarnGameClientView::HideDiaoYuButtons() {
  if (m_pBtDiaoYu != nullptr) m_pBtDiaoYu->setVisible(false);
  if (m_pBtDiaoYuCancel != nullptr) m_pBtDiaoYuCancel->setVisible(false);
  m_bShowDiaoYu = false;
  KillTimer(IDT_DIAOYU_CLOCK);
}

//////////////////////////////////////////////////////////////////////////////
// The rest

void CVarnGameClientView::SetUserListenMark(WORD wViewChair) {
  CPlayerData* pPlayer = FindPlayer(wViewChair);
  if (pPlayer != nullptr && pPlayer->m_bListen) m_ScoreControl.SetChairFlag(wViewChair, 1);
}

void CVarnGameClientView::NotifyChair(WORD) {}

// Only the map entry goes; the player object is not deleted here, as CreatePlayers handed it to
// KeepUntilExit. False means the chair had no entry.
bool CVarnGameClientView::RemovePlayer(WORD wViewChair) { return m_mapPlayer.erase(wViewChair) != 0; }

int CVarnGameClientView::GetMeViewChair() { return m_nMeViewChair; }

void CVarnGameClientView::SetMeViewChair(int nViewChair) { m_nMeViewChair = nViewChair; }

// Drives the view with fixed values: dice, an animation, a role head action and the action window
// with two gang choices, one of four equal tiles and one of three.
void CVarnGameClientView::FillTestData() {
  PlayDiceAnimation();
  if (m_pAniGang != nullptr) {
    m_pAniGang->setPosition(595, 200);
    if (!m_pAniGang->IsPlaying()) m_pAniGang->Play();
  }
  PlayRoleHeadAct(1, 4);
  NotifyChair(1);
  tagGangCardResult GangCardResult{};
  GangCardResult.cbCardCount = 2;
  for (int i = 0; i < 4; ++i) GangCardResult.cbCardData[0][i] = 0x25;
  GangCardResult.wGangKind[0] = ACT_GANG;
  GangCardResult.cbCardData[1][0] = 1;
  GangCardResult.cbCardData[1][1] = 1;
  GangCardResult.cbCardData[1][2] = 1;
  GangCardResult.wGangKind[1] = ACT_ONES_GANG;
  m_ControlWnd.SetControlInfo(0x25, 0, &GangCardResult);
  if (CWnd* pMainWnd = AfxGetMainWnd()) pMainWnd->SetTimer(IDT_SLIDE_CONTROL, 1, nullptr);
  OnUserEnter(nullptr, 0, 0, false, false);
  OnUserEnter(nullptr, 1, 1, false, false);
  CreatePlayers();
  m_bTableInPlay = true;
}
