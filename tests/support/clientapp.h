// The program's application for tests that run the client's own game dialog
// on its frame loop, with a tile set of each run's own that stays reachable
// until the process ends, as the program's static one does (the tile pictures
// are never freed).
#pragma once

#include "platform/gameframe/gameframeapp.h"

class ClientApp : public CGameFrameApp {
 public:
  ClientApp();
  ~ClientApp() override;
  CGameFrameDlg* CreateGameFrameDlg() override;
};
