/*
 * Puts a fresh tile set in force for the application's lifetime, and ends the game frame before
 * that set is withdrawn.
 */
#include "tests/support/clientapp.h"

#include <vector>

#include "controller/gameclientdlg.h"
#include "widgets/gameimageres.h"

ClientApp::ClientApp() {
  static std::vector<CGameImageRes*>* kept = new std::vector<CGameImageRes*>;
  kept->push_back(new CGameImageRes);
  SetAppGameImageRes(kept->back());
}

ClientApp::~ClientApp() {
  EndGameFrame();
  SetAppGameImageRes(nullptr);
}

CGameFrameDlg* ClientApp::CreateGameFrameDlg() { return new CGameClientDlg(); }
