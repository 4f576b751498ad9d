#include "platform/room/roomchannel.h"

#include "platform/room/platformlog.h"

bool RoomChannel::Send(WORD mainCmd, WORD subCmd, const void* data, size_t size) {
  const std::vector<BYTE> bytes = EncodeRoomFrame(mainCmd, subCmd, data, size);
  if (bytes.empty()) {
    PlatformLog("room link: not sent, " + DescribeRoomFrame(mainCmd, subCmd, size) + " exceeds the frame limit");
    return false;
  }
  return SendBytes(bytes);
}
