/*
 * Plays scenario steps as mouse input, so that buttons and hand tiles react as they do to a
 * player. Do turns a step into a point on the screen: for a button it looks for a spot where the
 * button itself would receive the mouse, for a tile it asks the game view. Queue stores the
 * resulting SDL events in m_Steps, one batch per frame, and BeforeFrame posts the front batch. A
 * step that Do accepts therefore takes effect in later BeforeFrame calls, not at once.
 */
#include "platform/gameframe/gameframehand.h"

#include <cstdio>
#include <guichan/widget.hpp>

#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeroot.h"
#include "platform/gameframe/handtilelookup.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/gameframe/varnhgebutton.h"

namespace {

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Button(int x, int y, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

std::string TileName(BYTE tile) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", tile);
  return text;
}

}  // namespace

GameFrameHand::GameFrameHand(CGameFrameDlg* pDlg, GameFrameRoot* pRoot) : m_pDlg(pDlg), m_pRoot(pRoot) {}

// Climbs the parent chain to the root. VarnHgeButton::GetAll can also list buttons that hang under
// no root or another one, and those must not match an id.
bool GameFrameHand::IsInFrame(const VarnHgeButton* pButton) const {
  for (const gcn::Widget* widget = pButton; widget != nullptr; widget = widget->getParent()) {
    if (widget == m_pRoot) return true;
  }
  return false;
}

// Tests click steps alone, and only that the id exists now. Whether the button is visible, enabled
// and uncovered can change before the step is played, so Do decides that.
bool GameFrameHand::Check(const Scenario& scenario, std::string& error) const {
  for (const ScenarioStep& step : scenario.steps) {
    if (step.kind != ScenarioStep::kClick) continue;
    bool known = false;
    for (const VarnHgeButton* button : VarnHgeButton::GetAll())
      known = known || (button->GetID() == step.id && IsInFrame(button));
    if (!known) {
      error = "line " + std::to_string(step.line) + ": no button has the id " + std::to_string(step.id);
      return false;
    }
  }
  return true;
}

gcn::Widget* GameFrameHand::WidgetAt(int x, int y) const {
  // As the widget library looks for the source of a mouse event.
  gcn::Widget* parent = m_pRoot;
  gcn::Widget* child = m_pRoot;
  // Each level is looked up twice, because parent trails child by one pass: the first lookup finds
  // the child, the second moves parent onto it. When nothing lies deeper, child becomes null and
  // parent is the deepest widget, or the root itself.
  while (child != nullptr) {
    gcn::Widget* swap = child;
    int parentX = 0, parentY = 0;
    parent->getAbsolutePosition(parentX, parentY);
    child = parent->getWidgetAt(x - parentX, y - parentY);
    parent = swap;
  }
  return parent;
}

// Tries the centre first, then a grid of every second pixel from the top left. A 100 x 40 button
// is probed at (50, 20), then at up to 50 x 20 points. On failure x and y still hold the centre.
bool GameFrameHand::FindOpenPoint(VarnHgeButton* pButton, int& x, int& y) const {
  int left = 0, top = 0;
  pButton->getAbsolutePosition(left, top);
  const int width = pButton->getWidth(), height = pButton->getHeight();
  x = left + width / 2;
  y = top + height / 2;
  if (WidgetAt(x, y) == pButton) return true;
  for (int dy = 0; dy < height; dy += 2) {
    for (int dx = 0; dx < width; dx += 2) {
      if (WidgetAt(left + dx, top + dy) != pButton) continue;
      x = left + dx;
      y = top + dy;
      return true;
    }
  }
  return false;
}

// Several buttons may share an id: the first one that is shown and enabled wins. Otherwise the
// failure text prefers "not enabled" to "not visible", as the nearer miss.
VarnHgeButton* GameFrameHand::FindButton(int nID, std::string& failure) const {
  VarnHgeButton* hidden = nullptr;
  VarnHgeButton* disabled = nullptr;
  for (VarnHgeButton* button : VarnHgeButton::GetAll()) {
    if (button->GetID() != nID || !IsInFrame(button)) continue;
    bool shown = true;
    for (const gcn::Widget* widget = button; widget != nullptr; widget = widget->getParent()) {
      shown = shown && widget->isVisible();
    }
    if (!shown) {
      hidden = button;
    } else if (!button->isEnabled()) {
      disabled = button;
    } else {
      return button;
    }
  }
  const std::string name = "button " + std::to_string(nID);
  if (disabled != nullptr) {
    failure = name + " is not enabled";
  } else if (hidden != nullptr) {
    failure = name + " is not visible";
  } else {
    failure = "no button has the id " + std::to_string(nID);
  }
  return nullptr;
}

bool GameFrameHand::Do(const ScenarioStep& step, std::string& failure) {
  switch (step.kind) {
    case ScenarioStep::kClick: {
      VarnHgeButton* button = FindButton(step.id, failure);
      if (button == nullptr) return false;
      int x = 0, y = 0;
      if (!FindOpenPoint(button, x, y)) {
        failure = "button " + std::to_string(step.id) + " is covered by other widgets";
        return false;
      }
      Queue(x, y, true, true);
      return true;
    }
    case ScenarioStep::kClickTile:
    case ScenarioStep::kHoverTile: {
      // The cast gives null for a missing view and for a view without tile lookup, so both end in
      // the same failure as a tile that is not in the hand.
      IHandTileLookup* tiles = m_pDlg != nullptr ? dynamic_cast<IHandTileLookup*>(m_pDlg->GetVarnGameView()) : nullptr;
      gcn::Rectangle rect;
      if (tiles == nullptr || !tiles->FindHandTile(step.tile, rect)) {
        failure = "no tile of the own hand shows " + TileName(step.tile);
        return false;
      }
      const bool click = step.kind == ScenarioStep::kClickTile;
      Queue(rect.x + rect.width / 2, rect.y + rect.height / 2, click, click);
      return true;
    }
    case ScenarioStep::kMove:
      Queue(step.x, step.y, false, false);
      return true;
    case ScenarioStep::kPress:
      Queue(step.x, step.y, true, false);
      return true;
    case ScenarioStep::kRelease:
      Queue(step.x, step.y, false, true);
      return true;
    default:
      failure = "not a step of the player's hand";
      return false;
  }
}

void GameFrameHand::Queue(int x, int y, bool press, bool release) {
  // The engine reads the button's state once a frame: a press and its
  // release go in frames of their own.
  std::vector<SDL_Event> first{Motion(x, y)};
  // The motion comes first in the batch, so the pointer is already over the target when the button
  // changes. A click makes two batches, {motion, down} and {up}; a lone release makes one,
  // {motion, up}.
  if (press) first.push_back(Button(x, y, true));
  if (!press && release) first.push_back(Button(x, y, false));
  m_Steps.push_back(first);
  if (press && release) m_Steps.push_back({Button(x, y, false)});
}

void GameFrameHand::BeforeFrame() {
  if (m_Steps.empty()) return;
  // SDL copies the event into its own queue, so the batch can be dropped right after.
  for (SDL_Event& event : m_Steps.front()) SDL_PushEvent(&event);
  m_Steps.pop_front();
}
