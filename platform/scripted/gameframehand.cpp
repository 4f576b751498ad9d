/*
 * Turns the player's steps of a scenario into SDL mouse, key and text events and feeds them to the
 * engine a frame at a time. Check tests a whole scenario's button ids and chat box; Do works out
 * where one step lands in the widgets as they stand at that moment and appends batches of events
 * to m_Steps. BeforeFrame pushes the front batch into SDL's queue, so a step that Do accepted
 * reaches the engine later, at the point found earlier.
 */
#include "platform/scripted/gameframehand.h"

#include <cstdio>
#include <guichan/widget.hpp>

#include "platform/gameframe/chatwiew.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeroot.h"
#include "platform/gameframe/handtilelookup.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeedit.h"
#include "platform/hge/sdlinputevents.h"
#include "platform/win/codepage.h"

namespace {

// The keys of kScenarioKeys, in its order.
SDL_Keycode KeyOfName(const std::string& name) {
  static const SDL_Keycode keys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT,  SDLK_RIGHT,
                                     SDLK_HOME,      SDLK_END,    SDLK_RETURN};
  // Ties the lengths of the two tables, not their order: a key added to kScenarioKeys needs its
  // code at the same index here, or its name presses another key.
  static_assert(sizeof keys / sizeof keys[0] == sizeof kScenarioKeys / sizeof kScenarioKeys[0]);
  for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
    if (name == kScenarioKeys[i]) return keys[i];
  }
  return SDLK_UNKNOWN;
}

// Text as the input method hands it over: one text event, or, as SDL cuts a
// longer text, one for each piece that fits an event, cut between characters.
std::vector<SDL_Event> TextEvents(const std::string& utf8) {
  std::vector<SDL_Event> events;
  // The last byte stays for the terminating zero. With SDL's 32-byte array 31 are left, so ten
  // characters of three bytes (30) go in one event and the eleventh starts the next.
  const size_t room = sizeof(SDL_TextInputEvent::text) - 1;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = start;
    for (size_t length = Utf8CharLength(utf8, end); length > 0 && end + length - start <= room;
         length = Utf8CharLength(utf8, end)) {
      end += length;
    }
    if (end == start) break;  // no UTF-8 here: the scenario refuses such text
    // Zeroed because string::copy writes no terminating zero of its own.
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    utf8.copy(event.text.text, end - start, start);
    events.push_back(event);
    start = end;
  }
  return events;
}

std::string TileName(BYTE tile) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", tile);
  return text;
}

}  // namespace

GameFrameHand::GameFrameHand(CGameFrameDlg* pDlg, GameFrameRoot* pRoot) : m_pDlg(pDlg), m_pRoot(pRoot) {}

bool GameFrameHand::IsInFrame(const VarnHgeButton* pButton) const {
  for (const gcn::Widget* widget = pButton; widget != nullptr; widget = widget->getParent()) {
    if (widget == m_pRoot) return true;
  }
  return false;
}

// Looks only at whether buttons and chat box exist. Whether they are shown and uncovered, and
// whether a tile is in the hand, can change before the step runs and is left to Do.
bool GameFrameHand::Check(const Scenario& scenario, std::string& error) const {
  for (const ScenarioStep& step : scenario.steps) {
    CChatWiew* chat = m_pDlg != nullptr ? m_pDlg->GetChatWiew() : nullptr;
    if (step.kind == ScenarioStep::kClickChat && (chat == nullptr || chat->m_pEditChat == nullptr)) {
      error = "line " + std::to_string(step.line) + ": the frame has no chat input box";
      return false;
    }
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

// `parent` trails `child` by one round, so a level is asked for its child twice before the search
// moves into that child. When nothing lies deeper at the point, the last widget found is returned:
// the root itself if it has no child there.
gcn::Widget* GameFrameHand::WidgetAt(int x, int y) const {
  // As the widget library looks for the source of a mouse event.
  gcn::Widget* parent = m_pRoot;
  gcn::Widget* child = m_pRoot;
  while (child != nullptr) {
    gcn::Widget* swap = child;
    int parentX = 0, parentY = 0;
    parent->getAbsolutePosition(parentX, parentY);
    child = parent->getWidgetAt(x - parentX, y - parentY);
    parent = swap;
  }
  return parent;
}

// Tries the centre, then every second pixel row by row from the top left corner, until WidgetAt
// gives back the widget itself. On false, x and y still hold the centre and must not be used.
bool GameFrameHand::FindOpenPoint(gcn::Widget* pWidget, int& x, int& y) const {
  int left = 0, top = 0;
  pWidget->getAbsolutePosition(left, top);
  const int width = pWidget->getWidth(), height = pWidget->getHeight();
  x = left + width / 2;
  y = top + height / 2;
  if (WidgetAt(x, y) == pWidget) return true;
  for (int dy = 0; dy < height; dy += 2) {
    for (int dx = 0; dx < width; dx += 2) {
      if (WidgetAt(left + dx, top + dy) != pWidget) continue;
      x = left + dx;
      y = top + dy;
      return true;
    }
  }
  return false;
}

// Several buttons may carry the id; the first that is shown and enabled wins. Without one, the
// reason names a disabled button rather than a hidden one.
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

bool GameFrameHand::FindChatBox(int& x, int& y, std::string& failure) const {
  CChatWiew* chat = m_pDlg != nullptr ? m_pDlg->GetChatWiew() : nullptr;
  VarnHgeEdit* box = chat != nullptr ? chat->m_pEditChat : nullptr;
  if (box == nullptr) {
    failure = "the frame has no chat input box";
    return false;
  }
  bool shown = true;
  for (const gcn::Widget* widget = box; widget != nullptr; widget = widget->getParent()) {
    shown = shown && widget->isVisible();
  }
  if (!shown) {
    failure = "the chat input box is not visible";
    return false;
  }
  if (!FindOpenPoint(box, x, y)) {
    failure = "the chat input box is covered by other widgets";
    return false;
  }
  return true;
}

// A true return means that the step is queued, not done: IsBusy stays true until BeforeFrame has
// handed over the last batch. On false nothing was queued.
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
      IHandTileLookup* tiles = m_pDlg != nullptr ? dynamic_cast<IHandTileLookup*>(m_pDlg->GetVarnGameView()) : nullptr;
      gcn::Rectangle rect;
      if (tiles == nullptr || !tiles->FindHandTile(step.tile, rect)) {
        failure = "no tile of the own hand shows " + TileName(step.tile);
        return false;
      }
      const bool click = step.kind == ScenarioStep::kClickTile;
      // A hover passes false twice and so queues the motion alone.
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
    case ScenarioStep::kClickChat: {
      int x = 0, y = 0;
      if (!FindChatBox(x, y, failure)) return false;
      Queue(x, y, true, true);
      return true;
    }
    case ScenarioStep::kType:
      m_Steps.push_back(TextEvents(step.text));
      return true;
    case ScenarioStep::kKey:
      // Both halves of a key press go in one batch, unlike those of a mouse click. The scenario
      // reader lets only names from kScenarioKeys through, so KeyOfName finds a code.
      m_Steps.push_back({KeyEvent(KeyOfName(step.text), true), KeyEvent(KeyOfName(step.text), false)});
      return true;
    default:
      failure = "not a step of the player's hand";
      return false;
  }
}

// Press and release together make two batches: motion with press, then release. Any other
// combination makes one: the motion, then the press or the release if asked for. The motion comes
// first so that the button event finds the mouse in place.
void GameFrameHand::Queue(int x, int y, bool press, bool release) {
  // The engine reads the button's state once a frame: a press and its
  // release go in frames of their own.
  std::vector<SDL_Event> first{MouseMotionEvent(x, y)};
  if (press) first.push_back(MouseButtonEvent(x, y, true));
  if (!press && release) first.push_back(MouseButtonEvent(x, y, false));
  m_Steps.push_back(first);
  if (press && release) m_Steps.push_back({MouseButtonEvent(x, y, false)});
}

void GameFrameHand::BeforeFrame() {
  if (m_Steps.empty()) return;
  // SDL_PushEvent copies the event, so the batch can be dropped right after.
  for (SDL_Event& event : m_Steps.front()) SDL_PushEvent(&event);
  m_Steps.pop_front();
}
