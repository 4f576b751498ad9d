// Frames of the room link. Every frame is a 6-byte header, then its payload:
//   0:2 total size (header included), 2:2 main command, 4:2 sub-command.
// Main command 100 carries the game's messages both ways, untouched; main
// command 1 carries the link's own frames, each with its fixed payload.
// docs/room-link.md describes the whole exchange.
#pragma once

#include <string>
#include <vector>

#include "platform/win/wintypes.h"

enum : WORD {
  ROOM_MAIN_FRAME = 1,   // the link's own frames
  ROOM_MAIN_GAME = 100,  // game messages, both ways
};

// Sub-commands of ROOM_MAIN_FRAME, room to client.
enum : WORD {
  ROOM_SUB_SERVER_ATTRIBUTE = 1,  // tagServerAttribute
  ROOM_SUB_LOCAL_USER = 2,        // tagRoomLocalUser
  ROOM_SUB_USER_ENTER = 3,        // tagRoomUserEvent
  ROOM_SUB_USER_LEAVE = 4,        // tagRoomUserEvent
  ROOM_SUB_USER_STATUS = 5,       // tagRoomUserStatus
  ROOM_SUB_NET_INIT_FINISH = 6,   // no payload
  ROOM_SUB_SCENE = 7,             // game status byte, then the scene record
  ROOM_SUB_SYSTEM_MESSAGE = 8,    // GBK text
  ROOM_SUB_CHAT_LINE = 9,         // tagRoomChatHead, then the GBK text
  ROOM_SUB_SEAT_TOKEN = 10,       // tagRoomSeatToken
};

// Sub-commands of ROOM_MAIN_FRAME, client to room.
enum : WORD {
  ROOM_SUB_CLIENT_HELLO = 101,  // tagRoomClientHello, then a seat token or nothing
  ROOM_SUB_USER_READY = 102,    // what SendUserReady was given (usually nothing)
  ROOM_SUB_CHAT_SEND = 103,     // the GBK text of the player's chat line
};

enum : DWORD { ROOM_LINK_VERSION = 1 };

constexpr int kRoomFrameHeaderSize = 6;
// Largest frame, header included; a longer one is refused.
constexpr int kRoomFrameMaxSize = 16384;
constexpr int kRoomFrameMaxPayload = kRoomFrameMaxSize - kRoomFrameHeaderSize;
// Longest system message text in bytes.
constexpr int kRoomSystemMessageMax = 1024;
// Longest chat line the client sends, in bytes; a line from the room may be
// longer on the wire, and the client shows this much of it.
constexpr int kRoomChatTextMax = 255;

// Which end a frame travels to; each end accepts only its own kinds.
enum class RoomDirection { kToClient, kToRoom };

struct RoomFrame {
  WORD wMainCmdID = 0;
  WORD wSubCmdID = 0;
  std::vector<BYTE> data;  // the payload
};

// The bytes of one frame; empty when the payload exceeds kRoomFrameMaxPayload.
std::vector<BYTE> EncodeRoomFrame(WORD mainCmd, WORD subCmd, const void* data, size_t size);
std::vector<BYTE> EncodeRoomFrame(const RoomFrame& frame);

// Empty when a frame of this kind and payload size may travel in this
// direction, else the reason for refusing it.
std::string CheckRoomFrame(RoomDirection direction, WORD mainCmd, WORD subCmd, size_t size);

// "main 1 sub 3 (user enter), 56 bytes" for log lines and test messages.
std::string DescribeRoomFrame(WORD mainCmd, WORD subCmd, size_t size);
