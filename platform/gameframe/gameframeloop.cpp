/*
 * Ties the engine, the widget library and the game dialog together and runs them frame by frame.
 * Start sets up the engine, the widget tree and the hooks; RunFrame then paces one frame and calls
 * the engine, which calls back into Frame for the logic and Render for the picture. Headless, time
 * comes from m_clock, which moves by frame count and by the game's own waits, not by real time. An
 * optional driver is told of the stages of a frame and can take over moving the clock. Stop undoes
 * Start in an order that leaves no hook or raw pointer to a destroyed part.
 */
#include "platform/gameframe/gameframeloop.h"

#include <SDL.h>

#include <chrono>
#include <guichan/gui.hpp>
#include <guichan/hge/hgeinput.hpp>
#include <thread>

#include "platform/gameframe/chatwiew.h"
#include "platform/gameframe/frameloopdriver.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframesound.h"
#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/quickchatwiew.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/hge/hge.h"
#include "platform/mfc/uiloop.h"
#include "platform/win/winsystem.h"

namespace {

// The engine's callbacks are plain functions without a context argument, so the running loop is
// reached through this one pointer. It is returned by reference so that Start and Stop can set it.
GameFrameLoop*& CurrentLoop() {
  static GameFrameLoop* loop = nullptr;
  return loop;
}
}  // namespace

GameFrameLoop::GameFrameLoop() = default;

// Made on first use, so the root can be fetched before Start. Stop destroys it, and a later call
// makes a new, empty one.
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
  // From here the UI loop reads this clock, so whatever it times follows frame time. Each way out,
  // a failed start included, has to give the real clock back, since m_clock goes away with this
  // object.
  if (m_options.headless) UiLoop::Main().SetClock(&m_clock);

  m_pHge = hgeCreate(HGE_VERSION);
  m_pHge->System_SetState(HGE_HEADLESS, m_options.headless);
  m_pHge->System_SetState(HGE_SCREENWIDTH, kScreenWidth);
  m_pHge->System_SetState(HGE_SCREENHEIGHT, kScreenHeight);
  m_pHge->System_SetState(HGE_TITLE, m_options.title.c_str());
  // Headless, a frame counts as 1/60 second for the animations, however long it really took.
  m_pHge->System_SetState(HGE_FIXEDDELTA, m_options.headless ? 1.0f / kFramesPerSecond : 0.0f);
  m_pHge->System_SetState(HGE_FRAMEFUNC, &GameFrameLoop::FrameFunc);
  m_pHge->System_SetState(HGE_RENDERFUNC, &GameFrameLoop::RenderFunc);
  if (!m_pHge->System_Initiate()) {
    error.clear();  // the engine has logged why
    if (m_options.headless) UiLoop::Main().SetClock(nullptr);
    return false;
  }
  CurrentLoop() = this;
  // Set before the rest of the set-up, because Stop does nothing without it: the driver's refusal
  // below relies on Stop to undo everything.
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
  pDlg->SetActivateHook([this] { OnActivateRequest(); });
  // Headless, a wait of the game moves the clock (and lets a driver's room
  // play meanwhile); nothing else happens on the UI thread.
  if (m_options.headless) {
    WinSetSleepHook([this](DWORD ms) { AdvanceClock(m_clock.NowMs() + ms); });
  }
  if (m_pDriver != nullptr && !m_pDriver->LoopStarted(*pDlg, error)) {
    Stop();
    return false;
  }
  return true;
}

// The driver hears of the request in both modes; headless, flashed is false and the engine is not
// asked.
void GameFrameLoop::OnActivateRequest() {
  // Headless there is no window to flash.
  const bool flashed = !m_options.headless && m_pHge->System_RequestAttention();
  if (m_pDriver != nullptr) m_pDriver->AttentionAsked(flashed);
}

void GameFrameLoop::AdvanceClock(uint64_t targetMs) {
  if (m_pDriver != nullptr) {
    // With a driver the clock is left to it. Without one the clock never turns back: after a game
    // wait has moved it past the frame's target, it stands still until the frames catch up.
    m_pDriver->AdvanceClock(targetMs);
  } else if (m_clock.NowMs() < targetMs && !UiLoop::Main().IsQuitRequested()) {
    m_clock.SetNowMs(targetMs);
  }
}

bool GameFrameLoop::FrameFunc() {
  GameFrameLoop* loop = CurrentLoop();
  // To the engine, true means stop, so a callback without a loop ends the run.
  return loop == nullptr || loop->Frame();
}

bool GameFrameLoop::RenderFunc() {
  if (GameFrameLoop* loop = CurrentLoop()) loop->Render();
  return false;
}

bool GameFrameLoop::RunFrame(bool draw) {
  if (!m_bStarted || UiLoop::Main().IsQuitRequested()) return false;
  if (m_options.headless) {
    // Computed from the frame count, not summed, so rounding does not add up: frames 1, 2 and 3
    // end at 16, 33 and 50 ms and frame 60 at exactly 1000, where steps of 16 would reach 960.
    const uint64_t elapsedMs = static_cast<uint64_t>(m_nFrame + 1) * 1000 / kFramesPerSecond;
    if (m_options.speed > 0) {
      // speed is a multiple of real time: at 2, frame 60 is due half a second after the start.
      // With 0 there is no waiting.
      std::this_thread::sleep_until(m_realStart + std::chrono::microseconds(elapsedMs * 1000 / m_options.speed));
    }
    AdvanceClock(m_nClockStartMs + elapsedMs);
    if (UiLoop::Main().IsQuitRequested()) return false;
  } else {
    // 60 frames a second on the real clock.
    const uint64_t now = UiLoop::Main().NowMs();
    if (m_nNextFrameMs > now) SDL_Delay(static_cast<Uint32>(m_nNextFrameMs - now));
    // A late frame sets a new base instead of rushing to catch up. With the next frame due at 100,
    // arriving at 90 waits 10 ms and makes the following one due at 116; arriving at 150 makes it
    // 166.
    m_nNextFrameMs = std::max(m_nNextFrameMs, now) + 1000 / kFramesPerSecond;
  }
  if (m_pDriver != nullptr) m_pDriver->BeforeFrame();
  m_bDraw = draw || !m_options.headless || (m_pDriver != nullptr && m_pDriver->WantsDraw());
  ++m_nFrame;
  const bool go = m_pHge->System_Frame();
  m_bDraw = false;
  // Frame also stops the engine when a quit is requested, so this test must come first; a false go
  // after it means that the window was closed.
  if (UiLoop::Main().IsQuitRequested()) return false;
  // The player closed the window: the main window is told as with any close.
  if (!go && m_pDlg != nullptr) m_pDlg->PostMessage(WM_CLOSE, 0, 0);
  return true;
}

std::string GameFrameLoop::GetDisplayError() const {
  return m_pHge != nullptr ? m_pHge->System_GetDisplayError() : std::string();
}

// Returns the frames tried, counting the one that ended the run: if the third of five returns
// false, the result is 3 and the drawn last frame never comes.
int GameFrameLoop::RunFrames(int count, bool drawLast) {
  int run = 0;
  while (run < count) {
    const bool draw = drawLast && run == count - 1;
    ++run;
    if (!RunFrame(draw)) break;
  }
  return run;
}

bool GameFrameLoop::Frame() {
  m_pDlg->PollRoomLink();
  UiLoop::Main().RunOnce();
  // The messages just handled may have ended the program, so the game is not advanced any further.
  if (UiLoop::Main().IsQuitRequested()) return true;
  VarnHgeAnimation::AdvanceAll(m_pHge->Timer_GetDelta());
  m_pDlg->GetSound().Update();
  m_pGui->logic();
  return false;
}

void GameFrameLoop::Render() {
  // When there is nothing to draw or the engine gives no scene, the driver's two scene calls are
  // left out as well.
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
  // Overlays come last, so they cover both the table and the chat.
  for (gcn::Container* overlay : GetRoot().GetOverlays()) {
    if (!overlay->isVisible()) continue;
    g->pushClipArea(overlay->getDimension());
    overlay->draw(g);
    g->popClipArea();
  }
  g->_endDraw();
  if (m_pDriver != nullptr) m_pDriver->SceneDrawn();
  m_pHge->Gfx_EndScene();
  if (m_pDriver != nullptr) m_pDriver->SceneEnded();
}

void GameFrameLoop::Stop() {
  if (!m_bStarted) return;
  // Cleared first, so that the destructor's call after an explicit Stop does nothing.
  m_bStarted = false;
  if (m_options.headless) WinSetSleepHook(nullptr);
  if (m_pDlg != nullptr) m_pDlg->SetActivateHook(nullptr);
  if (m_pDriver != nullptr) m_pDriver->LoopStopping();
  GetRoot().RemoveAll();
  CGlobalUnits::GetTopWindow()->SetCommandTarget(nullptr);
  if (m_pGui != nullptr) m_pGui->setTop(nullptr);
  // The widget library holds raw pointers to the root, the input and the graphics, so it goes
  // before them.
  m_pGui.reset();
  m_pRoot.reset();
  m_pInput.reset();
  m_pGraphics.reset();
  m_pHge->System_Shutdown();
  if (CurrentLoop() == this) CurrentLoop() = nullptr;
  if (m_options.headless) UiLoop::Main().SetClock(nullptr);
  m_pDlg = nullptr;
}
