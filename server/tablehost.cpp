#include "server/tablehost.h"

#include <algorithm>
#include <cstring>

#include "platform/log/platformlog.h"

namespace {

void Log(const std::string& line) { PlatformLog("local table: " + line); }

// Events taken from one client in one pump, so that one client cannot starve
// the other.
constexpr int kEventsPerPump = 256;
// Rounds of one pump in which answers due at once are taken.
constexpr int kRoundsPerPump = 64;

void CopyText(char* field, size_t size, const char* text) {
  std::strncpy(field, text, size - 1);
  field[size - 1] = '\0';
}

}  // namespace

TableHost::TableHost(const TableHostConfig& config, TableClock& clock)
    : m_config(config), m_clock(clock), m_table(*this, config.seed) {
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) GiveToComputer(chair);
}

TableHost::~TableHost() {
  for (Seat& seat : m_seats) {
    if (seat.channel != nullptr) seat.channel->Close();
  }
}

bool TableHost::HasClient(WORD wChairID) const {
  return wChairID < TableRules::kChairs && m_seats[wChairID].channel != nullptr;
}

int TableHost::ClientCount() const {
  return static_cast<int>(std::count_if(std::begin(m_seats), std::end(m_seats),
                                        [](const Seat& seat) { return seat.channel != nullptr; }));
}

bool TableHost::SeatClient(std::unique_ptr<RoomChannel> channel) {
  if (channel == nullptr) return false;
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    Seat& seat = m_seats[chair];
    if (seat.channel != nullptr) continue;
    seat.channel = std::move(channel);
    seat.bHello = false;
    seat.nRefusalsInRow = 0;
    seat.nFramesInWindow = 0;
    seat.floodWindowStart = seat.seatedAt = m_clock.NowMs();
    Log("a client takes chair " + std::to_string(chair));
    return true;
  }
  const char text[] = "这张桌子已经坐满了。";
  channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_SYSTEM_MESSAGE, text, sizeof text - 1);
  channel->Close();
  Log("a client found both chairs taken");
  return false;
}

uint64_t TableHost::NextDue() const {
  uint64_t due = m_table.NextDue();
  for (const Seat& seat : m_seats) {
    if (seat.computer != nullptr) due = std::min(due, seat.computer->NextDue());
  }
  return due;
}

void TableHost::Pump() {
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    if (m_seats[chair].channel != nullptr) m_seats[chair].channel->Flush();
    if (m_seats[chair].channel != nullptr) PumpClient(chair);
  }
  for (int round = 0; round < kRoundsPerPump; ++round) {
    const uint64_t now = m_clock.NowMs();
    for (WORD chair = 0; chair < TableRules::kChairs; ++chair) PumpComputer(chair);
    m_table.Tick(now);
    if (NextDue() > now) break;
  }
}

void TableHost::PumpClient(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  if (!seat.bHello && m_clock.NowMs() - seat.seatedAt >= m_config.helloLimitMs &&
      seat.channel->Incoming().Size() == 0) {
    Drop(wChairID, "it said no hello within " + std::to_string(m_config.helloLimitMs / 1000) + " s", true);
    return;
  }
  for (int i = 0; i < kEventsPerPump && seat.channel != nullptr; ++i) {
    RoomEvent event;
    if (!seat.channel->Incoming().TryPop(event)) break;
    if (event.kind == RoomEvent::kClosed) {
      const bool fault = event.refused || event.stalled;
      Drop(wChairID, fault ? "its link broke: " + event.reason : "it left", fault);
      break;
    }
    const uint64_t now = m_clock.NowMs();
    if (now - seat.floodWindowStart >= 1000) {
      seat.floodWindowStart = now;
      seat.nFramesInWindow = 0;
    }
    if (++seat.nFramesInWindow > m_config.floodFrames) {
      Drop(wChairID, "it floods the table with more than " + std::to_string(m_config.floodFrames) +
                         " frames in a second", true);
      break;
    }
    OnClientFrame(wChairID, event.frame);
  }
}

void TableHost::PumpComputer(WORD wChairID) {
  const uint64_t now = m_clock.NowMs();
  ComputerMove move;
  while (m_seats[wChairID].computer != nullptr && m_seats[wChairID].computer->TakeMove(now, move)) {
    if (move.bReady) {
      m_table.OnUserReady(wChairID, now);
    } else {
      m_table.OnGameMessage(wChairID, move.wSubCmdID, move.cbData, move.cbDataSize, now);
    }
  }
}

void TableHost::OnClientFrame(WORD wChairID, const RoomFrame& frame) {
  Seat& seat = m_seats[wChairID];
  const uint64_t now = m_clock.NowMs();
  std::string refusal;
  if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CLIENT_HELLO) {
    tagRoomClientHello hello{};
    std::memcpy(&hello, frame.data.data(), std::min(frame.data.size(), sizeof hello));
    if (seat.bHello) {
      refusal = "hello twice";
    } else if (hello.dwLinkVersion != ROOM_LINK_VERSION) {
      Drop(wChairID, "it speaks link version " + std::to_string(hello.dwLinkVersion), true);
      return;
    } else {
      seat.bHello = true;
      Welcome(wChairID);
    }
  } else if (!seat.bHello) {
    refusal = DescribeRoomFrame(frame.wMainCmdID, frame.wSubCmdID, frame.data.size()) + " before its hello";
  } else if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_USER_READY) {
    m_table.OnUserReady(wChairID, now);
  } else if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CHAT_SEND) {
    RelayChat(wChairID, frame.data);
  } else if (frame.wMainCmdID == ROOM_MAIN_GAME) {
    refusal = m_table.OnGameMessage(wChairID, frame.wSubCmdID, frame.data.data(), frame.data.size(), now);
  } else {
    refusal = DescribeRoomFrame(frame.wMainCmdID, frame.wSubCmdID, frame.data.size()) + " is not for the table";
  }
  if (refusal.empty()) {
    seat.nRefusalsInRow = 0;
    return;
  }
  Log("chair " + std::to_string(wChairID) + ": " + refusal);
  if (++seat.nRefusalsInRow >= m_config.garbageRefusals) {
    Drop(wChairID, "it sent " + std::to_string(seat.nRefusalsInRow) + " refused messages in a row", true);
  }
}

void TableHost::FillUser(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  tagUserData& user = seat.user;
  user = tagUserData{};
  user.dwUserID = wChairID + 1u;
  user.dwGameID = 1001u + wChairID;
  if (seat.channel != nullptr) {
    CopyText(user.szNickName, sizeof user.szNickName, wChairID == 0 ? "玩家一" : "玩家二");
    user.cbGender = GENDER_MALE;
  } else {
    CopyText(user.szNickName, sizeof user.szNickName, "电脑");
    user.cbGender = GENDER_FEMALE;
  }
  user.cbUserStatus = m_table.GetUserStatus(wChairID);
  user.wTableID = 0;
  user.wChairID = wChairID;
  user.lScore = m_table.GetScore(wChairID);
}

void TableHost::SendUserEvent(WORD wToChair, WORD wSubCmdID, WORD wChairID) {
  Seat& to = m_seats[wToChair];
  if (to.channel == nullptr || !to.bHello) return;
  // A leave names the user as it entered.
  if (wSubCmdID == ROOM_SUB_USER_ENTER) FillUser(wChairID);
  tagRoomUserEvent event{};
  event.wChairID = wChairID;
  event.UserData = m_seats[wChairID].user;
  to.channel->Send(ROOM_MAIN_FRAME, wSubCmdID, &event, sizeof event);
}

void TableHost::RelayChat(WORD wChairID, const std::vector<BYTE>& text) {
  const WORD other = static_cast<WORD>((wChairID + 1) % TableRules::kChairs);
  Seat& to = m_seats[other];
  if (to.channel == nullptr || !to.bHello) return;
  std::vector<BYTE> payload(sizeof(tagRoomChatHead));
  tagRoomChatHead head{};
  head.wChairID = wChairID;
  std::memcpy(head.szSendName, m_seats[wChairID].user.szNickName, sizeof head.szSendName);
  head.szSendName[sizeof head.szSendName - 1] = '\0';
  std::memcpy(payload.data(), &head, sizeof head);
  payload.insert(payload.end(), text.begin(), text.end());
  to.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_LINE, payload.data(), payload.size());
}

void TableHost::Welcome(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  const WORD other = static_cast<WORD>((wChairID + 1) % TableRules::kChairs);
  // The other client sees the computer leave and this player enter.
  SendUserEvent(other, ROOM_SUB_USER_LEAVE, wChairID);
  seat.computer.reset();
  m_table.OnChairReset(wChairID);
  SendUserEvent(other, ROOM_SUB_USER_ENTER, wChairID);

  tagServerAttribute attribute{};
  attribute.wKindID = 1;
  attribute.wServerID = 1;
  attribute.wTableCount = 1;
  attribute.wChairCount = TableRules::kChairs;
  CopyText(attribute.szRoomName, sizeof attribute.szRoomName, "本地牌桌");
  attribute.lCellScore = TableRules::kCellScore;
  seat.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE, &attribute, sizeof attribute);
  tagRoomLocalUser local{};
  local.wMeChairID = wChairID;
  seat.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_LOCAL_USER, &local, sizeof local);
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) SendUserEvent(wChairID, ROOM_SUB_USER_ENTER, chair);
  seat.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH, nullptr, 0);
  SendScene(wChairID);
}

void TableHost::SendScene(WORD wChairID) {
  std::vector<BYTE> record;
  const BYTE status = m_table.GetScene(wChairID, record);
  std::vector<BYTE> payload;
  payload.reserve(record.size() + 1);
  payload.push_back(status);
  payload.insert(payload.end(), record.begin(), record.end());
  m_seats[wChairID].channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_SCENE, payload.data(), payload.size());
}

void TableHost::Drop(WORD wChairID, const std::string& reason, bool bFault) {
  Seat& seat = m_seats[wChairID];
  Log("chair " + std::to_string(wChairID) + ": the client is " + (bFault ? "dropped: " : "gone: ") + reason +
      "; the computer takes the chair");
  if (bFault) ++m_nDropped;
  const WORD other = static_cast<WORD>((wChairID + 1) % TableRules::kChairs);
  if (seat.bHello) SendUserEvent(other, ROOM_SUB_USER_LEAVE, wChairID);
  seat.channel->Close();
  seat.channel.reset();
  seat.bHello = false;
  GiveToComputer(wChairID);
  SendUserEvent(other, ROOM_SUB_USER_ENTER, wChairID);
}

void TableHost::GiveToComputer(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  const uint32_t seed = m_config.seed.has_value() ? *m_config.seed * 7919u : TableRandom(std::nullopt)();
  seat.computer = std::make_unique<ComputerPlayer>(wChairID, seed + (++m_nComputers), m_config.computerMinDelayMs,
                                                   m_config.computerMaxDelayMs);
  m_table.OnChairReset(wChairID);
  std::vector<BYTE> record;
  const BYTE status = m_table.GetScene(wChairID, record);
  seat.computer->OnScene(status, record.data(), record.size(), m_clock.NowMs());
  FillUser(wChairID);
}

void TableHost::SendGame(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize) {
  if (wChairID >= TableRules::kChairs) return;
  Seat& seat = m_seats[wChairID];
  if (seat.channel != nullptr && seat.bHello) {
    seat.channel->Send(ROOM_MAIN_GAME, wSubCmdID, pData, wDataSize);
  } else if (seat.computer != nullptr) {
    if (!seat.computer->OnGameMessage(wSubCmdID, pData, wDataSize, m_clock.NowMs())) ++m_nComputerRefusals;
  }
}

void TableHost::SendSystemMessage(WORD wChairID, const std::string& strText) {
  if (wChairID >= TableRules::kChairs) return;
  Seat& seat = m_seats[wChairID];
  if (seat.channel == nullptr || !seat.bHello || strText.empty()) return;
  seat.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_SYSTEM_MESSAGE, strText.data(),
                     std::min<size_t>(strText.size(), kRoomSystemMessageMax));
}

void TableHost::OnUserStatusChanged(WORD wChairID) {
  tagRoomUserStatus status{};
  status.wChairID = wChairID;
  status.cbUserStatus = m_table.GetUserStatus(wChairID);
  status.lScore = m_table.GetScore(wChairID);
  m_seats[wChairID].user.cbUserStatus = status.cbUserStatus;
  m_seats[wChairID].user.lScore = status.lScore;
  for (Seat& seat : m_seats) {
    if (seat.channel != nullptr && seat.bHello) {
      seat.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_STATUS, &status, sizeof status);
    }
  }
}
