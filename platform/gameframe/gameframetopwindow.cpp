#include "platform/gameframe/gameframetopwindow.h"

#include "platform/win/viewsize.h"

GameFrameTopWindow::GameFrameTopWindow() {
  setSize(kViewWidth, kViewHeight);
  // The frame's root asks this window for its children itself.
  mHitTestEnabled = false;
}

void GameFrameTopWindow::OnCommand(int nID) {
  if (m_pTarget != nullptr) m_pTarget->OnCommand(nID);
}

void GameFrameTopWindow::draw(gcn::Graphics* graphics) {
  drawChildren(graphics);
  drawTopLayerChildren(graphics);
}
