#include "tests/support/frameinput.h"

#include <SDL.h>
#include <hge.h>

#include "platform/gameframe/gameframeloop.h"

namespace {
void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PushButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}
// A key down and up; between them, as SDL sends it while text input is on,
// the text of the key. Returns the events pushed.
size_t PushKey(SDL_Keycode key, bool shift, char text) {
  size_t pushed = 0;
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&event);
    ++pushed;
    if (type == SDL_KEYDOWN && text != 0 && hgeCreate(HGE_VERSION)->Input_IsTextInputOn()) {
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      typed.text.text[0] = text;
      SDL_PushEvent(&typed);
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
  PushMotion(x, y);
  loop.RunFrame(draw);
}

void FrameMousePressRelease(GameFrameLoop& loop, int x, int y, bool draw) {
  PushButton(SDL_MOUSEBUTTONDOWN, x, y);
  loop.RunFrame(draw);
  PushButton(SDL_MOUSEBUTTONUP, x, y);
  loop.RunFrame(draw);
}

void FrameMouseClick(GameFrameLoop& loop, int x, int y, bool draw) {
  PushMotion(x, y);
  FrameMousePressRelease(loop, x, y, draw);
}
