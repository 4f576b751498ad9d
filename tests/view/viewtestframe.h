// The game frame of the view tests: headless, no room, with a main window that
// records the window messages it receives instead of acting on them, answers
// the view's direct calls and steps the action window in on its slide timer as
// the game's dialog does. Input reaches the widgets as real mouse events.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/gameframeapp.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeview.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/scripted/scriptedrun.h"
#include "protocol/gamedialog.h"
#include "tests/view/viewsession.h"

class CControlWnd;

// The dialog's window timer that slides the action window in.
constexpr UINT kSlideControlTimer = 204;

// SentMessage (viewsession.h) compared and printed.
bool operator==(const SentMessage& a, const SentMessage& b);
void PrintTo(const SentMessage& m, std::ostream* os);
SentMessage Msg(UINT message, WPARAM wParam, LPARAM lParam);

// A derived dialog registers its game view (SetVarnGameView) in its own
// constructor's body, once the view is built.
class RecordingDlg : public CGameFrameDlg, public IGameDialog {
 public:
  RecordingDlg();

  bool InitGameClient() override { return true; }
  void ResetGameClient() override {}
  bool OnGameTimer(WORD, UINT, UINT) override { return true; }
  bool OnGameCommand(WORD, const void*, WORD) override { return true; }
  bool OnGameScene(BYTE, DWORD, const void*, WORD) override { return true; }

  void RedrawHeaps() override { ++m_nRedrawHeaps; }
  int GetMatchMode() override { return 0; }
  void OnMatchStart() override {}
  void OnMatchAwardLetter() override {}

  // The window the slide timer steps, null for none. The timer of 1 ms steps
  // it at most once a frame, as the coarse timers of a desktop system fire.
  CControlWnd* m_pControlWnd = nullptr;
  std::vector<SentMessage> m_Sent;
  int m_nRedrawHeaps = 0;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  template <UINT M>
  LRESULT OnRecord(WPARAM wParam, LPARAM lParam) {
    m_Sent.push_back(SentMessage{M, wParam, lParam});
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CGameFrameView m_FrameView;
  long m_nLastSlideFrame = -1;
};

class FrameTestApp : public CGameFrameApp {
 public:
  std::function<CGameFrameDlg*()> m_Create;
  CGameFrameDlg* CreateGameFrameDlg() override { return m_Create(); }
};

// Starts the frame around a dialog, drives it frame by frame and clicks
// through it. The generated assets and the tile image set are in place.
class ViewFrameTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Starts the frame with the dialog that `create` makes, on the room given
  // (none when null).
  void StartFrame(std::function<RecordingDlg*()> create, std::unique_ptr<RoomChannel> room = nullptr);
  // Frames, each one drawn (buttons take their places when drawn).
  void Frames(int count);
  // Frames that are not drawn, until the frame clock reads `ms` or later.
  void RunUntilMs(uint64_t ms);
  uint64_t NowMs();
  // A press and a release at (x, y) with no move before them.
  void PressAndRelease(int x, int y);
  // The pointer moves to (x, y) of the screen; one frame.
  void Move(int x, int y);
  // A left click at (x, y): press in one frame, release in the next.
  void Click(int x, int y);
  // Writes the next frame's pixels of the rectangle and compares them with
  // the golden picture of that name; VARN_UPDATE_GOLDEN=1 rewrites it (and
  // the copy in docs/ when given).
  void ExpectGolden(const std::string& name, int x, int y, int w, int h, const char* docsCopy = nullptr);
  long FrameCount();

  FrameTestApp m_app;
  ScriptedRun m_run{m_app.GetFrameLoop()};  // its screenshots
  RecordingDlg* m_dlg = nullptr;
};
