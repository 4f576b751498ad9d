// The game dialog base: the program's main window. It carries the room link
// (users, chairs, room attributes, game messages and scenes, handed to the
// hooks below on the UI thread), keeps the game timers and the game status,
// and plays sounds. The frame loop (gameframeloop.h) draws its game view.
//
// The hooks are virtual in this order; an override of OnInitTwoChairFinish,
// OnNetInitFinish, OnEventUserEnter or OnEventUserLeave calls the base after
// its own work. OnTimer of a derived dialog passes every id on to this base.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/roomlinknotice.h"
#include "platform/mfc/cdialog.h"
#include "platform/room/roomlink.h"
#include "platform/room/roomrecords.h"

class CChatWiew;
class CGameFrameView;
class CVarnGameFrameView;
class GameFrameSound;

class CGameFrameDlg : public CDialog, public ISplitterSink, public IPngBtnSink {
 public:
  // The class-library side's frame view draws nothing and answers only the
  // library: the dialog keeps no hold on it.
  explicit CGameFrameDlg(CGameFrameView* pFrameView);
  ~CGameFrameDlg() override;

  // --- hooks, in slot order (GetMessageMap comes first, from the window) ---
  // Both chairs hold a player (after the room's net init); nValue is the
  // room's cell score.
  virtual void OnInitTwoChairFinish(int nValue);
  // Once, before the game view's resources: the chat panel, or null for none.
  // The library keeps it.
  virtual CChatWiew* CreateChatWiew();
  // The room has sent everything it has on entering.
  virtual void OnNetInitFinish();
  // Once, after the main window exists.
  virtual bool InitGameClient() = 0;
  virtual void ResetGameClient() = 0;
  virtual void OnFrameNotify();
  // Each second of game timer nTimerID, the last call with 0.
  virtual bool OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) = 0;
  virtual void OnFrameDataNotify(DWORD dwParam1, DWORD dwParam2, DWORD dwParam3);
  // A game message of the room.
  virtual bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) = 0;
  // A scene on entering a table; dwParam is 1 when watching, else 0.
  virtual bool OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) = 0;
  virtual void OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser);
  virtual void OnEventUserLeave(tagUserData* pUserData, WORD wChairID, bool bLookonUser);
  virtual bool IsValid();
  // The room link is gone (refused, broken, or ended by the room): the game
  // timers are stopped, none starts any more, and a notice lies across the
  // table, with the room's reason when it gave one (a system line as its
  // last frame); the game takes its offers away and does nothing on its own.
  virtual void OnRoomLinkLost();

  // --- set-up, from the derived dialog's constructor ---
  void SetVarnGameView(CVarnGameFrameView* pView);
  CVarnGameFrameView* GetVarnGameView() const { return m_pGameView; }
  // Only size type 0, the fixed 1280 x 720 view, exists.
  void SetFrameDlgSizeType(int nType) { m_nSizeType = nType; }

  // --- services ---
  // A game message to the room under main command wMainCmdID (100); false
  // when there is no link or the message is too long.
  bool SendData(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wMainCmdID);
  bool SendData(WORD wSubCmdID, WORD wMainCmdID);
  // Reports the local player ready.
  bool SendUserReady(const void* pBuffer, WORD wDataSize);

  // Window-timer ids of the game timers: the game timer's id above this base,
  // clear of the ids that the game gives its own window timers.
  static constexpr UINT_PTR kGameTimerBase = 0x10000;
  static constexpr UINT kGameTimerIdLimit = 0x10000;

  // Starts game timer nTimerID for the chair, replacing one with that id.
  bool SetGameTimer(WORD wChairID, UINT nTimerID, UINT nElapse);
  bool KillGameTimer(UINT nTimerID);
  // Seconds left on the timer of the view chair, 0 when none runs.
  UINT GetUserTimerByView(int nViewChair) const;

  void SetGameStatus(BYTE cbGameStatus) { m_cbGameStatus = cbGameStatus; }
  BYTE GetGameStatus() const { return m_cbGameStatus; }

  WORD GetMeChairID() const { return m_wMeChairID; }
  // View chair 1 (bottom) for the local player's chair, 0 (top) for the
  // other; INVALID_CHAIR for a chair that is not 0 or 1.
  WORD SwitchViewChairID(WORD wChairID) const;
  bool IsLookonMode() const { return m_bLookonMode; }
  bool IsAllowLookon() const { return m_bAllowLookon; }
  bool IsAllowUserLookon() const { return m_bAllowUserLookon; }

  // The room's attributes, null until the room sends them.
  tagServerAttribute* GetServerAttribute();
  // The player at the chair, null for an empty chair.
  tagUserData* GetUserData(WORD wChairID);

  // Brings the window to the player's attention (through the frame loop's
  // hook: a window without the focus flashes until it has it).
  void ActiveGameFrame();
  // Shows a system line (GBK text).
  void InsertSystemString(const char* pszString);
  const std::vector<std::string>& GetSystemStrings() const { return m_SystemStrings; }
  // The room link has ended (OnRoomLinkLost has run).
  bool IsRoomLinkLost() const { return m_bRoomLinkLost; }

  // Plays the sound file once; the path is relative to the working folder.
  // The flags and the volume are kept for the player (false, 100, false).
  void PlayHgeGameSound(const char* pszPath, bool bLoop, int nVolume, bool bStopOther);
  // Background music from a list file (docs/gameframe.md).
  bool LoadBackMusic(const char* pszListFile);
  // Background volume, 0 to 100.
  void SetBgVolume(float fVolume);

  // --- for the frame loop ---
  void AttachRoomLink(std::unique_ptr<RoomChannel> channel);
  RoomLink& GetRoomLink() { return m_RoomLink; }
  // Hands waiting room frames to the hooks.
  int PollRoomLink();
  // The chat view made by CreateChatWiew, or null.
  CChatWiew* GetChatWiew() const { return m_pChatWiew.get(); }
  // Keeps the chat view and gives it the way to send lines (SendChatLine).
  void SetChatWiew(CChatWiew* pChat);
  // Sends a chat line (GBK, 1 to kRoomChatTextMax bytes) to the room and
  // shows it as the player's; false when it was not sent.
  bool SendChatLine(const std::string& line);
  GameFrameSound& GetSound();
  // What ActiveGameFrame does; none: nothing.
  void SetActivateHook(std::function<void()> hook) { m_activateHook = std::move(hook); }

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  class RoomEvents;
  struct GameTimer {
    WORD wChairID;
    UINT nSecondsLeft;
    uint64_t nOrder;  // later timers win the seat's clock
  };
  void OnGameTimerTick(UINT nTimerID);
  void TryInitTwoChairs();
  // A chat line of the room, shown with its sender.
  void OnRoomChatLine(const tagRoomChatHead& head, const char* text, WORD size);
  // The end of the room link: what it stops, and the notice of it, in the
  // next frame.
  void RoomLinkLost();
  void StopForLostLink();

  CVarnGameFrameView* m_pGameView = nullptr;
  int m_nSizeType = 0;
  BYTE m_cbGameStatus = 0;  // the game sets its own states; 0 is its free state
  WORD m_wMeChairID = 0;
  bool m_bLookonMode = false;
  bool m_bAllowLookon = false;
  bool m_bAllowUserLookon = false;
  bool m_bHaveAttribute = false;
  tagServerAttribute m_ServerAttribute{};
  bool m_bUserSeated[2] = {false, false};
  tagUserData m_UserData[2]{};
  bool m_bNetInitFinished = false;
  bool m_bTwoChairsReported = false;  // the pair was complete at the last check
  std::function<void()> m_activateHook;
  std::map<UINT, GameTimer> m_GameTimers;
  uint64_t m_nTimerOrder = 0;
  std::vector<std::string> m_SystemStrings;
  RoomLink m_RoomLink;
  std::unique_ptr<RoomEvents> m_pRoomEvents;
  std::unique_ptr<CChatWiew> m_pChatWiew;
  std::unique_ptr<GameFrameSound> m_pSound;
  bool m_bRoomLinkLost = false;
  std::string m_strLinkLostReason;                // the room's last word before it ended the link
  std::unique_ptr<RoomLinkNotice> m_pLinkNotice;  // a child of the top window once shown
};
