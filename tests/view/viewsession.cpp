/*
 * Runs the table view against a scripted room inside the test process. Start parses a scenario,
 * gives the peer's channel to the frame app and runs frames until the users are seated, after
 * which a test steps time with Frames or Advance. Room events reach ViewTestDlg, which passes them
 * to the view and records the messages it receives. Start must come before View or Dlg, since both
 * go through the dialog pointer it sets.
 */
#include "tests/view/viewsession.h"

#include <chrono>
#include <thread>

#include "platform/scripted/scenario.h"
#include "protocol/windowmessages.h"
#include "widgets/gameimageres.h"

// Scenarios are UTF-8 whatever the program's own texts are.
const char kSeatTwoScenario[] =
    "expect hello\n"
    u8"attribute cell=100 name=\"练习房\"\n"
    "me chair=0\n"
    u8"enter chair=0 id=1 name=\"玩家\" gender=1 status=2 score=1000\n"
    u8"enter chair=1 id=2 name=\"对手\" gender=2 status=3 score=800\n"
    "netinit\n"
    "timeout 600000\n"
    "expect closed\n";

const char kSeatOneScenario[] =
    "expect hello\n"
    u8"attribute cell=100 name=\"练习房\"\n"
    "me chair=0\n"
    u8"enter chair=0 id=1 name=\"玩家\" gender=1 status=2 score=1000\n"
    "netinit\n"
    "timeout 600000\n"
    "expect closed\n";

// The base gets the address of m_FrameView before that member is built, so it can only be stored
// at that point. The game view is registered in the body, when both views exist.
ViewTestDlg::ViewTestDlg() : CGameFrameDlg(&m_FrameView), m_FrameView(true, 24) {
  SetVarnGameView(&m_GameClientView);
  SetFrameDlgSizeType(0);
}

ViewTestDlg::~ViewTestDlg() = default;

void ViewTestDlg::OnInitTwoChairFinish(int nValue) {
  m_GameClientView.m_GameStatusData.SetCellScore(nValue);
  m_bTwoChairsIn = true;
  CGameFrameDlg::OnInitTwoChairFinish(nValue);
}

bool ViewTestDlg::InitGameClient() {
  SetAppGameImageRes(&AssetImageRes());
  m_GameClientView.CreatePlayers();
  return true;
}

void ViewTestDlg::ResetGameClient() { m_GameClientView.ResetGameView(); }

bool ViewTestDlg::OnGameTimer(WORD, UINT, UINT) { return true; }

bool ViewTestDlg::OnGameCommand(WORD, const void*, WORD) { return true; }

bool ViewTestDlg::OnGameScene(BYTE, DWORD, const void*, WORD) { return true; }

void ViewTestDlg::OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) {
  // The view gets both the room's chair and the converted view chair, before the base class
  // handles the same event.
  m_GameClientView.OnUserEnter(pUserData, wChairID, SwitchViewChairID(wChairID), bLookonUser,
                               wChairID == GetMeChairID());
  CGameFrameDlg::OnEventUserEnter(pUserData, wChairID, bLookonUser);
}

LRESULT ViewTestDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) {
    // Recording does not consume the message: it still goes on to the base class below.
    m_Messages.push_back({message, wParam, lParam});
  } else if (wParam == IDT_SLIDE_CONTROL) {
    // The slide-in needs one step here: the tick is recorded and the timer ends.
    m_Timers.push_back(wParam);
    KillTimer(wParam);
    return 0;
  }
  return CGameFrameDlg::WindowProc(message, wParam, lParam);
}

void ViewSession::SetUp() {}

void ViewSession::TearDown() {
  // The frame ends before the peer is destroyed, because it runs on the channel that peer
  // supplied.
  m_App.EndGameFrame();
  m_pPeer.reset();
}

void ViewSession::Start(const std::string& scenarioText, int seats) {
  Scenario scenario;
  std::string error;
  ASSERT_TRUE(ParseScenario(scenarioText, scenario, error)) << error;
  m_pPeer = std::make_unique<ScriptedPeer>(scenario);
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_App.StartGameFrame(options, m_pPeer->StartInProcess()));
  // The cast holds because ViewTestApp creates a ViewTestDlg and nothing else.
  m_pDlg = static_cast<ViewTestDlg*>(m_App.GetGameFrameDlg());
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto seated = [&] {
    // With one seat only view chair 1, the local player, is awaited; the two-chair report is not
    // required.
    if (seats == 1) return View().GetUserInfo(1) != nullptr;
    return View().GetUserInfo(0) != nullptr && View().GetUserInfo(1) != nullptr && m_pDlg->m_bTwoChairsIn;
  };
  while (!seated()) {
    // The limit is ten seconds of real time, not frame time, so a room that stays silent fails the
    // test instead of hanging it.
    ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the room did not seat both users";
    ASSERT_TRUE(Loop().RunFrame(false));
    std::this_thread::yield();
  }
  // A few frames more, so that the room has nothing left to say.
  Frames(5);
  m_pDlg->m_Messages.clear();
}

void ViewSession::Frames(int n) { Loop().RunFrames(n); }

// Rounds up to whole frames: at 60 a second, 17 ms gives (1020 + 999) / 1000 = 2 frames, 100 ms
// gives exactly 6, and 0 gives none.
void ViewSession::Advance(int ms) { Loop().RunFrames((ms * GameFrameLoop::kFramesPerSecond + 999) / 1000); }
