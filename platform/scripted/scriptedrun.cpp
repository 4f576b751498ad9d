#include "platform/scripted/scriptedrun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeloop.h"
#include "platform/gameframe/gameframesound.h"
#include "platform/hge/hge.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/ctime.h"
#include "platform/mfc/uiloop.h"
#include "platform/scripted/gameframehand.h"
#include "platform/scripted/scriptedroom.h"

ScriptedRun::ScriptedRun(GameFrameLoop& loop) : m_loop(loop) { m_loop.SetDriver(this); }

ScriptedRun::~ScriptedRun() {
  if (m_loop.GetDriver() != this) return;
  if (m_pDlg != nullptr) LoopStopping();
  m_loop.SetDriver(nullptr);
}

void ScriptedRun::SetScriptedRoom(IScriptedRoom* pRoom, const std::string& scenarioFile) {
  m_pRoom = pRoom;
  m_strScenarioFile = scenarioFile;
}

bool ScriptedRun::IsHeadless() const { return m_loop.GetClock() != nullptr; }

bool ScriptedRun::LoopStarted(CGameFrameDlg& dlg, std::string& error) {
  m_pDlg = &dlg;
  m_nClockStartMs = m_loop.GetHandClock().NowMs();
  m_pHand = std::make_unique<GameFrameHand>(&dlg, &m_loop.GetRoot());
  if (!m_options.traceFile.empty() && !StartTrace(error)) return false;
  if (m_pRoom != nullptr && !m_pHand->Check(m_pRoom->GetScenario(), error)) {
    error = m_strScenarioFile + ": " + error;
    return false;
  }
  if (m_pRoom != nullptr || m_Trace.IsOpen()) {
    dlg.GetSound().SetEffectHook([this](const std::string& path) { OnSoundEffect(path); });
  }
  if (m_pRoom == nullptr) return true;
  // Headless against a scripted room the wall clock follows the client's
  // clock from a fixed moment, so that what the game reads from it (the match
  // countdowns) plays the same on every run.
  if (IsHeadless()) {
    AfxSetCurrentTimeSource([this] {
      return kHeadlessWallClockStart + static_cast<time_t>((m_loop.GetHandClock().NowMs() - m_nClockStartMs) / 1000);
    });
    m_bWallClockSet = true;
  }
  m_pRoom->Release();
  return true;
}

bool ScriptedRun::StartTrace(std::string& error) {
  if (!m_Trace.Open(m_options.traceFile, error)) return false;
  m_pDlg->GetRoomLink().SetTap([this](bool outgoing, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size) {
    m_Trace.Frame(UiLoop::Main().NowMs(), outgoing, mainCmd, subCmd, data, size);
  });
  UiLoop::Main().SetTimerHook([this](const CWnd* pWnd, UINT_PTR nIDEvent) {
    constexpr UINT_PTR base = CGameFrameDlg::kGameTimerBase;
    std::string text;
    if (pWnd == m_pDlg && nIDEvent >= base && nIDEvent < base + CGameFrameDlg::kGameTimerIdLimit) {
      text = "timer game " + std::to_string(nIDEvent - base);
    } else if (pWnd == m_pDlg) {
      text = "timer window " + std::to_string(nIDEvent);
    } else {
      text = "timer widget " + std::to_string(nIDEvent);
    }
    m_Trace.Line(UiLoop::Main().NowMs(), text);
  });
  return true;
}

void ScriptedRun::LoopStopping() {
  if (m_pDlg != nullptr) {
    m_pDlg->GetRoomLink().SetTap(nullptr);
    m_pDlg->GetSound().SetEffectHook(nullptr);
  }
  UiLoop::Main().SetTimerHook(nullptr);
  m_Trace.Close();
  if (m_bWallClockSet) AfxSetCurrentTimeSource(nullptr);
  m_bWallClockSet = false;
  m_pHand.reset();
  m_strActionSnapshot.clear();
  m_pDlg = nullptr;
}

void ScriptedRun::AttentionAsked(bool flashed) {
  // Headless there is no window to flash; the trace still shows the request.
  m_Trace.Line(UiLoop::Main().NowMs(), flashed ? "attention flash" : "attention");
}

void ScriptedRun::OnSoundEffect(const std::string& path) {
  const uint64_t now = UiLoop::Main().NowMs();
  m_Trace.Line(now, "sound " + path);
  if (m_pRoom != nullptr) m_pRoom->OnClientSound(path, now);
}

void ScriptedRun::TakeRoomActions() {
  ScenarioStep step;
  while (m_pRoom->TakeAction(step)) {
    std::string failure;
    if (step.kind == ScenarioStep::kSnapshot) {
      m_strActionSnapshot = step.text;
      m_nActionSnapshotLine = step.line;
    } else {
      m_pHand->Do(step, failure);
    }
    m_pRoom->ActionDone(failure);
  }
}

void ScriptedRun::CatchUpRoom() {
  if (m_pRoom == nullptr || m_pDlg == nullptr) return;
  const RoomLink& link = m_pDlg->GetRoomLink();
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    TakeRoomActions();
    if (!IsHeadless()) return;
    if (m_pRoom->IsSettled(link.FramesSent(), link.FramesReceived(), m_loop.GetHandClock().NowMs())) return;
    if (!link.IsOpen() || std::chrono::steady_clock::now() > guard) return;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
}

void ScriptedRun::AdvanceClock(uint64_t targetMs) {
  ManualClock& clock = m_loop.GetHandClock();
  for (;;) {
    CatchUpRoom();
    const uint64_t now = clock.NowMs();
    if (now >= targetMs || UiLoop::Main().IsQuitRequested()) return;
    // The room's own times are stops of the clock, with no turn of the UI
    // loop: the client still sees the room only in its frames.
    uint64_t wake = m_pRoom != nullptr ? m_pRoom->NextWakeMs() : IScriptedRoom::kNever;
    if (wake <= now) wake = IScriptedRoom::kNever;  // a room that has not caught up (its link is gone)
    const uint64_t next = std::min(targetMs, wake);
    clock.SetNowMs(next);
    // The room is woken only when its time has come.
    if (next == wake) m_pRoom->ClockMoved();
  }
}

void ScriptedRun::BeforeFrame() {
  // Headless the room has caught up as the clock moved.
  if (!IsHeadless()) CatchUpRoom();
  ClickWhenever();
  m_pHand->BeforeFrame();
}

void ScriptedRun::ClickWhenever() {
  if (m_options.clickWhenever.empty() || m_pHand->IsBusy() ||
      m_loop.FrameCount() % (GameFrameLoop::kFramesPerSecond / 2) != 0) {
    return;
  }
  ScenarioStep step;
  step.kind = ScenarioStep::kClick;
  for (int id : m_options.clickWhenever) {
    step.id = id;
    std::string failure;  // a button that does not show now is looked for again later
    if (m_pHand->Do(step, failure)) return;
  }
}

void ScriptedRun::SceneDrawn() {
  HGE* hge = hgeCreate(HGE_VERSION);
  m_strWrittenSnapshot.clear();
  if (!m_strActionSnapshot.empty()) {
    // Taken in the scene, the picture is written as the scene ends.
    if (hge->System_Snapshot(m_strActionSnapshot.c_str())) {
      m_strWrittenSnapshot = m_strActionSnapshot;
    } else {
      ActionSnapshotFailed(m_strActionSnapshot, SDL_GetError());
    }
    m_strActionSnapshot.clear();
  } else if (!m_strSnapshot.empty()) {
    if (hge->System_Snapshot(m_strSnapshot.c_str())) {
      m_strSnapshot.clear();
    } else {
      m_strSnapshotError = SDL_GetError();
    }
  }
}

void ScriptedRun::SceneEnded() {
  HGE* hge = hgeCreate(HGE_VERSION);
  if (!m_strWrittenSnapshot.empty() && !hge->System_GetSnapshotError().empty()) {
    ActionSnapshotFailed(m_strWrittenSnapshot, hge->System_GetSnapshotError());
  }
  m_strWrittenSnapshot.clear();
}

void ScriptedRun::ActionSnapshotFailed(const std::string& path, const std::string& reason) {
  // The room reports its failed lines; without one the log says it.
  const std::string failure = "snapshot " + path + " not written: " + reason;
  if (m_pRoom != nullptr) {
    m_pRoom->ClientFailed(m_nActionSnapshotLine, failure);
  } else {
    PlatformLog("frame: " + failure);
  }
}

bool ScriptedRun::Screenshot(const std::string& path) {
  m_strSnapshot = path;
  m_strSnapshotError = "the frame was not drawn";
  m_loop.RunFrame(true);
  // Taken in the frame, the picture is written as the frame ends.
  bool written = m_strSnapshot.empty();
  if (written) m_strSnapshotError = hgeCreate(HGE_VERSION)->System_GetSnapshotError();
  written = written && m_strSnapshotError.empty();
  m_strSnapshot.clear();
  return written;
}

bool ScriptedRun::IsOver() const {
  return IsHeadless() && m_pDlg->IsRoomLinkLost() && (m_pRoom == nullptr || m_pRoom->IsPlayedOut());
}

void ScriptedRun::RunUntilClosed() {
  m_strRunError.clear();
  if (m_pDlg == nullptr) return;
  const int last = m_options.frames;
  const int shotAt =
      m_options.screenshotFile.empty() ? -1 : (m_options.screenshotFrame > 0 ? m_options.screenshotFrame : last);
  int frame = 1;
  for (; last == 0 || frame <= last; ++frame) {
    bool go;
    if (frame == shotAt) {
      if (!Screenshot(m_options.screenshotFile)) {
        // What the run was for has failed: it ends here, and not well.
        m_strRunError = "screenshot " + m_options.screenshotFile + " not written: " + m_strSnapshotError;
        return;
      }
      go = !UiLoop::Main().IsQuitRequested();
    } else {
      go = m_loop.RunFrame(false);
    }
    if (!go || (frame >= shotAt && IsOver())) break;
  }
  const std::string display = m_loop.GetDisplayError();
  if (!display.empty()) {
    // The window went by the close path, though not by the player's hand.
    m_strRunError = "the display is lost: " + display;
  } else if (shotAt > 0 && frame < shotAt) {
    // The window closed (the player, the score panel's countdown) before
    // the frame asked for: the picture the run was for does not exist.
    m_strRunError = "screenshot " + m_options.screenshotFile + " not written: the run ended at frame " +
                    std::to_string(frame) + ", before frame " + std::to_string(shotAt);
  }
}
