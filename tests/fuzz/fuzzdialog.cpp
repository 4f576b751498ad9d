#include "tests/fuzz/fuzzdialog.h"

#include <cstdlib>
#include <string>

#include "platform/log/platformlog.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/inprocessroom.h"
#include "platform/win/winsystem.h"

void QuietForFuzzing() {
  AfxSetAssertHook([](const char*, int) {});
  SetPlatformLogHook([](const std::string&) {});
  // The automatic win's one-second wait would slow every input that offers it,
  // and so would opening an audio device for each input's dialog: no driver
  // by that name exists, so every dialog plays silently at once.
  WinSetSleepHook([](DWORD) {});
  setenv("SDL_AUDIODRIVER", "none", 1);
}

FuzzDialog::FuzzDialog() : m_pDlg(std::make_unique<CGameClientDlg>()) {
  // As the client's initialisation does: the two tile areas.
  m_pDlg->m_GameClientView.CreatePlayers();
  auto ends = MakeInProcessRoomLink();
  m_pRoom = std::move(ends.second);
  m_pDlg->AttachRoomLink(std::move(ends.first));
}

FuzzDialog::~FuzzDialog() {
  // The tile areas live as long as the process in the client; each input
  // here has a dialog of its own, so its areas go with it.
  for (auto& player : m_pDlg->m_GameClientView.m_mapPlayer) delete player.second;
  m_pDlg->m_GameClientView.m_mapPlayer.clear();
  m_pDlg.reset();
  m_pRoom.reset();
  UiLoop::Main().Reset();
}
