// Fuzz entry over the game dialog's game-message and scene handlers.
//
// Input: one set-up byte, then any number of messages.
//   set-up byte: bits 0-1 the room (0 no attributes, 1 an ordinary room,
//     2 room type 9, 3 room type 3), bit 2 the local chair, bit 3 watching,
//     bit 4 match kind 35 (the match overlay switches on in a match room).
//   message: u8 kind (odd: scene; 2 modulo 4: a player's window message;
//     otherwise a game message), u16 sub-command, game status (its low byte)
//     or window message (its low byte picks one of the dialog's, in the order
//     of kWindowMessages), u16 payload size (cut to what is left), then the
//     payload; a window message takes wParam and lParam from the payload's
//     first eight bytes (zero where it is shorter). Numbers are little-endian.
// After each message the posted window messages run.
// Every input runs on a fresh dialog whose room link ends in this program, so
// the records the dialog sends are built and framed too. Each payload lies in
// a buffer of exactly its size, so any read past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controller/gameclientdlg.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/roomframe.h"
#include "platform/room/roomrecords.h"
#include "tests/fuzz/fuzzdialog.h"

namespace {

// The player's window messages to the dialog.
const UINT kWindowMessages[] = {IDM_START,        IDM_OUT_CARD,    IDM_TRUSTEE,     IDM_DIAOYU,       IDM_LISTEN_CARD,
                                IDM_CARD_OPERATE, IDM_DICE_FINISH, IDM_DEAL_FINISH, IDM_GUESS_BAOPAI, IDM_QUERY_TING};

DWORD ReadDword(const std::vector<BYTE>& payload, size_t at) {
  DWORD value = 0;
  for (size_t i = 0; i < 4 && at + i < payload.size(); ++i) value |= static_cast<DWORD>(payload[at + i]) << (8 * i);
  return value;
}

// Seats the client as the set-up byte says.
void SetUpRoom(RoomChannel& room, CGameClientDlg& dlg, BYTE setup) {
  static const DWORD kServerTypes[] = {0, 0, 9, 3};
  const int roomKind = setup & 3;
  if (roomKind != 0) {
    tagServerAttribute attribute{};
    attribute.wChairCount = 2;
    attribute.dwServerType = kServerTypes[roomKind];
    attribute.lCellScore = 100;
    attribute.dwMatchKind = (setup & 0x10) != 0 ? 35 : 0;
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
  QuietForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FuzzDialog fuzz;
  CGameClientDlg* dlg = &fuzz.Dlg();
  RoomChannel* room = &fuzz.Room();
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
    if (kind % 2 == 1) {
      dlg->SetGameStatus(static_cast<BYTE>(code));
      dlg->OnGameScene(static_cast<BYTE>(code), dlg->IsLookonMode() ? 1 : 0, pBuffer, wDataSize);
    } else if (kind % 4 == 2) {
      const UINT message = kWindowMessages[(code & 0xFF) % (sizeof kWindowMessages / sizeof kWindowMessages[0])];
      dlg->SendMessage(message, ReadDword(payload, 0), static_cast<LPARAM>(ReadDword(payload, 4)));
    } else {
      dlg->OnGameCommand(code, pBuffer, wDataSize);
    }
    UiLoop::Main().PumpUntilIdle(8);
  }
  return 0;
}
