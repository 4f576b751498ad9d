// Fuzz entry over the room link's framing and the client's end: the input is
// the room's byte stream, in chunks (a length byte, then that many bytes plus
// one), fed to the client's end of an in-process link and polled after each
// chunk; the same bytes also go to a room's reader. Every delivered payload
// lies in a buffer of exactly its size and is read in full, so any read past
// it is caught.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/log/platformlog.h"
#include "platform/room/inprocessroom.h"
#include "platform/room/roomframereader.h"
#include "platform/room/roomlink.h"

namespace {

class TouchingSink : public RoomLinkSink {
 public:
  unsigned sum = 0;
  void Touch(const void* data, size_t size) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (size_t i = 0; i < size; ++i) sum += bytes[i];
  }
  void OnRoomServerAttribute(const tagServerAttribute& a) override { Touch(&a, sizeof a); }
  void OnRoomLocalUser(const tagRoomLocalUser& me) override { Touch(&me, sizeof me); }
  void OnRoomUserEnter(const tagRoomUserEvent& e) override { Touch(&e, sizeof e); }
  void OnRoomUserLeave(const tagRoomUserEvent& e) override { Touch(&e, sizeof e); }
  void OnRoomUserStatus(const tagRoomUserStatus& s) override { Touch(&s, sizeof s); }
  void OnRoomNetInitFinish() override { ++sum; }
  void OnRoomScene(BYTE status, const BYTE* data, WORD size) override {
    sum += status;
    Touch(data, size);
  }
  void OnRoomGameMessage(WORD sub, const BYTE* data, WORD size) override {
    sum += sub;
    Touch(data, size);
  }
  void OnRoomSystemMessage(const std::string& text) override { Touch(text.data(), text.size()); }
  void OnRoomChatLine(const tagRoomChatHead& head, const BYTE* text, WORD size) override {
    Touch(&head, sizeof head);
    Touch(text, size);
  }
  void OnRoomLinkClosed(bool refused, const std::string& reason) override {
    sum += refused;
    Touch(reason.data(), reason.size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetPlatformLogHook([](const std::string&) {});
  auto ends = MakeInProcessRoomLink();
  RoomLink link;
  link.Attach(std::move(ends.first));
  TouchingSink sink;
  RoomFrameReader roomReader(RoomDirection::kToRoom);
  std::vector<RoomFrame> frames;
  size_t at = 0;
  while (at < size) {
    const size_t want = data[at] + 1u;
    ++at;
    const size_t length = std::min(want, size - at);
    const std::vector<BYTE> chunk(data + at, data + at + length);
    at += length;
    ends.second->SendBytes(chunk);
    link.Poll(sink);
    frames.clear();
    roomReader.Feed(chunk.data(), chunk.size(), frames);
    for (const RoomFrame& frame : frames) sink.Touch(frame.data.data(), frame.data.size());
  }
  ends.second->Close();
  link.Poll(sink);
  roomReader.Finish();
  SetPlatformLogHook(nullptr);
  return 0;
}
