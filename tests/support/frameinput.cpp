#include "tests/support/frameinput.h"

#include <SDL.h>
#include <hge.h>

#include "platform/gameframe/gameframeloop.h"
#include "platform/hge/sdlinputevents.h"

namespace {
// Pushes one event for the engine's next frame.
void Push(SDL_Event event) { SDL_PushEvent(&event); }

// A key down and up; between them, as SDL sends it while text input is on,
// the text of the key. Returns the events pushed.
size_t PushKey(SDL_Keycode key, bool shift, char text) {
  size_t pushed = 0;
  for (bool down : {true, false}) {
    Push(KeyEvent(key, down, shift ? KMOD_LSHIFT : KMOD_NONE));
    ++pushed;
    if (down && text != 0 && hgeCreate(HGE_VERSION)->Input_IsTextInputOn()) {
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      typed.text.text[0] = text;
      Push(typed);
      ++pushed;
    }
  }
  return pushed;
}
}  // namespace

void FrameType(GameFrameLoop& loop, const std::string& text, bool enter) {
  size_t events = 0;
  for (char c : text) {
    const bool upper = c >= 'A' && c <= 'Z';
    events += PushKey(upper ? static_cast<SDL_Keycode>(c - 'A' + 'a') : static_cast<SDL_Keycode>(c), upper, c);
  }
  if (enter) events += PushKey(SDLK_RETURN, false, 0);
  // The widgets take one engine event a frame.
  for (size_t i = 0; i < events; ++i) loop.RunFrame(false);
}

void FrameMouseMove(GameFrameLoop& loop, int x, int y, bool draw) {
  Push(MouseMotionEvent(x, y));
  loop.RunFrame(draw);
}

void FrameMousePressRelease(GameFrameLoop& loop, int x, int y, bool draw) {
  Push(MouseButtonEvent(x, y, true));
  loop.RunFrame(draw);
  Push(MouseButtonEvent(x, y, false));
  loop.RunFrame(draw);
}

void FrameMouseClick(GameFrameLoop& loop, int x, int y, bool draw) {
  Push(MouseMotionEvent(x, y));
  FrameMousePressRelease(loop, x, y, draw);
}
