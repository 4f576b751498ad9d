// Fuzz entry over the game dialog's game-message and scene handlers.
//
// Input: one set-up byte, then any number of messages.
//   set-up byte: bits 0-1 the room (0 no attributes, 1 an ordinary room,
//     2 room type 9, 3 room type 3), bit 2 the local chair, bit 3 watching.
//   message: u8 kind (even: game message, odd: scene), u16 sub-command or
//     game status (its low byte), u16 payload size (cut to what is left),
//     then the payload. Numbers are little-endian.
// Every input runs on a fresh dialog whose room link ends in this program, so
// the records the dialog sends are built and framed too. Each payload lies in
// a buffer of exactly its size, so any read past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/gameclientdlg.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/inprocessroom.h"
#include "platform/room/roomframe.h"
#include "platform/room/roomrecords.h"

namespace {

// Seats the client as the set-up byte says.
void SetUpRoom(RoomChannel& room, CGameClientDlg& dlg, BYTE setup) {
  static const DWORD kServerTypes[] = {0, 0, 9, 3};
  const int roomKind = setup & 3;
  if (roomKind != 0) {
    tagServerAttribute attribute{};
    attribute.wChairCount = 2;
    attribute.dwServerType = kServerTypes[roomKind];
    attribute.lCellScore = 100;
    std::memcpy(attribute.szRoomName, "fuzz", 5);
    room.Send(ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE, &attribute, sizeof attribute);
  }
  tagRoomLocalUser local{};
  local.wMeChairID = (setup >> 2) & 1;
  local.bLookonMode = (setup >> 3) & 1;
  room.Send(ROOM_MAIN_FRAME, ROOM_SUB_LOCAL_USER, &local, sizeof local);
  for (WORD chair = 0; chair < 2; ++chair) {
    tagRoomUserEvent enter{};
    enter.wChairID = chair;
    enter.UserData.dwUserID = chair + 1u;
    enter.UserData.cbGender = static_cast<BYTE>(chair + 1);
    enter.UserData.wChairID = chair;
    room.Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_ENTER, &enter, sizeof enter);
  }
  room.Send(ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH, nullptr, 0);
  dlg.PollRoomLink();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals are expected by the thousand: keep them quiet.
  AfxSetAssertHook([](const char*, int) {});
  SetPlatformLogHook([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto dlg = std::make_unique<CGameClientDlg>();
  auto ends = MakeInProcessRoomLink();
  std::unique_ptr<RoomChannel> room = std::move(ends.second);
  dlg->AttachRoomLink(std::move(ends.first));
  SetUpRoom(*room, *dlg, data[0]);

  size_t at = 1;
  while (size - at >= 5) {
    const BYTE kind = data[at];
    const WORD code = static_cast<WORD>(data[at + 1] | data[at + 2] << 8);
    size_t length = static_cast<size_t>(data[at + 3] | data[at + 4] << 8);
    at += 5;
    if (length > size - at) length = size - at;
    std::vector<BYTE> payload(data + at, data + at + length);
    at += length;
    const void* pBuffer = payload.empty() ? nullptr : payload.data();
    const WORD wDataSize = static_cast<WORD>(length);
    if (kind % 2 == 0) {
      dlg->OnGameCommand(code, pBuffer, wDataSize);
    } else {
      dlg->SetGameStatus(static_cast<BYTE>(code));
      dlg->OnGameScene(static_cast<BYTE>(code), dlg->IsLookonMode() ? 1 : 0, pBuffer, wDataSize);
    }
  }

  dlg.reset();
  room.reset();
  UiLoop::Main().Reset();
  return 0;
}
