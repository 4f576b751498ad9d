// One end of a room link: sends frames to the other end and queues what
// arrives. The client's end reads room-to-client frames, the room's end
// client-to-room frames; a bad frame closes the link and is logged.
#pragma once

#include <atomic>
#include <vector>

#include "platform/room/roomeventqueue.h"
#include "platform/room/roomframe.h"

class RoomChannel {
 public:
  virtual ~RoomChannel() = default;

  // Sends one frame; false when the link is closed or the payload is too long.
  bool Send(WORD mainCmd, WORD subCmd, const void* data, size_t size);
  bool Send(const RoomFrame& frame) {
    return Send(frame.wMainCmdID, frame.wSubCmdID, frame.data.data(), frame.data.size());
  }
  // Sends bytes as they stand (tests send broken frames with it).
  virtual bool SendBytes(const std::vector<BYTE>& bytes) = 0;
  // Ends the link from this end; the other end gets its "closed" event.
  // Safe to call more than once.
  virtual void Close() = 0;
  virtual bool IsClosed() const = 0;
  // Hands on what an earlier Send had to leave waiting; never blocks.
  virtual void Flush() {}
  // Bytes sent that the other end has not taken yet (waiting in this end).
  virtual size_t PendingBytes() const { return 0; }

  // Something has arrived that the owner has not taken yet: frames in the
  // queue or, on a transport with a reader of its own, bytes on their way
  // to it (a frame said but not yet queued).
  virtual bool HasUnread() { return m_incoming.Size() > 0; }

  RoomEventQueue& Incoming() { return m_incoming; }
  // Frames queued for this end so far, and frames sent from it with Send.
  long FramesReceived() const { return m_nFramesReceived; }
  long FramesSent() const { return m_nFramesSent; }

 protected:
  // Queues one received frame.
  void Deliver(RoomFrame frame);
  // The same once fewer than `limit` events wait; false when the queue was
  // abandoned meanwhile (the frame is dropped).
  bool Deliver(RoomFrame frame, size_t limit);

  RoomEventQueue m_incoming;
  std::atomic<long> m_nFramesReceived{0};
  std::atomic<long> m_nFramesSent{0};
};
