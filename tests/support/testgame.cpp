/*
 * A small game built on the frame's dialog, view and chat classes, which writes down what the
 * frame asks of it. Its pictures are generated files, and they must be written before the views
 * load them. The application creates the dialog, the dialog hands its view to the frame, and
 * callbacks add text lines to a log, mostly before passing the call to the base class. The order
 * of the log is thus the order in which the frame made those calls.
 */
#include "tests/support/testgame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <guichan/graphics.hpp>
#include <string>

#include "platform/gameframe/chatcontentview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"

// Relative to the working folder, in the folder WriteTestGamePictures() makes; the names there and
// here must agree.
const char kTestButtonPicture[] = "gameframe_test/button.png";
const char kTestAnimationPicture[] = "gameframe_test/anim.png";

namespace {

// Lays the cells side by side in one picture, one colour a cell: four of 40 x 30 make a picture of
// 160 x 30.
void WriteStrip(const char* path, int cellWidth, int cellHeight, const Uint32* colours, int count) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, cellWidth * count, cellHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < count; ++i) {
    SDL_Rect cell{i * cellWidth, 0, cellWidth, cellHeight};
    SDL_FillRect(surface, &cell, colours[i]);
    // The mark moves 3 pixels further right within its cell each time: it starts 2 pixels in for
    // cell 0 and 11 for cell 3, which still fits the 20-pixel animation cells.
    SDL_Rect mark{i * cellWidth + 2 + 3 * i, 2, 4, 4};  // tells the frames apart
    SDL_FillRect(surface, &mark, 0xFFFFFFFF);
  }
  // Test programs run side by side: each writes its own copy, then moves it
  // into place in one step, so that no reader sees half a file.
  const std::string temporary = std::string(path) + "." + std::to_string(getpid());
  IMG_SavePNG(surface, temporary.c_str());
  SDL_FreeSurface(surface);
  std::rename(temporary.c_str(), path);
}

}  // namespace

void WriteTestGamePictures() {
  mkdir("gameframe_test", 0755);
  const Uint32 button[4] = {0xFF2060C0, 0xFF40A0E0, 0xFF103060, 0xFF808080};
  WriteStrip(kTestButtonPicture, 40, 30, button, 4);
  const Uint32 anim[4] = {0xFFE04040, 0xFFE0E040, 0xFF40E040, 0xFF40E0E0};
  WriteStrip(kTestAnimationPicture, 20, 20, anim, 4);
}

void TestGameView::InitResource() {
  m_log.push_back("view InitResource " + std::to_string(getWidth()) + "x" + std::to_string(getHeight()));
  // The two buttons are placed only 10 pixels apart with cells of 40 x 30, so they overlap, and
  // the layer decides which one is on top.
  m_pBtTop = new VarnHgeButton(this, IDC_TOP, kTestButtonPicture, 600, 300, false);
  m_pBtTop->setLayer(1);
  m_pBtBottom = new VarnHgeButton(this, IDC_BOTTOM, kTestButtonPicture, 610, 310, false);
  m_pAni = new VarnHgeAnimation(this, kTestAnimationPicture, 4, 4, 1, 100, 100, 10, false);
  // Without the sink the end of the animation would not reach OnAnimationFinish().
  m_pAni->SetAniSink(this);
  InitRoleHead(0, 0, 533, -10);
  SetRoleHeadVisable(0, true);
  CVarnGameFrameView::InitResource();
}

void TestGameView::logic() {
  ++m_nLogicCalls;
  // The step list is optional. When set, it shows how logic, draw and drawExLayer follow one
  // another within a frame.
  if (m_pFrameSteps != nullptr) m_pFrameSteps->push_back("logic");
  CVarnGameFrameView::logic();
}

void TestGameView::draw(gcn::Graphics* graphics) {
  ++m_nDrawCalls;
  if (m_pFrameSteps != nullptr) m_pFrameSteps->push_back("draw");
  graphics->setColor(gcn::Color(20, 90, 50, 255));
  graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
  graphics->setColor(gcn::Color(200, 180, 60, 255));
  // A bar of 20 pixels for each unit of the user timer of chair 1: a timer at 3 draws 60 pixels,
  // at 0 none.
  graphics->fillRectangle(gcn::Rectangle(40, 600, 20 * static_cast<int>(GetUserTimer(1)), 10));
  DrawRoleHeand(graphics);
  m_pAni->draw(graphics);
  // The base class draws last, so whatever it draws lies over the background, the bar and the
  // animation.
  CVarnGameFrameView::draw(graphics);
}

void TestGameView::drawExLayer(gcn::Graphics* graphics) {
  // A dimmed panel over the table, under the top-layer button.
  graphics->setColor(gcn::Color(0, 0, 0, 128));
  graphics->fillRectangle(gcn::Rectangle(580, 280, 120, 90));
  if (m_pFrameSteps != nullptr) m_pFrameSteps->push_back("drawExLayer");
  CVarnGameFrameView::drawExLayer(graphics);
}

void TestGameView::OnCommand(int nID) {
  m_log.push_back("command " + std::to_string(nID));
  CVarnGameFrameView::OnCommand(nID);
}

void TestGameView::OnAnimationFinish(VarnHgeAnimation* pAnimation) {
  // The pointer is compared, so that a call for some other animation shows up in the log.
  m_log.push_back(pAnimation == m_pAni ? "animation finished" : "other animation finished");
}

void TestQuickChat::InitResource() {
  // Set before the base class runs, so that the name is in place when it sets up its resources.
  m_strQuickTalkImage = kTestButtonPicture;
  CQuickChatWiew::InitResource();
}

void TestQuickChat::SetQuickButtonPos() { m_pBtQuickTalk->setPosition(953, 630); }

void TestChatView::InitResource() {
  // The parent is used without a check, so the view must have been added to one before this call.
  m_log.push_back("chat InitResource in " + std::to_string(getParent()->getWidth()) + "x" +
                  std::to_string(getParent()->getHeight()));
  m_strSendTalkImage = kTestButtonPicture;
  CChatWiew::InitResource();
  setSize(200, 150);
  // Sits in the bottom right corner of the parent: in one of 1280 x 720 it is at (1080, 570).
  setPosition(getParent()->getWidth() - 200, getParent()->getHeight() - 150);
  // The content and the send button are placed after the base InitResource(), relative to this
  // view.
  m_pChatContent->setPosition(5, 5);
  m_pChatContent->setSize(190, 100);
  m_pBtSendTalk->setPosition(155, 115);
}

CQuickChatWiew* TestChatView::CreateQuickChatWiew() {
  m_log.push_back("quick chat created");
  return new TestQuickChat();
}

// Raised by the constructor and lowered by the destructor; a count above 0 after a run means that
// a dialog was not destroyed.
int TestGameDlg::s_nAlive = 0;

// The base class is constructed before m_FrameView, so at that point the pointer it receives is
// only an address and must not be used yet.
TestGameDlg::TestGameDlg() : CGameFrameDlg(&m_FrameView), m_FrameView(true, 24), m_GameView(m_log) {
  ++s_nAlive;
  SetVarnGameView(&m_GameView);
  SetFrameDlgSizeType(0);
}

TestGameDlg::~TestGameDlg() { --s_nAlive; }

void TestGameDlg::OnInitTwoChairFinish(int nValue) {
  m_log.push_back("two chairs " + std::to_string(nValue));
  // Reports ready at once, so no button has to be pressed for it.
  SendUserReady(nullptr, 0);
  CGameFrameDlg::OnInitTwoChairFinish(nValue);
}

void TestGameDlg::OnNetInitFinish() {
  const tagServerAttribute* attribute = GetServerAttribute();
  // The attribute can be null; the log then says so instead of reading a room name.
  m_log.push_back(std::string("net init ") + (attribute != nullptr ? attribute->szRoomName : "(no room)"));
  CGameFrameDlg::OnNetInitFinish();
}

CChatWiew* TestGameDlg::CreateChatWiew() {
  m_log.push_back("chat created");
  return new TestChatView(m_log);
}

bool TestGameDlg::InitGameClient() {
  // True is returned either way, so a missing main window shows only in the log.
  m_log.push_back(std::string("InitGameClient main window ") + (AfxGetMainWnd() == this ? "set" : "missing"));
  return true;
}

void TestGameDlg::ResetGameClient() { m_log.push_back("reset"); }

bool TestGameDlg::OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) {
  // Puts the view's own timer for chair 1 beside the reported time, so that a test can compare the
  // two.
  m_log.push_back("timer " + std::to_string(wChairID) + " " + std::to_string(nElapse) + " " + std::to_string(nTimerID) +
                  " shown " + std::to_string(m_GameView.GetUserTimer(1)));
  return true;
}

bool TestGameDlg::OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) {
  m_log.push_back("game " + std::to_string(wSubCmdID) + " size " + std::to_string(wDataSize));
  // Game message 100 carries one byte; the answer is game message 1 with it plus one.
  if (wSubCmdID == 100 && wDataSize == 1) {
    // The size is checked before the buffer is read. A byte of 7 is answered with 8, and 255 wraps
    // round to 0.
    const BYTE answer = static_cast<BYTE>(*static_cast<const BYTE*>(pBuffer) + 1);
    SendData(1, &answer, 1, 100);
  } else if (wSubCmdID == 101) {
    SendData(2, 100);
  }
  return true;
}

bool TestGameDlg::OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* /*pBuffer*/, WORD wDataSize) {
  // Logs the status passed in beside the one the dialog holds, which shows whether the frame had
  // already stored it.
  m_log.push_back("scene " + std::to_string(cbGameStatus) + " " + std::to_string(dwParam) + " size " +
                  std::to_string(wDataSize) + " status " + std::to_string(GetGameStatus()));
  // Starts timer 201 with 3 for the own chair, so a scene message is enough to set the timer
  // callbacks going.
  SetGameTimer(GetMeChairID(), 201, 3);
  return true;
}

void TestGameDlg::OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) {
  // The chair is logged twice, as the server numbers it and as the view places it after
  // SwitchViewChairID().
  m_log.push_back("enter " + std::to_string(wChairID) + " " + pUserData->szNickName + (bLookonUser ? " watching" : "") +
                  " view " + std::to_string(SwitchViewChairID(wChairID)));
  CGameFrameDlg::OnEventUserEnter(pUserData, wChairID, bLookonUser);
}

void TestGameDlg::OnEventUserLeave(tagUserData* pUserData, WORD wChairID, bool bLookonUser) {
  m_log.push_back("leave " + std::to_string(wChairID) + " " + pUserData->szNickName +
                  (GetUserData(wChairID) != nullptr ? " still seated" : ""));
  CGameFrameDlg::OnEventUserLeave(pUserData, wChairID, bLookonUser);
}

CGameFrameDlg* TestGameApp::CreateGameFrameDlg() {
  // Counts the dialogs made here; together with s_nAlive it shows how many are gone: 2 created and
  // 1 alive means 1 destroyed.
  ++m_nCreated;
  return new TestGameDlg();
}
