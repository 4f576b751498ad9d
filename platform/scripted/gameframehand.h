// The scripted player's hand on the mouse and the keyboard: finds a button by
// its id, a tile of the own hand or the chat input box, and moves, presses
// and releases the mouse there through the engine's input, one step a frame,
// as a real mouse would; presses keys and has the input method type text,
// through the engine's input too.
#pragma once

#include <SDL_events.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/scripted/scenario.h"

class CGameFrameDlg;
class GameFrameRoot;
class VarnHgeButton;
namespace gcn {
class Widget;
}

class GameFrameHand {
 public:
  // The buttons are looked for in the root's widgets; tiles through the
  // dialog's game view.
  GameFrameHand(CGameFrameDlg* pDlg, GameFrameRoot* pRoot);

  // Every button id the scenario clicks is some button's; false with the
  // line and reason of the first that is not.
  bool Check(const Scenario& scenario, std::string& error) const;
  // Queues the steps of a click, hover, move, press, release, key or typed
  // text; false with the reason when the button, tile or box cannot be
  // clicked now.
  bool Do(const ScenarioStep& step, std::string& failure);
  // Hands the next queued step to the engine; called before each frame.
  void BeforeFrame();
  bool IsBusy() const { return !m_Steps.empty(); }

 private:
  // The button with the id that a click would reach (shown, enabled, in the
  // frame's widgets); null with the reason when there is none.
  VarnHgeButton* FindButton(int nID, std::string& failure) const;
  bool IsInFrame(const VarnHgeButton* pButton) const;
  // The widget a mouse at (x, y) of the screen reaches.
  gcn::Widget* WidgetAt(int x, int y) const;
  // A point of the button that the mouse reaches it at, the centre first.
  bool FindOpenPoint(gcn::Widget* pWidget, int& x, int& y) const;
  // Where a click into the chat input box goes; false with the reason when
  // it cannot be clicked.
  bool FindChatBox(int& x, int& y, std::string& failure) const;
  void Queue(int x, int y, bool press, bool release);

  CGameFrameDlg* m_pDlg;
  GameFrameRoot* m_pRoot;
  std::deque<std::vector<SDL_Event>> m_Steps;  // one entry a frame
};
