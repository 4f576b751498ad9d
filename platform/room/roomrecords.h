// The records that the room sends to the game-frame library. The first two are
// handed to the game as they stand (the room attributes and a user's record);
// the others are the fixed payloads of the link's own frames. Little-endian,
// natural alignment; every size and offset is checked below.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// User states as the room reports them in cbUserStatus.
enum {
  US_NULL = 0,     // no user
  US_FREE = 1,     // in the room, not seated
  US_SIT = 2,      // seated, not ready
  US_READY = 3,    // seated and ready
  US_LOOKON = 4,   // watching
  US_PLAYING = 5,  // in a hand
  US_OFFLINE = 6,  // seated, connection lost
};

// The chairs of a table, 0 and 1, as every record of the room and of the
// game names them; INVALID_CHAIR is no chair (a user who sits nowhere, a
// drawn game's provider, no one's turn).
constexpr WORD TABLE_CHAIR_COUNT = 2;
constexpr WORD INVALID_CHAIR = 0xFFFF;
constexpr bool IsTableChair(WORD wChairID) { return wChairID < TABLE_CHAIR_COUNT; }

// Gender in cbGender: 2 is female, anything else male.
enum { GENDER_MALE = 1, GENDER_FEMALE = 2 };

// Room attributes (112 bytes).
struct tagServerAttribute {
  WORD wKindID;          // game kind of the room
  WORD wServerID;        // room number
  WORD wTableCount;      // tables in the room
  WORD wChairCount;      // chairs per table (2)
  DWORD dwServerRule;    // room rule bits, not read by the game
  BYTE cbReserved1[32];  // reserved, zero
  BYTE cbHideUserInfo;   // 1 when the room hides other players' details
  char szRoomName[32];   // GBK, zero-terminated
  DWORD dwMatchKind;     // match kind (35 shows the match overlay)
  BYTE cbReserved2[16];  // reserved, zero
  LONG lCellScore;       // cell score of the room
  DWORD dwReserved3;     // reserved, zero
  DWORD dwServerType;    // SERVER_TYPE_MATCH_: a match room
};
static_assert(sizeof(tagServerAttribute) == 112, "tagServerAttribute size");
static_assert(offsetof(tagServerAttribute, szRoomName) == 45, "szRoomName offset");
static_assert(offsetof(tagServerAttribute, dwMatchKind) == 80, "dwMatchKind offset");
static_assert(offsetof(tagServerAttribute, lCellScore) == 100, "lCellScore offset");
static_assert(offsetof(tagServerAttribute, dwServerType) == 108, "dwServerType offset");

// The room types of the match rooms (dwServerType).
constexpr DWORD SERVER_TYPE_MATCH_9 = 9;
constexpr DWORD SERVER_TYPE_MATCH_3 = 3;

// A user's record (52 bytes).
struct tagUserData {
  DWORD dwUserID;       // room-wide user id
  DWORD dwGameID;       // shown id
  char szNickName[32];  // GBK, zero-terminated
  BYTE cbGender;        // GENDER_
  BYTE cbUserStatus;    // US_
  WORD wFaceID;         // portrait number
  WORD wTableID;        // table, 0xFFFF none
  WORD wChairID;        // chair, INVALID_CHAIR none
  LONG lScore;          // the user's score
};
static_assert(sizeof(tagUserData) == 52, "tagUserData size");
static_assert(offsetof(tagUserData, szNickName) == 8, "szNickName offset");
static_assert(offsetof(tagUserData, cbGender) == 40, "cbGender offset");
static_assert(offsetof(tagUserData, cbUserStatus) == 41, "cbUserStatus offset");
static_assert(offsetof(tagUserData, wFaceID) == 42, "wFaceID offset");
static_assert(offsetof(tagUserData, wChairID) == 46, "wChairID offset");
static_assert(offsetof(tagUserData, lScore) == 48, "lScore offset");

// Payload of the local-user frame (8 bytes): who this client is.
struct tagRoomLocalUser {
  WORD wMeChairID;        // the local chair, 0 or 1
  BYTE bLookonMode;       // 1: the local player watches
  BYTE bAllowLookon;      // 1: watchers may see the faces (room rule)
  BYTE bAllowUserLookon;  // 1: the watched player lets watchers see the faces
  BYTE cbReserved[3];     // zero
};
static_assert(sizeof(tagRoomLocalUser) == 8, "tagRoomLocalUser size");
static_assert(offsetof(tagRoomLocalUser, bAllowUserLookon) == 4, "bAllowUserLookon offset");

// Payload of the user enter and user leave frames (56 bytes).
struct tagRoomUserEvent {
  WORD wChairID;         // chair of the event, 0 or 1
  BYTE bLookon;          // 1: a watcher of that chair
  BYTE cbReserved;       // zero
  tagUserData UserData;  // the user's record
};
static_assert(sizeof(tagRoomUserEvent) == 56, "tagRoomUserEvent size");
static_assert(offsetof(tagRoomUserEvent, UserData) == 4, "UserData offset");

// Payload of the user status frame (8 bytes): a seated user's state changed.
struct tagRoomUserStatus {
  WORD wChairID;      // 0 or 1
  BYTE cbUserStatus;  // US_
  BYTE cbReserved;    // zero
  LONG lScore;        // the user's score now
};
static_assert(sizeof(tagRoomUserStatus) == 8, "tagRoomUserStatus size");
static_assert(offsetof(tagRoomUserStatus, lScore) == 4, "lScore offset");

// Head of the chat-line frame (36 bytes): who speaks; the GBK text follows.
struct tagRoomChatHead {
  WORD wChairID;        // the speaker's chair, 0 or 1; another value: not at the table
  WORD wReserved;       // zero
  char szSendName[32];  // GBK, zero-terminated (the client reads at most 31 bytes)
};
static_assert(sizeof(tagRoomChatHead) == 36, "tagRoomChatHead size");
static_assert(offsetof(tagRoomChatHead, szSendName) == 4, "szSendName offset");

// Payload of the client-hello frame: 4 bytes, or 4 followed by the seat
// token of a chair the client left during a hand and takes back.
struct tagRoomClientHello {
  DWORD dwLinkVersion;  // ROOM_LINK_VERSION
};
static_assert(sizeof(tagRoomClientHello) == 4, "tagRoomClientHello size");

// Payload of the seat-token frame: what the room gives a client with its
// chair, so that the client alone may take the chair back if it leaves
// during a hand.
constexpr size_t kRoomSeatTokenSize = 16;
struct tagRoomSeatToken {
  BYTE cbToken[kRoomSeatTokenSize];
};
static_assert(sizeof(tagRoomSeatToken) == 16, "tagRoomSeatToken size");
