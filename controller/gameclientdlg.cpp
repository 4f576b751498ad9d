#include "controller/gameclientdlg.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gameframe/bankview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/win/winsystem.h"
#include "platform/win/winwindow.h"
#include "tool/mylogfile.h"
#include "view/mychatview.h"
#include "widgets/gameimageres.h"

namespace {

const BYTE kWallCount = 38;             // tiles in one wall
const BYTE kFullSetCount = 136;         // tiles of a full set
const UINT kTurnSeconds = 12;           // the turn clock
const UINT kDealTurnSeconds = 15;       // the first turn after the deal
const UINT kReadySeconds = 30;          // the ready countdown
const UINT kWarnReadySeconds = 5;       // the ready countdown warns from here down to 1
const UINT kWarnTurnSeconds = 3;        // my turn clock warns from here down to 1
const UINT kEarlyAnswerSeconds = 11;    // a listening player or trusteeship is answered for from here
const WORD kTimeOutsBeforeTrustee = 2;  // own turns run out before trusteeship takes over
const DWORD kAutoWinWaitMs = 1000;      // the tile shows this long before the automatic win
const size_t kMaxWeaveCount = 4;        // melds a player can hold
const BYTE kMaxCardCount = 14;          // standing tiles a player can hold
const int kMaxLookTing = 5;             // entries of the ready-hand list
const BYTE kMaxTingCard = 4;            // waiting tiles of one entry
const int kGenderFemale = 2;            // the voices in "girl/"

// A refused or cut message: one line of diagnostics.
void LogRefusal(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
void LogRefusal(const char* pszFormat, ...) {
  char szLine[256];
  va_list args;
  va_start(args, pszFormat);
  std::vsnprintf(szLine, sizeof(szLine), pszFormat, args);
  va_end(args);
  PlatformLog(std::string("gameclientdlg: ") + szLine);
}

// The discard marker off the table.
void ClearDiscardMarker(CGameStatusData& status) {
  status.SetShowCardViewChair(INVALID_CHAIR);
  status.SetShowCardData(0);
}

void ShowButton(VarnHgeButton* pButton, bool bShow) {
  if (pButton != nullptr) pButton->setVisible(bShow);
}

// The opponent's concealed kong as the room shows it: no tile.
bool IsHiddenKong(const tagWeaveItem& item) {
  return item.wWeaveKind == ACT_GANG && item.cbCenterCard == 0 && item.cbPublicCard == 0;
}

// Moves the first copy of the tile to the end of the list.
void MoveCardToEnd(BYTE cbCardData[], BYTE cbCardCount, BYTE cbCard) {
  BYTE* pEnd = cbCardData + cbCardCount;
  BYTE* pFound = std::find(cbCardData, pEnd, cbCard);
  if (pFound != pEnd) std::rotate(pFound, pFound + 1, pEnd);
}

WORD OtherViewChair(WORD wViewChair) { return static_cast<WORD>((wViewChair + 1) % 2); }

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
      m_bInOfferHandler(false) {
  SetVarnGameView(&m_GameClientView);
  SetFrameDlgSizeType(0);
  m_bFirstEnter = 1;
  ResetGameClient();
}

CGameClientDlg::~CGameClientDlg() = default;

//////////////////////////////////////////////////////////////////////////////
// Hooks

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

bool CGameClientDlg::OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) {
  switch (nTimerID) {
    case IDT_START_GAME:
      if (nElapse == 0) {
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

  if (m_wTimeOutCount >= kTimeOutsBeforeTrustee && !(view.IsUserTrustee(nMeViewChair) && !bListen)) {
    const bool bWasTrustee = view.IsUserTrustee(nMeViewChair);
    OnTrustee(1, 0);
    // The player hears of the switch, not of a trusteeship already on.
    if (!bWasTrustee) InsertSystemString("由于您多次超时，切换为“系统托管”模式.");
  }
  const bool bTrustee = view.IsUserTrustee(nMeViewChair);

  // Listening or in trusteeship the player is answered for about a second
  // into the clock, unless an offer is open: that waits for the end.
  const bool bOfferShown = view.m_ControlWnd.isVisible();
  const UINT nThreshold = bOfferShown ? 0 : kEarlyAnswerSeconds;
  bool bAnswerDue = false;
  if (m_bJustListened == 0 && bListen) {
    bAnswerDue = nElapse <= nThreshold;
  } else if (bTrustee) {
    bAnswerDue = nElapse <= nThreshold;
  }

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

  BYTE cbOutCard = view.m_HandCardControl.GetCurrentCard();
  if (cbOutCard == 0 || !CanOutCard(cbOutCard)) {
    cbOutCard = 0;
    for (BYTE i = 0; i < 34; ++i) {
      if (m_cbCardIndex[i] == 0) continue;
      const BYTE cbCard = m_GameLogic.SwitchToCardData(i);
      if (CanOutCard(cbCard)) {
        cbOutCard = cbCard;
        break;
      }
    }
  }
  if (cbOutCard == 0) {
    LogRefusal("turn clock: the hand holds no tile to discard");
    return;
  }
  OnOutCard(cbOutCard, cbOutCard);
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
      CMD_S_LookTing LookTing;
      std::memcpy(&LookTing, pBuffer, sizeof(LookTing));
      if (LookTing.nCount > kMaxLookTing) {
        LogRefusal("ready-hand list: %d entries; only %d are read", LookTing.nCount, kMaxLookTing);
        LookTing.nCount = kMaxLookTing;
      }
      if (LookTing.nCount > 0) {
        std::vector<tagLookTing>& vecLookTing = m_GameClientView.m_vecLookTing;
        vecLookTing.clear();
        for (int i = 0; i < LookTing.nCount; ++i) {
          tagLookTing& entry = LookTing.LookTing[i];
          if (entry.cbTingCount > kMaxTingCard) {
            LogRefusal("ready-hand list: entry %d waits on %u tiles; only %u are read", i, entry.cbTingCount,
                       kMaxTingCard);
            entry.cbTingCount = kMaxTingCard;
          }
          vecLookTing.push_back(entry);
          if (entry.cbOutCardData != 0) m_GameClientView.m_HandCardControl.MarkCard(entry.cbOutCardData);
        }
        m_GameClientView.m_ListenCheck.SetListenData(&vecLookTing.front());
      }
      m_GameClientView.m_ListenCheck.SetShow(true);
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

// The room is gone: the offer on the table goes, and the game timers that
// would play for the player have stopped (the library's).
void CGameClientDlg::OnRoomLinkLost() { m_GameClientView.m_ControlWnd.setVisible(false); }

bool CGameClientDlg::IsValid() { return AfxIsValidAddress(this, sizeof(CGameClientDlg), true); }

//////////////////////////////////////////////////////////////////////////////
// The start routine and the room

LRESULT CGameClientDlg::OnStart(WPARAM, LPARAM) {
  KillGameTimer(IDT_START_GAME);
  KillGameTimer(IDT_AUTO_READY);
  // The last hand's score panel and drawn-game banner must not show over the
  // next one (nor start the ready countdown).
  KillTimer(IDT_SHOW_SCORE);
  KillTimer(IDT_SHOW_HUANGZHUANG);

  ResetGameClient();

  if (m_GameClientView.m_pBtStart != nullptr) m_GameClientView.m_pBtStart->setVisible(false);
  m_GameClientView.m_bTableInPlay = true;
  m_GameClientView.m_ControlWnd.setVisible(false);
  m_GameClientView.m_ScoreControl.ShowScoreControl(false);

  if (GetMatchMode() == 0) SendUserReady(nullptr, 0);
  return 0;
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

//////////////////////////////////////////////////////////////////////////////
// Game messages: deal, draw and discard

bool CGameClientDlg::OnSubGameStart(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_GameStart));
  if (wDataSize != sizeof(CMD_S_GameStart)) return false;
  CMD_S_GameStart GameStart;
  std::memcpy(&GameStart, pBuffer, sizeof(GameStart));
  if (!IsTableChair(GameStart.wBankerUser) || !IsTableChair(GameStart.wCurrentUser)) {
    LogRefusal("game start: banker %u or current chair %u is not a chair of the table", GameStart.wBankerUser,
               GameStart.wCurrentUser);
    return false;
  }

  const int nPlayerCount = m_GameClientView.GetPlayerCount();
  for (int i = 0; i < nPlayerCount && i < 4; ++i) {
    std::memset(m_cbHeapCardInfo[i], 0, sizeof(m_cbHeapCardInfo[i]));
    m_GameClientView.SetUserWallCard(i, 0, 0, 0, 0, kWallCount);
  }

  m_GameStart = GameStart;

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetBankerUser(GameStart.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(GameStart.wBankerUser));
  status.SetCurrentUser(GameStart.wCurrentUser);
  status.SetCurrentViewChair(SwitchViewChairID(GameStart.wCurrentUser));
  status.SetLeftCardCount(static_cast<BYTE>(135 - 13 * nPlayerCount));

  // Bytes that are not tiles are not counted.
  std::memset(m_cbCardIndex, 0, sizeof(m_cbCardIndex));
  const BYTE cbCardCount = GameStart.wBankerUser == GetMeChairID() ? 14 : 13;
  m_GameLogic.SwitchToCardIndex(GameStart.cbCardData, cbCardCount, m_cbCardIndex);

  if (!IsLookonMode()) m_GameClientView.m_HandCardControl.SetEnabled(true);
  m_GameClientView.m_HandCardControl.SetShowFace(IsHandFaceShown());

  DistributeHeap(GameStart.wDicePair, static_cast<BYTE>(13 * nPlayerCount + 1));
  m_bGameStartValid = 1;
  m_bHandInPlay = true;
  SetTimer(IDT_SHOW_DICE, 1000, nullptr);
  return true;
}

bool CGameClientDlg::OnSubSendCard(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_SendCard));
  if (wDataSize != sizeof(CMD_S_SendCard)) return false;
  CMD_S_SendCard SendCard;
  std::memcpy(&SendCard, pBuffer, sizeof(SendCard));
  if (!IsTableChair(SendCard.wCurrentUser)) {
    LogRefusal("draw: chair %u is not a chair of the table", SendCard.wCurrentUser);
    return false;
  }
  // A byte that is not a tile is drawn as no tile: the rest still holds.
  BYTE cbCardData = SendCard.cbCardData;
  if (cbCardData != 0 && !m_GameLogic.IsValidCard(cbCardData)) {
    LogRefusal("draw: byte 0x%02X is not a tile; no tile is drawn", cbCardData);
    cbCardData = 0;
  }

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  const WORD wMeChairID = GetMeChairID();
  const WORD wViewChair = SwitchViewChairID(SendCard.wCurrentUser);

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

  if (status.GetOutCardUser() != INVALID_CHAIR && status.GetOutCardData() != 0) {
    m_GameClientView.CommitOutCard();
    ClearDiscardMarker(status);
  }

  if (cbCardData != 0) {
    if (SendCard.wCurrentUser == wMeChairID) {
      ++m_cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCardData)];
      m_GameClientView.m_HandCardControl.SetCurrentCard(cbCardData);
    } else {
      m_GameClientView.SetUserHandCard(wViewChair, true, false);
    }
    TakeHeapCard(SendCard.bTail != 0);
  }

  if (SendCard.wCurrentUser == wMeChairID && !IsLookonMode()) {
    ActiveGameFrame();
    if (SendCard.wActionMask == ACT_NULL) {
      m_GameClientView.m_ControlWnd.setVisible(false);
    } else if ((SendCard.wActionMask & ACT_BZB) != 0) {
      m_GameClientView.m_HandCardControl.SetCurrentCard(cbCardData);
      m_GameClientView.NotifyChair(wViewChair);
      Sleep(kAutoWinWaitMs);
      OnCardOperate(SendCard.wActionMask, 0);
      return true;
    } else {
      tagGangCardResult GangCardResult;
      AnalyseHandGang(SendCard.wActionMask, GangCardResult);
      if ((SendCard.wActionMask & ACT_LISTEN) != 0) ShowButton(m_GameClientView.m_pBtListenCheck, true);
      ShowOfferFromHandler(cbCardData, SendCard.wActionMask, GangCardResult);
    }
    if (m_bJustListened == 1 && m_GameClientView.IsUserListen(m_GameClientView.GetMeViewChair())) {
      m_bJustListened = 0;
    }
  }

  SetGameTimer(SendCard.wCurrentUser, IDT_OPERATE_CARD, kTurnSeconds);
  m_GameClientView.StopWaitClock();
  return true;
}

bool CGameClientDlg::OnSubOutCard(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_OutCard));
  if (wDataSize != sizeof(CMD_S_OutCard)) return false;
  CMD_S_OutCard OutCard;
  std::memcpy(&OutCard, pBuffer, sizeof(OutCard));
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
    RemoveHandCard(OutCard.cbOutCardData, "discard");
    RefillHandCard(false);
    if (m_bJustListened == 1 && m_GameClientView.IsUserListen(m_GameClientView.GetMeViewChair())) {
      m_bJustListened = 0;
    }
  }
  return true;
}

bool CGameClientDlg::OnSubIgnored(const void*, WORD) { return true; }

bool CGameClientDlg::OnSubRemoveCard(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_RemoveCard));
  if (wDataSize != sizeof(CMD_S_RemoveCard)) return false;
  CMD_S_RemoveCard RemoveCard;
  std::memcpy(&RemoveCard, pBuffer, sizeof(RemoveCard));
  if (!IsTableChair(RemoveCard.wChairID)) {
    LogRefusal("remove: chair %u is not a chair of the table", RemoveCard.wChairID);
    return false;
  }
  if (RemoveCard.wChairID != GetMeChairID()) return true;
  if (!m_GameLogic.IsValidCard(RemoveCard.cbCardData)) {
    LogRefusal("remove: byte 0x%02X is not a tile; nothing leaves the hand", RemoveCard.cbCardData);
    return true;
  }
  RemoveHandCard(RemoveCard.cbCardData, "remove");
  RefillHandCard(false);
  return true;
}

bool CGameClientDlg::OnSubBankerUser(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_BankerUser));
  if (wDataSize != sizeof(CMD_S_BankerUser)) return false;
  CMD_S_BankerUser BankerUser;
  std::memcpy(&BankerUser, pBuffer, sizeof(BankerUser));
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

bool CGameClientDlg::OnSubUserValue(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_UserValue));
  if (wDataSize != sizeof(CMD_S_UserValue)) return false;
  CMD_S_UserValue UserValue;
  std::memcpy(&UserValue, pBuffer, sizeof(UserValue));
  if (!IsTableChair(UserValue.wChairID)) {
    LogRefusal("user value: chair %u is not a chair of the table", UserValue.wChairID);
    return false;
  }
  m_GameClientView.SetUserValue(SwitchViewChairID(UserValue.wChairID), UserValue.wValue);
  return true;
}

//////////////////////////////////////////////////////////////////////////////
// Game messages: claims, ready hands, trusteeship and the end of a hand

bool CGameClientDlg::OnSubListenCard(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_ListenCard));
  if (wDataSize != sizeof(CMD_S_ListenCard)) return false;
  WORD wListenUser;
  std::memcpy(&wListenUser, pBuffer, sizeof(wListenUser));
  if (!IsTableChair(wListenUser)) {
    LogRefusal("ready hand: chair %u is not a chair of the table", wListenUser);
    return false;
  }
  const WORD wViewChair = SwitchViewChairID(wListenUser);
  m_GameClientView.SetUserListen(wViewChair, true);
  m_GameClientView.SetUserListenMark(wViewChair);
  PlayActionSound(wListenUser, ACT_LISTEN);
  POINT ptAction = {0, 0};
  m_GameClientView.GetUserPosition(wViewChair, &ptAction);
  PlayActionAnimation(m_GameClientView.m_pAniListen, wViewChair, ptAction.x, ptAction.y);
  return true;
}

bool CGameClientDlg::OnSubOperateNotify(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_OperateNotify));
  if (wDataSize != sizeof(CMD_S_OperateNotify)) return false;
  CMD_S_OperateNotify OperateNotify;
  std::memcpy(&OperateNotify, pBuffer, sizeof(OperateNotify));
  if (!IsTableChair(OperateNotify.wTimerUser)) {
    LogRefusal("operate notify: chair %u is not a chair of the table", OperateNotify.wTimerUser);
    return false;
  }
  const WORD wActionMask = OperateNotify.wActionMask;
  if (!IsLookonMode() && wActionMask != ACT_NULL) {
    ActiveGameFrame();
    if ((wActionMask & ACT_BZB) != 0) {
      m_GameClientView.m_HandCardControl.SetCurrentCard(OperateNotify.cbActionCard);
      m_GameClientView.NotifyChair(SwitchViewChairID(OperateNotify.wTimerUser));
      Sleep(kAutoWinWaitMs);
      OnCardOperate(wActionMask, 0);
      return true;
    }
    tagGangCardResult GangCardResult;
    AnalyseOfferGang(wActionMask, OperateNotify.cbActionCard, GangCardResult);
    if ((wActionMask & ACT_LISTEN) != 0) ShowButton(m_GameClientView.m_pBtListenCheck, true);
    ShowOfferFromHandler(OperateNotify.cbActionCard, wActionMask, GangCardResult);
    if ((wActionMask & ACT_QIANG) != 0) {
      if ((wActionMask & ACT_PENG) != 0) {
        m_GameClientView.m_bShowQiangPeng = true;
      } else if ((wActionMask & ACT_GANG) != 0) {
        m_GameClientView.m_bShowQiangGang = true;
      } else if ((wActionMask & ACT_CHI_HU) != 0) {
        m_GameClientView.m_bShowQiangHu = true;
      }
    }
  }
  SetGameTimer(OperateNotify.wTimerUser, IDT_OPERATE_CARD, kTurnSeconds);
  return true;
}

bool CGameClientDlg::OnSubOperateResult(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_OperateResult));
  if (wDataSize != sizeof(CMD_S_OperateResult)) return false;
  CMD_S_OperateResult OperateResult;
  std::memcpy(&OperateResult, pBuffer, sizeof(OperateResult));
  const WORD wOperateUser = OperateResult.wOperateUser;
  const WORD wProvideUser = OperateResult.wProvideUser;
  const WORD wOperateCode = OperateResult.wOperateCode;
  const BYTE cbOperateCard = OperateResult.cbOperateCard;
  // The robbing marker is taken off before the kind is judged.
  const WORD wOperateKind = static_cast<WORD>(wOperateCode & ~ACT_QIANG);

  // Everything is checked before anything changes.
  if (!IsTableChair(wOperateUser) || !IsTableChair(wProvideUser)) {
    LogRefusal("operate result: chair %u or provider %u is not a chair of the table", wOperateUser, wProvideUser);
    return false;
  }
  const bool bMe = wOperateUser == GetMeChairID();
  const int nViewChair = SwitchViewChairID(wOperateUser);

  enum class Kind { Kong, SpecialAddOn, SpecialKong, Meld, NoMeld } kind;
  switch (wOperateKind) {
    case ACT_GANG:
      kind = Kind::Kong;
      break;
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
      kind = Kind::SpecialKong;
      break;
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
    case ACT_PENG:
      kind = Kind::Meld;
      break;
    case ACT_GANG_WITH_SPECIAL:
    case ACT_CHI_HU:
    case ACT_LB:
    case ACT_BZB:
      // Reported, but nothing is laid on the table.
      kind = Kind::NoMeld;
      break;
    default:
      LogRefusal("operate result: code 0x%04X is no action", wOperateCode);
      return false;
  }

  BYTE cbWeaveCard[4] = {};
  BYTE cbWeaveCount = 0;
  // The opponent's concealed kong may come without its tile: four backs.
  const bool bHiddenKong = kind == Kind::Kong && !bMe && wProvideUser == wOperateUser && cbOperateCard == 0;
  if (bHiddenKong) {
    cbWeaveCount = 4;
  } else if (kind != Kind::NoMeld) {
    cbWeaveCount = MeldCards(wOperateKind, cbOperateCard, cbWeaveCard);
    if (cbWeaveCount == 0) {
      LogRefusal("operate result: code 0x%04X on byte 0x%02X is not a meld", wOperateCode, cbOperateCard);
      return false;
    }
  }
  const BYTE cbCardIndex = kind == Kind::NoMeld || bHiddenKong ? 0 : m_GameLogic.SwitchToCardIndex(cbOperateCard);
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(nViewChair, vecWeaveCard);
  const bool bFull = vecWeaveCard.size() >= kMaxWeaveCount;

  bool bOverPeng = false;
  // What must leave the own hand, all or none.
  BYTE cbRemoveCard[4] = {};
  BYTE cbRemoveCount = 0;
  if (kind == Kind::Kong && !bHiddenKong) {
    for (const CWeaveCard& weave : vecWeaveCard) {
      if (weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == cbOperateCard) {
        bOverPeng = true;
        break;
      }
    }
    cbRemoveCard[cbRemoveCount++] = cbOperateCard;
  } else if (kind == Kind::SpecialKong) {
    // Either way the tile leaves the own hand: as one more copy on the kong
    // of that kind, or with the rest of a new one.
    if (bMe && m_cbCardIndex[cbCardIndex] == 0) {
      LogRefusal("operate result: the special kong's tile 0x%02X is not in the hand", cbOperateCard);
      return false;
    }
    const bool bOfFamily = std::find(cbWeaveCard, cbWeaveCard + cbWeaveCount, cbOperateCard) != cbWeaveCard + cbWeaveCount;
    const bool bDeclared = std::any_of(vecWeaveCard.begin(), vecWeaveCard.end(), [wOperateKind](const CWeaveCard& weave) {
      return weave.m_WeaveItem.wWeaveKind == wOperateKind;
    });
    if (bOfFamily && bDeclared) {
      kind = Kind::SpecialAddOn;
    } else {
      std::memcpy(cbRemoveCard, cbWeaveCard, cbWeaveCount);
      cbRemoveCount = cbWeaveCount;
    }
  } else if (kind == Kind::Meld) {
    bool bClaimedTaken = false;
    for (BYTE i = 0; i < cbWeaveCount; ++i) {
      if (!bClaimedTaken && cbWeaveCard[i] == cbOperateCard) {
        bClaimedTaken = true;
      } else {
        cbRemoveCard[cbRemoveCount++] = cbWeaveCard[i];
      }
    }
  }
  if (kind == Kind::Kong || kind == Kind::SpecialKong || kind == Kind::Meld) {
    if (bMe && !HoldsCards(cbRemoveCard, cbRemoveCount)) {
      LogRefusal("operate result: the meld 0x%04X on tile 0x%02X takes tiles the hand does not hold", wOperateCode,
                 cbOperateCard);
      return false;
    }
    if (bFull && !bOverPeng) {
      LogRefusal("operate result: chair %u holds %u melds already", wOperateUser,
                 static_cast<unsigned>(vecWeaveCard.size()));
      return false;
    }
  }

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  m_GameClientView.StopWaitClock();
  ClearDiscardMarker(status);

  tagWeaveItem WeaveItem = {};
  WeaveItem.wWeaveKind = wOperateKind;
  WeaveItem.cbCenterCard = cbOperateCard;
  WeaveItem.cbPublicCard = 1;
  WeaveItem.wProvideUser = wProvideUser;
  switch (kind) {
    case Kind::Kong: {
      status.SetCurrentUser(INVALID_CHAIR);
      status.SetCurrentViewChair(INVALID_CHAIR);
      int nSlot = -1;
      if (bOverPeng) {
        nSlot = m_GameClientView.RemoveUserPengWeave(nViewChair, cbOperateCard);
      } else {
        WeaveItem.cbPublicCard = wProvideUser != wOperateUser ? 1 : 0;
      }
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, cbWeaveCard, cbWeaveCount, nSlot);
      if (bMe) {
        m_cbCardIndex[cbCardIndex] = 0;
        RefillHandCard(false);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, false, false);
      }
      break;
    }
    case Kind::SpecialAddOn:
      status.SetCurrentUser(INVALID_CHAIR);
      status.SetCurrentViewChair(INVALID_CHAIR);
      m_GameClientView.AddUserSpecialWeaveCard(nViewChair, wOperateKind, cbCardIndex);
      if (bMe) {
        m_GameLogic.RemoveCard(m_cbCardIndex, cbOperateCard);
        RefillHandCard(false);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, false, false);
      }
      break;
    case Kind::SpecialKong:
      status.SetCurrentUser(wOperateUser);
      status.SetCurrentViewChair(nViewChair);
      if (bMe) m_GameLogic.RemoveCard(m_cbCardIndex, cbWeaveCard, cbWeaveCount);
      for (BYTE i = 0; i < cbWeaveCount; ++i) WeaveItem.cbCardNum[i] = 1;
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, cbWeaveCard, cbWeaveCount, -1);
      if (bMe) {
        RefillHandCard(true);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, false, false);
      }
      break;
    case Kind::Meld:
      status.SetCurrentUser(wOperateUser);
      status.SetCurrentViewChair(nViewChair);
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, cbWeaveCard, cbWeaveCount, -1);
      if (bMe) {
        m_GameLogic.RemoveCard(m_cbCardIndex, cbRemoveCard, cbRemoveCount);
        RefillHandCard(true);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, true, false);
      }
      break;
    case Kind::NoMeld:
      // The acting player's turn: its clock runs, its hand stays as it is.
      status.SetCurrentUser(wOperateUser);
      status.SetCurrentViewChair(nViewChair);
      break;
  }

  status.SetOutCardData(0);
  status.SetOutCardUser(INVALID_CHAIR);
  status.SetOutCardViewChair(INVALID_CHAIR);

  m_GameClientView.m_ControlWnd.setVisible(false);
  // A code with the robbing marker has no voice.
  PlayActionSound(wOperateUser, wOperateCode);
  if (status.GetCurrentUser() != INVALID_CHAIR) SetGameTimer(status.GetCurrentUser(), IDT_OPERATE_CARD, kTurnSeconds);

  VarnHgeAnimation* pAnimation = nullptr;
  switch (wOperateKind) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
      pAnimation = m_GameClientView.m_pAniChi;
      break;
    case ACT_PENG:
      pAnimation = m_GameClientView.m_pAniPeng;
      break;
    case ACT_GANG:
    case ACT_GANG_WITH_SPECIAL:
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
      pAnimation = m_GameClientView.m_pAniGang;
      break;
  }
  if (pAnimation != nullptr) {
    POINT ptAction = {0, 0};
    m_GameClientView.GetUserPosition(nViewChair, &ptAction);
    PlayActionAnimation(pAnimation, nViewChair, ptAction.x + 65, ptAction.y + 50);
  }
  return true;
}

bool CGameClientDlg::OnSubTrustee(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_Trustee));
  if (wDataSize != sizeof(CMD_S_Trustee)) return false;
  CMD_S_Trustee Trustee;
  std::memcpy(&Trustee, pBuffer, sizeof(Trustee));
  if (!IsTableChair(Trustee.wChairID)) {
    LogRefusal("trusteeship: chair %u is not a chair of the table", Trustee.wChairID);
    return false;
  }
  m_GameClientView.SetUserTrustee(SwitchViewChairID(Trustee.wChairID), Trustee.bTrustee != 0);
  return true;
}

bool CGameClientDlg::OnSubGameEnd(const void* pBuffer, WORD wDataSize) {
  ASSERT(wDataSize == sizeof(CMD_S_GameEnd));
  if (wDataSize != sizeof(CMD_S_GameEnd)) return false;
  CMD_S_GameEnd GameEnd;
  std::memcpy(&GameEnd, pBuffer, sizeof(GameEnd));
  const bool bDrawn = GameEnd.wProvideUser == INVALID_CHAIR;
  if (!bDrawn && !IsTableChair(GameEnd.wProvideUser)) {
    LogRefusal("game end: provider %u is not a chair of the table", GameEnd.wProvideUser);
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    if (GameEnd.cbCardCount[i] > kMaxCardCount) {
      LogRefusal("game end: chair %d holds %u tiles; only %u are read", i, GameEnd.cbCardCount[i], kMaxCardCount);
      GameEnd.cbCardCount[i] = kMaxCardCount;
    }
  }

  SetGameStatus(GS_FREE);
  m_bHandInPlay = false;
  KillGameTimer(IDT_OPERATE_CARD);
  m_GameClientView.m_ControlWnd.setVisible(false);
  m_GameClientView.m_HandCardControl.SetEnabled(false);
  m_GameClientView.m_bDealFinish = false;
  // A deal still running must not finish a hand that is over.
  m_GameClientView.StopDealAnimation();

  tagScoreInfo ScoreInfo;
  tagWeaveInfo WeaveInfo;
  std::memset(&ScoreInfo, 0, sizeof(ScoreInfo));
  std::memset(&WeaveInfo, 0, sizeof(WeaveInfo));
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  ScoreInfo.wBankerViewChair = status.GetBankerViewChair();
  ScoreInfo.wProvideViewChair = bDrawn ? INVALID_CHAIR : SwitchViewChairID(GameEnd.wProvideUser);
  ScoreInfo.cbChiHuCard = GameEnd.cbChiHuCard;
  WeaveInfo.cbBaoPaiCard = GameEnd.cbBaoPaiCard;

  const int nPlayerCount = std::min(m_GameClientView.GetPlayerCount(), 2);
  const int nMeViewChair = m_GameClientView.GetMeViewChair();
  for (int i = 0; i < nPlayerCount; ++i) {
    const WORD wViewChair = SwitchViewChairID(static_cast<WORD>(i));
    if (GetMatchMode() != 0) {
      CClientMatch& match = m_GameClientView.m_ClientMatch;
      match.SetUserScore(wViewChair, match.GetUserScore(wViewChair) + GameEnd.lZongScore[i]);
    }
    const BYTE cbCardCount = GameEnd.cbCardCount[i];
    if (wViewChair != nMeViewChair) {
      BYTE cbCardData[kMaxCardCount];
      std::memcpy(cbCardData, GameEnd.cbCardData[i], cbCardCount);
      bool bKeyLast = false;
      if ((ScoreInfo.cbCardCount == 0 && GameEnd.bChiHu[i] != 0) || bDrawn) {
        MoveCardToEnd(cbCardData, cbCardCount, bDrawn ? GameEnd.cbLastCard[i] : GameEnd.cbChiHuCard);
        bKeyLast = true;
      }
      m_GameClientView.SetUserTableCard(wViewChair, cbCardData, cbCardCount, bKeyLast);
      m_GameClientView.SetUserHandCard(wViewChair, false, true);
    }
    m_GameClientView.SetUserTrustee(wViewChair, false);

    if (wViewChair < 2) {
      ScoreInfo.lGangScore[wViewChair] = GameEnd.lGangScore[i];
      ScoreInfo.lScoreExtra[wViewChair] = GameEnd.lScoreExtra[i];
      ScoreInfo.lZongScore[wViewChair] = GameEnd.lZongScore[i];
      ScoreInfo.lDiaoYuScore[wViewChair] = GameEnd.lDiaoYuScore[i];
      ScoreInfo.dwChiHuKind[wViewChair] = GameEnd.dwChiHuKind[i];
      ScoreInfo.lGameScore[wViewChair] = GameEnd.lGameScore[i];
    }

    if (ScoreInfo.cbCardCount == 0 && GameEnd.bChiHu[i] != 0) {
      std::vector<CWeaveCard> vecWeaveCard;
      m_GameClientView.GetUserWeaves(wViewChair, vecWeaveCard);
      if (vecWeaveCard.size() > kMaxWeaveCount) {
        LogRefusal("game end: the winner shows %u melds; only %u are read", static_cast<unsigned>(vecWeaveCard.size()),
                   static_cast<unsigned>(kMaxWeaveCount));
        vecWeaveCard.resize(kMaxWeaveCount);
      }
      // The panel shows its melds face up: a kong whose tile the table never
      // saw is left out rather than shown blank.
      BYTE j = 0;
      for (const CWeaveCard& weave : vecWeaveCard) {
        const tagWeaveItem& item = weave.m_WeaveItem;
        if (IsHiddenKong(item)) continue;
        WeaveInfo.cbPublicCard[j] = item.cbPublicCard;
        WeaveInfo.cbCardCount[j] = MeldCards(item.wWeaveKind, item.cbCenterCard, WeaveInfo.cbCardData[j]);
        std::memcpy(WeaveInfo.cbCardNum[j], item.cbCardNum, sizeof(item.cbCardNum));
        ++j;
      }
      WeaveInfo.cbWeaveCount = j;
      ScoreInfo.cbCardCount = cbCardCount;
      std::memcpy(ScoreInfo.cbCardData, GameEnd.cbCardData[i], cbCardCount);
      MoveCardToEnd(ScoreInfo.cbCardData, cbCardCount, GameEnd.cbChiHuCard);
    }
  }

  m_GameClientView.ShowAllUserWeaves();
  m_GameClientView.m_ScoreControl.SetScoreInfo(ScoreInfo, WeaveInfo, m_GameClientView.GetPlayerCount());

  const WORD wMeChairID = GetMeChairID();
  const LONG lMyScore = IsTableChair(wMeChairID) ? GameEnd.lGameScore[wMeChairID] : 0;
  if (lMyScore > 0) {
    PlayGameSound("vask/Sounds/GAME_WIN.mp3");
  } else if (lMyScore < 0) {
    PlayGameSound("vask/Sounds/GAME_LOST.mp3");
  } else {
    PlayGameSound("vask/Sounds/GAME_END.mp3");
  }

  WORD wWinnerViewChair = INVALID_CHAIR;
  for (int i = 0; i < nPlayerCount; ++i) {
    if (GameEnd.lGameScore[i] > 0) {
      wWinnerViewChair = SwitchViewChairID(static_cast<WORD>(i));
      PlayVoice(wWinnerViewChair, GameEnd.dwChiHuKind[i] == CHK_ZI_MO ? "zimo.mp3" : "CHI_HU.mp3");
      break;
    }
  }

  bool bZiMo = false;
  bool bChiHu = false;
  for (int i = 0; i < nPlayerCount; ++i) {
    if ((GameEnd.dwChiHuKind[i] & CHK_ZI_MO) != 0) {
      bZiMo = true;
      break;
    }
    if (GameEnd.bChiHu[i] != 0) {
      bChiHu = true;
      break;
    }
  }
  if (bZiMo || bChiHu) {
    POINT pt = {0, 0};
    m_GameClientView.GetUserPosition(wWinnerViewChair, &pt);
    const DWORD dwMyKind = IsTableChair(wMeChairID) ? GameEnd.dwChiHuKind[wMeChairID] : 0;
    const bool bMyWin = wWinnerViewChair == nMeViewChair;
    if (bChiHu) {
      PlayActionAnimation(m_GameClientView.m_pAniHu, wWinnerViewChair, pt.x - 55, pt.y - 100);
    } else if (bMyWin && (dwMyKind & CHK_LB) != 0) {
      m_GameClientView.NotifyChair(wWinnerViewChair);
      PlayActionAnimation(m_GameClientView.m_pAniLB, wWinnerViewChair, pt.x, pt.y - 100);
    } else if (bMyWin && (dwMyKind & CHK_BZB) != 0) {
      PlayActionAnimation(m_GameClientView.m_pAniBZB, wWinnerViewChair, pt.x, pt.y - 100);
    } else {
      PlayActionAnimation(m_GameClientView.m_pAniZiMo, wWinnerViewChair, pt.x - 35, pt.y - 100);
    }
  }

  if (!IsLookonMode()) {
    if (bDrawn) SetTimer(IDT_SHOW_HUANGZHUANG, 2000, nullptr);
    SetTimer(IDT_SHOW_SCORE, 4000, nullptr);
  }

  m_GameClientView.StopWaitClock();
  ClearDiscardMarker(status);
  ShowButton(m_GameClientView.m_pBtListenCheck, false);
  m_GameClientView.m_ListenCheck.SetShow(false);
  return true;
}

//////////////////////////////////////////////////////////////////////////////
// Player commands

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
      if (m_bJustListened != 1 && cbCardData != m_GameClientView.m_HandCardControl.GetCurrentCard()) return 0;
      if (!CanOutCard(cbCardData)) return 0;
    }
  }

  KillGameTimer(IDT_OPERATE_CARD);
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

LRESULT CGameClientDlg::OnDiceFinish(WPARAM, LPARAM) {
  if (m_bGameStartValid != 1) return 0;
  BYTE* cbHandCardData = m_GameClientView.m_cbHandCardData;
  std::memcpy(cbHandCardData, m_GameStart.cbCardData, sizeof(m_GameStart.cbCardData));
  m_GameLogic.RandCardList(cbHandCardData, 13);

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetDealViewChair(SwitchViewChairID(m_GameStart.wBankerUser));
  const int nDiceSum = status.GetDice1() + status.GetDice2();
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
  SendData(SUB_C_DEAL_FINISH, MAIN_CMD_GAME);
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

void CGameClientDlg::ShowActionOptions(WORD wActionMask) {
  if (IsRoomLinkLost()) return;  // nobody would hear the choice
  tagGangCardResult GangCardResult;
  AnalyseHandGang(wActionMask, GangCardResult);
  // The deal-finished report goes first: a trusteeship win comes after it.
  if (!IsLookonMode()) ShowOfferFromHandler(0, wActionMask, GangCardResult);
}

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
  for (BYTE i = 0; i < 34; ++i) {
    tagChiHuResult ChiHuResult;
    if (m_GameLogic.AnalyseChiHuCard(cbCardIndex, vecWeaveCard, m_GameLogic.SwitchToCardData(i), 0, ChiHuResult) != 0) {
      return true;
    }
  }
  return false;
}

//////////////////////////////////////////////////////////////////////////////
// Wall bookkeeping

void CGameClientDlg::DistributeHeap(WORD wDicePair, BYTE cbTakenCount) {
  const int nDice1 = HIBYTE(wDicePair);
  const int nDice2 = LOBYTE(wDicePair);
  m_GameClientView.m_GameStatusData.SetDice(nDice1, nDice2);
  const int nDiceSum = nDice1 + nDice2;

  const WORD wBankerViewChair = m_GameClientView.m_GameStatusData.GetBankerViewChair();
  WORD wChair = (nDiceSum % 2 == 1) ? wBankerViewChair : OtherViewChair(wBankerViewChair);
  if (wChair > 1) wChair = 0;
  m_wHeapHead = wChair;

  int nRemaining = cbTakenCount;
  const int nPlayerCount = m_GameClientView.GetPlayerCount();
  for (int i = 0; i <= nPlayerCount; ++i) {
    const int nSkip = i == 0 ? 2 * nDiceSum : 0;
    const BYTE cbRoom = static_cast<BYTE>(kWallCount - m_cbHeapCardInfo[wChair][1] - nSkip);
    const int nTake = std::min<int>(cbRoom, nRemaining);
    nRemaining -= nTake;
    BYTE& cbCounter = m_cbHeapCardInfo[wChair][i == 0 ? 1 : 0];
    cbCounter = static_cast<BYTE>(cbCounter + nTake);
    if (nRemaining == 0) break;
    wChair = OtherViewChair(wChair);
  }
  if (nRemaining != 0) return;

  const int nFirstRoom = kWallCount - 2 * nDiceSum;
  if (cbTakenCount < nFirstRoom) {
    m_cbHeapCardInfo[wChair][2] = m_cbHeapCardInfo[wChair][1];
    m_cbHeapCardInfo[wChair][1] = 0;
  } else if (cbTakenCount == nFirstRoom) {
    wChair = OtherViewChair(wChair);
  }
  m_wHeapTail = wChair;
}

void CGameClientDlg::TakeHeapCard(bool bTail) {
  auto extraStack = [this](WORD wChair) {
    const CWallCard* pWallCard = m_GameClientView.GetUserWallCard(wChair);
    return pWallCard != nullptr ? pWallCard->GetExtraStack() : 0;
  };
  WORD wChanged;
  if (bTail) {
    const WORD wChair = m_wHeapTail;
    const int nExtraStack = extraStack(wChair);
    BYTE* cbHeap = m_cbHeapCardInfo[wChair];
    if (nExtraStack != 0) {
      if (cbHeap[2] + cbHeap[3] == kWallCount - 2 * nExtraStack) {
        m_wHeapTail = OtherViewChair(wChair);
        ++m_cbHeapCardInfo[m_wHeapTail][0];
      } else {
        ++cbHeap[2];
      }
    } else {
      if (cbHeap[0] + cbHeap[1] == kWallCount) m_wHeapTail = OtherViewChair(wChair);
      ++m_cbHeapCardInfo[m_wHeapTail][0];
    }
    wChanged = m_wHeapTail;
  } else {
    // Ordinary draws walk the ring of stacks back from the dice: the head
    // wall's main part (on a split wall the stacks up to the split), the other
    // wall, then the far end of the split wall's extra part. With every tile
    // gone they stay where they are.
    auto mainUsedUp = [this, &extraStack](WORD wChair) {
      const int nExtraStack = extraStack(wChair);
      const BYTE* cbHeap = m_cbHeapCardInfo[wChair];
      return cbHeap[0] + cbHeap[1] >= (nExtraStack != 0 ? 2 * nExtraStack : kWallCount);
    };
    auto hasTiles = [this, &extraStack, &mainUsedUp](WORD wChair) {
      const int nExtraStack = extraStack(wChair);
      const BYTE* cbHeap = m_cbHeapCardInfo[wChair];
      return !mainUsedUp(wChair) || (nExtraStack != 0 && cbHeap[2] + cbHeap[3] < kWallCount - 2 * nExtraStack);
    };
    const WORD wOther = OtherViewChair(m_wHeapHead);
    if (mainUsedUp(m_wHeapHead) && hasTiles(wOther)) m_wHeapHead = wOther;
    BYTE* cbHeap = m_cbHeapCardInfo[m_wHeapHead];
    if (extraStack(m_wHeapHead) != 0 && mainUsedUp(m_wHeapHead)) {
      ++cbHeap[3];
    } else {
      ++cbHeap[1];
    }
    wChanged = m_wHeapHead;
  }
  PushHeap(wChanged);

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  const BYTE cbLeftCardCount = status.GetLeftCardCount();
  if (cbLeftCardCount > 0) status.SetLeftCardCount(static_cast<BYTE>(cbLeftCardCount - 1));
}

void CGameClientDlg::RedrawHeaps() {
  for (int i = 0; i < m_GameClientView.GetPlayerCount() && i < 4; ++i) PushHeap(static_cast<WORD>(i));
}

void CGameClientDlg::PushHeap(WORD wViewChair) {
  CWallCard* pWallCard = m_GameClientView.GetUserWallCard(wViewChair);
  if (pWallCard == nullptr || wViewChair >= 4) return;
  const BYTE* cbHeap = m_cbHeapCardInfo[wViewChair];
  pWallCard->SetCardData(cbHeap[0], cbHeap[1], cbHeap[2], cbHeap[3], kWallCount);
}

//////////////////////////////////////////////////////////////////////////////
// Sounds

void CGameClientDlg::PlayCardSound(WORD wChairID, BYTE cbCardData) {
  if (!m_GameLogic.IsValidCard(cbCardData) || wChairID >= 4) return;
  if (GetUserData(wChairID) == nullptr) {
    ASSERT(FALSE);
    return;
  }
  static const char* const kSuitPrefix[4] = {"W_", "S_", "T_", "F_"};
  char szFile[16];
  std::snprintf(szFile, sizeof(szFile), "%s%d.mp3", kSuitPrefix[(cbCardData & 0xF0) >> 4], cbCardData & 0x0F);
  PlayVoice(SwitchViewChairID(wChairID), szFile);
}

void CGameClientDlg::PlayActionSound(WORD wChairID, WORD wOperateCode) {
  if (wChairID > 3) return;
  const char* pszFile = nullptr;
  switch (wOperateCode) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
      pszFile = "CHI.mp3";
      break;
    case ACT_PENG:
      pszFile = "PENG.mp3";
      break;
    case ACT_GANG:
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
    case ACT_GANG_WITH_SPECIAL:
      pszFile = "GANG.mp3";
      break;
    case ACT_LISTEN:
      pszFile = "TING.mp3";
      break;
    case ACT_CHI_HU:
    case ACT_LB:
    case ACT_BZB:
      pszFile = "CHI_HU.mp3";
      break;
    default:
      return;
  }
  PlayVoice(SwitchViewChairID(wChairID), pszFile);
}

void CGameClientDlg::PlayVoice(WORD wViewChair, const char* pszFile) {
  const char* pszFolder = m_GameClientView.GetGender(wViewChair) == kGenderFemale ? "girl/" : "boy/";
  std::string path = "vask/Sounds/";
  path += pszFolder;
  path += pszFile;
  PlayGameSound(path.c_str());
}

void CGameClientDlg::PlayGameSound(const char* pszPath) { PlayHgeGameSound(pszPath, false, 100, false); }

//////////////////////////////////////////////////////////////////////////////
// Helpers

bool CGameClientDlg::HoldsCards(const BYTE cbCardData[], BYTE cbCardCount) {
  BYTE cbNeeded[34] = {};
  for (BYTE i = 0; i < cbCardCount; ++i) {
    if (!m_GameLogic.IsValidCard(cbCardData[i])) return false;
    const BYTE cbIndex = m_GameLogic.SwitchToCardIndex(cbCardData[i]);
    if (++cbNeeded[cbIndex] > m_cbCardIndex[cbIndex]) return false;
  }
  return true;
}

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

void CGameClientDlg::AnalyseHandGang(WORD wActionMask, tagGangCardResult& GangCardResult) {
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, vecWeaveCard, GangCardResult);
  } else if ((wActionMask & ACT_GANG) != 0) {
    m_GameLogic.AnalyseGangCard(m_cbCardIndex, vecWeaveCard, GangCardResult);
  }
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) {
    m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, vecWeaveCard, GangCardResult, 0);
  }
}

void CGameClientDlg::AnalyseOfferGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult) {
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  const WORD wCurrentUser = m_GameClientView.m_GameStatusData.GetCurrentUser();
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, vecWeaveCard, GangCardResult);
  } else if ((wActionMask & ACT_GANG) != 0) {
    if (wCurrentUser == INVALID_CHAIR && cbActionCard != 0) {
      // The kong on a discard has one option, which the kong button sends.
      GangCardResult.cbCardCount = 1;
      GangCardResult.wGangKind[0] = ACT_GANG;
      GangCardResult.cbCardData[0][0] = cbActionCard;
    } else if (wCurrentUser == GetMeChairID() && cbActionCard == 0) {
      m_GameLogic.AnalyseGangCard(m_cbCardIndex, vecWeaveCard, GangCardResult);
    }
  }
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) {
    m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, vecWeaveCard, GangCardResult, 0);
  }
}

void CGameClientDlg::AnalyseSceneGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult) {
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  const WORD wCurrentUser = m_GameClientView.m_GameStatusData.GetCurrentUser();
  bool bHandKongs = false;
  if ((wActionMask & ACT_GANG) != 0) {
    if (wCurrentUser == INVALID_CHAIR && cbActionCard != 0) {
      GangCardResult.cbCardCount = 1;
      GangCardResult.wGangKind[0] = ACT_GANG;
      GangCardResult.cbCardData[0][0] = cbActionCard;
    } else if (wCurrentUser == GetMeChairID() && cbActionCard == 0) {
      m_GameLogic.AnalyseGangCard(m_cbCardIndex, vecWeaveCard, GangCardResult);
      bHandKongs = true;
    }
  }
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

void CGameClientDlg::ShowOfferFromHandler(BYTE cbActionCard, WORD wActionMask,
                                          const tagGangCardResult& GangCardResult) {
  m_bInOfferHandler = true;
  m_GameClientView.ShowOperateControl(cbActionCard, wActionMask, &GangCardResult);
  m_bInOfferHandler = false;
}

void CGameClientDlg::PlayActionAnimation(VarnHgeAnimation* pAnimation, int nViewChair, int x, int y) {
  if (pAnimation == nullptr) return;
  pAnimation->setPosition(x, y);
  if (pAnimation->IsPlaying()) return;
  pAnimation->Play();
  m_GameClientView.PlayRoleHeadAct(nViewChair, 4);
}

BYTE CGameClientDlg::MeldCards(WORD wWeaveKind, BYTE cbCenterCard, BYTE cbCardBuffer[4]) {
  if (!m_GameLogic.IsValidCard(cbCenterCard)) return 0;
  switch (wWeaveKind) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT: {
      // Sequences are of one suit and never of honours.
      if ((cbCenterCard & 0xF0) == 0x30) return 0;
      BYTE cbCards[4];
      m_GameLogic.GetWeaveCard(wWeaveKind, cbCenterCard, cbCards);
      for (BYTE i = 0; i < 3; ++i) {
        if (!m_GameLogic.IsValidCard(cbCards[i]) || (cbCards[i] & 0xF0) != (cbCenterCard & 0xF0)) return 0;
      }
      std::memcpy(cbCardBuffer, cbCards, 3);
      return 3;
    }
    case ACT_PENG:
    case ACT_GANG:
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
      return m_GameLogic.GetWeaveCard(wWeaveKind, cbCenterCard, cbCardBuffer);
  }
  return 0;
}

//////////////////////////////////////////////////////////////////////////////
// Scenes

bool CGameClientDlg::OnSceneFree(const void* pBuffer, WORD wDataSize) {
  if (wDataSize != sizeof(CMD_S_StatusFree)) return false;
  CMD_S_StatusFree StatusFree;
  std::memcpy(&StatusFree, pBuffer, sizeof(StatusFree));

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  status.SetCellScore(StatusFree.lCellScore);
  status.SetBankerUser(StatusFree.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(StatusFree.wBankerUser));

  // In a match room the player cannot ready: a countdown would close the
  // client.
  if (!IsLookonMode() && GetMatchMode() == 0) SetGameTimer(GetMeChairID(), IDT_START_GAME, kReadySeconds);
  if (m_bFirstEnter == 1) {
    m_bFirstEnter = 0;
    OnStart(0, 0);
  }
  // After the start routine, whose reset would clear it again.
  for (WORD i = 0; i < 2; ++i) m_GameClientView.SetUserTrustee(SwitchViewChairID(i), StatusFree.bTrustee[i] != 0);

  if (const tagServerAttribute* pServerAttribute = GetServerAttribute()) {
    status.SetCellScore(pServerAttribute->lCellScore);
  }
  return true;
}

bool CGameClientDlg::CheckScenePlay(const CMD_S_StatusPlay& StatusPlay) {
  const auto IsChairOrNone = [](WORD wChairID) { return IsTableChair(wChairID) || wChairID == INVALID_CHAIR; };
  const auto IsCardOrNone = [this](BYTE cbCard) { return cbCard == 0 || m_GameLogic.IsValidCard(cbCard); };
  if (!IsTableChair(StatusPlay.wBankerUser) || !IsChairOrNone(StatusPlay.wCurrentUser) ||
      !IsChairOrNone(StatusPlay.wOutCardUser)) {
    LogRefusal("play scene: banker %u, current chair %u or discarder %u is not a chair of the table",
               StatusPlay.wBankerUser, StatusPlay.wCurrentUser, StatusPlay.wOutCardUser);
    return false;
  }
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
  if (StatusPlay.wCurrentUser == GetMeChairID() && StatusPlay.cbSendCardData != 0 &&
      std::find(StatusPlay.cbCardData, pEnd, StatusPlay.cbSendCardData) == pEnd) {
    LogRefusal("play scene: the drawn tile 0x%02X is not among the own tiles", StatusPlay.cbSendCardData);
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    const BYTE cbDiscardCount = StatusPlay.cbDiscardCount[i];
    if (cbDiscardCount > sizeof(StatusPlay.cbDiscardCard[i])) {
      LogRefusal("play scene: chair %d shows %u discards; the record holds %u", i, cbDiscardCount,
                 static_cast<unsigned>(sizeof(StatusPlay.cbDiscardCard[i])));
      return false;
    }
    for (BYTE j = 0; j < cbDiscardCount; ++j) {
      if (!m_GameLogic.IsValidCard(StatusPlay.cbDiscardCard[i][j])) {
        LogRefusal("play scene: discard %u of chair %d, byte 0x%02X, is not a tile", j, i,
                   StatusPlay.cbDiscardCard[i][j]);
        return false;
      }
    }
    if (StatusPlay.cbWeaveCount[i] > kMaxWeaveCount) {
      LogRefusal("play scene: chair %d shows %u melds; the record holds %u", i, StatusPlay.cbWeaveCount[i],
                 static_cast<unsigned>(kMaxWeaveCount));
      return false;
    }
    for (BYTE j = 0; j < StatusPlay.cbWeaveCount[i]; ++j) {
      const tagWeaveItem& item = StatusPlay.WeaveItemArray[i][j];
      BYTE cbWeaveCard[4];
      const bool bHidden = IsHiddenKong(item) && i != GetMeChairID();
      if ((!bHidden && MeldCards(item.wWeaveKind, item.cbCenterCard, cbWeaveCard) == 0) ||
          !IsTableChair(item.wProvideUser)) {
        LogRefusal("play scene: meld %u of chair %d (0x%04X on 0x%02X from chair %u) is not a meld", j, i,
                   item.wWeaveKind, item.cbCenterCard, item.wProvideUser);
        return false;
      }
    }
  }
  return true;
}

bool CGameClientDlg::OnScenePlay(const void* pBuffer, WORD wDataSize) {
  if (wDataSize != sizeof(CMD_S_StatusPlay)) return false;
  CMD_S_StatusPlay StatusPlay;
  std::memcpy(&StatusPlay, pBuffer, sizeof(StatusPlay));
  // The whole record is checked before the table changes.
  if (!CheckScenePlay(StatusPlay)) return false;

  CVarnGameClientView& view = m_GameClientView;
  view.ResetGameView();
  m_wTimeOutCount = 0;
  m_bHandInPlay = true;

  CGameStatusData& status = view.m_GameStatusData;
  const WORD wMeChairID = GetMeChairID();
  const WORD wCurrentUser = StatusPlay.wCurrentUser;
  status.SetCellScore(StatusPlay.lCellScore);
  status.SetBankerUser(StatusPlay.wBankerUser);
  status.SetBankerViewChair(SwitchViewChairID(StatusPlay.wBankerUser));
  status.SetCurrentUser(wCurrentUser);
  status.SetCurrentViewChair(SwitchViewChairID(wCurrentUser));
  status.SetLeftCardCount(StatusPlay.cbLeftCardCount);

  const bool bLookon = IsLookonMode();
  view.m_HandCardControl.SetShowFace(IsHandFaceShown());

  const int nPlayerCount = std::min(view.GetPlayerCount(), 2);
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
      if (cbWeaveCount == 0 && IsHiddenKong(item)) cbWeaveCount = 4;  // four backs
      view.AddUserWeave(wViewChair, item, cbWeaveCard, cbWeaveCount, -1);
    }
    if (wChairID != wMeChairID) view.SetUserHandCard(wViewChair, wCurrentUser == wChairID, false);
  }

  if (IsTableChair(wMeChairID) && StatusPlay.cbListenStatus[wMeChairID] == 1) m_bJustListened = 0;

  status.SetOutCardUser(StatusPlay.wOutCardUser);
  status.SetOutCardViewChair(SwitchViewChairID(StatusPlay.wOutCardUser));
  status.SetOutCardData(StatusPlay.cbOutCardData);

  std::memset(m_cbCardIndex, 0, sizeof(m_cbCardIndex));
  m_GameLogic.SwitchToCardIndex(StatusPlay.cbCardData, StatusPlay.cbCardCount, m_cbCardIndex);

  BYTE cbCardData[kMaxCardCount];
  const BYTE cbCardCount = StatusPlay.cbCardCount;
  std::memcpy(cbCardData, StatusPlay.cbCardData, cbCardCount);
  // The widget stands 13 tiles and the drawn one: a 14th always stands apart.
  if (wCurrentUser == wMeChairID || cbCardCount > 13) {
    if (StatusPlay.cbSendCardData != 0) MoveCardToEnd(cbCardData, cbCardCount, StatusPlay.cbSendCardData);
    view.SetHandCardData(cbCardData, cbCardCount - 1, cbCardData[cbCardCount - 1]);
  } else {
    view.SetHandCardData(cbCardData, cbCardCount, 0);
  }

  if (!bLookon) {
    view.m_HandCardControl.SetEnabled(true);
    if (view.m_pBtTrustee != nullptr) view.m_pBtTrustee->setEnabled(true);
  }

  const int nDice1 = HIBYTE(StatusPlay.wDicePair);
  const int nDice2 = LOBYTE(StatusPlay.wDicePair);
  const int nTakenCount = kFullSetCount - StatusPlay.cbLeftCardCount;
  std::memset(m_cbHeapCardInfo, 0, sizeof(m_cbHeapCardInfo));
  DistributeHeap(StatusPlay.wDicePair, static_cast<BYTE>(nTakenCount));
  if (nTakenCount < kWallCount - 2 * (nDice1 + nDice2)) {
    if (CWallCard* pWallCard = view.GetUserWallCard(m_wHeapHead)) pWallCard->SetExtraStack(nDice1 + nDice2);
  }
  for (int i = 0; i < view.GetPlayerCount() && i < 4; ++i) {
    const BYTE* cbHeap = m_cbHeapCardInfo[i];
    view.SetUserWallCard(i, cbHeap[0], cbHeap[1], cbHeap[2], cbHeap[3], kWallCount);
  }

  if (!bLookon && StatusPlay.wActionMask != ACT_NULL) {
    tagGangCardResult GangCardResult;
    AnalyseSceneGang(StatusPlay.wActionMask, StatusPlay.cbActionCard, GangCardResult);
    ShowOfferFromHandler(StatusPlay.cbActionCard, StatusPlay.wActionMask, GangCardResult);
  }

  view.m_bTableInPlay = true;
  ShowButton(view.m_pBtStart, false);
  view.m_bDealFinish = true;
  if (GetMatchMode() != 0) view.m_ClientMatch.SetShowWaiting(false);

  if (wCurrentUser != INVALID_CHAIR) SetGameTimer(wCurrentUser, IDT_OPERATE_CARD, kTurnSeconds);
  return true;
}
