#include "platform/hge/displaywatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/log/platformlog.h"

namespace {

// The handlers are the process's: they report to the watch in use.
DisplayWatch* g_active = nullptr;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using ConnectionErrorHandler = int (*)(Display*);

const char kConnectionLost[] = "the connection to the display was lost";

// The GL extension's errors for a drawing surface and a window it does not
// know, after its first error code (its protocol's numbers).
const int kGlxBadDrawable = 2;
const int kGlxBadWindow = 12;

}  // namespace

DisplayWatch::~DisplayWatch() {
  EndWindow();
  EndVideo();
}

void DisplayWatch::BeginVideo() {
  EndWindow();
  EndVideo();
  failure_.clear();
  connectionLost_ = false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  g_active = this;
  previousConnectionError_ = reinterpret_cast<void*>(XSetIOErrorHandler([](Display*) -> int { OnConnectionError(); }));
  connectionWatched_ = true;
}

void DisplayWatch::BeginWindow(SDL_Window* window) {
  EndWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  display_ = display;
  window_ = info.info.x11.window;
  connection_ = ConnectionNumber(display);
  int opcode = 0, firstEvent = 0;
  if (!XQueryExtension(display, "GLX", &opcode, &firstEvent, &glxErrors_)) glxErrors_ = 0;
  g_active = this;
  previousError_ = reinterpret_cast<void*>(XSetErrorHandler([](Display* d, XErrorEvent* e) { return OnError(d, e); }));
}

void DisplayWatch::EndWindow() {
  if (display_ == nullptr) return;
  // Errors that the window's end met are still on their way; a lost
  // connection has nothing more to tell.
  if (!connectionLost_) XSync(static_cast<Display*>(display_), False);
  XSetErrorHandler(reinterpret_cast<ErrorHandler>(previousError_));
  display_ = nullptr;
  window_ = 0;
  connection_ = -1;
}

void DisplayWatch::EndVideo() {
  // After a lost connection what is left of SDL's connections (it keeps one
  // more of its own) meets the loss again if touched.
  if (!connectionWatched_ || connectionLost_) return;
  XSetIOErrorHandler(reinterpret_cast<ConnectionErrorHandler>(previousConnectionError_));
  connectionWatched_ = false;
  if (g_active == this) g_active = nullptr;
}

void DisplayWatch::LookAtConnection() {
  if (connection_ < 0 || connectionLost_) return;
  // The server's end shows on the socket before Xlib reads it.
  pollfd socket{connection_, POLLIN | POLLRDHUP, 0};
  if (poll(&socket, 1, 0) == 1 && (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
    connectionLost_ = true;
    Fail(kConnectionLost);
  }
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
  // knows: another program destroyed the window. The GL extension names
  // the window's surface in errors of its own.
  const int glx = watch->glxErrors_;
  const bool glxSurface =
      glx > 0 && (error.error_code == glx + kGlxBadDrawable || error.error_code == glx + kGlxBadWindow);
  if (error.resourceid == watch->window_ || error.error_code == BadWindow || error.error_code == BadDrawable ||
      glxSurface) {
    watch->Fail("the window is gone, destroyed from outside (" + what + ")");
  } else {
    watch->Fail("the display refused a request (" + what + ")");
  }
  return 0;
}

void DisplayWatch::OnConnectionError() {
  // Returning would hand Xlib back a dead connection in the middle of a call
  // (and SDL a wait for the window that never ends). The process ends here,
  // with no destructors run under the objects the call stack still uses.
  PlatformLog(std::string("hge: the display is lost: ") + kConnectionLost);
  std::fflush(nullptr);
  _exit(1);
}

void DisplayWatch::Fail(const std::string& reason) {
  if (failure_.empty()) failure_ = reason;
}
