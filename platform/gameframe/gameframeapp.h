// The application base of a game. Start-up asks the game once for its dialog
// (CreateGameFrameDlg), makes it the main window, connects it to the room and
// runs the frame loop until the main window closes (WM_CLOSE); the end of the
// program then deletes the dialog. The application object itself is a static
// object of the game and is destroyed after that, with the other statics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/gameframeloop.h"
#include "platform/mfc/cwinapp.h"
#include "platform/room/roomchannel.h"

class CGameFrameDlg;
class IScriptedRoom;

// How the program runs, as its command line gives it.
struct GameFrameOptions {
  std::string roomAddress;     // --room HOST:PORT, empty for none
  bool headless = false;       // --headless
  int frames = 0;              // --frames N: stop after N frames; 0 runs until the window closes
  std::string screenshotFile;  // --screenshot FILE
  int screenshotFrame = 0;     // --screenshot-frame K: the frame to write; 0 the last one
  std::string scenarioFile;    // --scenario FILE: a scripted room
  std::string traceFile;       // --trace FILE: the run's trace
  std::string assetRoot;       // --assets DIR: the folder that holds "vask/"; empty to look for it
  std::vector<int> clickWhenever;  // --click-whenever ID: buttons a scripted player clicks whenever they show
  int speed = 0;               // --speed X: headless, the clock runs X times as fast as the real one; 0 as fast as it can
};

class CGameFrameApp : public CWinApp {
 public:
  CGameFrameApp();
  ~CGameFrameApp() override;

  // The game's dialog, created on the heap; called once at start-up. The
  // library keeps it and deletes it at the end.
  virtual CGameFrameDlg* CreateGameFrameDlg() = 0;

  // Start-up with the options and the room link (null: no room). False when
  // the program cannot start, with the reason in GetStartError (or, when it
  // is empty, in the log).
  bool StartGameFrame(const GameFrameOptions& options, std::unique_ptr<RoomChannel> room);
  // Frames until the main window closes or the options' frame count is
  // reached, writing the screenshot on its frame.
  void RunUntilClosed();
  // End of the program: the frame loop stops, the room link closes, the
  // dialog is deleted. Returns the exit code.
  int EndGameFrame();

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The dialog the application keeps, null before start-up and after the end.
  CGameFrameDlg* GetGameFrameDlg() const { return m_pGameFrameDlg; }
  GameFrameLoop& GetFrameLoop() { return m_FrameLoop; }
  // Why the last start-up failed, for the player (empty: see the log).
  const std::string& GetStartError() const { return m_strStartError; }
  // Why the run ended in failure (a screenshot not written, the window's
  // display lost); empty when it did not.
  const std::string& GetRunError() const { return m_strRunError; }

  // What InitInstance starts with (the program's entry sets them). A scripted room,
  // when given, is held until its scenario's ids have been checked against
  // the frame's widgets, and then plays on the frame's clock.
  GameFrameOptions m_Options;
  std::unique_ptr<RoomChannel> m_pRoomChannel;
  IScriptedRoom* m_pScriptedRoom = nullptr;

 private:
  CGameFrameDlg* m_pGameFrameDlg = nullptr;
  GameFrameLoop m_FrameLoop;
  bool m_bStarted = false;
  std::string m_strStartError;
  std::string m_strRunError;
};
