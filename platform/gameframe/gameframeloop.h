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
// timer of whole seconds started in a frame fires exactly on time. A scripted
// room shares the headless clock, which also stops at the room's own times
// (with no turn of the UI loop); Sleep moves it on without a turn.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/gameframeroot.h"
#include "platform/gameframe/gameframetrace.h"
#include "platform/mfc/manualclock.h"
#include "platform/win/viewsize.h"

class CGameFrameDlg;
class GameFrameHand;
class IScriptedRoom;
struct Scenario;
class HGE;
class VarnHgeGraphics;
namespace gcn {
class Gui;
class HGEInput;
}  // namespace gcn

struct GameFrameLoopOptions {
  bool headless = false;
  std::string title = "mahjong";
  // Buttons that a scripted player clicks, by their ids, whenever one shows
  // enabled and reachable (looked for twice a second while the mouse rests).
  std::vector<int> clickWhenever;
  // Headless: the clock runs this many times as fast as the real one (for a
  // room server on the real clock), 0 as fast as frames can run.
  int speed = 0;
};

class GameFrameLoop {
 public:
  static constexpr int kScreenWidth = kViewWidth;
  static constexpr int kScreenHeight = kViewHeight;
  static constexpr int kFramesPerSecond = 60;
  // Headless against a scripted room, the wall clock (CTime) starts here
  // (2026-01-01 00:00:00 UTC) and moves with the client's clock.
  static constexpr time_t kHeadlessWallClockStart = 1767225600;

  GameFrameLoop();
  ~GameFrameLoop();
  GameFrameLoop(const GameFrameLoop&) = delete;
  GameFrameLoop& operator=(const GameFrameLoop&) = delete;

  // Opens the engine and builds the widgets around the dialog's views, in the
  // start-up order: InitGameClient, the chat panel (parent set, then its
  // InitResource), the game view's InitResource with its final size, the top
  // window. False, with the reason, when the game view is missing; false
  // with no reason when the engine did not start (it logs why itself).
  bool Start(CGameFrameDlg* pDlg, const GameFrameLoopOptions& options, std::string& error);

  // One frame; `draw` draws it. False once the program should end (the main
  // window is gone).
  bool RunFrame(bool draw);
  // Up to `count` frames, the last one drawn when `drawLast`; returns the
  // number run.
  int RunFrames(int count, bool drawLast = false);
  // Draws the next frame and writes it to a PNG file.
  bool Screenshot(const std::string& path);
  // Why the last screenshot was not written.
  const std::string& GetSnapshotError() const { return m_strSnapshotError; }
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

  // After Start: plays against a scripted room (null: none). Headless, the
  // clock stops at the room's times and moves on only once the room has
  // caught up with the client; the player's hand and the snapshots of the
  // scenario are done here, and the room hears of every sound effect; the
  // wall clock follows the client's clock (kHeadlessWallClockStart).
  void SetScriptedRoom(IScriptedRoom* pPeer);
  // Every button id the scenario clicks belongs to a button of the frame;
  // false with the line and the reason of the first that does not.
  bool CheckScenario(const Scenario& scenario, std::string& error) const;
  // Takes the room's offered steps and, headless, waits (at most 2 s of real
  // time) until the room has caught up with the client.
  void CatchUpRoom();
  // Writes the trace of the run to the file (gameframetrace.h).
  bool StartTrace(const std::string& path, std::string& error);
  GameFrameRoot& GetRoot();

 private:
  static bool FrameFunc();
  static bool RenderFunc();
  bool Frame();
  void Render();
  // A scenario's snapshot that could not be written fails its line.
  void ActionSnapshotFailed(const std::string& path, const std::string& reason);
  // Headless: the clock to targetMs by the scripted room's stops.
  void AdvanceClock(uint64_t targetMs);
  void TakeRoomActions();
  // Queues a click on the first of the options' buttons that shows.
  void ClickWhenever();
  // The game asks for the player's attention (ActiveGameFrame).
  void OnActivateRequest();
  void OnSoundEffect(const std::string& path);
  void HookSounds();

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
  std::string m_strSnapshot;
  std::string m_strSnapshotError;
  long m_nFrame = 0;
  uint64_t m_nNextFrameMs = 0;   // window: when the next frame is due
  uint64_t m_nClockStartMs = 0;  // headless: the clock at Start
  std::chrono::steady_clock::time_point m_realStart;  // headless at a speed: the real time at Start
  IScriptedRoom* m_pPeer = nullptr;
  bool m_bWallClockSet = false;  // the wall clock follows the client's clock
  std::unique_ptr<GameFrameHand> m_pHand;
  std::string m_strActionSnapshot;  // a scenario's snapshot for the next frame
  int m_nActionSnapshotLine = 0;
  GameFrameTrace m_Trace;
};
