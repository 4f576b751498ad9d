/*
 * Collects stream bytes until a whole frame is there, however the sender's chunks were cut. An
 * error is kept in m_error, and from then on Feed and Finish both fail.
 */
#include "platform/room/roomframereader.h"

namespace {
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
}  // namespace

bool RoomFrameReader::Feed(const BYTE* bytes, size_t count, std::vector<RoomFrame>& frames) {
  if (Failed()) return false;
  m_pending.insert(m_pending.end(), bytes, bytes + count);
  size_t offset = 0;
  while (m_pending.size() - offset >= static_cast<size_t>(kRoomFrameHeaderSize)) {
    const BYTE* header = m_pending.data() + offset;
    const WORD total = ReadWord(header);
    const WORD mainCmd = ReadWord(header + 2);
    const WORD subCmd = ReadWord(header + 4);
    // Without this check, the unsigned payload size below would wrap.
    if (total < kRoomFrameHeaderSize) {
      m_error = "frame size " + std::to_string(total) + " is shorter than its header";
      break;
    }
    if (total > kRoomFrameMaxSize) {
      m_error = "frame size " + std::to_string(total) + " exceeds the limit of " + std::to_string(kRoomFrameMaxSize);
      break;
    }
    // The kind is checked from the header alone, before waiting for the body.
    const size_t payload = total - kRoomFrameHeaderSize;
    const std::string reason = CheckRoomFrame(m_direction, mainCmd, subCmd, payload);
    if (!reason.empty()) {
      m_error = reason;
      break;
    }
    // The rest has not arrived; the start stays in m_pending for the next Feed. Of 20 bytes that
    // begin with a 16-byte frame, 4 remain.
    if (m_pending.size() - offset < total) break;
    RoomFrame frame;
    frame.wMainCmdID = mainCmd;
    frame.wSubCmdID = subCmd;
    frame.data.assign(header + kRoomFrameHeaderSize, header + total);
    frames.push_back(std::move(frame));
    offset += total;
  }
  // Frames cut before the bad one stay in `frames` for the caller.
  if (Failed()) {
    m_pending.clear();
    return false;
  }
  m_pending.erase(m_pending.begin(), m_pending.begin() + offset);
  return true;
}

bool RoomFrameReader::Finish() {
  if (Failed()) return false;
  // Leftover bytes are always part of a frame, as Feed removes complete ones.
  if (!m_pending.empty()) {
    m_error = "stream ended inside a frame (" + std::to_string(m_pending.size()) + " bytes of it received)";
    m_pending.clear();
    return false;
  }
  return true;
}
