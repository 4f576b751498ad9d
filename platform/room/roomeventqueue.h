// What one end of a room link receives, in arrival order: frames, and at most
// one final "closed" event. Written by a transport's thread, read by the owner.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "platform/room/roomframe.h"

struct RoomEvent {
  enum Kind { kFrame, kClosed };
  Kind kind = kFrame;
  RoomFrame frame;       // kFrame
  bool refused = false;  // kClosed: the other end sent a bad frame
  std::string reason;    // kClosed: why the link ended
};

class RoomEventQueue {
 public:
  void Push(RoomEvent event);
  // Takes the oldest event; false when there is none.
  bool TryPop(RoomEvent& event);
  // Waits up to `timeoutMs` milliseconds for an event.
  bool WaitPop(RoomEvent& event, int timeoutMs);

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<RoomEvent> m_events;
};
