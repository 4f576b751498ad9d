// Watches the X display under the engine's window. Xlib's own handlers end
// the process from inside whatever call met the error (a window destroyed by
// another program, a connection the display server dropped), with the game's
// objects still in use; the watch takes the window's errors instead and keeps
// the reason, so that the frame loop ends the run by the window's close path.
// A lost connection is no error Xlib can go on from: its later requests fail
// unchecked and SDL waits for replies and events that never come. Seen
// between frames, before Xlib reads the end, the run still ends by the close
// path; met inside Xlib, the reason is told and the process ends there.
#pragma once

#include <string>

struct SDL_Window;

class DisplayWatch {
 public:
  DisplayWatch() = default;
  ~DisplayWatch();
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

  // After SDL's video has started and before the window is made (its making
  // waits on the display too): takes the loss of a connection. Nothing on any
  // other video driver. One watch at a time.
  void BeginVideo();
  // Takes the display's errors while the window lives.
  void BeginWindow(SDL_Window* window);
  // After the window is destroyed and before SDL's video ends: takes in the
  // errors of the window's end and hands the display's own errors back.
  void EndWindow();
  // After SDL's video has ended: hands the connection's loss back, unless
  // the connection was lost.
  void EndVideo();

  // Between frames: whether the display server has closed the window's
  // connection. Once it has, SDL's video must be left as it is: any call
  // that reaches the connection ends the process.
  void LookAtConnection();
  bool ConnectionLost() const { return connectionLost_; }

  // Why the display failed the window; empty while it is sound.
  const std::string& Failure() const { return failure_; }

 private:
  static int OnError(void* display, void* event);
  [[noreturn]] static void OnConnectionError();
  void Fail(const std::string& reason);

  void* display_ = nullptr;        // Display*, while watched
  unsigned long window_ = 0;       // the window's id on the display
  int glxErrors_ = 0;              // the GL extension's first error code, 0 without it
  int connection_ = -1;            // the display connection's socket
  void* previousError_ = nullptr;  // the handlers that were in place
  void* previousConnectionError_ = nullptr;
  bool connectionWatched_ = false;
  bool connectionLost_ = false;
  std::string failure_;
};
