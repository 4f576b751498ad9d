#include "controller/orvclientapp.h"

#include "controller/gameclientdlg.h"

COrvClientApp::COrvClientApp() { SetAppGameImageRes(&m_GameImageRes); }

COrvClientApp::~COrvClientApp() {
  // The library ends the program first, so no dialog draws tiles any more.
  EndGameFrame();
  SetAppGameImageRes(nullptr);
}

CGameFrameDlg* COrvClientApp::CreateGameFrameDlg() { return new CGameClientDlg(); }
