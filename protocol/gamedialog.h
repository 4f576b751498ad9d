// What the table view, the score panel and the match overlay ask of the game
// dialog directly, without a window message. The dialog implements it; the
// callers find it through the application's main window, so that nothing
// below the controller includes the controller.
#pragma once

class IGameDialog {
 public:
  // Pushes every wall's counters to its widget (during the deal animation).
  virtual void RedrawHeaps() = 0;
  // 0 in an ordinary room; nonzero in a match room.
  virtual int GetMatchMode() = 0;
  // The start routine, as the match overlay runs it.
  virtual void OnMatchStart() = 0;
  // The match overlay has come to its award letter, the match's last state.
  virtual void OnMatchAwardLetter() = 0;

 protected:
  ~IGameDialog() = default;
};

// Callers find it with dynamic_cast<IGameDialog*>(AfxGetMainWnd()): null before
// the dialog exists or when the main window is a test's own window. Chair
// switching and sounds are the game-frame dialog's own services.
