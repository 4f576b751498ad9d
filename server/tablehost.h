// The room around the local table: its two chairs, each held by a client
// over the room link (in-process or TCP) or, while no client holds it, by the
// computer player. The host speaks the room link's own frames (attributes,
// users, net init, scenes, ready reports, system lines, docs/room-link.md),
// hands game messages to the table and the table's messages to whoever
// holds the chair. A client sits once it has said hello, at a chair no
// client holds, between hands; a chair left during a hand is kept for the
// player who left it (its seat token) until the hand ends, and a newcomer
// waits for the end. A client that breaks the link, floods, keeps sending
// what the table refuses, does not read what it is sent or never gets ready
// is dropped with a logged reason; its chair goes back to the computer,
// which takes the hand over from the chair's scene. Nothing here ever waits
// for a client.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/room/roomchannel.h"
#include "platform/room/roomrecords.h"
#include "server/computerplayer.h"
#include "server/eventwindow.h"
#include "server/localtable.h"
#include "server/tableclock.h"
#include "server/tableoutput.h"
#include "server/tablerandom.h"

struct TableHostConfig {
  // Fixes the table's shuffles and the computer's choices, so that a run can
  // be played again (tests, pictures); without it the deals come from the
  // system's random source.
  std::optional<uint32_t> seed;
  uint64_t computerMinDelayMs = 600;  // the computer player's answers come within this range
  uint64_t computerMaxDelayMs = 1400;
  // A client sending more frames than this within any second is dropped.
  int floodFrames = 200;
  // A client whose messages are refused this many times in a row is dropped.
  int garbageRefusals = 16;
  // A client that has not said hello this long after it connected is dropped.
  uint64_t helloLimitMs = 10000;
  // A seated client that has not reported ready this long after it sat down
  // or the table became free is dropped (on the table's clock).
  uint64_t readyLimitMs = 60000;
  // Chat lines a client may send within any chatWindowMs; more are not
  // passed on.
  int chatLines = 5;
  uint64_t chatWindowMs = 10000;
  // Connections without a chair of each kind: those before their hello, and
  // those that have said it and wait for the hand's end. A newcomer beyond
  // takes the place of the oldest of its kind, which is turned away, so that
  // connections that hold on never keep a newcomer out.
  int waitingLimit = 4;
  // The two computer players deal hands with no client at the table
  // (self-play); otherwise a table with no client waits between hands.
  bool computersPlayAlone = false;
  // Two people play: no hand is dealt until both chairs hold clients, and a
  // chair no client holds is shown empty. The computer plays a chair only
  // for a player who left it during a hand, until the hand ends.
  bool twoPlayers = false;
};

class TableHost : public TableOutput {
 public:
  // `linkClock` times what is about the network (the hello, floods, chat):
  // the real clock even when the table's runs faster. Null: the table's.
  TableHost(const TableHostConfig& config, TableClock& clock, TableClock* linkClock = nullptr);
  ~TableHost() override;

  // Takes a client's connection; it sits once it has said hello (the room
  // frames follow). False (the link closed with a system line) when the
  // room has no place for it.
  bool SeatClient(std::unique_ptr<RoomChannel> channel);
  // Handles what has arrived and what is due on the clock.
  void Pump();
  // When something next falls due on the clock (a computer's answer, the
  // table's turn clock); UINT64_MAX when nothing does.
  uint64_t NextDue() const;

  // A client holds the chair (it has said hello and sits there).
  bool HasClient(WORD wChairID) const;
  int ClientCount() const;
  // Connections that hold no chair yet.
  int WaitingCount() const { return static_cast<int>(m_waiting.size()); }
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
  using Token = std::array<BYTE, kRoomSeatTokenSize>;

  // One connection, seated or not.
  struct Client {
    explicit Client(const TableHostConfig& config)
        : frames(config.floodFrames, 1000), chat(config.chatLines, config.chatWindowMs) {}
    std::unique_ptr<RoomChannel> channel;
    bool bHello = false;       // it has said hello
    uint64_t connectedAt = 0;  // on the link clock
    EventWindow frames;        // the flood bound
    int nRefusalsInRow = 0;
    EventWindow chat;         // the chat bound
    bool bChatHeld = false;   // its last chat line was not passed on
    uint64_t readySince = 0;  // on the table's clock: since when it owes a ready report
    Token token{};            // given with its chair
  };
  struct Seat {
    std::unique_ptr<Client> client;            // the client, or null
    std::unique_ptr<ComputerPlayer> computer;  // while no client holds the chair
    tagUserData user{};
    bool bKept = false;  // left during this hand: kept for the holder of keptToken
    Token keptToken{};
    bool bShown = true;  // the clients have been told of a user in the chair
  };
  // What a connection's pump came to.
  enum class Outcome { kStays, kGone, kMoved };

  // Takes what arrived on one connection and hands its frames to `onFrame`
  // (which says whether to go on); `reason` and `fault` say why it must go.
  template <class OnFrame>
  Outcome PumpLink(Client& client, OnFrame onFrame, std::string& reason, bool& fault);
  void PumpSeated(WORD wChairID);
  void PumpWaiting();
  void PumpComputer(WORD wChairID);
  // Between hands: kept chairs are free again, clients that wait sit down,
  // and a client that owes its ready report too long is dropped.
  void TendFreeTable();
  bool ComputersMayPlay() const;
  // A waiting client's frame; kMoved once it sits, kGone with `reason`.
  Outcome OnWaitingFrame(std::unique_ptr<Client>& slot, const RoomFrame& frame, std::string& reason, bool& fault);
  // A hello's chair: its kept chair, else a free one between hands;
  // INVALID_CHAIR when it must wait or go (`full`).
  WORD ChairFor(const RoomFrame& hello, bool& full) const;
  // Turns away the oldest connection of a kind (said hello or not) when
  // that kind is at its bound; its slot is left null.
  void MakeRoomFor(bool bHello);
  void Sit(WORD wChairID, std::unique_ptr<Client> client);
  void OnClientFrame(WORD wChairID, const RoomFrame& frame);
  void OnChat(WORD wChairID, const std::vector<BYTE>& text);
  // Logs a refused message of one connection, folded; true when the
  // connection has now sent too many in a row.
  bool Refuse(Client& client, const std::string& who, const std::string& refusal);
  void Welcome(WORD wChairID);
  // The other chair's client sees whoever it was shown in the chair leave;
  // ShowChair then shows it whoever holds the chair now.
  void HideChair(WORD wChairID);
  void ShowChair(WORD wChairID);
  // The computer in a chair is shown to the other client (not between
  // hands when two people play).
  bool ComputerShown() const;
  void Drop(WORD wChairID, const std::string& reason, bool bFault);
  void GiveToComputer(WORD wChairID);
  void SendScene(WORD wChairID);
  void SendUserEvent(WORD wToChair, WORD wSubCmdID, WORD wChairID);
  // A client's chat line goes to the other chair's client, if it has one.
  void RelayChat(WORD wChairID, const std::vector<BYTE>& text);
  void FillUser(WORD wChairID);
  RoomChannel* SeatedChannel(WORD wChairID) const;

  TableHostConfig m_config;
  TableClock& m_clock;
  TableClock& m_linkClock;
  LocalTable m_table;
  Seat m_seats[TableRules::kChairs];
  std::vector<std::unique_ptr<Client>> m_waiting;  // in the order they came
  TableRandom m_tokens{std::nullopt};              // seat tokens: never foreseeable, whatever the seed
  bool m_bWasPlaying = false;
  uint32_t m_nComputers = 0;  // computer players made so far (each gets its own seed)
  long m_nComputerRefusals = 0;
  long m_nDropped = 0;
};
