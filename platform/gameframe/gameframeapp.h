// The application base of a game. Start-up asks the game once for its dialog
// (CreateGameFrameDlg), makes it the main window, starts the frame loop
// around it and connects it to the room; the frame loop then runs until the
// main window closes (WM_CLOSE), and the end of the program deletes the
// dialog. The application object itself is a static
// object of the game and is destroyed after that, with the other statics.
#pragma once

#include <memory>
#include <string>

#include "platform/gameframe/gameframeloop.h"
#include "platform/mfc/cwinapp.h"
#include "platform/room/roomchannel.h"

class CGameFrameDlg;

// How the frame runs.
struct GameFrameOptions {
  bool headless = false;  // no window: drawn in memory, on a clock of the frame's own
  int speed = 0;          // headless: the clock runs this many times as fast as the real one; 0 as fast as it can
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

  // What InitInstance starts with (the program's entry sets them).
  GameFrameOptions m_Options;
  std::unique_ptr<RoomChannel> m_pRoomChannel;

 private:
  CGameFrameDlg* m_pGameFrameDlg = nullptr;
  GameFrameLoop m_FrameLoop;
  bool m_bStarted = false;
  std::string m_strStartError;
};
