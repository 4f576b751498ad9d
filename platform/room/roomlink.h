// The client's end of the room link: sends the client's frames and hands the
// room's frames to a sink when polled, on the polling thread. Frames whose
// fields make no sense (a chair other than 0 or 1) are refused like bad
// frames: logged, not delivered, and the link is closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/room/roomchannel.h"
#include "platform/room/roomlinksink.h"

class RoomLink {
 public:
  RoomLink() = default;
  ~RoomLink();

  // Takes the client's end of a link (in-process or TCP).
  void Attach(std::unique_ptr<RoomChannel> channel);
  bool IsOpen() const { return m_channel != nullptr && !m_closed; }
  // Why the link broke (refused, failed, never made); empty while it is
  // open, after the room closed it as it should, and after Close().
  const std::string& GetFailure() const { return m_strFailure; }
  // Frames that have reached the client's end so far (handed on or waiting).
  long FramesReceived() const { return m_channel != nullptr ? m_channel->FramesReceived() : 0; }
  long FramesSent() const { return m_channel != nullptr ? m_channel->FramesSent() : 0; }
  // The text of the system message when it was the last frame handed on
  // (the room's word before it ends the link, such as why it turned the
  // client away); empty when another frame came after it, or none.
  const std::string& GetLastSystemMessage() const { return m_strLastSystemMessage; }

  // Hands the frames waiting when it is called to the sink (frames that
  // arrive meanwhile wait for the next call); returns how many were handed on.
  int Poll(RoomLinkSink& sink);

  bool SendHello();
  bool SendGame(WORD subCmd, const void* data, size_t size);
  bool SendUserReady(const void* data, size_t size);
  // A chat line of 1 to kRoomChatTextMax bytes; false for any other size.
  bool SendChat(const char* text, size_t size);

  // Ends the link from the client's side; the sink hears nothing of it.
  void Close();

  // Sees every frame handed to the sink (incoming) and every frame sent, as
  // it goes; null for none.
  using Tap = std::function<void(bool outgoing, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size)>;
  void SetTap(Tap tap) { m_tap = std::move(tap); }

 private:
  bool Deliver(const RoomFrame& frame, RoomLinkSink& sink, std::string& refusal);
  bool Send(WORD mainCmd, WORD subCmd, const void* data, size_t size);

  std::unique_ptr<RoomChannel> m_channel;
  bool m_closed = false;
  std::string m_strFailure;
  std::string m_strLastSystemMessage;
  Tap m_tap;
};
