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
}  // namespace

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
