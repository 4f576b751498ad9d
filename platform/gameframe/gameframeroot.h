// The root of the frame's widgets: the game view, the chat panel, and above
// them the overlays (the quick-chat view, the top window), which cover the
// screen but take the mouse only where one of their children is.
#pragma once

#include <guichan/widgets/container.hpp>
#include <vector>

class GameFrameRoot : public gcn::Container {
 public:
  GameFrameRoot();
  // Adds an overlay above everything added before it.
  void AddOverlay(gcn::Container* pOverlay);
  const std::vector<gcn::Container*>& GetOverlays() const { return m_Overlays; }
  // Removes every child and overlay.
  void RemoveAll();

  gcn::Widget* getWidgetAt(int x, int y) override;

 private:
  std::vector<gcn::Container*> m_Overlays;
};
