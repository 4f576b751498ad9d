/*
 * Ties a game's dialog to its room. PollRoomLink gives the link a RoomEvents sink, which brings
 * the dialog's record of the room up to date and calls the hooks a game overrides; SendData,
 * SendUserReady and SendChatLine go out over the same link. The dialog also counts down the game
 * timers in seconds. When the link ends, a window timer puts the clean-up off to a later frame,
 * which stops the game timers and puts up a notice.
 */
#include "platform/gameframe/gameframedlg.h"

#include <cstring>

#include "platform/gameframe/chatwiew.h"
#include "platform/gameframe/gameframesound.h"
#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/log/platformlog.h"
#include "platform/win/viewsize.h"

namespace {

constexpr size_t kSystemStringsKept = 200;
// The window timer that carries out the end of the room link, clear of the
// game's window timers and of the game timers.
constexpr UINT_PTR kLinkLostTimer = 0x20000;

// Shown when the room link ends while the program runs.
const char kLinkLostText[] = "与房间的连接已断开。";
// The player's own name on its chat lines when the room has not seated it.
const char kOwnNameText[] = "我";

// Text fields from the room always end inside their field.
template <size_t N>
void Terminate(char (&text)[N]) {
  // N comes from the array type, so the field's own size is used; a field filled to the end loses
  // its last character.
  text[N - 1] = '\0';
}

}  // namespace

// Receives the room link's frames and passes them to the dialog's hooks.
class CGameFrameDlg::RoomEvents : public RoomLinkSink {
 public:
  explicit RoomEvents(CGameFrameDlg& dlg) : m_dlg(dlg) {}

  void OnRoomServerAttribute(const tagServerAttribute& attribute) override {
    m_dlg.m_ServerAttribute = attribute;
    Terminate(m_dlg.m_ServerAttribute.szRoomName);
    m_dlg.m_bHaveAttribute = true;
  }
  void OnRoomLocalUser(const tagRoomLocalUser& local) override {
    // SwitchViewChairID compares with this chair, so it decides which seat counts as the player's
    // own.
    m_dlg.m_wMeChairID = local.wMeChairID;
    m_dlg.m_bLookonMode = local.bLookonMode != 0;
    m_dlg.m_bAllowLookon = local.bAllowLookon != 0;
    m_dlg.m_bAllowUserLookon = local.bAllowUserLookon != 0;
  }
  void OnRoomUserEnter(const tagRoomUserEvent& event) override {
    // A copy, since the event is const and the name may need its zero. The event's chair number
    // replaces the one in the record.
    tagUserData user = event.UserData;
    Terminate(user.szNickName);
    user.wChairID = event.wChairID;
    if (event.bLookon != 0) {
      // An onlooker is not stored: the pointer is good only during the hook, and GetUserData will
      // not find this user.
      m_dlg.OnEventUserEnter(&user, event.wChairID, true);
      return;
    }
    // Stored before the hook runs, so that GetUserData already finds the player from inside it.
    m_dlg.m_UserData[event.wChairID] = user;
    m_dlg.m_bUserSeated[event.wChairID] = true;
    m_dlg.OnEventUserEnter(&m_dlg.m_UserData[event.wChairID], event.wChairID, false);
    // Comes after the hook, so the game has heard of the second player before it is told that both
    // chairs are filled.
    m_dlg.TryInitTwoChairs();
  }
  void OnRoomUserLeave(const tagRoomUserEvent& event) override {
    tagUserData user = event.UserData;
    Terminate(user.szNickName);
    user.wChairID = event.wChairID;
    if (event.bLookon != 0) {
      m_dlg.OnEventUserLeave(&user, event.wChairID, true);
      return;
    }
    if (!m_dlg.m_bUserSeated[event.wChairID]) {
      PlatformLogFolded("room link: user leave for an empty chair",
                        "room link: user leave for the empty chair " + std::to_string(event.wChairID) + " ignored");
      return;
    }
    // The hook runs while the record still stands, so the game can look the leaving player up; the
    // chair is emptied afterwards.
    m_dlg.OnEventUserLeave(&m_dlg.m_UserData[event.wChairID], event.wChairID, false);
    m_dlg.m_bUserSeated[event.wChairID] = false;
    m_dlg.m_UserData[event.wChairID] = tagUserData{};
    // Lets the next player on this chair bring OnInitTwoChairFinish again.
    m_dlg.m_bTwoChairsReported = false;
  }
  void OnRoomUserStatus(const tagRoomUserStatus& status) override {
    // An update for an empty chair is dropped, so the blank record stays blank.
    if (!m_dlg.m_bUserSeated[status.wChairID]) return;
    m_dlg.m_UserData[status.wChairID].cbUserStatus = status.cbUserStatus;
    m_dlg.m_UserData[status.wChairID].lScore = status.lScore;
  }
  void OnRoomNetInitFinish() override {
    m_dlg.m_bNetInitFinished = true;
    m_dlg.OnNetInitFinish();
    m_dlg.TryInitTwoChairs();
  }
  void OnRoomScene(BYTE gameStatus, const BYTE* data, WORD size) override {
    // The status goes in first, so that OnGameScene finds the new one.
    m_dlg.SetGameStatus(gameStatus);
    m_dlg.OnGameScene(gameStatus, m_dlg.m_bLookonMode ? 1 : 0, data, size);
  }
  void OnRoomGameMessage(WORD subCmd, const BYTE* data, WORD size) override { m_dlg.OnGameCommand(subCmd, data, size); }
  void OnRoomSystemMessage(const std::string& text) override { m_dlg.InsertSystemString(text.c_str()); }
  void OnRoomChatLine(const tagRoomChatHead& head, const BYTE* text, WORD size) override {
    m_dlg.OnRoomChatLine(head, reinterpret_cast<const char*>(text), size);
  }
  void OnRoomLinkClosed(bool refused, const std::string& reason) override {
    // A refusal was said by the link, with the frame it refused.
    if (!refused) PlatformLog("room link lost: " + reason);
    // A room that ends the link right after a system line has said why
    // (a full table): the notice says it too.
    if (!refused) m_dlg.m_strLinkLostReason = m_dlg.m_RoomLink.GetLastSystemMessage();
    m_dlg.InsertSystemString(kLinkLostText);
    m_dlg.RoomLinkLost();
  }

 private:
  CGameFrameDlg& m_dlg;
};

// Sends WM_TIMER to OnTimer, which serves both the game timers and the delayed end of the link.
BEGIN_MESSAGE_MAP(CGameFrameDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CGameFrameDlg::CGameFrameDlg(CGameFrameView* /*pFrameView*/) : m_pRoomEvents(std::make_unique<RoomEvents>(*this)) {}

CGameFrameDlg::~CGameFrameDlg() {
  m_RoomLink.Close();
  GameFrameTopWindow* top = CGlobalUnits::GetTopWindow();
  // Taken off only while the top window is still its parent; a notice that is no longer there is
  // left alone.
  if (m_pLinkNotice != nullptr && m_pLinkNotice->getParent() == top) top->remove(m_pLinkNotice.get());
}

void CGameFrameDlg::OnRoomLinkLost() {}

void CGameFrameDlg::RoomLinkLost() {
  // Carried out in the next frame: the frame that heard of the end still
  // shows the table of the moment before (a picture asked for just before a
  // room's end shows that).
  CWnd::SetTimer(kLinkLostTimer, 1, nullptr);
}

void CGameFrameDlg::StopForLostLink() {
  // Window timers repeat until they are killed; left running, this one would carry out the stop
  // again and again.
  CWnd::KillTimer(kLinkLostTimer);
  // Set before OnRoomLinkLost runs, so SetGameTimer already refuses a clock the game tries to
  // start from that hook.
  m_bRoomLinkLost = true;
  // The map holds the ids of the running timers, so the window timers must be killed before it is
  // cleared.
  for (const auto& entry : m_GameTimers) CWnd::KillTimer(kGameTimerBase + entry.first);
  m_GameTimers.clear();
  if (m_pLinkNotice == nullptr) {
    m_pLinkNotice = std::make_unique<RoomLinkNotice>(kLinkLostText, m_strLinkLostReason, kViewWidth);
    CGlobalUnits::GetTopWindow()->add(m_pLinkNotice.get());
  }
  OnRoomLinkLost();
}

void CGameFrameDlg::OnInitTwoChairFinish(int /*nValue*/) {}

CChatWiew* CGameFrameDlg::CreateChatWiew() { return nullptr; }

void CGameFrameDlg::OnNetInitFinish() {}

void CGameFrameDlg::OnFrameNotify() {}

void CGameFrameDlg::OnFrameDataNotify(DWORD /*dwParam1*/, DWORD /*dwParam2*/, DWORD /*dwParam3*/) {}

void CGameFrameDlg::OnEventUserEnter(tagUserData* /*pUserData*/, WORD /*wChairID*/, bool /*bLookonUser*/) {}

void CGameFrameDlg::OnEventUserLeave(tagUserData* /*pUserData*/, WORD /*wChairID*/, bool /*bLookonUser*/) {}

bool CGameFrameDlg::IsValid() { return true; }

void CGameFrameDlg::SetVarnGameView(CVarnGameFrameView* pView) {
  m_pGameView = pView;
  if (pView != nullptr) pView->SetFrameDlg(this);
}

bool CGameFrameDlg::SendData(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wMainCmdID) {
  if (wMainCmdID != ROOM_MAIN_GAME) {
    PlatformLog("game message " + std::to_string(wSubCmdID) + " under main command " + std::to_string(wMainCmdID) +
                " not sent: only main command 100 carries game messages");
    return false;
  }
  // Null with size 0 is a message that consists of its command alone; null with a size is refused.
  if (pData == nullptr && wDataSize != 0) return false;
  return m_RoomLink.SendGame(wSubCmdID, pData, wDataSize);
}

bool CGameFrameDlg::SendData(WORD wSubCmdID, WORD wMainCmdID) { return SendData(wSubCmdID, nullptr, 0, wMainCmdID); }

bool CGameFrameDlg::SendUserReady(const void* pBuffer, WORD wDataSize) {
  if (pBuffer == nullptr && wDataSize != 0) return false;
  return m_RoomLink.SendUserReady(pBuffer, wDataSize);
}

// nElapse counts seconds: the window timer ticks every 1000 ms and each tick takes one off, so 15
// reaches the game as 14, 13 and so on down to 0. Starting an id that already runs replaces its
// chair and count. An nElapse of 0 behaves like 1, ending at the first tick.
bool CGameFrameDlg::SetGameTimer(WORD wChairID, UINT nTimerID, UINT nElapse) {
  // Without the room no clock runs: nobody would hear what it leads to.
  if (nTimerID >= kGameTimerIdLimit || m_bRoomLinkLost) return false;
  m_GameTimers[nTimerID] = GameTimer{wChairID, nElapse, ++m_nTimerOrder};
  CWnd::SetTimer(kGameTimerBase + nTimerID, 1000, nullptr);
  return true;
}

// True only if the timer was running. The window timer is killed either way.
bool CGameFrameDlg::KillGameTimer(UINT nTimerID) {
  if (nTimerID >= kGameTimerIdLimit) return false;
  CWnd::KillTimer(kGameTimerBase + nTimerID);
  return m_GameTimers.erase(nTimerID) > 0;
}

// When several timers run for one seat, the one started last counts: of orders 4 and 7, the
// seconds of 7 are returned. A seat without a timer gives 0, the same as one that has run out.
UINT CGameFrameDlg::GetUserTimerByView(int nViewChair) const {
  const GameTimer* latest = nullptr;
  for (const auto& entry : m_GameTimers) {
    const GameTimer& timer = entry.second;
    if (SwitchViewChairID(timer.wChairID) != nViewChair) continue;
    if (latest == nullptr || timer.nOrder > latest->nOrder) latest = &timer;
  }
  return latest != nullptr ? latest->nSecondsLeft : 0;
}

void CGameFrameDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kLinkLostTimer) {
    StopForLostLink();
    return;
  }
  // Game timers occupy their own range of window timer ids, so subtracting the base gives back the
  // game's id. Ids outside it are passed over here.
  if (nIDEvent >= kGameTimerBase && nIDEvent < kGameTimerBase + kGameTimerIdLimit) {
    OnGameTimerTick(static_cast<UINT>(nIDEvent - kGameTimerBase));
  }
}

void CGameFrameDlg::OnGameTimerTick(UINT nTimerID) {
  auto it = m_GameTimers.find(nTimerID);
  if (it == m_GameTimers.end()) {
    // A tick for an id the map no longer holds stops its window timer and does not reach the game.
    CWnd::KillTimer(kGameTimerBase + nTimerID);
    return;
  }
  GameTimer& timer = it->second;
  if (timer.nSecondsLeft > 0) --timer.nSecondsLeft;
  // Copied out first, because the erase below destroys the entry that timer refers to.
  const WORD chair = timer.wChairID;
  const UINT left = timer.nSecondsLeft;
  if (left == 0) {
    // Gone before the hook runs: the hook may start the id again.
    m_GameTimers.erase(it);
    CWnd::KillTimer(kGameTimerBase + nTimerID);
  }
  // Called last, with nothing read from the map afterwards, so the hook may start or kill any
  // timer. A timer with one second left is already gone when the hook hears 0.
  OnGameTimer(chair, left, nTimerID);
}

// The player's own chair is view chair 1 and the other table chair 0: with m_wMeChairID 1, chair 1
// gives 1 and chair 0 gives 0.
WORD CGameFrameDlg::SwitchViewChairID(WORD wChairID) const {
  if (!IsTableChair(wChairID)) return INVALID_CHAIR;
  return wChairID == m_wMeChairID ? 1 : 0;
}

// Null until the room has sent its attributes.
tagServerAttribute* CGameFrameDlg::GetServerAttribute() { return m_bHaveAttribute ? &m_ServerAttribute : nullptr; }

// The pointer leads into the dialog's own array. When the player leaves, the record behind it is
// blanked, so look it up again instead of keeping it.
tagUserData* CGameFrameDlg::GetUserData(WORD wChairID) {
  if (!IsTableChair(wChairID) || !m_bUserSeated[wChairID]) return nullptr;
  return &m_UserData[wChairID];
}

void CGameFrameDlg::ActiveGameFrame() {
  if (m_activateHook) m_activateHook();
}

void CGameFrameDlg::InsertSystemString(const char* pszString) {
  if (pszString == nullptr) return;
  m_SystemStrings.emplace_back(pszString);
  // The 201st line pushes out the oldest.
  if (m_SystemStrings.size() > kSystemStringsKept) m_SystemStrings.erase(m_SystemStrings.begin());
  // Shown in the chat panel's message area; the log keeps it too.
  if (m_pChatWiew != nullptr) m_pChatWiew->InsertSystemLine(pszString);
  PlatformLog("system line: " + LogText(pszString));
}

void CGameFrameDlg::PlayHgeGameSound(const char* pszPath, bool /*bLoop*/, int /*nVolume*/, bool /*bStopOther*/) {
  if (pszPath == nullptr) return;
  GetSound().PlayEffect(pszPath);
}

bool CGameFrameDlg::LoadBackMusic(const char* pszListFile) {
  if (pszListFile == nullptr) return false;
  return GetSound().LoadBackMusic(pszListFile);
}

void CGameFrameDlg::SetBgVolume(float fVolume) { GetSound().SetMusicVolume(fVolume); }

GameFrameSound& CGameFrameDlg::GetSound() {
  // Made at first use, so a game that asks for no sound creates no sound object.
  if (m_pSound == nullptr) m_pSound = std::make_unique<GameFrameSound>();
  return *m_pSound;
}

void CGameFrameDlg::AttachRoomLink(std::unique_ptr<RoomChannel> channel) { m_RoomLink.Attach(std::move(channel)); }

int CGameFrameDlg::PollRoomLink() { return m_RoomLink.Poll(*m_pRoomEvents); }

void CGameFrameDlg::SetChatWiew(CChatWiew* pChat) {
  // The dialog takes the panel over and drops the previous one. The handler below can hold this
  // because the panel belongs to the dialog.
  m_pChatWiew.reset(pChat);
  if (pChat != nullptr) pChat->SetSendHandler([this](const std::string& line) { return SendChatLine(line); });
}

// The line is shown only once the link has taken it. On false nothing appears, and the panel keeps
// the typed text in its box.
bool CGameFrameDlg::SendChatLine(const std::string& line) {
  if (!m_RoomLink.SendChat(line.data(), line.size())) return false;
  if (m_pChatWiew != nullptr) {
    const tagUserData* me = GetUserData(m_wMeChairID);
    // In lookon mode the record at m_wMeChairID is not used even if there is one; the general name
    // stands in, and the test below gives no bubble either.
    const char* name = me != nullptr && !m_bLookonMode ? me->szNickName : kOwnNameText;
    m_pChatWiew->ShowChatLine(name, std::strlen(name), line.data(), line.size(), true);
    if (!m_bLookonMode && IsTableChair(m_wMeChairID))
      m_pChatWiew->ShowChatBubble(SwitchViewChairID(m_wMeChairID), line.data(), line.size());
  }
  return true;
}

void CGameFrameDlg::OnRoomChatLine(const tagRoomChatHead& head, const char* text, WORD size) {
  // This only logs. The text goes on at its full size, and SafeChatText does the cutting in the
  // panel.
  if (size > kRoomChatTextMax) {
    PlatformLog("room link: a chat line of " + std::to_string(size) + " bytes shown cut to " +
                std::to_string(kRoomChatTextMax));
  }
  if (m_pChatWiew == nullptr) return;
  // A nameless line of a seated player takes the player's name.
  const char* name = head.szSendName;
  // The whole field's size will do, as ShowChatLine stops at the first zero.
  size_t nameSize = sizeof head.szSendName;
  if (head.szSendName[0] == '\0' && GetUserData(head.wChairID) != nullptr) {
    name = GetUserData(head.wChairID)->szNickName;
    nameSize = sizeof GetUserData(head.wChairID)->szNickName;
  }
  m_pChatWiew->ShowChatLine(name, nameSize, text, size, false);
  // A speaker at the table speaks in a bubble at its seat too.
  if (IsTableChair(head.wChairID)) m_pChatWiew->ShowChatBubble(SwitchViewChairID(head.wChairID), text, size);
}

// Called after a player sits down and after the room's initial data is done, so the order of these
// does not matter: whichever comes last sets it off.
void CGameFrameDlg::TryInitTwoChairs() {
  if (!m_bNetInitFinished || !m_bUserSeated[0] || !m_bUserSeated[1]) return;
  if (m_bTwoChairsReported) return;
  // Set before the hook, so a further call does not report the same pair twice; it is cleared when
  // a seated player leaves.
  m_bTwoChairsReported = true;
  // The game gets the room's cell score, or 0 if the attributes have not come yet.
  OnInitTwoChairFinish(m_bHaveAttribute ? m_ServerAttribute.lCellScore : 0);
}
