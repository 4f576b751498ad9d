// A client of the table over the room link, played by the computer player:
// it says hello, keeps the room's frames, and answers the game's messages
// and scenes at the level of the records, as a headless client would.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/room/roomchannel.h"
#include "platform/room/roomrecords.h"
#include "server/computerplayer.h"

class ProtocolClient {
 public:
  ProtocolClient(std::unique_ptr<RoomChannel> channel, uint32_t seed) : m_channel(std::move(channel)), m_seed(seed) {}

  // A hello, with the seat token of a chair this player left (from its
  // earlier link) when given.
  void Hello(const std::vector<BYTE>& token = {}) {
    const tagRoomClientHello hello{ROOM_LINK_VERSION};
    std::vector<BYTE> payload(sizeof hello);
    std::memcpy(payload.data(), &hello, sizeof hello);
    payload.insert(payload.end(), token.begin(), token.end());
    m_channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_CLIENT_HELLO, payload.data(), payload.size());
  }
  RoomChannel& Channel() { return *m_channel; }
  bool Closed() const { return m_bClosed; }

  // Takes every frame that has arrived and sends the answers due by `now`.
  void Pump(uint64_t now) {
    RoomEvent event;
    while (m_channel->Incoming().TryPop(event)) {
      if (event.kind == RoomEvent::kClosed) {
        m_bClosed = true;
        continue;
      }
      OnFrame(event.frame, now);
    }
    ComputerMove move;
    while (m_brain != nullptr && m_brain->TakeMove(now, move)) {
      if (move.bReady) {
        m_channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_READY, nullptr, 0);
      } else {
        m_channel->Send(ROOM_MAIN_GAME, move.wSubCmdID, move.cbData, move.cbDataSize);
      }
    }
  }

  uint64_t NextDue() const { return m_brain != nullptr ? m_brain->NextDue() : UINT64_MAX; }
  long Refusals() const { return m_brain != nullptr ? m_brain->Refusals() : 0; }

  WORD wChairID = 0xFFFF;
  std::vector<RoomFrame> frames;   // every frame received, in order
  std::vector<std::string> lines;  // system lines
  BYTE cbLastScene = 0xFF;         // game status of the last scene
  std::vector<BYTE> seatToken;     // as the room gave it
  long nGameEnds = 0;

 private:
  void OnFrame(const RoomFrame& frame, uint64_t now) {
    frames.push_back(frame);
    if (frame.wMainCmdID == ROOM_MAIN_GAME) {
      if (frame.wSubCmdID == 106) ++nGameEnds;
      if (m_brain != nullptr) m_brain->OnGameMessage(frame.wSubCmdID, frame.data.data(), frame.data.size(), now);
      return;
    }
    switch (frame.wSubCmdID) {
      case ROOM_SUB_LOCAL_USER: {
        tagRoomLocalUser local{};
        std::memcpy(&local, frame.data.data(), sizeof local);
        wChairID = local.wMeChairID;
        m_brain = std::make_unique<ComputerPlayer>(wChairID, m_seed, 50, 150);
        break;
      }
      case ROOM_SUB_SCENE:
        cbLastScene = frame.data[0];
        if (m_brain != nullptr) m_brain->OnScene(frame.data[0], frame.data.data() + 1, frame.data.size() - 1, now);
        break;
      case ROOM_SUB_SEAT_TOKEN:
        seatToken = frame.data;
        break;
      case ROOM_SUB_SYSTEM_MESSAGE:
        lines.emplace_back(frame.data.begin(), frame.data.end());
        break;
      default:
        break;
    }
  }

  std::unique_ptr<RoomChannel> m_channel;
  uint32_t m_seed;
  std::unique_ptr<ComputerPlayer> m_brain;
  bool m_bClosed = false;
};
