// What the client's end of the room link hands on, one call per frame, on the
// thread that polls the link.
#pragma once

#include <string>

#include "platform/room/roomrecords.h"

class RoomLinkSink {
 public:
  virtual ~RoomLinkSink() = default;
  virtual void OnRoomServerAttribute(const tagServerAttribute& attribute) = 0;
  virtual void OnRoomLocalUser(const tagRoomLocalUser& local) = 0;
  virtual void OnRoomUserEnter(const tagRoomUserEvent& event) = 0;
  virtual void OnRoomUserLeave(const tagRoomUserEvent& event) = 0;
  virtual void OnRoomUserStatus(const tagRoomUserStatus& status) = 0;
  virtual void OnRoomNetInitFinish() = 0;
  virtual void OnRoomScene(BYTE gameStatus, const BYTE* data, WORD size) = 0;
  virtual void OnRoomGameMessage(WORD subCmd, const BYTE* data, WORD size) = 0;
  // GBK text.
  virtual void OnRoomSystemMessage(const std::string& text) = 0;
  // A chat line: who speaks, and the text as it came (GBK, not terminated,
  // of any length the frame allows).
  virtual void OnRoomChatLine(const tagRoomChatHead& head, const BYTE* text, WORD size) = 0;
  // The link is gone: refused (a bad frame), dropped by the room, or failed.
  // Called once; not called for the client's own Close().
  virtual void OnRoomLinkClosed(bool refused, const std::string& reason) = 0;
};
