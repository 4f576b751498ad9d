#include "platform/gameframe/gameframeloop.h"

#include <SDL.h>

#include <chrono>
#include <guichan/gui.hpp>
#include <guichan/hge/hgeinput.hpp>
#include <thread>

#include "platform/gameframe/chatwiew.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframehand.h"
#include "platform/gameframe/gameframesound.h"
#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/quickchatwiew.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/hge/hge.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/ctime.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/scriptedroom.h"
#include "platform/win/winsystem.h"

namespace {

// Game timers are the dialog's window timers from this id up.
constexpr UINT_PTR kGameTimerBase = 0x10000;
constexpr UINT_PTR kGameTimerEnd = 0x20000;

GameFrameLoop*& CurrentLoop() {
  static GameFrameLoop* loop = nullptr;
  return loop;
}
}  // namespace

GameFrameLoop::GameFrameLoop() = default;

GameFrameRoot& GameFrameLoop::GetRoot() {
  if (m_pRoot == nullptr) m_pRoot = std::make_unique<GameFrameRoot>();
  return *m_pRoot;
}

GameFrameLoop::~GameFrameLoop() { Stop(); }

bool GameFrameLoop::Start(CGameFrameDlg* pDlg, const GameFrameLoopOptions& options, std::string& error) {
  if (pDlg == nullptr || pDlg->GetVarnGameView() == nullptr) {
    error = "the game dialog has no game view (SetVarnGameView)";
    return false;
  }
  m_options = options;
  m_pDlg = pDlg;
  m_nFrame = 0;
  m_nClockStartMs = m_clock.NowMs();
  m_realStart = std::chrono::steady_clock::now();
  if (m_options.headless) UiLoop::Main().SetClock(&m_clock);

  m_pHge = hgeCreate(HGE_VERSION);
  m_pHge->System_SetState(HGE_HEADLESS, m_options.headless);
  m_pHge->System_SetState(HGE_SCREENWIDTH, kScreenWidth);
  m_pHge->System_SetState(HGE_SCREENHEIGHT, kScreenHeight);
  m_pHge->System_SetState(HGE_TITLE, m_options.title.c_str());
  m_pHge->System_SetState(HGE_FIXEDDELTA, m_options.headless ? 1.0f / kFramesPerSecond : 0.0f);
  m_pHge->System_SetState(HGE_FRAMEFUNC, &GameFrameLoop::FrameFunc);
  m_pHge->System_SetState(HGE_RENDERFUNC, &GameFrameLoop::RenderFunc);
  if (!m_pHge->System_Initiate()) {
    error.clear();  // the engine has logged why
    if (m_options.headless) UiLoop::Main().SetClock(nullptr);
    return false;
  }
  CurrentLoop() = this;
  m_bStarted = true;

  m_pGraphics = std::make_unique<VarnHgeGraphics>();
  m_pInput = std::make_unique<gcn::HGEInput>();
  m_pGui = std::make_unique<gcn::Gui>();
  m_pGui->setGraphics(m_pGraphics.get());
  m_pGui->setInput(m_pInput.get());
  GetRoot().setDimension(gcn::Rectangle(0, 0, kScreenWidth, kScreenHeight));
  m_pGui->setTop(&GetRoot());

  CVarnGameFrameView* view = pDlg->GetVarnGameView();
  view->setDimension(gcn::Rectangle(0, 0, kScreenWidth, kScreenHeight));
  GetRoot().add(view);
  pDlg->ShowWindow(SW_SHOW);

  pDlg->InitGameClient();
  if (CChatWiew* chat = pDlg->CreateChatWiew()) {
    pDlg->SetChatWiew(chat);
    GetRoot().add(chat);
    chat->InitResource();
    if (CQuickChatWiew* quick = chat->GetQuickChatWiew()) {
      quick->setDimension(gcn::Rectangle(0, 0, kScreenWidth, kScreenHeight));
      GetRoot().AddOverlay(quick);
    }
  }
  view->InitResource();

  GameFrameTopWindow* top = CGlobalUnits::GetTopWindow();
  top->setDimension(gcn::Rectangle(0, 0, kScreenWidth, kScreenHeight));
  top->SetCommandTarget(view);
  GetRoot().AddOverlay(top);
  m_pHand = std::make_unique<GameFrameHand>(pDlg, &GetRoot());
  pDlg->SetActivateHook([this] { OnActivateRequest(); });
  // Headless, a wait of the game moves the clock (and lets a scripted room
  // play meanwhile); nothing else happens on the UI thread.
  if (m_options.headless) {
    WinSetSleepHook([this](DWORD ms) { AdvanceClock(m_clock.NowMs() + ms); });
  }
  return true;
}

void GameFrameLoop::SetScriptedRoom(IScriptedRoom* pPeer) {
  m_pPeer = pPeer;
  HookSounds();
  // Headless against a scripted room the wall clock follows the client's
  // clock from a fixed moment, so that what the game reads from it (the match
  // countdowns) plays the same on every run.
  if (m_options.headless && pPeer != nullptr) {
    AfxSetCurrentTimeSource(
        [this] { return kHeadlessWallClockStart + static_cast<time_t>((m_clock.NowMs() - m_nClockStartMs) / 1000); });
    m_bWallClockSet = true;
  }
}

bool GameFrameLoop::CheckScenario(const Scenario& scenario, std::string& error) const {
  return m_pHand != nullptr && m_pHand->Check(scenario, error);
}

bool GameFrameLoop::StartTrace(const std::string& path, std::string& error) {
  if (m_pDlg == nullptr || !m_Trace.Open(path, error)) return false;
  m_pDlg->GetRoomLink().SetTap([this](bool outgoing, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size) {
    m_Trace.Frame(UiLoop::Main().NowMs(), outgoing, mainCmd, subCmd, data, size);
  });
  UiLoop::Main().SetTimerHook([this](const CWnd* pWnd, UINT_PTR nIDEvent) {
    std::string text;
    if (pWnd == m_pDlg && nIDEvent >= kGameTimerBase && nIDEvent < kGameTimerEnd) {
      text = "timer game " + std::to_string(nIDEvent - kGameTimerBase);
    } else if (pWnd == m_pDlg) {
      text = "timer window " + std::to_string(nIDEvent);
    } else {
      text = "timer widget " + std::to_string(nIDEvent);
    }
    m_Trace.Line(UiLoop::Main().NowMs(), text);
  });
  HookSounds();
  return true;
}

void GameFrameLoop::HookSounds() {
  if (m_pDlg == nullptr) return;
  if (m_pPeer == nullptr && !m_Trace.IsOpen()) {
    m_pDlg->GetSound().SetEffectHook(nullptr);
    return;
  }
  m_pDlg->GetSound().SetEffectHook([this](const std::string& path) { OnSoundEffect(path); });
}

void GameFrameLoop::OnActivateRequest() {
  // Headless there is no window to flash; the trace still shows the request.
  const bool flashed = !m_options.headless && m_pHge->System_RequestAttention();
  m_Trace.Line(UiLoop::Main().NowMs(), flashed ? "attention flash" : "attention");
}

void GameFrameLoop::OnSoundEffect(const std::string& path) {
  const uint64_t now = UiLoop::Main().NowMs();
  m_Trace.Line(now, "sound " + path);
  if (m_pPeer != nullptr) m_pPeer->OnClientSound(path, now);
}

void GameFrameLoop::TakeRoomActions() {
  ScenarioStep step;
  while (m_pPeer->TakeAction(step)) {
    std::string failure;
    if (step.kind == ScenarioStep::kSnapshot) {
      m_strActionSnapshot = step.text;
      m_nActionSnapshotLine = step.line;
    } else {
      m_pHand->Do(step, failure);
    }
    m_pPeer->ActionDone(failure);
  }
}

void GameFrameLoop::CatchUpRoom() {
  if (m_pPeer == nullptr || m_pDlg == nullptr) return;
  const RoomLink& link = m_pDlg->GetRoomLink();
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    TakeRoomActions();
    if (!m_options.headless) return;
    if (m_pPeer->IsSettled(link.FramesSent(), link.FramesReceived(), m_clock.NowMs())) return;
    if (!link.IsOpen() || std::chrono::steady_clock::now() > guard) return;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
}

void GameFrameLoop::AdvanceClock(uint64_t targetMs) {
  for (;;) {
    CatchUpRoom();
    const uint64_t now = m_clock.NowMs();
    if (now >= targetMs || UiLoop::Main().IsQuitRequested()) return;
    // The room's own times are stops of the clock, with no turn of the UI
    // loop: the client still sees the room only in its frames.
    uint64_t wake = m_pPeer != nullptr ? m_pPeer->NextWakeMs() : IScriptedRoom::kNever;
    if (wake <= now) wake = IScriptedRoom::kNever;  // a room that has not caught up (its link is gone)
    const uint64_t next = std::min(targetMs, wake);
    m_clock.SetNowMs(next);
    // The room is woken only when its time has come.
    if (next == wake) m_pPeer->ClockMoved();
  }
}

void GameFrameLoop::ClickWhenever() {
  if (m_options.clickWhenever.empty() || m_pHand->IsBusy() || m_nFrame % (kFramesPerSecond / 2) != 0) return;
  ScenarioStep step;
  step.kind = ScenarioStep::kClick;
  for (int id : m_options.clickWhenever) {
    step.id = id;
    std::string failure;  // a button that does not show now is looked for again later
    if (m_pHand->Do(step, failure)) return;
  }
}

bool GameFrameLoop::FrameFunc() {
  GameFrameLoop* loop = CurrentLoop();
  return loop == nullptr || loop->Frame();
}

bool GameFrameLoop::RenderFunc() {
  if (GameFrameLoop* loop = CurrentLoop()) loop->Render();
  return false;
}

bool GameFrameLoop::RunFrame(bool draw) {
  if (!m_bStarted || UiLoop::Main().IsQuitRequested()) return false;
  if (m_options.headless) {
    const uint64_t elapsedMs = static_cast<uint64_t>(m_nFrame + 1) * 1000 / kFramesPerSecond;
    if (m_options.speed > 0) {
      std::this_thread::sleep_until(m_realStart + std::chrono::microseconds(elapsedMs * 1000 / m_options.speed));
    }
    AdvanceClock(m_nClockStartMs + elapsedMs);
    if (UiLoop::Main().IsQuitRequested()) return false;
  } else {
    // 60 frames a second on the real clock.
    const uint64_t now = UiLoop::Main().NowMs();
    if (m_nNextFrameMs > now) SDL_Delay(static_cast<Uint32>(m_nNextFrameMs - now));
    m_nNextFrameMs = std::max(m_nNextFrameMs, now) + 1000 / kFramesPerSecond;
    CatchUpRoom();
  }
  ClickWhenever();
  m_pHand->BeforeFrame();
  m_bDraw = draw || !m_options.headless || !m_strActionSnapshot.empty();
  ++m_nFrame;
  const bool go = m_pHge->System_Frame();
  m_bDraw = false;
  if (UiLoop::Main().IsQuitRequested()) return false;
  // The player closed the window: the main window is told as with any close.
  if (!go && m_pDlg != nullptr) m_pDlg->PostMessage(WM_CLOSE, 0, 0);
  return true;
}

std::string GameFrameLoop::GetDisplayError() const {
  return m_pHge != nullptr ? m_pHge->System_GetDisplayError() : std::string();
}

int GameFrameLoop::RunFrames(int count, bool drawLast) {
  int run = 0;
  while (run < count) {
    const bool draw = drawLast && run == count - 1;
    ++run;
    if (!RunFrame(draw)) break;
  }
  return run;
}

bool GameFrameLoop::Screenshot(const std::string& path) {
  m_strSnapshot = path;
  m_strSnapshotError = "the frame was not drawn";
  RunFrame(true);
  // Taken in the frame, the picture is written as the frame ends.
  bool written = m_strSnapshot.empty();
  if (written) m_strSnapshotError = m_pHge->System_GetSnapshotError();
  written = written && m_strSnapshotError.empty();
  m_strSnapshot.clear();
  return written;
}

bool GameFrameLoop::Frame() {
  m_pDlg->PollRoomLink();
  UiLoop::Main().RunOnce();
  if (UiLoop::Main().IsQuitRequested()) return true;
  VarnHgeAnimation::AdvanceAll(m_pHge->Timer_GetDelta());
  m_pDlg->GetSound().Update();
  m_pGui->logic();
  return false;
}

void GameFrameLoop::Render() {
  if (!m_bDraw || !m_pHge->Gfx_BeginScene()) return;
  m_pHge->Gfx_Clear(0xFF000000);
  gcn::Graphics* g = m_pGraphics.get();
  g->_beginDraw();
  CVarnGameFrameView* view = m_pDlg->GetVarnGameView();
  if (view->isVisible()) {
    g->pushClipArea(view->getDimension());
    view->draw(g);
    view->drawExLayer(g);
    view->DrawTopLayer(g);
    g->popClipArea();
  }
  CChatWiew* chat = m_pDlg->GetChatWiew();
  if (chat != nullptr && chat->isVisible()) {
    // The seats' bubbles lie over the table, in the game view's coordinates.
    g->pushClipArea(view->getDimension());
    chat->DrawChatBubbles(g);
    g->popClipArea();
    g->pushClipArea(chat->getDimension());
    chat->draw(g);
    chat->DrawTopLayer(g);
    g->popClipArea();
  }
  for (gcn::Container* overlay : GetRoot().GetOverlays()) {
    if (!overlay->isVisible()) continue;
    g->pushClipArea(overlay->getDimension());
    overlay->draw(g);
    g->popClipArea();
  }
  g->_endDraw();
  std::string actionSnapshot;
  if (!m_strActionSnapshot.empty()) {
    // Taken in the scene, the picture is written as the scene ends.
    if (m_pHge->System_Snapshot(m_strActionSnapshot.c_str())) {
      actionSnapshot = m_strActionSnapshot;
    } else {
      ActionSnapshotFailed(m_strActionSnapshot, SDL_GetError());
    }
    m_strActionSnapshot.clear();
  } else if (!m_strSnapshot.empty()) {
    if (m_pHge->System_Snapshot(m_strSnapshot.c_str())) {
      m_strSnapshot.clear();
    } else {
      m_strSnapshotError = SDL_GetError();
    }
  }
  m_pHge->Gfx_EndScene();
  if (!actionSnapshot.empty() && !m_pHge->System_GetSnapshotError().empty()) {
    ActionSnapshotFailed(actionSnapshot, m_pHge->System_GetSnapshotError());
  }
}

void GameFrameLoop::ActionSnapshotFailed(const std::string& path, const std::string& reason) {
  // The room reports its failed lines; without one the log says it.
  const std::string failure = "snapshot " + path + " not written: " + reason;
  if (m_pPeer != nullptr) {
    m_pPeer->ClientFailed(m_nActionSnapshotLine, failure);
  } else {
    PlatformLog("frame: " + failure);
  }
}

void GameFrameLoop::Stop() {
  if (!m_bStarted) return;
  m_bStarted = false;
  if (m_options.headless) WinSetSleepHook(nullptr);
  if (m_pDlg != nullptr) {
    m_pDlg->SetActivateHook(nullptr);
    m_pDlg->GetRoomLink().SetTap(nullptr);
    m_pDlg->GetSound().SetEffectHook(nullptr);
  }
  UiLoop::Main().SetTimerHook(nullptr);
  m_Trace.Close();
  m_pPeer = nullptr;
  if (m_bWallClockSet) AfxSetCurrentTimeSource(nullptr);
  m_bWallClockSet = false;
  m_pHand.reset();
  m_strActionSnapshot.clear();
  GetRoot().RemoveAll();
  CGlobalUnits::GetTopWindow()->SetCommandTarget(nullptr);
  if (m_pGui != nullptr) m_pGui->setTop(nullptr);
  m_pGui.reset();
  m_pRoot.reset();
  m_pInput.reset();
  m_pGraphics.reset();
  m_pHge->System_Shutdown();
  if (CurrentLoop() == this) CurrentLoop() = nullptr;
  if (m_options.headless) UiLoop::Main().SetClock(nullptr);
  m_pDlg = nullptr;
}
