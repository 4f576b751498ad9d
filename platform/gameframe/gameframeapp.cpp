/*
 * Brings a game up around its one dialog and takes it down again. StartGameFrame makes the dialog,
 * starts the loop and only then attaches the room link and says hello. EndGameFrame serves the
 * normal exit, a failed start and the destructor alike; m_bStarted lets just the first call after
 * a start do the work.
 */
#include "platform/gameframe/gameframeapp.h"

#include "platform/gameframe/gameframedlg.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/uiloop.h"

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
  // Set before the loop starts: if that fails, EndGameFrame would otherwise return at once and
  // leave the dialog undeleted.
  m_bStarted = true;
  GameFrameLoopOptions loopOptions;
  loopOptions.headless = options.headless;
  loopOptions.speed = options.speed;
  std::string error;
  // The reason is the caller's to show, once: it is not logged here.
  if (!m_FrameLoop.Start(m_pGameFrameDlg, loopOptions, error)) {
    m_strStartError = error;
    EndGameFrame();
    return false;
  }
  if (room != nullptr) m_pGameFrameDlg->AttachRoomLink(std::move(room));
  if (m_pGameFrameDlg->GetRoomLink().IsOpen()) m_pGameFrameDlg->GetRoomLink().SendHello();
  return true;
}

int CGameFrameApp::EndGameFrame() {
  if (!m_bStarted) return 0;
  m_bStarted = false;
  m_FrameLoop.Stop();
  CGameFrameDlg* dlg = m_pGameFrameDlg;
  m_pGameFrameDlg = nullptr;
  if (dlg != nullptr) dlg->GetRoomLink().Close();
  m_pMainWnd = nullptr;
  // Deleted last, after the loop has stopped and the link has closed.
  delete dlg;
  return 0;
}

BOOL CGameFrameApp::InitInstance() { return StartGameFrame(m_Options, std::move(m_pRoomChannel)) ? TRUE : FALSE; }

int CGameFrameApp::ExitInstance() { return EndGameFrame(); }
