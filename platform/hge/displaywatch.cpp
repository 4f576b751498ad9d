#include "platform/hge/displaywatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// The handlers are the process's: they report to the watch in use.
DisplayWatch* g_active = nullptr;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using ConnectionErrorHandler = int (*)(Display*);

}  // namespace

DisplayWatch::~DisplayWatch() {
  EndWindow();
  EndVideo();
}

void DisplayWatch::Begin(SDL_Window* window) {
  EndWindow();
  EndVideo();
  failure_.clear();
  connectionLost_ = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  display_ = display;
  window_ = info.info.x11.window;
  g_active = this;
  previousError_ = reinterpret_cast<void*>(XSetErrorHandler([](Display* d, XErrorEvent* e) { return OnError(d, e); }));
  previousConnectionError_ = reinterpret_cast<void*>(XSetIOErrorHandler([](Display*) { return OnConnectionError(); }));
  connectionWatched_ = true;
  // Without it Xlib ends the process once the connection handler returns.
  XSetIOErrorExitHandler(
      display, [](Display* d, void* data) { OnConnectionExit(d, data); }, nullptr);
}

void DisplayWatch::EndWindow() {
  if (display_ == nullptr) return;
  // Errors that the window's end met are still on their way.
  XSync(static_cast<Display*>(display_), False);
  XSetErrorHandler(reinterpret_cast<ErrorHandler>(previousError_));
  display_ = nullptr;
  window_ = 0;
}

void DisplayWatch::EndVideo() {
  if (!connectionWatched_ || connectionLost_) return;
  XSetIOErrorHandler(reinterpret_cast<ConnectionErrorHandler>(previousConnectionError_));
  connectionWatched_ = false;
  if (g_active == this) g_active = nullptr;
}

int DisplayWatch::OnError(void* display, void* event) {
  const XErrorEvent& error = *static_cast<XErrorEvent*>(event);
  DisplayWatch* watch = g_active;
  if (watch == nullptr || display != watch->display_) return 0;
  char text[160] = {};
  XGetErrorText(static_cast<Display*>(display), error.error_code, text, sizeof text);
  const std::string what =
      std::string(text) + ", request " + std::to_string(error.request_code) + "." + std::to_string(error.minor_code);
  // A window or drawing surface of the program that the display no longer
  // knows: another program destroyed the window.
  if (error.resourceid == watch->window_ || error.error_code == BadWindow || error.error_code == BadDrawable) {
    watch->Fail("the window is gone, destroyed from outside (" + what + ")");
  } else {
    watch->Fail("the display refused a request (" + what + ")");
  }
  return 0;
}

int DisplayWatch::OnConnectionError() {
  DisplayWatch* watch = g_active;
  if (watch != nullptr) {
    watch->connectionLost_ = true;
    watch->Fail("the connection to the display was lost");
  }
  return 0;
}

void DisplayWatch::OnConnectionExit(void* /*display*/, void* /*data*/) {
  // Returning leaves the display dead and the process running.
}

void DisplayWatch::Fail(const std::string& reason) {
  if (failure_.empty()) failure_ = reason;
}
