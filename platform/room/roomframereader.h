// Cuts a byte stream into frames and checks each one for the end that reads
// it. The first bad frame stops the reader for good: the link is then closed,
// and nothing after the bad frame is delivered.
#pragma once

#include <string>
#include <vector>

#include "platform/room/roomframe.h"

class RoomFrameReader {
 public:
  explicit RoomFrameReader(RoomDirection direction) : m_direction(direction) {}

  // Takes the next bytes of the stream and appends every complete, valid
  // frame to `frames`. Returns false once the stream is refused (Error()).
  bool Feed(const BYTE* bytes, size_t count, std::vector<RoomFrame>& frames);

  // The stream has ended: false when it ended inside a frame (truncated).
  bool Finish();

  bool Failed() const { return !m_error.empty(); }
  // Why the stream was refused; empty while it is sound.
  const std::string& Error() const { return m_error; }

 private:
  RoomDirection m_direction;
  std::vector<BYTE> m_pending;  // bytes of the frame being received
  std::string m_error;
};
