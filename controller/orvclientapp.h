// The application object of the game: the game-frame library runs the program
// around it and asks it once for its game dialog.
#pragma once

#include "platform/gameframe/gameframeapp.h"
#include "widgets/gameimageres.h"

class COrvClientApp : public CGameFrameApp {
 public:
  // Registers the tile image set as the application's (nothing is loaded
  // yet: the game dialog loads it when the game client starts).
  COrvClientApp();
  ~COrvClientApp() override;

  // A new game dialog on the heap; the library keeps and deletes it.
  CGameFrameDlg* CreateGameFrameDlg() override;

  // The tile pictures that every tile widget draws from.
  CGameImageRes m_GameImageRes;
};
