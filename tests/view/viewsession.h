// The table view on the game frame, headless, in a small dialog of the tests'
// own that drives it as the game dialog does (tile areas created once, users
// placed as they enter) and records every window message the view sends to
// the main window. A scripted room seats the local player at chair 0 (view
// chair 1, the bottom) and an opponent at chair 1 (view chair 0, the top).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/gameframeapp.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeview.h"
#include "platform/scripted/scriptedpeer.h"
#include "platform/scripted/scriptedrun.h"
#include "tests/support/assetimageres.h"
#include "view/varngameclientview.h"

struct SentMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class ViewTestDlg : public CGameFrameDlg {
 public:
  ViewTestDlg();
  ~ViewTestDlg() override;

  // The room's cell score reaches the status record, as in the game dialog.
  void OnInitTwoChairFinish(int nValue) override;
  bool InitGameClient() override;
  void ResetGameClient() override;
  bool OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) override;
  bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) override;
  bool OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) override;
  void OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;

  bool m_bTwoChairsIn = false;
  // Messages sent or posted to the dialog, in order (timers apart).
  std::vector<SentMessage> m_Messages;
  // Ticks of the dialog's slide-in timer (the dialog stops it at its first tick).
  std::vector<UINT_PTR> m_Timers;

  CGameFrameView m_FrameView;
  CVarnGameClientView m_GameClientView;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ViewTestApp : public CGameFrameApp {
 public:
  CGameFrameDlg* CreateGameFrameDlg() override { return new ViewTestDlg; }
};

// The room: cell score 100; "玩家" (me, chair 0, status 2, score 1000) and
// "对手" (chair 1, status 3 ready, score 800).
extern const char kSeatTwoScenario[];
// The same room with the local player alone at the table.
extern const char kSeatOneScenario[];

class ViewSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the frame against the scenario and runs it until both users sat
  // down and the pair was reported (only the local player with seats 1).
  void Start(const std::string& scenario = kSeatTwoScenario, int seats = 2);
  // Runs n frames of 1/60 s, none drawn.
  void Frames(int n);
  // Runs frames for ms milliseconds of the frame clock.
  void Advance(int ms);

  CVarnGameClientView& View() { return m_pDlg->m_GameClientView; }
  ViewTestDlg& Dlg() { return *m_pDlg; }
  GameFrameLoop& Loop() { return m_App.GetFrameLoop(); }

  ViewTestApp m_App;
  ScriptedRun m_Run{m_App.GetFrameLoop()};  // its screenshots
  ViewTestDlg* m_pDlg = nullptr;
  std::unique_ptr<ScriptedPeer> m_pPeer;
};
