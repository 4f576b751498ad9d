// Watches the X display under the engine's window. Xlib's own handlers end
// the process from inside whatever call met the error (a window destroyed by
// another program, a connection the display server dropped), with the game's
// objects still in use; the watch takes those errors instead and keeps the
// reason, so that the frame loop ends the run by the window's close path.
// After a lost connection every later Xlib call returns at once.
#pragma once

#include <string>

struct SDL_Window;

class DisplayWatch {
 public:
  DisplayWatch() = default;
  ~DisplayWatch();
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

  // Takes the display's errors while the window lives; nothing for a window
  // on any other video driver. One watch at a time.
  void Begin(SDL_Window* window);
  // After the window is destroyed and before SDL's video ends: takes in the
  // errors of the window's end and hands the display's own errors back.
  void EndWindow();
  // After SDL's video has ended: hands the connection's errors back. After
  // a lost connection they stay taken: what is left of the connections
  // (SDL keeps one more of its own) meets the loss again if touched.
  void EndVideo();

  // The connection to the display was lost: SDL's video must be left as it
  // is, for its end would close that connection of its own, and Xlib ends the
  // process on any connection lost that the watch did not take in time.
  bool ConnectionLost() const { return connectionLost_; }

  // Why the display failed the window; empty while it is sound.
  const std::string& Failure() const { return failure_; }

 private:
  static int OnError(void* display, void* event);
  static int OnConnectionError();
  static void OnConnectionExit(void* display, void* data);
  void Fail(const std::string& reason);

  void* display_ = nullptr;        // Display*, while watched
  unsigned long window_ = 0;       // the window's id on the display
  void* previousError_ = nullptr;  // the handlers that were in place
  void* previousConnectionError_ = nullptr;
  bool connectionWatched_ = false;
  bool connectionLost_ = false;
  std::string failure_;
};
