// The room around the local table: its two chairs, each held by a client
// over the room link (in-process or TCP) or, while no client holds it, by the
// computer player. The host speaks the room link's own frames (attributes,
// users, net init, scenes, ready reports, system lines, docs/room-link.md),
// hands game messages to the table and the table's messages to whoever
// holds the chair. A client that breaks the link, floods or keeps sending
// what the table refuses is dropped with a logged reason; its chair goes
// back to the computer, which takes the hand over from the chair's scene.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/room/roomchannel.h"
#include "platform/room/roomrecords.h"
#include "server/computerplayer.h"
#include "server/localtable.h"
#include "server/tableclock.h"
#include "server/tableoutput.h"

struct TableHostConfig {
  // Fixes the table's shuffles and the computer's choices, so that a run can
  // be played again (tests, pictures); without it the deals come from the
  // system's random source.
  std::optional<uint32_t> seed;
  uint64_t computerMinDelayMs = 600;  // the computer player's answers come within this range
  uint64_t computerMaxDelayMs = 1400;
  // A client sending more frames than this within one second is dropped.
  int floodFrames = 200;
  // A client whose messages are refused this many times in a row is dropped.
  int garbageRefusals = 16;
  // A client that has not said hello this long after it connected is dropped.
  uint64_t helloLimitMs = 10000;
};

class TableHost : public TableOutput {
 public:
  TableHost(const TableHostConfig& config, TableClock& clock);
  ~TableHost() override;

  // Seats a client in a chair no client holds, taking it from the computer;
  // the room frames follow its hello. False (the link closed with a system
  // line) when both chairs hold clients.
  bool SeatClient(std::unique_ptr<RoomChannel> channel);
  // Handles what has arrived and what is due on the clock.
  void Pump();
  // When something next falls due on the clock (a computer's answer, the
  // table's turn clock); UINT64_MAX when nothing does.
  uint64_t NextDue() const;

  bool HasClient(WORD wChairID) const;
  int ClientCount() const;
  LocalTable& Table() { return m_table; }
  // Messages from the table that the computer players refused.
  long ComputerRefusals() const { return m_nComputerRefusals; }
  // Clients dropped for a fault (a broken link, a flood, garbage).
  long ClientsDropped() const { return m_nDropped; }

  // TableOutput
  void SendGame(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize) override;
  void SendSystemMessage(WORD wChairID, const std::string& strText) override;
  void OnUserStatusChanged(WORD wChairID) override;

 private:
  struct Seat {
    std::unique_ptr<RoomChannel> channel;     // the client, or null
    bool bHello = false;                      // the client has said hello
    std::unique_ptr<ComputerPlayer> computer;  // while no client holds the chair
    tagUserData user{};
    int nRefusalsInRow = 0;
    uint64_t seatedAt = 0;  // when the client connected
    uint64_t floodWindowStart = 0;
    int nFramesInWindow = 0;
  };

  void PumpClient(WORD wChairID);
  void PumpComputer(WORD wChairID);
  void OnClientFrame(WORD wChairID, const RoomFrame& frame);
  void Welcome(WORD wChairID);
  void Drop(WORD wChairID, const std::string& reason, bool bFault);
  void GiveToComputer(WORD wChairID);
  void SendScene(WORD wChairID);
  void SendUserEvent(WORD wToChair, WORD wSubCmdID, WORD wChairID);
  // A client's chat line goes to the other chair's client, if it has one.
  void RelayChat(WORD wChairID, const std::vector<BYTE>& text);
  void FillUser(WORD wChairID);

  TableHostConfig m_config;
  TableClock& m_clock;
  LocalTable m_table;
  Seat m_seats[TableRules::kChairs];
  uint32_t m_nComputers = 0;  // computer players made so far (each gets its own seed)
  long m_nComputerRefusals = 0;
  long m_nDropped = 0;
};
