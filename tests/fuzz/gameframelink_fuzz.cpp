// Fuzz entry over the room link into the real dialog, through the game-frame
// library: the input is the room's byte stream in chunks (a length byte, then
// that many bytes plus one, as the room link's own entry reads it), sent from
// the room's end of an in-process link; after each chunk the dialog handles
// what arrived, as a drawing frame does, and runs its posted messages. So
// user enter and leave, status, look-on, scenes, system lines and repeated
// net-init all reach the game-frame dialog and the game.
#include "tests/fuzz/gameframelink_fuzz.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mfc/uiloop.h"
#include "tests/fuzz/fuzzdialog.h"

int FuzzGameFrameLink(const uint8_t* data, size_t size) {
  FuzzDialog fuzz;
  size_t at = 0;
  while (at < size) {
    const size_t want = data[at] + 1u;
    ++at;
    const size_t length = std::min(want, size - at);
    fuzz.Room().SendBytes(std::vector<BYTE>(data + at, data + at + length));
    at += length;
    fuzz.Dlg().PollRoomLink();
    UiLoop::Main().PumpUntilIdle(8);
  }
  fuzz.Room().Close();
  fuzz.Dlg().PollRoomLink();
  return 0;
}

#ifdef VARN_GAMEFRAMELINK_FUZZER
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzGameFrameLink(data, size); }
#endif
