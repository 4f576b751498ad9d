/*
 * Builds the bytes of a frame and decides which frames may travel in which direction. One table
 * holds the direction, name and payload range of the link's own kinds, and both the check and the
 * log text look them up there. Game messages bypass the table and are bound only by the frame
 * limit.
 */
#include "platform/room/roomframe.h"

#include <cstdio>
#include <cstring>

#include "platform/room/roomrecords.h"

namespace {

struct FrameKind {
  WORD sub;
  RoomDirection direction;
  const char* name;
  int minSize;  // payload bytes
  int maxSize;
};

// The minimum sizes are what lets RoomLink copy a record out of a payload, or read a scene's first
// byte, without measuring again. Change a row together with the code that reads that kind.
const FrameKind kFrameKinds[] = {
    {ROOM_SUB_SERVER_ATTRIBUTE, RoomDirection::kToClient, "server attribute", sizeof(tagServerAttribute),
     sizeof(tagServerAttribute)},
    {ROOM_SUB_LOCAL_USER, RoomDirection::kToClient, "local user", sizeof(tagRoomLocalUser), sizeof(tagRoomLocalUser)},
    {ROOM_SUB_USER_ENTER, RoomDirection::kToClient, "user enter", sizeof(tagRoomUserEvent), sizeof(tagRoomUserEvent)},
    {ROOM_SUB_USER_LEAVE, RoomDirection::kToClient, "user leave", sizeof(tagRoomUserEvent), sizeof(tagRoomUserEvent)},
    {ROOM_SUB_USER_STATUS, RoomDirection::kToClient, "user status", sizeof(tagRoomUserStatus),
     sizeof(tagRoomUserStatus)},
    {ROOM_SUB_NET_INIT_FINISH, RoomDirection::kToClient, "net init finish", 0, 0},
    {ROOM_SUB_SCENE, RoomDirection::kToClient, "scene", 1, kRoomFrameMaxPayload},
    {ROOM_SUB_SYSTEM_MESSAGE, RoomDirection::kToClient, "system message", 1, kRoomSystemMessageMax},
    {ROOM_SUB_CHAT_LINE, RoomDirection::kToClient, "chat line", sizeof(tagRoomChatHead) + 1, kRoomFrameMaxPayload},
    {ROOM_SUB_SEAT_TOKEN, RoomDirection::kToClient, "seat token", sizeof(tagRoomSeatToken), sizeof(tagRoomSeatToken)},
    {ROOM_SUB_CLIENT_HELLO, RoomDirection::kToRoom, "client hello", sizeof(tagRoomClientHello),
     sizeof(tagRoomClientHello) + sizeof(tagRoomSeatToken)},
    {ROOM_SUB_USER_READY, RoomDirection::kToRoom, "user ready", 0, kRoomFrameMaxPayload},
    {ROOM_SUB_CHAT_SEND, RoomDirection::kToRoom, "chat send", 1, kRoomChatTextMax},
};

// Returns the first match whatever its direction, so a sub-command number must stay unique across
// both directions.
const FrameKind* FindKind(WORD sub) {
  for (const FrameKind& kind : kFrameKinds) {
    if (kind.sub == sub) return &kind;
  }
  return nullptr;
}

}  // namespace

std::vector<BYTE> EncodeRoomFrame(WORD mainCmd, WORD subCmd, const void* data, size_t size) {
  // An empty result can only mean failure, since a frame without payload still has 6 bytes. The
  // limit also keeps the total, at most 16384, within a WORD.
  if (size > static_cast<size_t>(kRoomFrameMaxPayload)) return {};
  const WORD total = static_cast<WORD>(kRoomFrameHeaderSize + size);
  std::vector<BYTE> bytes(total);
  const WORD header[3] = {total, mainCmd, subCmd};
  for (int i = 0; i < 3; ++i) {
    // Low byte first: a payload of 300 bytes gives a total of 306, stored as 0x32 0x01.
    bytes[2 * i] = LOBYTE(header[i]);
    bytes[2 * i + 1] = HIBYTE(header[i]);
  }
  // With size 0 the pointer is not touched, so it may be null.
  if (size > 0) std::memcpy(bytes.data() + kRoomFrameHeaderSize, data, size);
  return bytes;
}

std::vector<BYTE> EncodeRoomFrame(const RoomFrame& frame) {
  return EncodeRoomFrame(frame.wMainCmdID, frame.wSubCmdID, frame.data.data(), frame.data.size());
}

std::string CheckRoomFrame(RoomDirection direction, WORD mainCmd, WORD subCmd, size_t size) {
  if (size > static_cast<size_t>(kRoomFrameMaxPayload)) return "payload longer than the frame limit";
  if (mainCmd == ROOM_MAIN_GAME) return std::string();
  if (mainCmd != ROOM_MAIN_FRAME) return "unknown main command " + std::to_string(mainCmd);
  const FrameKind* kind = FindKind(subCmd);
  // A known kind going the wrong way is refused just like an unknown number.
  if (kind == nullptr || kind->direction != direction) {
    return "unknown frame kind " + std::to_string(subCmd) + " for this end";
  }
  // The casts cannot overflow, because the limit was checked above.
  if (static_cast<int>(size) < kind->minSize || static_cast<int>(size) > kind->maxSize) {
    char reason[128];
    if (kind->minSize == kind->maxSize) {
      std::snprintf(reason, sizeof reason, "%s payload of %zu bytes, expected %d", kind->name, size, kind->minSize);
    } else {
      std::snprintf(reason, sizeof reason, "%s payload of %zu bytes, expected %d to %d", kind->name, size,
                    kind->minSize, kind->maxSize);
    }
    return reason;
  }
  return std::string();
}

std::string DescribeRoomFrame(WORD mainCmd, WORD subCmd, size_t size) {
  std::string text = "main " + std::to_string(mainCmd) + " sub " + std::to_string(subCmd);
  if (mainCmd == ROOM_MAIN_FRAME) {
    const FrameKind* kind = FindKind(subCmd);
    if (kind != nullptr) text += std::string(" (") + kind->name + ")";
  }
  return text + ", " + std::to_string(size) + " bytes";
}
