// What the frame loop tells and asks of a run that drives it from outside (a
// scripted run: its hand, its trace, its pictures, a room on its clock). The
// loop calls it on the UI thread; without one the loop runs the game alone.
#pragma once

#include <cstdint>
#include <string>

class CGameFrameDlg;

class IFrameLoopDriver {
 public:
  // The loop has started and the widgets stand, the room link not yet
  // attached; false, with the reason, ends the start-up.
  virtual bool LoopStarted(CGameFrameDlg& dlg, std::string& error) = 0;
  // Headless: the loop's clock is to read `targetMs` (a frame's time or a
  // wait of the game); the driver moves it there, stopping on its way as it
  // needs.
  virtual void AdvanceClock(uint64_t targetMs) = 0;
  // Before each frame runs, its time come.
  virtual void BeforeFrame() = 0;
  // The coming frame must be drawn, though no one asked for it.
  virtual bool WantsDraw() const = 0;
  // The frame is drawn and its scene still open (a picture is taken here);
  // then the scene has ended (a picture taken is written).
  virtual void SceneDrawn() = 0;
  virtual void SceneEnded() = 0;
  // The game asked for the player's attention; `flashed` when the window
  // flashed for it.
  virtual void AttentionAsked(bool flashed) = 0;
  // The loop stops: the driver takes its hooks off the dialog.
  virtual void LoopStopping() = 0;

 protected:
  ~IFrameLoopDriver() = default;
};
