#include "platform/gameframe/gameframeapp.h"

#include "platform/gameframe/gameframedlg.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/scriptedroom.h"

CGameFrameApp::CGameFrameApp() = default;

CGameFrameApp::~CGameFrameApp() { EndGameFrame(); }

bool CGameFrameApp::StartGameFrame(const GameFrameOptions& options, std::unique_ptr<RoomChannel> room) {
  if (m_bStarted) return false;
  m_strStartError.clear();
  UiLoop::Main().Reset();
  m_Options = options;
  m_pGameFrameDlg = CreateGameFrameDlg();
  if (m_pGameFrameDlg == nullptr) {
    PlatformLog("start-up: the game created no dialog");
    return false;
  }
  m_pMainWnd = m_pGameFrameDlg;
  m_bStarted = true;
  GameFrameLoopOptions loopOptions;
  loopOptions.headless = options.headless;
  loopOptions.clickWhenever = options.clickWhenever;
  loopOptions.speed = options.speed;
  std::string error;
  // The reason is the caller's to show, once: it is not logged here.
  if (!m_FrameLoop.Start(m_pGameFrameDlg, loopOptions, error)) {
    m_strStartError = error;
    EndGameFrame();
    return false;
  }
  if (!options.traceFile.empty() && !m_FrameLoop.StartTrace(options.traceFile, error)) {
    m_strStartError = error;
    EndGameFrame();
    return false;
  }
  if (m_pScriptedRoom != nullptr && !m_FrameLoop.CheckScenario(m_pScriptedRoom->GetScenario(), error)) {
    m_strStartError = options.scenarioFile + ": " + error;
    EndGameFrame();
    return false;
  }
  if (room != nullptr) m_pGameFrameDlg->AttachRoomLink(std::move(room));
  if (m_pScriptedRoom != nullptr) {
    m_FrameLoop.SetScriptedRoom(m_pScriptedRoom);
    m_pScriptedRoom->Release();
  }
  if (m_pGameFrameDlg->GetRoomLink().IsOpen()) m_pGameFrameDlg->GetRoomLink().SendHello();
  return true;
}

void CGameFrameApp::RunUntilClosed() {
  m_strRunError.clear();
  if (!m_bStarted) return;
  const int last = m_Options.frames;
  const int shotAt =
      m_Options.screenshotFile.empty() ? -1 : (m_Options.screenshotFrame > 0 ? m_Options.screenshotFrame : last);
  int frame = 1;
  for (; last == 0 || frame <= last; ++frame) {
    bool go;
    if (frame == shotAt) {
      if (!m_FrameLoop.Screenshot(m_Options.screenshotFile)) {
        // What the run was for has failed: it ends here, and not well.
        m_strRunError = "screenshot " + m_Options.screenshotFile + " not written: " + m_FrameLoop.GetSnapshotError();
        return;
      }
      go = !UiLoop::Main().IsQuitRequested();
    } else {
      go = m_FrameLoop.RunFrame(false);
    }
    if (!go) break;
  }
  const std::string display = m_FrameLoop.GetDisplayError();
  if (!display.empty()) {
    // The window went by the close path, though not by the player's hand.
    m_strRunError = "the display is lost: " + display;
  } else if (shotAt > 0 && frame < shotAt) {
    // The window closed (the player, the score panel's countdown) before
    // the frame asked for: the picture the run was for does not exist.
    m_strRunError = "screenshot " + m_Options.screenshotFile + " not written: the run ended at frame " +
                    std::to_string(frame) + ", before frame " + std::to_string(shotAt);
  }
}

int CGameFrameApp::EndGameFrame() {
  if (!m_bStarted) return 0;
  m_bStarted = false;
  m_FrameLoop.Stop();
  CGameFrameDlg* dlg = m_pGameFrameDlg;
  m_pGameFrameDlg = nullptr;
  if (dlg != nullptr) dlg->GetRoomLink().Close();
  m_pMainWnd = nullptr;
  delete dlg;
  return 0;
}

BOOL CGameFrameApp::InitInstance() { return StartGameFrame(m_Options, std::move(m_pRoomChannel)) ? TRUE : FALSE; }

int CGameFrameApp::ExitInstance() { return EndGameFrame(); }
