#include "controller/gameclientdlg.h"

#include <cstdio>
#include <cstring>

#include "platform/gameframe/bankview.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/win/winsystem.h"
#include "platform/win/winwindow.h"
#include "tool/mylogfile.h"
#include "widgets/gameimageres.h"

namespace {

// Room types of the match rooms and the match mode each gives.
const DWORD kServerTypeMatch9 = 9;
const DWORD kServerTypeMatch3 = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CGameClientDlg, CGameFrameDlg)
ON_MESSAGE(IDM_START, OnStart)
END_MESSAGE_MAP()

CGameClientDlg::CGameClientDlg()
    : CGameFrameDlg(&m_OldFrameView),
      m_wTimeOutCount(0),
      m_bJustListened(1),
      m_cbHeapCardInfo{},
      m_wHeapTail(0),
      m_wHeapHead(0),
      m_cbCardIndex{},
      m_GameStart{},
      m_bGameStartValid(0),
      m_bFirstEnter(0) {
  SetVarnGameView(&m_GameClientView);
  SetFrameDlgSizeType(0);
  m_bFirstEnter = 1;
  ResetGameClient();
}

CGameClientDlg::~CGameClientDlg() = default;

//////////////////////////////////////////////////////////////////////////////
// Hooks

void CGameClientDlg::OnInitTwoChairFinish(int nValue) {
  OnStart(0, 0);
  m_GameClientView.m_GameStatusData.SetCellScore(nValue);
  CGameFrameDlg::OnInitTwoChairFinish(nValue);
}

CChatWiew* CGameClientDlg::CreateChatWiew() {
  // The table has no chat panel of its own yet.
  return nullptr;
}

void CGameClientDlg::OnNetInitFinish() {
  const tagServerAttribute* pServerAttribute = GetServerAttribute();
  if (pServerAttribute != nullptr && GetMatchMode() != 0) {
    m_GameClientView.m_ClientMatch.InitMatch(static_cast<int>(pServerAttribute->dwMatchKind),
                                             pServerAttribute->szRoomName);
    CBankView::GetInstance()->ShowBankButton(false);
  }
  CGameFrameDlg::OnNetInitFinish();
}

bool CGameClientDlg::InitGameClient() {
  HICON hIcon = LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
  SetIcon(hIcon, TRUE);
  SetIcon(hIcon, FALSE);
  if (CGameImageRes* pGameImageRes = GetAppGameImageRes()) pGameImageRes->LoadAll();
  LoadBackMusic("vask/config/backmusic.xml");
  SetBgVolume(50.0f);
  m_GameClientView.CreatePlayers();
  return true;
}

void CGameClientDlg::ResetGameClient() {
  m_wTimeOutCount = 0;
  m_bGameStartValid = 0;
  m_bJustListened = 1;
  m_wHeapTail = 0;
  m_wHeapHead = 0;
  std::memset(m_cbHeapCardInfo, 0, sizeof(m_cbHeapCardInfo));
  std::memset(&m_GameStart, 0, sizeof(m_GameStart));
  std::memset(m_cbCardIndex, 0, sizeof(m_cbCardIndex));
  m_GameClientView.ResetGameView();
}

void CGameClientDlg::OnFrameNotify() {}

bool CGameClientDlg::OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) {
  (void)wChairID;
  if (nTimerID == IDT_AUTO_READY && nElapse == 0) OnStart(0, 0);
  return true;
}

void CGameClientDlg::OnFrameDataNotify(DWORD, DWORD, DWORD) {}

bool CGameClientDlg::OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) {
  Pattern::Singleton<CMyLogFile>::GetInstance()->LogSvr("MatchMessage wSubCmdID = %d, wDataSize = %d", wSubCmdID,
                                                        wDataSize);

  // The match overlay sees every message first.
  if (m_GameClientView.m_ClientMatch.OnMatchMessage(wSubCmdID, pBuffer, wDataSize)) return true;

  if (wSubCmdID < SUB_S_GAME_START || wSubCmdID > SUB_S_LOOK_TING) return false;

  switch (wSubCmdID) {
    case SUB_S_GAME_START:
      return OnSubGameStart(pBuffer, wDataSize);
    case SUB_S_OUT_CARD:
      return OnSubOutCard(pBuffer, wDataSize);
    case SUB_S_SEND_CARD:
      return OnSubSendCard(pBuffer, wDataSize);
    case SUB_S_LISTEN_CARD:
      return OnSubListenCard(pBuffer, wDataSize);
    case SUB_S_OPERATE_NOTIFY:
      return OnSubOperateNotify(pBuffer, wDataSize);
    case SUB_S_OPERATE_RESULT:
      return OnSubOperateResult(pBuffer, wDataSize);
    case SUB_S_GAME_END:
      return OnSubGameEnd(pBuffer, wDataSize);
    case SUB_S_TRUSTEE:
      return OnSubTrustee(pBuffer, wDataSize);
    case SUB_S_IGNORED_108:
      return OnSubIgnored(pBuffer, wDataSize);
    case SUB_S_REMOVE_CARD:
      return OnSubRemoveCard(pBuffer, wDataSize);
    case SUB_S_BANKER_USER:
      return OnSubBankerUser(pBuffer, wDataSize);
    case SUB_S_USER_VALUE:
      return OnSubUserValue(pBuffer, wDataSize);
    case SUB_S_IGNORED_112:
    case SUB_S_IGNORED_113:
      return true;
    case SUB_S_IGNORED_114:
      ASSERT(wDataSize == SIZE_S_IGNORED_114);
      return wDataSize == SIZE_S_IGNORED_114;
    case SUB_S_LOOK_TING: {
      ASSERT(wDataSize == sizeof(CMD_S_LookTing));
      if (wDataSize != sizeof(CMD_S_LookTing)) return false;
      return true;
    }
  }
  return false;
}

bool CGameClientDlg::OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) {
  (void)dwParam;
  switch (cbGameStatus) {
    case GS_FREE:
      return OnSceneFree(pBuffer, wDataSize);
    case GS_PLAYING:
      return OnScenePlay(pBuffer, wDataSize);
  }
  return true;
}

void CGameClientDlg::OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) {
  m_GameClientView.OnUserEnter(pUserData, wChairID, SwitchViewChairID(wChairID), bLookonUser,
                               wChairID == GetMeChairID());
  CGameFrameDlg::OnEventUserEnter(pUserData, wChairID, bLookonUser);
}

void CGameClientDlg::OnEventUserLeave(tagUserData* pUserData, WORD wChairID, bool bLookonUser) {
  CGameFrameDlg::OnEventUserLeave(pUserData, wChairID, bLookonUser);
}

bool CGameClientDlg::IsValid() { return AfxIsValidAddress(this, sizeof(CGameClientDlg), true); }

//////////////////////////////////////////////////////////////////////////////
// The start routine and the room

LRESULT CGameClientDlg::OnStart(WPARAM, LPARAM) {
  KillGameTimer(IDT_START_GAME);
  KillGameTimer(IDT_AUTO_READY);

  ResetGameClient();

  if (m_GameClientView.m_pBtStart != nullptr) m_GameClientView.m_pBtStart->setVisible(false);
  m_GameClientView.m_bTableInPlay = true;
  m_GameClientView.m_ControlWnd.setVisible(false);
  m_GameClientView.m_ScoreControl.ShowScoreControl(false);

  if (GetMatchMode() == 0) SendUserReady(nullptr, 0);
  return 0;
}

int CGameClientDlg::GetMatchMode() {
  const tagServerAttribute* pServerAttribute = GetServerAttribute();
  if (pServerAttribute == nullptr) return 0;
  switch (pServerAttribute->dwServerType) {
    case kServerTypeMatch9:
      return 2;
    case kServerTypeMatch3:
      return 4;
  }
  return 0;
}

void CGameClientDlg::OpenDebugConsole() {
  AllocConsole();
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE)), _O_TEXT);
  if (fd < 0) return;
  FILE* pConsole = _fdopen(fd, "w");
  if (pConsole == nullptr) return;
  stdout = pConsole;
  setvbuf(stdout, nullptr, _IONBF, 0);
}

//////////////////////////////////////////////////////////////////////////////
// Game messages

bool CGameClientDlg::OnSubGameStart(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_GameStart));
  if (wDataSize != sizeof(CMD_S_GameStart)) return false;
  return true;
}

bool CGameClientDlg::OnSubOutCard(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_OutCard));
  if (wDataSize != sizeof(CMD_S_OutCard)) return false;
  return true;
}

bool CGameClientDlg::OnSubSendCard(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_SendCard));
  if (wDataSize != sizeof(CMD_S_SendCard)) return false;
  return true;
}

bool CGameClientDlg::OnSubListenCard(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_ListenCard));
  if (wDataSize != sizeof(CMD_S_ListenCard)) return false;
  return true;
}

bool CGameClientDlg::OnSubOperateNotify(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_OperateNotify));
  if (wDataSize != sizeof(CMD_S_OperateNotify)) return false;
  return true;
}

bool CGameClientDlg::OnSubOperateResult(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_OperateResult));
  if (wDataSize != sizeof(CMD_S_OperateResult)) return false;
  return true;
}

bool CGameClientDlg::OnSubGameEnd(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_GameEnd));
  if (wDataSize != sizeof(CMD_S_GameEnd)) return false;
  return true;
}

bool CGameClientDlg::OnSubTrustee(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_Trustee));
  if (wDataSize != sizeof(CMD_S_Trustee)) return false;
  return true;
}

bool CGameClientDlg::OnSubIgnored(const void*, WORD) { return true; }

bool CGameClientDlg::OnSubRemoveCard(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_RemoveCard));
  if (wDataSize != sizeof(CMD_S_RemoveCard)) return false;
  return true;
}

bool CGameClientDlg::OnSubBankerUser(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_BankerUser));
  if (wDataSize != sizeof(CMD_S_BankerUser)) return false;
  return true;
}

bool CGameClientDlg::OnSubUserValue(const void*, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_UserValue));
  if (wDataSize != sizeof(CMD_S_UserValue)) return false;
  return true;
}

//////////////////////////////////////////////////////////////////////////////
// Scenes

bool CGameClientDlg::OnSceneFree(const void*, WORD wDataSize) {
  if (wDataSize != sizeof(CMD_S_StatusFree)) return false;
  if (m_bFirstEnter == 1) {
    m_bFirstEnter = 0;
    OnStart(0, 0);
  }
  return true;
}

bool CGameClientDlg::OnScenePlay(const void*, WORD wDataSize) {
  if (wDataSize != sizeof(CMD_S_StatusPlay)) return false;
  return true;
}
