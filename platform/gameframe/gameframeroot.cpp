/*
 * Keeps each overlay in two places: among the container's children, and in m_Overlays, which the
 * hit test searches first. Overlays must therefore enter through AddOverlay and leave through
 * RemoveAll, or the two lists fall out of step.
 */
#include "platform/gameframe/gameframeroot.h"

#include <algorithm>

#include "platform/win/viewsize.h"

GameFrameRoot::GameFrameRoot() {
  setOpaque(false);
  setSize(kViewWidth, kViewHeight);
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
    // The overlay's own hit test takes coordinates relative to its corner. The overlay is
    // returned, not its child: guichan goes down one level at a time from there.
    if (overlay->getWidgetAt(x - overlay->getX(), y - overlay->getY()) != nullptr) return overlay;
  }
  // Then the other children, topmost first; the overlays are passed by here,
  // whatever their own hit-test flag says.
  for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
    gcn::Widget* child = *it;
    if (std::find(m_Overlays.begin(), m_Overlays.end(), child) != m_Overlays.end()) continue;
    if (!child->isVisible() || !child->isHitTestEnabled()) continue;
    if (child->getDimension().isPointInRect(x, y)) return child;
  }
  return nullptr;
}
