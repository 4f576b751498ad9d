/*
 * Turns frames into bytes for the transport's SendBytes, and received frames into events for the
 * owner's queue, counting both ways.
 */
#include "platform/room/roomchannel.h"

#include "platform/log/platformlog.h"

bool RoomChannel::Send(WORD mainCmd, WORD subCmd, const void* data, size_t size) {
  const std::vector<BYTE> bytes = EncodeRoomFrame(mainCmd, subCmd, data, size);
  if (bytes.empty()) {
    PlatformLog("room link: not sent, " + DescribeRoomFrame(mainCmd, subCmd, size) + " exceeds the frame limit");
    return false;
  }
  // Counted only once the transport has taken the bytes.
  if (!SendBytes(bytes)) return false;
  ++m_nFramesSent;
  return true;
}

void RoomChannel::Deliver(RoomFrame frame) {
  RoomEvent event;
  event.frame = std::move(frame);
  m_incoming.Push(std::move(event));
  ++m_nFramesReceived;
}

bool RoomChannel::Deliver(RoomFrame frame, size_t limit) {
  RoomEvent event;
  event.frame = std::move(frame);
  // May block until the owner takes events; a dropped frame is not counted.
  if (!m_incoming.PushWhenRoom(std::move(event), limit)) return false;
  ++m_nFramesReceived;
  return true;
}
