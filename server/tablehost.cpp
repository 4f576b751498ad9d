/*
 * Seats clients and computer players at the two chairs of one table and carries messages between
 * them. New connections wait in m_waiting until a hello gets them a chair or a wait for the hand's
 * end; Sit puts a client in the computer's place and Drop reverses that. Pump drives it all: it
 * reads the clients, tends the table between hands, then lets the computers and the table act
 * until nothing more is due. The table answers through SendGame, SendSystemMessage and
 * OnUserStatusChanged. Ready limits and moves run on m_clock; hello, flood and chat limits run on
 * m_linkClock.
 */
#include "server/tablehost.h"

#include <algorithm>
#include <cstring>

#include "platform/log/platformlog.h"

namespace {

void Log(const std::string& line) { PlatformLog("local table: " + line); }
// Lines a peer can make the room repeat at will are folded by kind.
void LogFolded(const std::string& kind, const std::string& line) {
  PlatformLogFolded("local table: " + kind, "local table: " + line);
}

// Events taken from one client in one pump, so that one client cannot starve
// the other.
constexpr int kEventsPerPump = 256;
// Rounds of one pump in which answers due at once are taken.
constexpr int kRoundsPerPump = 64;

const char kTableFull[] = "这张桌子已经坐满了。";
const char kWaitForHand[] = "牌局正在进行，本局结束后您将入座。";
const char kChatTooFast[] = "您发言太快了，请稍后再说。";

// strncpy leaves no terminator when the text fills the field, so the last byte is set by hand; a
// field of 4 bytes keeps at most 3 of text. `size` must be at least 1.
void CopyText(char* field, size_t size, const char* text) {
  std::strncpy(field, text, size - 1);
  field[size - 1] = '\0';
}

// Tells the client why before closing its link. The channel object stays with the caller, which
// still has to release it.
void TurnAway(RoomChannel& channel, const char* text) {
  channel.Send(ROOM_MAIN_FRAME, ROOM_SUB_SYSTEM_MESSAGE, text, std::strlen(text));
  channel.Close();
}

// Rounds down to whole seconds: 1500 ms reads "1 s".
std::string Seconds(uint64_t ms) { return std::to_string(ms / 1000) + " s"; }

}  // namespace

TableHost::TableHost(const TableHostConfig& config, TableClock& clock, TableClock* linkClock)
    : m_config(config),
      m_clock(clock),
      m_linkClock(linkClock != nullptr ? *linkClock : clock),
      m_table(*this, config.seed) {
  // Both chairs start with a computer. bShown is set directly, not through ShowChair, because no
  // client is there yet to be told.
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    GiveToComputer(chair);
    m_seats[chair].bShown = ComputerShown();
  }
}

TableHost::~TableHost() {
  for (Seat& seat : m_seats) {
    if (seat.client != nullptr) seat.client->channel->Close();
  }
  // Outside the methods that work on it, m_waiting holds no null slots: whoever empties one has
  // the list swept before control returns to the owner. That is why this loop and the flush in
  // Pump need no null check.
  for (auto& client : m_waiting) client->channel->Close();
}

bool TableHost::HasClient(WORD wChairID) const {
  return wChairID < TableRules::kChairs && m_seats[wChairID].client != nullptr;
}

int TableHost::ClientCount() const {
  return static_cast<int>(
      std::count_if(std::begin(m_seats), std::end(m_seats), [](const Seat& seat) { return seat.client != nullptr; }));
}

// Gives null for a computer's chair as well as for a number out of range. The seat keeps
// ownership, so the pointer must not be held past a Drop.
RoomChannel* TableHost::SeatedChannel(WORD wChairID) const {
  if (wChairID >= TableRules::kChairs || m_seats[wChairID].client == nullptr) return nullptr;
  return m_seats[wChairID].client->channel.get();
}

// Takes the channel over in any case. True means that the connection now waits for its hello, not
// that it has a chair; the chair is decided in OnWaitingFrame.
bool TableHost::SeatClient(std::unique_ptr<RoomChannel> channel) {
  if (channel == nullptr) return false;
  if (ClientCount() == TableRules::kChairs) {
    TurnAway(*channel, kTableFull);
    LogFolded("clients turned away", "a client is turned away: both chairs hold clients");
    return false;
  }
  // The hellos that have come are read first, so that a connection that
  // has said one is never taken for one that has not.
  PumpWaiting();
  // Room is made before the new client joins the list, so those without a hello stay within
  // waitingLimit and the newcomer cannot be the one turned away.
  MakeRoomFor(false);
  m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), nullptr), m_waiting.end());
  auto client = std::make_unique<Client>(m_config);
  client->channel = std::move(channel);
  client->connectedAt = m_linkClock.NowMs();
  m_waiting.push_back(std::move(client));
  return true;
}

// Turns one waiting client away when its group, those with or those without a hello, has reached
// the limit. New clients are appended at the end, so the first match in the list is the oldest.
// With a limit of 4 and 4 in the group, one goes before the next comes in.
void TableHost::MakeRoomFor(bool bHello) {
  std::unique_ptr<Client>* oldest = nullptr;
  // Of those before their hello, the oldest with nothing on its way: a
  // hello that has come but not been read yet is never taken for silence.
  std::unique_ptr<Client>* quiet = nullptr;
  int count = 0;
  for (std::unique_ptr<Client>& slot : m_waiting) {
    if (slot == nullptr || slot->bHello != bHello) continue;
    if (oldest == nullptr) oldest = &slot;
    if (quiet == nullptr && (bHello || !slot->channel->HasUnread())) quiet = &slot;
    ++count;
  }
  if (count < m_config.waitingLimit || oldest == nullptr) return;
  // When all of the group have something unread, the oldest goes after all, so that the limit
  // still holds.
  std::unique_ptr<Client>& away = quiet != nullptr ? *quiet : *oldest;
  TurnAway(*away->channel, kTableFull);
  LogFolded("clients turned away",
            std::string("a client without a chair is turned away: ") +
                (bHello ? "newer ones wait for the hand's end" : "newer ones wait for their hello") + ", " +
                std::to_string(m_config.waitingLimit) + " at most");
  // The slot is emptied but not erased, because PumpWaiting may be iterating over the list when
  // this runs; the callers sweep the nulls later.
  away.reset();
}

// A hand under way is played to its end even if all clients have left. Between hands, two-player
// mode keeps the computers out, and one-player mode needs at least one client, so a deserted table
// starts no new hand.
bool TableHost::ComputersMayPlay() const {
  if (m_config.computersPlayAlone || m_table.IsPlaying()) return true;
  return m_config.twoPlayers ? false : ClientCount() > 0;
}

// In two-player mode a computer is visible just while it stands in during a hand; between hands
// its chair looks empty to the other client.
bool TableHost::ComputerShown() const { return !m_config.twoPlayers || m_table.IsPlaying(); }

// Computers that may not play are left out: their moves would stay due without being taken, and
// Pump would use up its rounds for nothing.
uint64_t TableHost::NextDue() const {
  uint64_t due = m_table.NextDue();
  if (!ComputersMayPlay()) return due;
  for (const Seat& seat : m_seats) {
    if (seat.computer != nullptr) due = std::min(due, seat.computer->NextDue());
  }
  return due;
}

// Clients are read before the computers move, so a client's answer that has already come is
// handled ahead of the table's Tick. PumpWaiting runs before TendFreeTable, so hellos read in this
// pump count when free chairs are given out.
void TableHost::Pump() {
  for (Seat& seat : m_seats) {
    if (seat.client != nullptr) seat.client->channel->Flush();
  }
  for (auto& client : m_waiting) client->channel->Flush();
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    if (m_seats[chair].client != nullptr) PumpSeated(chair);
  }
  PumpWaiting();
  TendFreeTable();
  // A move can make another answer due at the same instant, for example with a delay of 0, so the
  // round repeats until the next due time lies ahead. The bound returns control to the caller even
  // if that never happens; what is left waits for the next pump.
  for (int round = 0; round < kRoundsPerPump; ++round) {
    const uint64_t now = m_clock.NowMs();
    if (ComputersMayPlay()) {
      for (WORD chair = 0; chair < TableRules::kChairs; ++chair) PumpComputer(chair);
    }
    m_table.Tick(now);
    if (NextDue() > now) break;
  }
}

// Reads one client's link for both seated and waiting clients; `onFrame` holds what differs
// between them. On kGone the caller does the closing and releasing, since `client` is still in use
// here, and `reason` and `fault` tell it what to log and count.
template <class OnFrame>
TableHost::Outcome TableHost::PumpLink(Client& client, OnFrame onFrame, std::string& reason, bool& fault) {
  // A hello that arrives late but is already unread in the channel still gets its chance below,
  // however slowly the room is pumped.
  if (!client.bHello && m_linkClock.NowMs() - client.connectedAt >= m_config.helloLimitMs &&
      !client.channel->HasUnread()) {
    reason = "it said no hello within " + Seconds(m_config.helloLimitMs);
    fault = true;
    return Outcome::kGone;
  }
  for (int i = 0; i < kEventsPerPump; ++i) {
    RoomEvent event;
    if (!client.channel->Incoming().TryPop(event)) break;
    if (event.kind == RoomEvent::kClosed) {
      // Just a refused or stalled link counts as a fault; an ordinary close is a client that left.
      fault = event.refused || event.stalled;
      reason = fault ? "its link broke: " + event.reason : "it left";
      return Outcome::kGone;
    }
    if (!client.frames.Take(m_linkClock.NowMs())) {
      reason = "it floods the table with more than " + std::to_string(m_config.floodFrames) + " frames in a second";
      fault = true;
      return Outcome::kGone;
    }
    const Outcome outcome = onFrame(event.frame, reason, fault);
    // After kMoved the client belongs to a seat, so reading stops here. Its remaining events stay
    // queued and are read by PumpSeated as those of a seated client.
    if (outcome != Outcome::kStays) return outcome;
  }
  return Outcome::kStays;
}

void TableHost::PumpSeated(WORD wChairID) {
  std::string reason;
  bool fault = false;
  const Outcome outcome = PumpLink(
      *m_seats[wChairID].client,
      [this, wChairID](const RoomFrame& frame, std::string& why, bool& isFault) {
        OnClientFrame(wChairID, frame);
        Client& client = *m_seats[wChairID].client;
        // OnClientFrame sets the count back to 0 on an accepted frame, so this limit concerns an
        // unbroken run of refusals.
        if (client.nRefusalsInRow < m_config.garbageRefusals) return Outcome::kStays;
        why = "it sent " + std::to_string(client.nRefusalsInRow) + " refused messages in a row";
        isFault = true;
        return Outcome::kGone;
      },
      reason, fault);
  // Drop destroys the Client that PumpLink works on, so it has to wait until PumpLink has
  // returned.
  if (outcome == Outcome::kGone) Drop(wChairID, reason, fault);
}

// Handlers called from this loop may empty slots but must not add or erase entries, since that
// would invalidate the iteration. The sweep at the end removes the emptied ones.
void TableHost::PumpWaiting() {
  for (std::unique_ptr<Client>& slot : m_waiting) {
    // A slot is null once its client sits or a newer one took its place.
    if (slot == nullptr) continue;
    std::string reason;
    bool fault = false;
    Client& client = *slot;
    const Outcome outcome = PumpLink(
        client,
        [this, &slot](const RoomFrame& frame, std::string& why, bool& isFault) {
          return OnWaitingFrame(slot, frame, why, isFault);
        },
        reason, fault);
    // kStays needs nothing more, and after kMoved the slot is already null.
    if (outcome != Outcome::kGone) continue;
    if (fault) {
      LogFolded("clients dropped without a chair", "a client without a chair is dropped: " + reason);
      ++m_nDropped;
    } else {
      LogFolded("clients gone without a chair", "a client without a chair is gone: " + reason);
    }
    // A client turned away for a full table has had its channel closed by TurnAway already, so
    // Close comes a second time for it.
    slot->channel->Close();
    slot.reset();
  }
  m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), nullptr), m_waiting.end());
}

// Answers a first hello in one of three ways: a chair at once, a refusal because both chairs hold
// clients, or a wait for the hand's end. Other frames, a second hello among them, count as
// refused.
TableHost::Outcome TableHost::OnWaitingFrame(std::unique_ptr<Client>& slot, const RoomFrame& frame, std::string& reason,
                                             bool& fault) {
  Client& client = *slot;
  std::string refusal;
  if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CLIENT_HELLO && !client.bHello) {
    tagRoomClientHello hello{};
    // Copies no more than came, so a short frame is not read past its end; the exact size is
    // checked next, and a wrong one ends the link.
    std::memcpy(&hello, frame.data.data(), std::min(frame.data.size(), sizeof hello));
    const size_t size = frame.data.size();
    if (size != sizeof hello && size != sizeof hello + kRoomSeatTokenSize) {
      reason = "its hello of " + std::to_string(size) + " bytes is neither a hello nor one with a seat token";
    } else if (hello.dwLinkVersion != ROOM_LINK_VERSION) {
      reason = "it speaks link version " + std::to_string(hello.dwLinkVersion);
    }
    if (!reason.empty()) {
      fault = true;
      return Outcome::kGone;
    }
    bool full = false;
    const WORD chair = ChairFor(frame, full);
    if (chair != INVALID_CHAIR) {
      client.bHello = true;
      // Moving the pointer empties the slot in m_waiting, which is how PumpWaiting and its sweep
      // see that the client has left the list.
      Sit(chair, std::move(slot));
      return Outcome::kMoved;
    }
    if (full) {
      TurnAway(*client.channel, kTableFull);
      reason = "both chairs hold clients";
      return Outcome::kGone;
    }
    // This must come before bHello is set: the client is then not yet in the group being thinned,
    // so it cannot turn itself away and leave `client` dangling.
    MakeRoomFor(true);
    client.bHello = true;
    client.channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_SYSTEM_MESSAGE, kWaitForHand, std::strlen(kWaitForHand));
    LogFolded("clients that wait", "a client waits for the hand's end to sit down");
    return Outcome::kStays;
  }
  refusal = DescribeRoomFrame(frame.wMainCmdID, frame.wSubCmdID, frame.data.size()) +
            (client.bHello ? " before it has a chair" : " before its hello");
  if (Refuse(client, "a client without a chair", refusal)) {
    reason = "it sent " + std::to_string(client.nRefusalsInRow) + " refused messages in a row";
    fault = true;
    return Outcome::kGone;
  }
  return Outcome::kStays;
}

// INVALID_CHAIR has two meanings, told apart by `full`: true when both chairs hold clients, false
// when a hand is under way and the client may wait for its end.
WORD TableHost::ChairFor(const RoomFrame& hello, bool& full) const {
  full = false;
  if (hello.data.size() == sizeof(tagRoomClientHello) + kRoomSeatTokenSize) {
    Token token;
    std::memcpy(token.data(), hello.data.data() + sizeof(tagRoomClientHello), token.size());
    for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
      const Seat& seat = m_seats[chair];
      // A token is good for the chair its client left, while that same hand runs and no other
      // client sits there. One that does not match is no error; its bearer is treated as a
      // newcomer.
      if (seat.bKept && seat.client == nullptr && m_table.IsPlaying() && seat.keptToken == token) return chair;
    }
  }
  if (ClientCount() == TableRules::kChairs) {
    full = true;
    return INVALID_CHAIR;
  }
  if (m_table.IsPlaying()) return INVALID_CHAIR;
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    if (m_seats[chair].client == nullptr) return chair;
  }
  return INVALID_CHAIR;
}

// Puts the client in the chair and starts its ready time. Welcome comes last because it sends
// through seat.client and then releases the computer.
void TableHost::Sit(WORD wChairID, std::unique_ptr<Client> client) {
  Seat& seat = m_seats[wChairID];
  // Read before bKept is cleared below, or a returning player would be logged as a new one.
  const bool back = seat.bKept && m_table.IsPlaying();
  seat.bKept = false;
  seat.keptToken = Token{};
  // Each seating gets a new token, so the one used to come back does not work a second time. It is
  // filled 4 bytes at a time, which needs a token size divisible by 4.
  for (size_t i = 0; i < client->token.size(); i += 4) {
    const uint32_t word = m_tokens();
    std::memcpy(client->token.data() + i, &word, 4);
  }
  const uint64_t now = m_clock.NowMs();
  client->readySince = now;
  client->nRefusalsInRow = 0;
  seat.client = std::move(client);
  // The second arrival restarts the ready time for both, so the one who sat alone is not charged
  // for the waiting.
  if (m_config.twoPlayers) {
    for (Seat& each : m_seats) {
      if (each.client != nullptr) each.client->readySince = now;
    }
  }
  Log("a client takes chair " + std::to_string(wChairID) + (back ? " back: the player who left it" : ""));
  Welcome(wChairID);
}

void TableHost::TendFreeTable() {
  if (m_table.IsPlaying()) {
    m_bWasPlaying = true;
    return;
  }
  const uint64_t now = m_clock.NowMs();
  if (m_bWasPlaying) {
    m_bWasPlaying = false;
    for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
      Seat& seat = m_seats[chair];
      if (seat.client != nullptr) seat.client->readySince = now;
      if (seat.client == nullptr && !ComputerShown()) HideChair(chair);
    }
  }
  // A kept chair lasts as long as its hand; from here on it goes to whoever is first in the queue.
  for (Seat& seat : m_seats) seat.bKept = false;
  // Clients that have said hello sit down in the order they came. Once both chairs hold clients
  // the rest are turned away rather than kept for another hand.
  for (std::unique_ptr<Client>& slot : m_waiting) {
    if (!slot->bHello) continue;
    WORD chair = 0;
    while (chair < TableRules::kChairs && m_seats[chair].client != nullptr) ++chair;
    if (chair < TableRules::kChairs) {
      Sit(chair, std::move(slot));
    } else {
      TurnAway(*slot->channel, kTableFull);
      LogFolded("clients turned away", "a client without a chair is turned away: both chairs hold clients");
      slot.reset();
    }
  }
  m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), nullptr), m_waiting.end());
  // When two people play, a client alone at the table has nobody to be
  // ready for yet: its time runs from the other's arrival (Sit).
  const bool owed = !m_config.twoPlayers || ClientCount() == TableRules::kChairs;
  // Read again: a client seated above started its time after `now`.
  const uint64_t checked = m_clock.NowMs();
  // IsPlaying is asked again for each chair because Drop may report the computer ready, and if
  // that starts a hand, nobody owes a ready any more.
  for (WORD chair = 0; chair < TableRules::kChairs && owed && !m_table.IsPlaying(); ++chair) {
    const Seat& seat = m_seats[chair];
    if (seat.client == nullptr || m_table.GetUserStatus(chair) == US_READY) continue;
    // The times are unsigned, so `checked` must not lie before readySince: 1000 - 1002 would wrap
    // to a huge number and drop a client that has just sat down.
    if (checked - seat.client->readySince >= m_config.readyLimitMs) {
      Drop(chair, "it did not get ready within " + Seconds(m_config.readyLimitMs), true);
    }
  }
}

// Plays the moves this computer has due by `now`, each through the same table calls that a
// client's frames reach.
void TableHost::PumpComputer(WORD wChairID) {
  const uint64_t now = m_clock.NowMs();
  ComputerMove move;
  while (m_seats[wChairID].computer != nullptr && m_seats[wChairID].computer->TakeMove(now, move)) {
    if (move.bReady) {
      // The host may have reported the chair ready already (see Drop).
      if (!m_table.IsPlaying()) m_table.OnUserReady(wChairID, now);
    } else {
      m_table.OnGameMessage(wChairID, move.wSubCmdID, move.cbData, move.cbDataSize, now);
    }
  }
}

// True once the run of refusals reaches the limit: with a limit of 3, on the third. OnClientFrame
// ignores the result because PumpSeated checks the count itself.
bool TableHost::Refuse(Client& client, const std::string& who, const std::string& refusal) {
  // The same kind and words as the table's own refusals.
  LogFolded(who + " refused", who + ": refused: " + refusal);
  return ++client.nRefusalsInRow >= m_config.garbageRefusals;
}

// An empty `refusal` at the end means the frame was accepted and ends the run of refusals. Ready
// reports and chat lines count as accepted, even a chat line that is not passed on.
void TableHost::OnClientFrame(WORD wChairID, const RoomFrame& frame) {
  Client& client = *m_seats[wChairID].client;
  const uint64_t now = m_clock.NowMs();
  const std::string who = "chair " + std::to_string(wChairID);
  std::string refusal;
  bool bTableSaid = false;  // the table logs what it refuses itself
  if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CLIENT_HELLO) {
    refusal = "hello twice";
  } else if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_USER_READY) {
    if (m_table.IsPlaying()) {
      // A client that re-enters mid-hand sends one: no fault.
      LogFolded(who + " ready reports", who + ": ready report during a hand, nothing to do");
    } else {
      m_table.OnUserReady(wChairID, now);
    }
  } else if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CHAT_SEND) {
    OnChat(wChairID, frame.data);
  } else if (frame.wMainCmdID == ROOM_MAIN_GAME) {
    refusal = m_table.OnGameMessage(wChairID, frame.wSubCmdID, frame.data.data(), frame.data.size(), now);
    bTableSaid = true;
  } else {
    refusal = DescribeRoomFrame(frame.wMainCmdID, frame.wSubCmdID, frame.data.size()) + " is not for the table";
  }
  if (refusal.empty()) {
    client.nRefusalsInRow = 0;
  } else if (bTableSaid) {
    // Counted without Refuse, which would log the same refusal a second time.
    ++client.nRefusalsInRow;
  } else {
    Refuse(client, who, refusal);
  }
}

void TableHost::OnChat(WORD wChairID, const std::vector<BYTE>& text) {
  Client& client = *m_seats[wChairID].client;
  // A chatty player is no fault: the lines over the bound are only not
  // passed on, and the player is told once for each run of them.
  if (!client.chat.Take(m_linkClock.NowMs())) {
    if (!client.bChatHeld) SendSystemMessage(wChairID, kChatTooFast);
    client.bChatHeld = true;
    const std::string who = "chair " + std::to_string(wChairID);
    LogFolded(who + " chat", who + ": a chat line over " + std::to_string(m_config.chatLines) + " in " +
                                 Seconds(m_config.chatWindowMs) + " is not passed on");
    return;
  }
  client.bChatHeld = false;
  RelayChat(wChairID, text);
}

// Rebuilds the chair's record from whoever holds it now, so seat.client must be settled first. The
// numbers follow from the chair: chair 0 gets user 1 and game ID 1001, chair 1 gets 2 and 1002.
void TableHost::FillUser(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  tagUserData& user = seat.user;
  user = tagUserData{};
  user.dwUserID = wChairID + 1u;
  user.dwGameID = 1001u + wChairID;
  if (seat.client != nullptr) {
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

// The record is refilled on entering but not on leaving: when Welcome hides the computer,
// seat.client is already the new player, and a refill would announce the wrong one as gone.
void TableHost::SendUserEvent(WORD wToChair, WORD wSubCmdID, WORD wChairID) {
  RoomChannel* to = SeatedChannel(wToChair);
  if (to == nullptr) return;
  // A leave names the user as it entered.
  if (wSubCmdID == ROOM_SUB_USER_ENTER) FillUser(wChairID);
  tagRoomUserEvent event{};
  event.wChairID = wChairID;
  event.UserData = m_seats[wChairID].user;
  to->Send(ROOM_MAIN_FRAME, wSubCmdID, &event, sizeof event);
}

void TableHost::RelayChat(WORD wChairID, const std::vector<BYTE>& text) {
  // With two chairs, (chair + 1) % 2 is the other one. If a computer holds it, the line goes
  // nowhere.
  RoomChannel* to = SeatedChannel(static_cast<WORD>((wChairID + 1) % TableRules::kChairs));
  if (to == nullptr) return;
  std::vector<BYTE> payload(sizeof(tagRoomChatHead));
  tagRoomChatHead head{};
  head.wChairID = wChairID;
  std::memcpy(head.szSendName, m_seats[wChairID].user.szNickName, sizeof head.szSendName);
  head.szSendName[sizeof head.szSendName - 1] = '\0';
  std::memcpy(payload.data(), &head, sizeof head);
  payload.insert(payload.end(), text.begin(), text.end());
  to->Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_LINE, payload.data(), payload.size());
}

// Replaces the computer with the client already stored in the seat and brings that client up to
// date. Its chair number goes out before the user records, and the scene comes last.
void TableHost::Welcome(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  RoomChannel& channel = *seat.client->channel;
  // The other client sees the computer leave and this player enter.
  HideChair(wChairID);
  seat.computer.reset();
  m_table.OnChairReset(wChairID);
  ShowChair(wChairID);

  tagServerAttribute attribute{};
  attribute.wKindID = 1;
  attribute.wServerID = 1;
  attribute.wTableCount = 1;
  attribute.wChairCount = TableRules::kChairs;
  CopyText(attribute.szRoomName, sizeof attribute.szRoomName, "本地牌桌");
  attribute.lCellScore = TableRules::kCellScore;
  channel.Send(ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE, &attribute, sizeof attribute);
  tagRoomLocalUser local{};
  local.wMeChairID = wChairID;
  channel.Send(ROOM_MAIN_FRAME, ROOM_SUB_LOCAL_USER, &local, sizeof local);
  tagRoomSeatToken token{};
  std::memcpy(token.cbToken, seat.client->token.data(), sizeof token.cbToken);
  channel.Send(ROOM_MAIN_FRAME, ROOM_SUB_SEAT_TOKEN, &token, sizeof token);
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    // The client's own chair is among them, since ShowChair has just marked it shown. An
    // empty-looking chair in two-player mode is skipped.
    if (m_seats[chair].bShown) SendUserEvent(wChairID, ROOM_SUB_USER_ENTER, chair);
  }
  channel.Send(ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH, nullptr, 0);
  SendScene(wChairID);
}

// The payload is one status byte followed by the table's record for this chair. The chair must
// hold a client, as the channel is used unchecked.
void TableHost::SendScene(WORD wChairID) {
  std::vector<BYTE> record;
  const BYTE status = m_table.GetScene(wChairID, record);
  std::vector<BYTE> payload;
  payload.reserve(record.size() + 1);
  payload.push_back(status);
  payload.insert(payload.end(), record.begin(), record.end());
  SeatedChannel(wChairID)->Send(ROOM_MAIN_FRAME, ROOM_SUB_SCENE, payload.data(), payload.size());
}

// Hands the chair from its client back to a computer, which picks up a running hand from the
// table's scene. The chair must hold a client.
void TableHost::Drop(WORD wChairID, const std::string& reason, bool bFault) {
  Seat& seat = m_seats[wChairID];
  const bool keep = m_table.IsPlaying();
  // When two people play, a chair left between hands waits empty for a client.
  const std::string next = !ComputerShown() ? "the chair stays empty"
                           : keep ? "the computer takes the chair and keeps it for its player until the hand ends"
                                  : "the computer takes the chair";
  Log("chair " + std::to_string(wChairID) + ": the client is " + (bFault ? "dropped: " : "gone: ") + reason + "; " +
      next);
  if (bFault) ++m_nDropped;
  // Has to come before GiveToComputer, which overwrites the user record that the leave message
  // carries.
  HideChair(wChairID);
  seat.bKept = keep;
  // The token is copied out before the client is released below; it is what ChairFor compares when
  // the player returns.
  seat.keptToken = keep ? seat.client->token : Token{};
  seat.client->channel->Close();
  seat.client.reset();
  GiveToComputer(wChairID);
  if (ComputerShown()) ShowChair(wChairID);
  // Between hands the computer is ready at once, as the chair most likely
  // was before: a client that comes and goes never holds the table up.
  if (!m_table.IsPlaying() && ComputersMayPlay()) m_table.OnUserReady(wChairID, m_clock.NowMs());
}

// The bShown check keeps the other client from getting a leave for a chair it was never shown.
void TableHost::HideChair(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  if (seat.bShown)
    SendUserEvent(static_cast<WORD>((wChairID + 1) % TableRules::kChairs), ROOM_SUB_USER_LEAVE, wChairID);
  seat.bShown = false;
}

void TableHost::ShowChair(WORD wChairID) {
  m_seats[wChairID].bShown = true;
  SendUserEvent(static_cast<WORD>((wChairID + 1) % TableRules::kChairs), ROOM_SUB_USER_ENTER, wChairID);
}

// Makes a new computer player and gives it the current scene, so it can take over mid-hand.
// seat.client must be empty by now, or FillUser would describe a client.
void TableHost::GiveToComputer(WORD wChairID) {
  Seat& seat = m_seats[wChairID];
  // A configured seed gives repeatable players, and the counter keeps them from sharing one: with
  // seed 3, 3 * 7919 = 23757, so counts 1 and 2 give 23758 and 23759.
  const uint32_t seed = m_config.seed.has_value() ? *m_config.seed * 7919u : TableRandom(std::nullopt)();
  seat.computer = std::make_unique<ComputerPlayer>(wChairID, seed + (++m_nComputers), m_config.computerMinDelayMs,
                                                   m_config.computerMaxDelayMs);
  m_table.OnChairReset(wChairID);
  std::vector<BYTE> record;
  const BYTE status = m_table.GetScene(wChairID, record);
  seat.computer->OnScene(status, record.data(), record.size(), m_clock.NowMs());
  FillUser(wChairID);
}

// The client is asked first because during Sit a chair briefly has both a client and a computer.
// Messages that a computer refuses are counted, and self-play reports that count.
void TableHost::SendGame(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize) {
  if (wChairID >= TableRules::kChairs) return;
  Seat& seat = m_seats[wChairID];
  if (seat.client != nullptr) {
    seat.client->channel->Send(ROOM_MAIN_GAME, wSubCmdID, pData, wDataSize);
  } else if (seat.computer != nullptr) {
    if (!seat.computer->OnGameMessage(wSubCmdID, pData, wDataSize, m_clock.NowMs())) ++m_nComputerRefusals;
  }
}

// Reaches clients alone; a computer's chair and an empty text are passed over, and a long text is
// cut to the link's limit.
void TableHost::SendSystemMessage(WORD wChairID, const std::string& strText) {
  RoomChannel* channel = SeatedChannel(wChairID);
  if (channel == nullptr || strText.empty()) return;
  channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_SYSTEM_MESSAGE, strText.data(),
                std::min<size_t>(strText.size(), kRoomSystemMessageMax));
}

void TableHost::OnUserStatusChanged(WORD wChairID) {
  tagRoomUserStatus status{};
  status.wChairID = wChairID;
  status.cbUserStatus = m_table.GetUserStatus(wChairID);
  status.lScore = m_table.GetScore(wChairID);
  // The stored record is kept in step, so that a later leave message carries the latest status and
  // score.
  m_seats[wChairID].user.cbUserStatus = status.cbUserStatus;
  m_seats[wChairID].user.lScore = status.lScore;
  for (WORD chair = 0; chair < TableRules::kChairs; ++chair) {
    RoomChannel* channel = SeatedChannel(chair);
    if (channel != nullptr) channel->Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_STATUS, &status, sizeof status);
  }
}
