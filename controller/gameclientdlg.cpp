// The dialog's structure: its message map, the game-frame library's hooks,
// the dispatch of game messages and scenes, and the start routine. The
// handlers live beside it, one source file per concern.
#include "controller/gameclientdlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "controller/gameclientdlgshared.h"
#include "platform/gameframe/bankview.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/win/winsystem.h"
#include "platform/win/winwindow.h"
#include "protocol/recordreader.h"
#include "tool/mylogfile.h"
#include "view/mychatview.h"
#include "widgets/gameimageres.h"

using namespace gameclientdlg;

namespace {

// The reader named in the log line of a message or scene of the wrong size.
const char* const kMessageWhose = "gameclientdlg: message";
const char* const kSceneWhose = "gameclientdlg: scene";

}  // namespace

BEGIN_MESSAGE_MAP(CGameClientDlg, CGameFrameDlg)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_TRUSTEE, OnTrustee)
ON_MESSAGE(IDM_CARD_OPERATE, OnCardOperate)
ON_MESSAGE(IDM_GUESS_BAOPAI, OnGuessBaoPai)
ON_MESSAGE(IDM_OUT_CARD, OnOutCard)
ON_MESSAGE(IDM_LISTEN_CARD, OnListenCard)
ON_MESSAGE(IDM_DICE_FINISH, OnDiceFinish)
ON_MESSAGE(IDM_DEAL_FINISH, OnDealFinish)
ON_MESSAGE(IDM_DIAOYU, OnDiaoYu)
ON_MESSAGE(IDM_QUERY_TING, OnQueryTing)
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
      m_bFirstEnter(0),
      m_bHandInPlay(false),
      m_bInOfferHandler(false),
      m_ScoreInfo{},
      m_WeaveInfo{},
      m_bScoreWaiting(false) {
  SetVarnGameView(&m_GameClientView);
  SetFrameDlgSizeType(0);
  m_bFirstEnter = 1;
  ResetGameClient();
}

CGameClientDlg::~CGameClientDlg() = default;

void CGameClientDlg::OnInitTwoChairFinish(int nValue) {
  // The frame reports the two chairs again when an opponent who left comes
  // back; from the game start on (the dice and the deal included) the start
  // routine would wipe the hand in play.
  if (!m_bHandInPlay) OnStart(0, 0);
  m_GameClientView.m_GameStatusData.SetCellScore(nValue);
  CGameFrameDlg::OnInitTwoChairFinish(nValue);
}

CChatWiew* CGameClientDlg::CreateChatWiew() { return new CMyChatView(); }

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
  m_bHandInPlay = false;
  m_bJustListened = 1;
  m_wHeapTail = 0;
  m_wHeapHead = 0;
  std::memset(m_cbHeapCardInfo, 0, sizeof(m_cbHeapCardInfo));
  std::memset(&m_GameStart, 0, sizeof(m_GameStart));
  std::memset(m_cbCardIndex, 0, sizeof(m_cbCardIndex));
  m_GameClientView.ResetGameView();
}

void CGameClientDlg::OnFrameNotify() {}

void CGameClientDlg::OnFrameDataNotify(DWORD, DWORD, DWORD) {}

bool CGameClientDlg::OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) {
  Pattern::Singleton<CMyLogFile>::GetInstance()->LogSvr("MatchMessage wSubCmdID = %d, wDataSize = %d", wSubCmdID,
                                                        wDataSize);

  // The match overlay sees every message first.
  if (m_GameClientView.m_ClientMatch.OnMatchMessage(wSubCmdID, pBuffer, wDataSize)) return true;

  if (wSubCmdID < SUB_S_GAME_START || wSubCmdID > SUB_S_LOOK_TING) return false;

  switch (wSubCmdID) {
    case SUB_S_GAME_START:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubGameStart);
    case SUB_S_OUT_CARD:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubOutCard);
    case SUB_S_SEND_CARD:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubSendCard);
    case SUB_S_LISTEN_CARD:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubListenCard);
    case SUB_S_OPERATE_NOTIFY:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubOperateNotify);
    case SUB_S_OPERATE_RESULT:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubOperateResult);
    case SUB_S_GAME_END:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubGameEnd);
    case SUB_S_TRUSTEE:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubTrustee);
    case SUB_S_IGNORED_108:
      return OnSubIgnored(pBuffer, wDataSize);
    case SUB_S_REMOVE_CARD:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubRemoveCard);
    case SUB_S_BANKER_USER:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubBankerUser);
    case SUB_S_USER_VALUE:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubUserValue);
    case SUB_S_IGNORED_112:
    case SUB_S_IGNORED_113:
      return true;
    case SUB_S_IGNORED_114:
      // No record to read: only its size is checked.
      if (wDataSize == SIZE_S_IGNORED_114) return true;
      LogRecordRefusal(kMessageWhose, wSubCmdID, wDataSize, "it takes " + std::to_string(SIZE_S_IGNORED_114));
      ASSERT(FALSE);
      return false;
    case SUB_S_LOOK_TING:
      return OnGameRecord(wSubCmdID, pBuffer, wDataSize, &CGameClientDlg::OnSubLookTing);
  }
  return false;
}

template <typename Record>
bool CGameClientDlg::OnGameRecord(WORD wSubCmdID, const void* pBuffer, WORD wDataSize,
                                  bool (CGameClientDlg::*pHandler)(const Record&)) {
  Record record{};
  const bool bRead = ReadRecord(pBuffer, wDataSize, record, kMessageWhose, wSubCmdID);
  ASSERT(bRead);
  return bRead && (this->*pHandler)(record);
}

bool CGameClientDlg::OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) {
  (void)dwParam;
  switch (cbGameStatus) {
    // A scene of the wrong size is refused without an assertion report.
    case GS_FREE: {
      CMD_S_StatusFree StatusFree{};
      return ReadRecord(pBuffer, wDataSize, StatusFree, kSceneWhose, cbGameStatus) && OnSceneFree(StatusFree);
    }
    case GS_PLAYING: {
      CMD_S_StatusPlay StatusPlay{};
      return ReadRecord(pBuffer, wDataSize, StatusPlay, kSceneWhose, cbGameStatus) && OnScenePlay(StatusPlay);
    }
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

// The room is gone: the offer on the table goes, and the game timers that
// would play for the player have stopped (the library's).
void CGameClientDlg::OnRoomLinkLost() { m_GameClientView.m_ControlWnd.setVisible(false); }

bool CGameClientDlg::IsValid() { return AfxIsValidAddress(this, sizeof(CGameClientDlg), true); }

LRESULT CGameClientDlg::OnStart(WPARAM, LPARAM) {
  KillGameTimer(IDT_START_GAME);
  KillGameTimer(IDT_AUTO_READY);
  // Readying for the next hand the player is done with the last one, whose
  // panel and banner would come over the next hand (and the panel start the
  // ready countdown). A match room also runs this routine on the round
  // results that it sends right after a hand: there the last hand's panel
  // that still waits keeps its records and its time, and the next game start
  // or the award letter takes it away; a panel already shown has been seen.
  if (GetMatchMode() == 0 || !m_bScoreWaiting) DropLastScore();
  const bool bScoreKept = m_bScoreWaiting;

  ResetGameClient();
  // The reset emptied the panel that still waits: it gets its records back.
  if (bScoreKept) {
    m_GameClientView.m_ScoreControl.SetScoreInfo(m_ScoreInfo, m_WeaveInfo, m_GameClientView.GetPlayerCount());
  }

  if (m_GameClientView.m_pBtStart != nullptr) m_GameClientView.m_pBtStart->setVisible(false);
  m_GameClientView.m_bTableInPlay = true;
  m_GameClientView.m_ControlWnd.setVisible(false);

  if (GetMatchMode() == 0) SendUserReady(nullptr, 0);
  return 0;
}

void CGameClientDlg::DropLastScore() {
  KillTimer(IDT_SHOW_SCORE);
  KillTimer(IDT_SHOW_HUANGZHUANG);
  KillTimer(IDT_HIDE_SCORE);
  CScoreControl& score = m_GameClientView.m_ScoreControl;
  if (m_bScoreWaiting || score.IsVisible()) {
    score.ResetScore();
    score.ShowScoreControl(false);
  }
  m_bScoreWaiting = false;
}

void CGameClientDlg::GiveWayToAwardLetter() {
  // No next hand starts once the match is over, and the panel lies over the
  // letter: it stays as long as the overlay shows a round result before its
  // letter. A panel still waiting counts from its showing.
  if (!m_GameClientView.m_ScoreControl.IsVisible()) return;
  if (m_GameClientView.m_ClientMatch.GetMatchState() != MATCH_STATE_AWARD) return;
  SetTimer(IDT_HIDE_SCORE, kScoreBeforeAwardMs, nullptr);
}

bool CGameClientDlg::IsHandFaceShown() { return !IsLookonMode() || IsAllowLookon() || IsAllowUserLookon(); }

int CGameClientDlg::GetMatchMode() {
  const tagServerAttribute* pServerAttribute = GetServerAttribute();
  if (pServerAttribute == nullptr) return 0;
  switch (pServerAttribute->dwServerType) {
    case SERVER_TYPE_MATCH_9:
      return 2;
    case SERVER_TYPE_MATCH_3:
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
