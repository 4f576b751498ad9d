/*
 * Connects the client's end of a room link to a sink. Poll takes queued events from the channel,
 * and Deliver turns each frame into one typed call on the sink; a frame with a bad field closes
 * the link. Outgoing calls check that the link is open and then share Send, so the tap sees
 * traffic both ways.
 */
#include "platform/room/roomlink.h"

#include <cstring>

#include "platform/log/platformlog.h"
#include "platform/room/roomrecords.h"

namespace {

// Copies the bytes because the payload need not be aligned for the record. The payload must hold
// at least sizeof(Record) bytes, which the reader's size check ensures.
template <typename Record>
Record PayloadOf(const RoomFrame& frame) {
  Record record;
  std::memcpy(&record, frame.data.data(), sizeof record);
  return record;
}

}  // namespace

RoomLink::~RoomLink() { Close(); }

void RoomLink::Attach(std::unique_ptr<RoomChannel> channel) {
  // Closes the previous channel first, so that its other end hears of it. This also sets m_closed,
  // which is why the flag is cleared only afterwards.
  Close();
  m_channel = std::move(channel);
  m_closed = false;
  m_strFailure.clear();
  m_strLastSystemMessage.clear();
}

int RoomLink::Poll(RoomLinkSink& sink) {
  if (IsOpen()) m_channel->Flush();
  int delivered = 0;
  RoomEvent event;
  // Only what waits now: a room that keeps sending cannot hold the caller here.
  for (size_t waiting = IsOpen() ? m_channel->Incoming().Size() : 0;
       waiting > 0 && IsOpen() && m_channel->Incoming().TryPop(event); --waiting) {
    if (event.kind == RoomEvent::kClosed) {
      // Everything before it has been handled and answered: now the end.
      m_channel->Close();
      m_closed = true;
      // An orderly close leaves the failure text empty, so a non-empty one means the link broke.
      if (!event.orderly) m_strFailure = event.reason;
      sink.OnRoomLinkClosed(event.refused, event.reason);
      break;
    }
    const RoomFrame& frame = event.frame;
    // Called before Deliver, so the tap also sees a frame that is then refused.
    if (m_tap) m_tap(false, frame.wMainCmdID, frame.wSubCmdID, frame.data.data(), frame.data.size());
    std::string refusal;
    if (!Deliver(event.frame, sink, refusal)) {
      PlatformLog("room link (client): refused " +
                  DescribeRoomFrame(event.frame.wMainCmdID, event.frame.wSubCmdID, event.frame.data.size()) + ": " +
                  refusal + "; closing the link");
      m_channel->Close();
      // State is settled before the sink is told, and nothing is written after the call, so a
      // handler that attaches a new channel does not have its state overwritten.
      m_closed = true;
      m_strFailure = refusal;
      sink.OnRoomLinkClosed(true, refusal);
      break;
    }
    const bool system = frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_SYSTEM_MESSAGE;
    // Any other frame clears the text. It therefore survives only if the system message was the
    // last frame before the link closed, when it may explain the end.
    m_strLastSystemMessage = system ? std::string(frame.data.begin(), frame.data.end()) : std::string();
    ++delivered;
  }
  return delivered;
}

// Returns false, with `refusal` filled in, only when a field is out of range or the kind is
// unknown; Poll then closes the link.
bool RoomLink::Deliver(const RoomFrame& frame, RoomLinkSink& sink, std::string& refusal) {
  // The reader has checked kind and size already; here only the fields.
  const WORD size = static_cast<WORD>(frame.data.size());
  if (frame.wMainCmdID == ROOM_MAIN_GAME) {
    sink.OnRoomGameMessage(frame.wSubCmdID, frame.data.data(), size);
    return true;
  }
  switch (frame.wSubCmdID) {
    case ROOM_SUB_SERVER_ATTRIBUTE:
      sink.OnRoomServerAttribute(PayloadOf<tagServerAttribute>(frame));
      return true;
    case ROOM_SUB_LOCAL_USER: {
      const tagRoomLocalUser local = PayloadOf<tagRoomLocalUser>(frame);
      // Checked here because the reader looks only at the header and never at the fields.
      if (!IsTableChair(local.wMeChairID)) {
        refusal = "local chair " + std::to_string(local.wMeChairID) + " is not 0 or 1";
        return false;
      }
      sink.OnRoomLocalUser(local);
      return true;
    }
    case ROOM_SUB_USER_ENTER:
    case ROOM_SUB_USER_LEAVE: {
      const tagRoomUserEvent user = PayloadOf<tagRoomUserEvent>(frame);
      if (!IsTableChair(user.wChairID)) {
        refusal = "chair " + std::to_string(user.wChairID) + " is not 0 or 1";
        return false;
      }
      if (frame.wSubCmdID == ROOM_SUB_USER_ENTER) {
        sink.OnRoomUserEnter(user);
      } else {
        sink.OnRoomUserLeave(user);
      }
      return true;
    }
    case ROOM_SUB_USER_STATUS: {
      const tagRoomUserStatus status = PayloadOf<tagRoomUserStatus>(frame);
      if (!IsTableChair(status.wChairID)) {
        refusal = "chair " + std::to_string(status.wChairID) + " is not 0 or 1";
        return false;
      }
      sink.OnRoomUserStatus(status);
      return true;
    }
    case ROOM_SUB_NET_INIT_FINISH:
      sink.OnRoomNetInitFinish();
      return true;
    case ROOM_SUB_SCENE:
      // The first byte is passed separately. A one-byte payload is valid and gives the sink a
      // scene of length 0.
      sink.OnRoomScene(frame.data[0], frame.data.data() + 1, static_cast<WORD>(size - 1));
      return true;
    case ROOM_SUB_SYSTEM_MESSAGE:
      sink.OnRoomSystemMessage(std::string(frame.data.begin(), frame.data.end()));
      return true;
    case ROOM_SUB_SEAT_TOKEN:
      // Only a client that comes back over a new link needs it, and this
      // one never does.
      return true;
    case ROOM_SUB_CHAT_LINE:
      sink.OnRoomChatLine(PayloadOf<tagRoomChatHead>(frame), frame.data.data() + sizeof(tagRoomChatHead),
                          static_cast<WORD>(size - sizeof(tagRoomChatHead)));
      return true;
    default:
      refusal = "unknown frame kind";
      return false;
  }
}

bool RoomLink::SendHello() {
  if (!IsOpen()) return false;
  const tagRoomClientHello hello{ROOM_LINK_VERSION};
  return Send(ROOM_MAIN_FRAME, ROOM_SUB_CLIENT_HELLO, &hello, sizeof hello);
}

bool RoomLink::SendGame(WORD subCmd, const void* data, size_t size) {
  if (!IsOpen()) return false;
  return Send(ROOM_MAIN_GAME, subCmd, data, size);
}

bool RoomLink::SendUserReady(const void* data, size_t size) {
  if (!IsOpen()) return false;
  return Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_READY, data, size);
}

bool RoomLink::SendChat(const char* text, size_t size) {
  // Refused here because the room's reader would reject an empty line or one over 255 bytes, and
  // that would end the whole link.
  if (!IsOpen() || text == nullptr || size == 0 || size > static_cast<size_t>(kRoomChatTextMax)) return false;
  return Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND, text, size);
}

// The callers have checked IsOpen, as the channel is used here without a null test. The tap is
// told only of frames the channel accepted.
bool RoomLink::Send(WORD mainCmd, WORD subCmd, const void* data, size_t size) {
  if (!m_channel->Send(mainCmd, subCmd, data, size)) return false;
  if (m_tap) m_tap(true, mainCmd, subCmd, static_cast<const BYTE*>(data), size);
  return true;
}

// Makes no call to the sink, so OnRoomLinkClosed is not triggered from here. The channel object is
// kept, and repeated calls are harmless.
void RoomLink::Close() {
  if (m_channel != nullptr) m_channel->Close();
  m_closed = true;
}
