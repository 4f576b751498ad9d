// A window widget of the game frame: draws its children and nothing else (no
// title bar, no frame, not movable), hands a click on a child button to
// OnCommand, and runs widget timers on the UI loop's clock.
//
// It is guichan's window, which is already its own mouse listener: the mouse
// slots below are that listener's, with the event's source and the position
// in the window's own coordinates.
#pragma once

#include <guichan/actionlistener.hpp>
#include <guichan/widgets/window.hpp>
#include <memory>
#include <vector>

#include "platform/win/wintypes.h"

class VarnHgeWindow : public gcn::Window, public gcn::ActionListener {
 public:
  VarnHgeWindow();
  ~VarnHgeWindow() override;

  // The ordinary-layer children.
  void draw(gcn::Graphics* graphics) override;
  void drawFrame(gcn::Graphics* graphics) override;
  // The top-layer children (the frame loop draws them after the window).
  void DrawTopLayer(gcn::Graphics* graphics) { drawTopLayerChildren(graphics); }

  // A child button with this id was clicked.
  virtual void OnCommand(int nID);
  // Widget timer nIDEvent fell due.
  virtual void OnTimer(UINT nIDEvent);

  // Starts (or restarts) timer nIDEvent: OnTimer every nElapse milliseconds
  // until KillTimer.
  void SetTimer(UINT nIDEvent, UINT nElapse);
  void KillTimer(UINT nIDEvent);
  bool HasTimer(UINT nIDEvent) const;

  void mousePressed(gcn::MouseEvent& mouseEvent) override;
  void mouseReleased(gcn::MouseEvent& mouseEvent) override;
  void mouseDragged(gcn::MouseEvent& mouseEvent) override;
  void mouseMoved(gcn::MouseEvent& mouseEvent) override;
  void mouseExited(gcn::MouseEvent& mouseEvent) override;
  void mouseClicked(gcn::MouseEvent& mouseEvent) override;

  // guichan's action events (none of the game's widgets raise them).
  void action(const gcn::ActionEvent& actionEvent) override;

  // The picture buttons and animations made on this window belong to it: the
  // window deletes the ones still there when it goes.
  void Adopt(gcn::Widget* pWidget);
  void Release(gcn::Widget* pWidget);

 private:
  std::vector<gcn::Widget*> m_Owned;
  class TimerWnd;
  std::unique_ptr<TimerWnd> m_pTimerWnd;  // receives the UI loop's timer messages
};
