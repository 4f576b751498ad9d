// The game dialog: the controller that the game-frame library drives. It owns
// the table view and the rules engine, receives every game message and scene
// from the room, keeps the controller's side of a hand and turns the player's
// window messages into game messages.
#pragma once

#include "protocol/cmd_game.h"
#include "protocol/gamedialog.h"
#include "protocol/windowmessages.h"
#include "controller/oldgameframeview.h"
#include "platform/gameframe/gameframedlg.h"
#include "rules/gamelogic.h"
#include "view/varngameclientview.h"

// Game timers of the dialog.
#define IDT_START_GAME 200  // the ready countdown
#define IDT_AUTO_READY 202  // readies the player at 0; nothing starts it

class CGameClientDlg : public CGameFrameDlg, public IGameDialog {
 public:
  CGameClientDlg();
  ~CGameClientDlg() override;

  // --- the library's hooks, in slot order ---
  void OnInitTwoChairFinish(int nValue) override;
  CChatWiew* CreateChatWiew() override;
  void OnNetInitFinish() override;
  bool InitGameClient() override;
  void ResetGameClient() override;
  void OnFrameNotify() override;
  bool OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) override;
  void OnFrameDataNotify(DWORD dwParam1, DWORD dwParam2, DWORD dwParam3) override;
  bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) override;
  bool OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) override;
  void OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
  void OnEventUserLeave(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
  // True when the dialog object's memory is valid and writable.
  bool IsValid() override;

  // The start routine, as the match overlay runs it.
  void OnMatchStart() override { OnStart(0, 0); }
  // 0 in an ordinary room (or without room attributes); 2 for room type 9 and
  // 4 for room type 3, the match rooms.
  int GetMatchMode() override;
  // Pushes every wall's counters to its widget; there are no walls yet.
  void RedrawHeaps() override {}
  // Opens a console for the standard output; nothing calls it.
  void OpenDebugConsole();

 protected:
  // The start routine (IDM_START): resets the client and the table and, outside
  // match rooms, reports the player ready. Returns 0.
  afx_msg LRESULT OnStart(WPARAM wParam, LPARAM lParam);

  // Game messages, one handler per sub-command; each checks its record's size.
  bool OnSubGameStart(const void* pBuffer, WORD wDataSize);
  bool OnSubOutCard(const void* pBuffer, WORD wDataSize);
  bool OnSubSendCard(const void* pBuffer, WORD wDataSize);
  bool OnSubListenCard(const void* pBuffer, WORD wDataSize);
  bool OnSubOperateNotify(const void* pBuffer, WORD wDataSize);
  bool OnSubOperateResult(const void* pBuffer, WORD wDataSize);
  bool OnSubGameEnd(const void* pBuffer, WORD wDataSize);
  bool OnSubTrustee(const void* pBuffer, WORD wDataSize);
  bool OnSubIgnored(const void* pBuffer, WORD wDataSize);
  bool OnSubRemoveCard(const void* pBuffer, WORD wDataSize);
  bool OnSubBankerUser(const void* pBuffer, WORD wDataSize);
  bool OnSubUserValue(const void* pBuffer, WORD wDataSize);

  // Scenes, by game status; each checks its record's size.
  bool OnSceneFree(const void* pBuffer, WORD wDataSize);
  bool OnScenePlay(const void* pBuffer, WORD wDataSize);

  DECLARE_MESSAGE_MAP()

 public:
  COldGameFrameView m_OldFrameView;      // handed to the base
  CVarnGameClientView m_GameClientView;  // the table view
  CGameLogic m_GameLogic;                // the rules engine

  // Own turns that ran out outside trusteeship and ready hand, since the last
  // reset or trusteeship switch.
  WORD m_wTimeOutCount;
  // 1 after every reset until the listening player's next discard or draw.
  BYTE m_bJustListened;
  // Wall counters, four per view chair (chairs 0 and 1 are used).
  BYTE m_cbHeapCardInfo[4][4];
  WORD m_wHeapTail;  // view chair whose wall the tail draws come from
  WORD m_wHeapHead;  // view chair whose wall the deal started in
  // The own standing tiles as counts per tile index (0 to 33).
  BYTE m_cbCardIndex[34];
  // The last game start.
  CMD_S_GameStart m_GameStart;
  // 1 from a game start until the next reset.
  BOOL m_bGameStartValid;
  // 1 until the first free scene, which readies the player once.
  BYTE m_bFirstEnter;
};
