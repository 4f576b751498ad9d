#include "tests/support/frameinput.h"

#include <SDL.h>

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
void PushKey(SDL_Keycode key, bool shift) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&event);
  }
}
}  // namespace

void FrameType(GameFrameLoop& loop, const std::string& text, bool enter) {
  for (char c : text) {
    const bool upper = c >= 'A' && c <= 'Z';
    PushKey(upper ? static_cast<SDL_Keycode>(c - 'A' + 'a') : static_cast<SDL_Keycode>(c), upper);
  }
  if (enter) PushKey(SDLK_RETURN, false);
  const size_t keys = text.size() + (enter ? 1 : 0);
  for (size_t i = 0; i < 2 * keys; ++i) loop.RunFrame(false);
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
