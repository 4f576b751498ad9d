#include "platform/gameframe/gameframeroot.h"

GameFrameRoot::GameFrameRoot() {
  setOpaque(false);
  setSize(1280, 720);
}

void GameFrameRoot::AddOverlay(gcn::Container* pOverlay) {
  add(pOverlay);
  m_Overlays.push_back(pOverlay);
}

void GameFrameRoot::RemoveAll() {
  clear();
  m_Overlays.clear();
}

gcn::Widget* GameFrameRoot::getWidgetAt(int x, int y) {
  for (auto it = m_Overlays.rbegin(); it != m_Overlays.rend(); ++it) {
    gcn::Container* overlay = *it;
    if (!overlay->isVisible()) continue;
    if (overlay->getWidgetAt(x - overlay->getX(), y - overlay->getY()) != nullptr) return overlay;
  }
  return gcn::Container::getWidgetAt(x, y);
}
