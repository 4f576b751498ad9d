// A tiny game of the tests' own on the game frame: a dialog that records every
// hook and answers game messages, and a view with two overlapping buttons (the
// first in the top layer), an animation and a portrait.
#pragma once

#include <string>
#include <vector>

#include "platform/gameframe/chatwiew.h"
#include "platform/gameframe/gameframeapp.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeview.h"
#include "platform/gameframe/quickchatwiew.h"
#include "platform/gameframe/varngameframeview.h"

class VarnHgeAnimation;
class VarnHgeButton;

// Pictures the test game draws, written into the working folder.
void WriteTestGamePictures();
extern const char kTestButtonPicture[];     // 4 frames of 40 x 30
extern const char kTestAnimationPicture[];  // 4 frames of 20 x 20 in a row

class TestGameView : public CVarnGameFrameView, public IAnimationSink {
 public:
  enum { IDC_TOP = 11, IDC_BOTTOM = 12 };

  explicit TestGameView(std::vector<std::string>& log) : m_log(log) {}
  void draw(gcn::Graphics* graphics) override;
  void logic() override;
  void OnCommand(int nID) override;
  void drawExLayer(gcn::Graphics* graphics) override;
  void InitResource() override;
  void OnAnimationEvent(DWORD, DWORD) override {}
  void OnAnimationFinish(VarnHgeAnimation* pAnimation) override;

  VarnHgeButton* m_pBtTop = nullptr;     // layer 1, added first
  VarnHgeButton* m_pBtBottom = nullptr;  // layer 0, over the same place
  VarnHgeAnimation* m_pAni = nullptr;
  int m_nLogicCalls = 0;
  int m_nDrawCalls = 0;
  // When set, the frame steps of the view are written here.
  std::vector<std::string>* m_pFrameSteps = nullptr;

 private:
  std::vector<std::string>& m_log;
};

// A chat panel of 200 x 150 in the bottom-right corner, with a quick-chat
// button at (953, 630).
class TestQuickChat : public CQuickChatWiew {
 public:
  void InitResource() override;
  void SetQuickButtonPos() override;
};

class TestChatView : public CChatWiew {
 public:
  explicit TestChatView(std::vector<std::string>& log) : m_log(log) {}
  void InitResource() override;
  CQuickChatWiew* CreateQuickChatWiew() override;

 private:
  std::vector<std::string>& m_log;
};

class TestGameDlg : public CGameFrameDlg {
 public:
  TestGameDlg();
  ~TestGameDlg() override;

  void OnInitTwoChairFinish(int nValue) override;
  void OnNetInitFinish() override;
  CChatWiew* CreateChatWiew() override;
  bool InitGameClient() override;
  void ResetGameClient() override;
  bool OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) override;
  bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) override;
  bool OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) override;
  void OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
  void OnEventUserLeave(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;

  // Every hook call, in order.
  std::vector<std::string> m_log;
  CGameFrameView m_FrameView;
  TestGameView m_GameView;

  // Dialogs alive now (the frame deletes the one it keeps).
  static int s_nAlive;
};

class TestGameApp : public CGameFrameApp {
 public:
  CGameFrameDlg* CreateGameFrameDlg() override;
  int m_nCreated = 0;
};
