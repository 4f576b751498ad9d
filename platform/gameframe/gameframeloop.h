// The frame loop, on the one UI thread. Each frame: the engine's input
// events; the room link's waiting frames to the dialog's hooks; the UI loop's
// posted messages and timers (window, game and widget timers); animations;
// guichan's input and logic (the game view's logic); then, when the frame is
// drawn: the game view's draw, drawExLayer and top-layer children, the seats'
// chat bubbles, the chat panel, and the overlays (quick chat, the top window).
//
// In a window it runs at 60 frames a second on the real clock. Headless it
// runs as fast as asked, on its own clock that moves 1/60 s a frame, and
// draws only the frames asked for (a screenshot). Frame k runs at
// k * 1000 / 60 ms (rounded down), so whole seconds fall on frames and a
// timer of whole seconds started in a frame fires exactly on time; Sleep moves
// it on without a turn of the UI loop. A driver (frameloopdriver.h), when
// set, moves the headless clock itself and hears of every frame and scene.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/gameframe/gameframeroot.h"
#include "platform/mfc/manualclock.h"
#include "platform/win/viewsize.h"

class CGameFrameDlg;
class IFrameLoopDriver;
class HGE;
class VarnHgeGraphics;
namespace gcn {
class Gui;
class HGEInput;
}  // namespace gcn

struct GameFrameLoopOptions {
  bool headless = false;
  std::string title = "mahjong";
  // Headless: the clock runs this many times as fast as the real one (for a
  // room server on the real clock), 0 as fast as frames can run.
  int speed = 0;
};

class GameFrameLoop {
 public:
  static constexpr int kScreenWidth = kViewWidth;
  static constexpr int kScreenHeight = kViewHeight;
  static constexpr int kFramesPerSecond = 60;

  GameFrameLoop();
  ~GameFrameLoop();
  GameFrameLoop(const GameFrameLoop&) = delete;
  GameFrameLoop& operator=(const GameFrameLoop&) = delete;

  // Opens the engine and builds the widgets around the dialog's views, in the
  // start-up order: InitGameClient, the chat panel (parent set, then its
  // InitResource), the game view's InitResource with its final size, the top
  // window; then the driver's LoopStarted. False, with the reason, when the
  // game view is missing or the driver refused; false with no reason when
  // the engine did not start (it logs why itself).
  bool Start(CGameFrameDlg* pDlg, const GameFrameLoopOptions& options, std::string& error);

  // One frame; `draw` draws it. False once the program should end (the main
  // window is gone).
  bool RunFrame(bool draw);
  // Up to `count` frames, the last one drawn when `drawLast`; returns the
  // number run.
  int RunFrames(int count, bool drawLast = false);
  // Why the window's display failed it (its frames then end as for a
  // close); empty while it is sound, and headless.
  std::string GetDisplayError() const;

  // Takes the widgets apart and closes the engine; the dialog stays.
  void Stop();

  // Frames run since Start.
  long FrameCount() const { return m_nFrame; }
  // The headless clock (milliseconds), null in a window.
  ManualClock* GetClock() { return m_options.headless ? &m_clock : nullptr; }
  // The clock a headless run will read, already before Start.
  ManualClock& GetHandClock() { return m_clock; }

  // The driver of the runs to come (null: none); set while stopped, it
  // stays until changed.
  void SetDriver(IFrameLoopDriver* pDriver) { m_pDriver = pDriver; }
  IFrameLoopDriver* GetDriver() const { return m_pDriver; }
  GameFrameRoot& GetRoot();

 private:
  static bool FrameFunc();
  static bool RenderFunc();
  bool Frame();
  void Render();
  // Headless: the clock to targetMs, by the driver when there is one.
  void AdvanceClock(uint64_t targetMs);
  // The game asks for the player's attention (ActiveGameFrame).
  void OnActivateRequest();

  GameFrameLoopOptions m_options;
  CGameFrameDlg* m_pDlg = nullptr;
  HGE* m_pHge = nullptr;
  std::unique_ptr<VarnHgeGraphics> m_pGraphics;
  std::unique_ptr<gcn::HGEInput> m_pInput;
  std::unique_ptr<gcn::Gui> m_pGui;
  // Made by Start and gone after Stop: a game's application object is a
  // static object, built before the widget library's own statics exist.
  std::unique_ptr<GameFrameRoot> m_pRoot;
  ManualClock m_clock;
  bool m_bStarted = false;
  bool m_bDraw = false;
  long m_nFrame = 0;
  uint64_t m_nNextFrameMs = 0;                        // window: when the next frame is due
  uint64_t m_nClockStartMs = 0;                       // headless: the clock at Start
  std::chrono::steady_clock::time_point m_realStart;  // headless at a speed: the real time at Start
  IFrameLoopDriver* m_pDriver = nullptr;
};
