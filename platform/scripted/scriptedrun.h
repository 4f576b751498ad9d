// A run of the game driven from outside, on the frame loop (the loop's
// driver): the frames it runs and the pictures it writes, the run's trace,
// the buttons clicked whenever they show, and a scripted room (scriptedroom.h)
// on the client's clock. Headless against a scripted room the clock stops at
// the room's times and moves on only once the room has caught up with the
// client; the player's hand and the snapshots of the scenario are done here,
// the room hears of every sound effect, and the wall clock follows the
// client's clock (kHeadlessWallClockStart).
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/frameloopdriver.h"
#include "platform/scripted/gameframetrace.h"

class GameFrameHand;
class GameFrameLoop;
class IScriptedRoom;

// What the run does besides the game, as the command line gives it.
struct ScriptedRunOptions {
  int frames = 0;              // --frames N: stop after N frames; 0 runs until the window closes or the run is over
  std::string screenshotFile;  // --screenshot FILE
  int screenshotFrame = 0;     // --screenshot-frame K: the frame to write; 0 the last one
  std::string traceFile;       // --trace FILE: the run's trace (gameframetrace.h)
  // --click-whenever ID: buttons that a scripted player clicks, by their ids,
  // whenever one shows enabled and reachable (looked for twice a second
  // while the mouse rests).
  std::vector<int> clickWhenever;
};

class ScriptedRun final : public IFrameLoopDriver {
 public:
  // Headless against a scripted room, the wall clock (CTime) starts here
  // (2026-01-01 00:00:00 UTC) and moves with the client's clock.
  static constexpr time_t kHeadlessWallClockStart = 1767225600;

  // Drives the loop's runs from now on, until it is gone.
  explicit ScriptedRun(GameFrameLoop& loop);
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // For the runs to come.
  void SetOptions(const ScriptedRunOptions& options) { m_options = options; }
  // A scripted room to play against (null: none), its scenario read from
  // `scenarioFile`. Started held, it is released once every button id its
  // scenario clicks has been found among the frame's buttons; a start-up
  // that finds one missing fails with the file, the line and the reason.
  void SetScriptedRoom(IScriptedRoom* pRoom, const std::string& scenarioFile = std::string());

  // Frames until the main window closes or the options' frame count is
  // reached, writing the screenshot on its frame. Headless the run also
  // ends once the room link has ended and nothing is left to do (IsOver)
  // after the screenshot's frame.
  void RunUntilClosed();
  // Why the run ended in failure (a screenshot not written, the window's
  // display lost); empty when it did not.
  const std::string& GetRunError() const { return m_strRunError; }
  // Draws the next frame and writes it to a PNG file.
  bool Screenshot(const std::string& path);
  // Why the last screenshot was not written.
  const std::string& GetSnapshotError() const { return m_strSnapshotError; }
  // Takes the room's offered steps and, headless, waits (at most 2 s of real
  // time) until the room has caught up with the client.
  void CatchUpRoom();

  // --- what the frame loop calls (frameloopdriver.h) ---
  bool LoopStarted(CGameFrameDlg& dlg, std::string& error) override;
  void AdvanceClock(uint64_t targetMs) override;
  void BeforeFrame() override;
  bool WantsDraw() const override { return !m_strActionSnapshot.empty(); }
  void SceneDrawn() override;
  void SceneEnded() override;
  void AttentionAsked(bool flashed) override;
  void LoopStopping() override;

 private:
  bool IsHeadless() const;
  // Headless, with the room link ended, nothing more can happen at the
  // table: once the notice of the end stands and a scripted room has played
  // its scenario out (steps after its close may still need the client), the
  // run is over. A window stays open for the player to read the notice.
  bool IsOver() const;
  bool StartTrace(std::string& error);
  void TakeRoomActions();
  // Queues a click on the first of the options' buttons that shows.
  void ClickWhenever();
  void OnSoundEffect(const std::string& path);
  // A scenario's snapshot that could not be written fails its line.
  void ActionSnapshotFailed(const std::string& path, const std::string& reason);

  GameFrameLoop& m_loop;
  ScriptedRunOptions m_options;
  IScriptedRoom* m_pRoom = nullptr;
  std::string m_strScenarioFile;
  CGameFrameDlg* m_pDlg = nullptr;  // while the loop runs
  uint64_t m_nClockStartMs = 0;     // the client's clock at the start
  bool m_bWallClockSet = false;     // the wall clock follows the client's clock
  std::unique_ptr<GameFrameHand> m_pHand;
  GameFrameTrace m_Trace;
  std::string m_strSnapshot;  // a screenshot for the frame being drawn
  std::string m_strSnapshotError;
  std::string m_strActionSnapshot;  // a scenario's snapshot for the next frame
  int m_nActionSnapshotLine = 0;
  std::string m_strWrittenSnapshot;  // the scenario's snapshot taken in the scene
  std::string m_strRunError;
};
