// What one end of a room link receives, in arrival order: frames, and at most
// one final "closed" event. Written by a transport's thread, read by the owner.
// A transport that can wait (TCP) pushes with a limit, so that a room that
// sends faster than the owner reads is held back instead of filling memory.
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
  bool stalled = false;  // kClosed: the other end stopped taking what this end sent
  bool orderly = false;  // kClosed: the other end closed the link as it should, nothing broke
  std::string reason;    // kClosed: why the link ended
};

class RoomEventQueue {
 public:
  void Push(RoomEvent event);
  // Pushes once fewer than `limit` events wait; false, with the event
  // dropped, when the queue was abandoned meanwhile.
  bool PushWhenRoom(RoomEvent event, size_t limit);
  // Wakes a waiting PushWhenRoom and makes every later one fail.
  void Abandon();
  size_t Size();
  // Takes the oldest event; false when there is none.
  bool TryPop(RoomEvent& event);
  // Waits up to `timeoutMs` milliseconds for an event, or less after an
  // Interrupt (false then, with no event).
  bool WaitPop(RoomEvent& event, int timeoutMs);
  // Ends the current WaitPop early, or the next one when none waits.
  void Interrupt();

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::condition_variable m_space;  // an event was taken, or abandoned
  bool m_abandoned = false;
  bool m_interrupted = false;
  std::deque<RoomEvent> m_events;
};
