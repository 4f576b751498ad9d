// The room around the table as clients meet it over the room link: the
// frames of a welcome, clients that break the rules and are dropped while
// the hand goes on, a client that leaves and re-enters mid-hand, two clients
// over TCP, and the mahjong-room program.
#include "server/tablehost.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/log/platformlog.h"
#include "platform/room/inprocessroom.h"
#include "platform/room/tcproomchannel.h"
#include "server/manualtableclock.h"
#include "tests/server/protocolclient.h"
#include "tests/server/rawpeer.h"
#include "tests/support/childprogram.h"

namespace {

// The test's clock; ticking, it moves on a millisecond each time it is read,
// as the real one may between any two reads.
class HostClock : public ManualTableClock {
 public:
  uint64_t NowMs() override {
    if (bTicking) Advance(1);
    return ManualTableClock::NowMs();
  }
  bool bTicking = false;
};

class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    SetPlatformLogHook([this](const std::string& line) { log.push_back(line); });
    SetPlatformLogClock([this] { return clock.NowMs(); });
    config.seed = 1;  // the same hands every run
    config.computerMinDelayMs = 100;
    config.computerMaxDelayMs = 300;
  }
  ~HostTest() override {
    SetPlatformLogClock(nullptr);
    SetPlatformLogHook(nullptr);
  }

  // A client over an in-process link, seated; the test holds its end.
  std::unique_ptr<ProtocolClient> Join(TableHost& host, uint32_t seed = 5) {
    auto ends = MakeInProcessRoomLink();
    EXPECT_TRUE(host.SeatClient(std::move(ends.second)));
    return std::make_unique<ProtocolClient>(std::move(ends.first), seed);
  }

  // A client that has said hello and sits.
  std::unique_ptr<ProtocolClient> Seat(TableHost& host, uint32_t seed) {
    auto client = Join(host, seed);
    client->Hello();
    host.Pump();
    return client;
  }
  // A client seated and playing the computer: the hand is on.
  std::unique_ptr<ProtocolClient> InAHand(TableHost& host) {
    auto client = Seat(host, 1);
    EXPECT_TRUE(RunUntil(host, {client.get()}, [&] { return host.Table().IsPlaying(); }));
    return client;
  }

  // Runs the table and the clients on the test's clock until `done` or
  // `limitMs` of table time.
  template <class Done>
  bool RunUntil(TableHost& host, std::vector<ProtocolClient*> clients, Done done, uint64_t limitMs = 600000) {
    const uint64_t end = clock.NowMs() + limitMs;
    while (clock.NowMs() < end) {
      for (ProtocolClient* client : clients) client->Pump(clock.NowMs());
      host.Pump();
      if (done()) return true;
      clock.Advance(20);
    }
    return false;
  }

  bool LogHas(const std::string& text) const { return LogCount(text) > 0; }
  long LogCount(const std::string& text) const {
    return std::count_if(log.begin(), log.end(),
                         [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  TableHostConfig config;
  HostClock clock;
  std::vector<std::string> log;
};

TEST_F(HostTest, AClientIsWelcomedWithTheRoomTheUsersAndTheFreeScene) {
  TableHost host(config, clock);
  auto client = Join(host);
  client->Hello();
  host.Pump();
  client->Pump(clock.NowMs());
  std::vector<WORD> kinds;
  for (const RoomFrame& frame : client->frames) {
    if (frame.wMainCmdID == ROOM_MAIN_FRAME) kinds.push_back(frame.wSubCmdID);
  }
  const std::vector<WORD> expected = {
      ROOM_SUB_SERVER_ATTRIBUTE, ROOM_SUB_LOCAL_USER,      ROOM_SUB_SEAT_TOKEN, ROOM_SUB_USER_ENTER,
      ROOM_SUB_USER_ENTER,       ROOM_SUB_NET_INIT_FINISH, ROOM_SUB_SCENE};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(client->wChairID, 0);
  EXPECT_EQ(client->cbLastScene, 0);
  ASSERT_EQ(client->frames.back().data.size(), 1 + sizeof(CMD_S_StatusFree));
}

TEST_F(HostTest, AHandIsPlayedToItsEndAgainstTheComputer) {
  TableHost host(config, clock);
  auto client = Join(host);
  client->Hello();
  ASSERT_TRUE(RunUntil(host, {client.get()}, [&] { return client->nGameEnds >= 2; }));
  EXPECT_EQ(host.Table().Stats().nRefusals[0] + host.Table().Stats().nRefusals[1], 0);
  EXPECT_EQ(client->Refusals(), 0);
  EXPECT_EQ(host.ComputerRefusals(), 0);
}

// Each way of breaking the link or the rules drops the client; the computer
// takes its chair and the hand goes on to its end.
struct DropCase {
  const char* name;
  void (*misbehave)(ProtocolClient& client);
  const char* reason;
};

class DropTest : public HostTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, TheClientIsDroppedAndTheComputerPlaysOn) {
  TableHost host(config, clock);
  auto client = Join(host);
  client->Hello();
  ASSERT_TRUE(RunUntil(host, {client.get()}, [&] { return host.Table().IsPlaying(); }));
  GetParam().misbehave(*client);
  const long before = host.Table().Stats().nHandsEnded;
  ASSERT_TRUE(RunUntil(host, {client.get()}, [&] { return host.Table().Stats().nHandsEnded > before; }));
  EXPECT_FALSE(host.HasClient(0)) << "the chair is free again";
  EXPECT_EQ(host.ClientsDropped(), 1);
  EXPECT_TRUE(LogHas(GetParam().reason)) << GetParam().reason;
  EXPECT_TRUE(client->Closed() || client->Channel().IsClosed());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, DropTest,
    ::testing::Values(
        DropCase{"ABrokenFrame",
                 [](ProtocolClient& client) { client.Channel().SendBytes({3, 0, 100, 0, 1, 0}); },
                 "shorter than its header"},
        DropCase{"AFlood",
                 [](ProtocolClient& client) {
                   for (int i = 0; i < 250; ++i) client.Channel().Send(ROOM_MAIN_GAME, 9, nullptr, 0);
                 },
                 "floods the table"},
        DropCase{"GarbageMessages",
                 [](ProtocolClient& client) {
                   for (int i = 0; i < 16; ++i) client.Channel().Send(ROOM_MAIN_GAME, 77, nullptr, 0);
                 },
                 "refused messages in a row"},
        DropCase{"ADisconnectInsideAFrame",
                 [](ProtocolClient& client) {
                   client.Channel().SendBytes({7, 0, 100, 0, 1});
                   client.Channel().Close();
                 },
                 "stream ended inside a frame"}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HostTest, AClientThatLeavesMidHandIsRestoredByThePlaySceneWhenItReturnsWithItsToken) {
  TableHost host(config, clock);
  auto first = Join(host);
  first->Hello();
  ASSERT_TRUE(
      RunUntil(host, {first.get()}, [&] { return host.Table().IsPlaying() && host.Table().GetLeftCardCount() < 90; }));
  first->Channel().Close();
  host.Pump();
  EXPECT_FALSE(host.HasClient(0));
  ASSERT_TRUE(host.Table().IsPlaying());
  auto second = Join(host, 6);
  ASSERT_EQ(first->seatToken.size(), kRoomSeatTokenSize);
  second->Hello(first->seatToken);
  host.Pump();
  second->Pump(clock.NowMs());
  EXPECT_EQ(second->wChairID, 0);
  EXPECT_EQ(second->cbLastScene, 101) << "the hand in play";
  ASSERT_TRUE(RunUntil(host, {second.get()}, [&] { return second->nGameEnds >= 1; }));
  EXPECT_EQ(host.Table().Stats().nRefusals[0] + host.Table().Stats().nRefusals[1], 0);
  EXPECT_EQ(second->Refusals(), 0);
  EXPECT_EQ(host.ClientsDropped(), 0) << "leaving is no fault";
}

// A chair is given only with the hello: a connection that says none holds
// no chair meanwhile, and goes when its time is up.
TEST_F(HostTest, AClientThatSaysNoHelloHoldsNoChairAndGoes) {
  TableHost host(config, clock);
  auto silent = Join(host);
  clock.Advance(config.helloLimitMs - 1);
  host.Pump();
  EXPECT_FALSE(host.HasClient(0));
  EXPECT_EQ(host.WaitingCount(), 1);
  clock.Advance(1);
  host.Pump();
  EXPECT_EQ(host.WaitingCount(), 0);
  EXPECT_TRUE(LogHas("no hello within 10 s"));
  silent->Pump(clock.NowMs());
  EXPECT_TRUE(silent->Closed());
  EXPECT_EQ(silent->wChairID, 0xFFFF) << "it was never seated";
}

// Hangs the peer up when the test has not ended its watch within a minute:
// a room that waits on a peer that never reads then goes on, and the test
// fails instead of hanging.
class Watchdog {
 public:
  explicit Watchdog(RawPeer& peer)
      : m_thread([this, &peer] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (!m_done.wait_for(lock, std::chrono::seconds(60), [this] { return m_ended; })) {
            m_fired = true;
            peer.HangUp();
          }
        }) {}
  ~Watchdog() { End(); }
  // Ends the watch; true when the peer had to be hung up.
  bool End() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_ended = true;
    }
    m_done.notify_all();
    if (m_thread.joinable()) m_thread.join();
    return m_fired;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_ended = false;
  bool m_fired = false;
  std::thread m_thread;
};

// A client over TCP that asks and asks and never reads what it is answered:
// the room holds a bounded queue for it, then drops it, and the other
// player's game never waits for it.
TEST_F(HostTest, AClientThatNeverReadsIsDroppedAndTheOtherPlayerIsServed) {
  TableHost host(config, clock);
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error)) << error;
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(listener.Port()));
  auto accepted = listener.Accept(5000, error);
  ASSERT_NE(accepted, nullptr) << error;
  RoomChannel& hostEnd = *accepted;
  ASSERT_TRUE(host.SeatClient(std::move(accepted)));
  ASSERT_TRUE(peer.Hello());
  Watchdog watchdog(peer);
  while (!host.HasClient(0) && hostEnd.FramesReceived() < 1) host.Pump();
  host.Pump();
  ASSERT_TRUE(host.HasClient(0));
  auto honest = Join(host);
  honest->Hello();
  long sent = 1;
  for (int second = 0; second < 3000 && host.HasClient(0); ++second) {
    // Half the frames a second allows, each second of the table's clock,
    // and a ready report, so that it is never dropped for owing one.
    for (int i = 0; i < config.floodFrames / 2; ++i, ++sent) peer.Send(ROOM_MAIN_GAME, SUB_C_QUERY_TING);
    peer.Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_READY, nullptr, 0);
    ++sent;
    // Every frame of this second is taken before the clock moves on.
    while (host.HasClient(0) && (hostEnd.FramesReceived() < sent || hostEnd.Incoming().Size() > 0)) {
      honest->Pump(clock.NowMs());
      host.Pump();
    }
    clock.Advance(1000);
  }
  EXPECT_FALSE(watchdog.End()) << "the room waited for the peer that never reads";
  EXPECT_FALSE(host.HasClient(0));
  EXPECT_EQ(host.ClientsDropped(), 1);
  EXPECT_TRUE(LogHas("the client has not taken the room's last"));
  EXPECT_TRUE(LogHas("chair 0: the client is dropped: its link broke"));
  const long before = honest->nGameEnds;
  ASSERT_TRUE(RunUntil(host, {honest.get()}, [&] { return honest->nGameEnds > before; }));
  EXPECT_EQ(honest->Refusals(), 0);
}

// Clients that connect in the same moment all wait to be accepted: none is
// left to the system's retries of a connection it had no room for.
TEST(RoomListener, ConnectionsThatArriveTogetherAllWaitToBeAccepted) {
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error)) << error;
  constexpr int kPeers = 16;
  RawPeer peers[kPeers];
  for (RawPeer& peer : peers) ASSERT_TRUE(peer.ConnectWithoutWaiting(listener.Port()));
  int accepted = 0;
  for (RawPeer& peer : peers) {
    if (peer.WaitConnected(1000) && listener.Accept(1000, error) != nullptr) ++accepted;
  }
  EXPECT_EQ(accepted, kPeers);
}

// A newcomer during a hand is never given a chair, nor anything of the hand:
// not the chair the computer plays, not a chair its player left (without
// that player's seat token). It waits, told why, and sits at the hand's end.
struct StrangerCase {
  const char* name;
  bool bFirstLeaves;  // the first client leaves mid-hand before the stranger comes
  bool bWrongToken;   // the stranger offers a token one byte off the first client's
  WORD wChair;        // where the stranger sits at the hand's end
};

class StrangerTest : public HostTest, public ::testing::WithParamInterface<StrangerCase> {};

TEST_P(StrangerTest, WaitsForTheHandsEndAndSeesNothingOfIt) {
  TableHost host(config, clock);
  auto first = Join(host, 1);
  first->Hello();
  ASSERT_TRUE(RunUntil(host, {first.get()}, [&] { return host.Table().IsPlaying(); }));
  std::vector<ProtocolClient*> playing = {first.get()};
  if (GetParam().bFirstLeaves) {
    first->Channel().Close();
    playing.clear();
  }
  auto stranger = Join(host, 2);
  std::vector<BYTE> token;
  if (GetParam().bWrongToken) {
    token = first->seatToken;
    token[3] ^= 1;
  }
  stranger->Hello(token);
  const long ended = host.Table().Stats().nHandsEnded;
  // Right up to the hand's end it holds no chair and has been sent nothing
  // but the line that says why.
  host.Pump();
  while (host.Table().Stats().nHandsEnded == ended && clock.NowMs() < 600000) {
    stranger->Pump(clock.NowMs());
    ASSERT_EQ(stranger->frames.size(), 1u);
    ASSERT_EQ(stranger->lines.size(), 1u);
    EXPECT_EQ(stranger->lines[0], "牌局正在进行，本局结束后您将入座。");
    for (ProtocolClient* client : playing) client->Pump(clock.NowMs());
    clock.Advance(20);
    host.Pump();
  }
  ASSERT_GT(host.Table().Stats().nHandsEnded, ended);
  host.Pump();
  stranger->Pump(clock.NowMs());
  EXPECT_EQ(stranger->wChairID, GetParam().wChair);
  EXPECT_EQ(stranger->cbLastScene, 0) << "the free scene";
  EXPECT_TRUE(LogHas("a client takes chair " + std::to_string(GetParam().wChair)));
  EXPECT_FALSE(LogHas(" back: "));
}

INSTANTIATE_TEST_SUITE_P(Chairs, StrangerTest,
                         ::testing::Values(StrangerCase{"TheComputersChair", false, false, 1},
                                           StrangerCase{"AChairItsPlayerLeft", true, false, 0},
                                           StrangerCase{"AChairItsPlayerLeftWithAWrongToken", true, true, 0}),
                         [](const ::testing::TestParamInfo<StrangerCase>& info) {
                           return std::string(info.param.name);
                         });

// A client that says hello and nothing more: once it has owed its ready
// report too long it is dropped, and the other player gets its hands.
TEST_F(HostTest, ASilentClientIsDroppedAndTheTableDealsOn) {
  TableHost host(config, clock);
  auto honest = Join(host, 1);
  honest->Hello();
  auto ends = MakeInProcessRoomLink();
  ASSERT_TRUE(host.SeatClient(std::move(ends.second)));
  const tagRoomClientHello hello{ROOM_LINK_VERSION};
  ends.first->Send(ROOM_MAIN_FRAME, ROOM_SUB_CLIENT_HELLO, &hello, sizeof hello);
  host.Pump();
  ASSERT_EQ(host.ClientCount(), 2);
  ASSERT_TRUE(RunUntil(host, {honest.get()}, [&] { return honest->nGameEnds >= 1; }));
  EXPECT_TRUE(LogHas("chair 1: the client is dropped: it did not get ready within 60 s"));
  EXPECT_EQ(host.ClientsDropped(), 1);
  EXPECT_EQ(honest->Refusals(), 0);
}

// Connections that take a chair and leave it in the same moment, again and
// again: the chair's computer is ready again at once, and the hand is dealt.
TEST_F(HostTest, ConnectionChurnDoesNotHoldTheDealUp) {
  TableHost host(config, clock);
  auto honest = Join(host, 1);
  honest->Hello();
  long churns = 0;
  const bool dealt = RunUntil(
      host, {honest.get()},
      [&] {
        if (host.Table().IsPlaying()) return true;
        auto churner = Join(host, 9);
        churner->Hello();
        host.Pump();
        churner->Channel().Close();
        ++churns;
        return false;
      },
      30000);
  EXPECT_TRUE(dealt) << churns << " churns";
  EXPECT_GT(churns, 0);
}

// Chat is passed on up to its bound; more is not, the speaker is told once,
// and it is no fault.
TEST_F(HostTest, ChatOverItsBoundIsNotPassedOn) {
  TableHost host(config, clock);
  auto first = Join(host, 1);
  auto second = Join(host, 2);
  first->Hello();
  second->Hello();
  host.Pump();
  auto chatLinesTo = [](const ProtocolClient& client) {
    return std::count_if(client.frames.begin(), client.frames.end(), [](const RoomFrame& frame) {
      return frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CHAT_LINE;
    });
  };
  for (int i = 0; i < 3 * config.chatLines; ++i) first->Channel().Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND, "hi", 2);
  host.Pump();
  first->Pump(clock.NowMs());
  second->Pump(clock.NowMs());
  EXPECT_EQ(chatLinesTo(*second), config.chatLines);
  EXPECT_EQ(std::count(first->lines.begin(), first->lines.end(), "您发言太快了，请稍后再说。"), 1);
  EXPECT_EQ(LogCount("is not passed on"), 1) << "folded";
  clock.Advance(config.chatWindowMs);
  first->Channel().Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND, "hi", 2);
  host.Pump();
  second->Pump(clock.NowMs());
  EXPECT_EQ(chatLinesTo(*second), config.chatLines + 1);
  EXPECT_EQ(host.ClientCount(), 2);
}

// However many refusals a client earns, the log writes one line a second of
// them and then says how many it left out.
TEST_F(HostTest, RefusalsAreFoldedInTheLog) {
  TableHost host(config, clock);
  auto client = Join(host, 1);
  client->Hello();
  host.Pump();
  // One short of the bound, in two goes a second apart.
  const int first = config.garbageRefusals - 2;
  for (int i = 0; i < first; ++i) client->Channel().Send(ROOM_MAIN_GAME, 77, nullptr, 0);
  host.Pump();
  // Each refusal is said once, by the table that refused it.
  EXPECT_EQ(LogCount("unknown message 77"), 1);
  EXPECT_EQ(LogCount("local table: chair 0: refused: unknown message 77"), 1);
  clock.Advance(1000);
  client->Channel().Send(ROOM_MAIN_GAME, 77, nullptr, 0);
  host.Pump();
  EXPECT_EQ(LogCount("unknown message 77"), 2);
  EXPECT_TRUE(LogHas("local table: chair 0 refused: " + std::to_string(first - 1) + " more like it left out"));
  EXPECT_EQ(LogCount("more like it left out"), 1);
  EXPECT_TRUE(host.HasClient(0));
}

// A frame of the link that is not for the table is the host's to refuse,
// said in the same words and folded with the table's refusals of the chair.
TEST_F(HostTest, TheHostsRefusalsFoldWithTheTables) {
  TableHost host(config, clock);
  auto client = Seat(host, 1);
  client->Hello();
  client->Channel().Send(ROOM_MAIN_GAME, 77, nullptr, 0);
  host.Pump();
  EXPECT_EQ(LogCount("local table: chair 0: refused: hello twice"), 1);
  EXPECT_EQ(LogCount("unknown message 77"), 0) << "folded with the hello";
  clock.Advance(1000);
  client->Channel().Send(ROOM_MAIN_GAME, 77, nullptr, 0);
  host.Pump();
  EXPECT_TRUE(LogHas("local table: chair 0 refused: 1 more like it left out"));
}

// A chair its player left during a hand is that player's whatever else
// waits: neither newcomers that wait for the hand's end nor connections
// that say nothing can keep the player out.
TEST_F(HostTest, AKeptChairIsTakenBackWhateverWaits) {
  TableHost host(config, clock);
  auto first = InAHand(host);
  first->Channel().Close();
  host.Pump();
  std::vector<std::unique_ptr<ProtocolClient>> waiting;
  for (int i = 0; i < config.waitingLimit; ++i) {
    waiting.push_back(Join(host, 10 + i));
    waiting.back()->Hello();
    host.Pump();
  }
  std::vector<std::unique_ptr<ProtocolClient>> silent;
  for (int i = 0; i < config.waitingLimit + 1; ++i) silent.push_back(Join(host, 20 + i));
  host.Pump();
  auto back = Join(host, 2);
  back->Hello(first->seatToken);
  host.Pump();
  back->Pump(clock.NowMs());
  EXPECT_EQ(back->wChairID, 0);
  EXPECT_EQ(back->cbLastScene, 101) << "the hand in play";
  EXPECT_TRUE(LogHas("a client takes chair 0 back: the player who left it"));
  // The silent connections made room among themselves, never at the cost
  // of one that has said hello.
  for (auto& client : waiting) {
    client->Pump(clock.NowMs());
    EXPECT_FALSE(client->Closed());
  }
  for (auto& client : silent) client->Pump(clock.NowMs());
  EXPECT_EQ(std::count_if(silent.begin(), silent.end(), [](const auto& client) { return client->Closed(); }), 2);
}

// Connections that arrive together over TCP: a hello sent on the first is
// never taken for silence when silent ones crowd in behind it before the
// room has read it, whether it comes back to a kept chair or is new.
TEST_F(HostTest, AHelloOnItsWayIsNeverTakenForSilence) {
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error)) << error;
  // Taken as the room takes them, one after another as fast as it can.
  const auto takeAll = [&](TableHost& host, int count) {
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<RoomChannel> channel = listener.Accept(10000, error);
      ASSERT_NE(channel, nullptr) << error;
      host.SeatClient(std::move(channel));
    }
  };
  // Pumps the host, its clock standing still, until `done`, for at most 10 s
  // of the real clock.
  const auto pumpUntil = [](TableHost& host, auto done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
      host.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  const int crowd = 2 * config.waitingLimit;
  {
    SCOPED_TRACE("a newcomer between hands");
    TableHost host(config, clock);
    // The race is the system's to run: it is run again and again.
    for (int round = 0; round < 20; ++round) {
      RawPeer newcomer;
      ASSERT_TRUE(newcomer.Connect(listener.Port()) && newcomer.Hello());
      std::vector<RawPeer> silent(static_cast<size_t>(crowd));
      for (RawPeer& peer : silent) ASSERT_TRUE(peer.Connect(listener.Port()));
      takeAll(host, crowd + 1);
      ASSERT_TRUE(pumpUntil(host, [&] { return host.HasClient(0); })) << "round " << round << ": turned away";
      newcomer.HangUp();
      ASSERT_TRUE(pumpUntil(host, [&] { return !host.HasClient(0); }));
    }
  }
  {
    SCOPED_TRACE("a hello that came just before its deadline");
    TableHost host(config, clock);
    for (int round = 0; round < 20; ++round) {
      RawPeer newcomer;
      ASSERT_TRUE(newcomer.Connect(listener.Port()) && newcomer.Hello());
      takeAll(host, 1);
      clock.Advance(config.helloLimitMs);
      ASSERT_TRUE(pumpUntil(host, [&] { return host.HasClient(0); })) << "round " << round << ": dropped";
      newcomer.HangUp();
      ASSERT_TRUE(pumpUntil(host, [&] { return !host.HasClient(0); }));
    }
  }
  {
    SCOPED_TRACE("the player of a kept chair");
    TableHost host(config, clock);
    auto first = InAHand(host);
    std::vector<BYTE> token = first->seatToken;
    first->Channel().Close();
    host.Pump();
    for (int round = 0; round < 20; ++round) {
      auto channel = ConnectTcpRoom("127.0.0.1:" + std::to_string(listener.Port()), error);
      ASSERT_NE(channel, nullptr) << error;
      ProtocolClient back(std::move(channel), 2);
      back.Hello(token);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (back.Channel().PendingBytes() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      std::vector<RawPeer> silent(static_cast<size_t>(crowd));
      for (RawPeer& peer : silent) ASSERT_TRUE(peer.Connect(listener.Port()));
      takeAll(host, crowd + 1);
      ASSERT_TRUE(pumpUntil(host,
                            [&] {
                              back.Pump(clock.NowMs());
                              return host.HasClient(0) && !back.seatToken.empty();
                            }))
          << "round " << round << ": turned away";
      ASSERT_TRUE(host.Table().IsPlaying());
      token = back.seatToken;
      back.Channel().Close();
      ASSERT_TRUE(pumpUntil(host, [&] { return !host.HasClient(0); }));
    }
  }
}

// Newcomers that wait for the hand's end are bounded: one more takes the
// place of the oldest, which is told that the table is full and goes; the
// rest sit, in the order they came, when the hand ends.
TEST_F(HostTest, ANewcomerBeyondTheBoundTakesTheOldestWaitersPlace) {
  TableHost host(config, clock);
  auto first = InAHand(host);
  std::vector<std::unique_ptr<ProtocolClient>> waiting;
  for (int i = 0; i <= config.waitingLimit; ++i) {
    waiting.push_back(Join(host, 10 + i));
    waiting.back()->Hello();
    host.Pump();
  }
  waiting[0]->Pump(clock.NowMs());
  EXPECT_TRUE(waiting[0]->Closed());
  EXPECT_EQ(waiting[0]->lines.back(), "这张桌子已经坐满了。");
  EXPECT_EQ(host.WaitingCount(), config.waitingLimit);
  std::vector<ProtocolClient*> pumped = {first.get()};
  for (auto& client : waiting) pumped.push_back(client.get());
  ASSERT_TRUE(RunUntil(host, pumped, [&] { return waiting[1]->wChairID != 0xFFFF; }));
  EXPECT_EQ(waiting[1]->wChairID, 1);
  EXPECT_EQ(waiting[0]->wChairID, 0xFFFF) << "it never sat";
}

// Connections that say nothing, renewed as each one's time runs out, never
// keep a newcomer from its chair: it takes the place of the oldest.
TEST_F(HostTest, SilentConnectionsNeverKeepANewcomerOut) {
  TableHost host(config, clock);
  std::vector<std::unique_ptr<ProtocolClient>> silent;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < config.waitingLimit; ++i) silent.push_back(Join(host, 20 + i));
    clock.Advance(config.helloLimitMs);
    host.Pump();
  }
  for (int i = 0; i < config.waitingLimit; ++i) silent.push_back(Join(host, 20 + i));
  auto newcomer = Join(host, 1);
  newcomer->Hello();
  host.Pump();
  newcomer->Pump(clock.NowMs());
  EXPECT_EQ(newcomer->wChairID, 0);
  EXPECT_TRUE(host.HasClient(0));
}

// The flood bound holds over every second, not only over seconds that
// start where the room's count began: frames that straddle such an edge
// are a flood all the same.
TEST_F(HostTest, AFloodAcrossTheEdgeOfASecondIsAFlood) {
  TableHost host(config, clock);
  auto client = Seat(host, 1);
  auto burst = [&] {
    for (int i = 0; i < config.floodFrames - 1; ++i)
      client->Channel().Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_READY, nullptr, 0);
    host.Pump();
  };
  clock.Advance(900);
  burst();
  ASSERT_TRUE(host.HasClient(0)) << "as many frames as a second allows";
  clock.Advance(130);
  burst();
  EXPECT_FALSE(host.HasClient(0));
  EXPECT_TRUE(LogHas("chair 0: the client is dropped: it floods the table with more than 200 frames in a second"));
}

// The chat bound holds over every 10 s: lines that straddle the edge of
// a count begun at the connection are held back, and the speaker is told.
TEST_F(HostTest, ChatAcrossTheEdgeOfItsWindowIsHeldToItsBound) {
  TableHost host(config, clock);
  auto first = Seat(host, 1);
  auto second = Seat(host, 2);
  auto say = [&](int lines) {
    for (int i = 0; i < lines; ++i) first->Channel().Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND, "hi", 2);
    host.Pump();
    first->Pump(clock.NowMs());
    second->Pump(clock.NowMs());
    return std::count_if(second->frames.begin(), second->frames.end(), [](const RoomFrame& frame) {
      return frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CHAT_LINE;
    });
  };
  clock.Advance(config.chatWindowMs - 400);
  EXPECT_EQ(say(config.chatLines), config.chatLines);
  clock.Advance(800);
  EXPECT_EQ(say(config.chatLines), config.chatLines) << "held back";
  EXPECT_EQ(std::count(first->lines.begin(), first->lines.end(), "您发言太快了，请稍后再说。"), 1);
  // 10 s after the lines that passed, one more goes.
  clock.Advance(config.chatWindowMs - 800);
  EXPECT_EQ(say(1), config.chatLines + 1);
  EXPECT_EQ(host.ClientCount(), 2);
}

// A connection without a chair that is dropped is said with its reason,
// however busy the log of other connections' kinds of events.
TEST_F(HostTest, ADropWithoutAChairIsSaidWithItsReason) {
  TableHost host(config, clock);
  auto first = InAHand(host);
  auto stranger = Join(host, 2);
  stranger->Hello();
  for (int i = 0; i < 100; ++i) stranger->Channel().Send(ROOM_MAIN_GAME, SUB_C_OUT_CARD, nullptr, 0);
  host.Pump();
  EXPECT_TRUE(LogHas("a client waits for the hand's end to sit down"));
  EXPECT_TRUE(LogHas("a client without a chair is dropped: it sent 16 refused messages in a row"));
  EXPECT_EQ(host.WaitingCount(), 0);
}

// What a client was told of the users at the table, in order: "enter 1
// NAME" or "leave 1 NAME".
std::vector<std::string> UserEvents(const ProtocolClient& client) {
  std::vector<std::string> events;
  for (const RoomFrame& frame : client.frames) {
    if (frame.wMainCmdID != ROOM_MAIN_FRAME || frame.data.size() != sizeof(tagRoomUserEvent)) continue;
    if (frame.wSubCmdID != ROOM_SUB_USER_ENTER && frame.wSubCmdID != ROOM_SUB_USER_LEAVE) continue;
    tagRoomUserEvent event{};
    std::memcpy(&event, frame.data.data(), sizeof event);
    events.push_back(std::string(frame.wSubCmdID == ROOM_SUB_USER_ENTER ? "enter " : "leave ") +
                     std::to_string(event.wChairID) + " " + event.UserData.szNickName);
  }
  return events;
}

bool WasDealt(const ProtocolClient& client) {
  return std::any_of(client.frames.begin(), client.frames.end(), [](const RoomFrame& frame) {
    return frame.wMainCmdID == ROOM_MAIN_GAME && frame.wSubCmdID == SUB_S_GAME_START;
  });
}

// When two people play, the first waits for the second, however long,
// with the other chair empty; the computer plays a chair only for a player
// who left it during a hand, and goes when the hand ends.
TEST_F(HostTest, TwoPlayersWaitForEachOtherAndTheComputerTakesNoChair) {
  config.twoPlayers = true;
  TableHost host(config, clock);
  auto first = Seat(host, 1);
  EXPECT_FALSE(RunUntil(
      host, {first.get()}, [&] { return WasDealt(*first) || first->Closed(); }, 2 * config.readyLimitMs));
  EXPECT_EQ(UserEvents(*first), std::vector<std::string>{"enter 0 玩家一"}) << "the other chair is empty";
  auto second = Seat(host, 2);
  ASSERT_TRUE(RunUntil(host, {first.get(), second.get()}, [&] { return WasDealt(*first) && WasDealt(*second); }));
  EXPECT_EQ(UserEvents(*first), (std::vector<std::string>{"enter 0 玩家一", "enter 1 玩家二"}));
  EXPECT_EQ(UserEvents(*second), (std::vector<std::string>{"enter 0 玩家一", "enter 1 玩家二"}));
  // The second leaves mid-hand: the computer plays the hand on for it,
  // then the chair is empty again and no hand is dealt.
  second->Channel().Close();
  const size_t before = first->frames.size();
  ASSERT_TRUE(RunUntil(host, {first.get()}, [&] { return first->nGameEnds >= 1; }));
  host.Pump();
  first->Pump(clock.NowMs());
  EXPECT_EQ(UserEvents(*first), (std::vector<std::string>{"enter 0 玩家一", "enter 1 玩家二", "leave 1 玩家二",
                                                          "enter 1 电脑", "leave 1 电脑"}));
  first->frames.erase(first->frames.begin(), first->frames.begin() + static_cast<long>(before));
  EXPECT_FALSE(RunUntil(
      host, {first.get()}, [&] { return WasDealt(*first) || first->Closed(); }, 2 * config.readyLimitMs));
  // The log says what became of each chair left.
  EXPECT_TRUE(LogHas("chair 1: the client is gone: it left; the computer takes the chair and keeps it"));
  first->Channel().Close();
  host.Pump();
  EXPECT_TRUE(LogHas("chair 0: the client is gone: it left; the chair stays empty")) << "between hands";
  EXPECT_FALSE(LogHas("chair 0: the client is gone: it left; the computer takes the chair"));
}

// A newcomer that sits as a hand ends starts both clients' ready time then,
// however far the clock has moved since the room last read it: neither is
// dropped for a time it has not had.
TEST_F(HostTest, TwoPlayersSeatedAtAHandsEndHaveTheirWholeReadyTime) {
  config.twoPlayers = true;
  TableHost host(config, clock);
  auto first = Seat(host, 1);
  auto second = Seat(host, 2);
  ASSERT_TRUE(RunUntil(host, {first.get(), second.get()}, [&] { return WasDealt(*first) && WasDealt(*second); }));
  second->Channel().Close();
  host.Pump();
  auto third = Join(host, 3);
  third->Hello();
  clock.bTicking = true;
  ASSERT_TRUE(RunUntil(host, {first.get(), third.get()}, [&] { return first->nGameEnds >= 1; }));
  const size_t before = first->frames.size();
  ASSERT_TRUE(RunUntil(host, {first.get(), third.get()}, [&] { return LogCount("a client takes chair") >= 3; }));
  first->frames.erase(first->frames.begin(), first->frames.begin() + static_cast<long>(before));
  ASSERT_TRUE(RunUntil(host, {first.get(), third.get()}, [&] { return WasDealt(*first) && WasDealt(*third); }));
  EXPECT_FALSE(LogHas("did not get ready"));
}

// When two people play, a client alone owes no ready report: it has nobody
// to be ready for. Its time runs once the second has come.
TEST_F(HostTest, TwoPlayersOweTheirReadyReportsOnlyToEachOther) {
  config.twoPlayers = true;
  TableHost host(config, clock);
  auto ends = MakeInProcessRoomLink();
  ASSERT_TRUE(host.SeatClient(std::move(ends.second)));
  const tagRoomClientHello hello{ROOM_LINK_VERSION};
  ends.first->Send(ROOM_MAIN_FRAME, ROOM_SUB_CLIENT_HELLO, &hello, sizeof hello);
  host.Pump();
  ASSERT_TRUE(host.HasClient(0));
  clock.Advance(2 * config.readyLimitMs);
  host.Pump();
  EXPECT_TRUE(host.HasClient(0)) << "dropped while alone";
  auto second = Seat(host, 2);
  ASSERT_TRUE(RunUntil(
      host, {second.get()}, [&] { return !host.HasClient(0); }, 2 * config.readyLimitMs));
  EXPECT_GE(clock.NowMs(), 3 * config.readyLimitMs);
  EXPECT_TRUE(LogHas("chair 0: the client is dropped: it did not get ready within 60 s"));
}

TEST_F(HostTest, AThirdClientFindsTheTableFull) {
  TableHost host(config, clock);
  auto ends = MakeInProcessRoomLink();
  auto a = MakeInProcessRoomLink();
  auto b = MakeInProcessRoomLink();
  ASSERT_TRUE(host.SeatClient(std::move(a.second)));
  ASSERT_TRUE(host.SeatClient(std::move(b.second)));
  ProtocolClient first(std::move(a.first), 1);
  ProtocolClient second(std::move(b.first), 2);
  first.Hello();
  second.Hello();
  host.Pump();
  ASSERT_EQ(host.ClientCount(), 2);
  EXPECT_FALSE(host.SeatClient(std::move(ends.second)));
  RoomEvent event;
  ASSERT_TRUE(ends.first->Incoming().TryPop(event));
  EXPECT_EQ(event.frame.wSubCmdID, ROOM_SUB_SYSTEM_MESSAGE);
  ASSERT_TRUE(ends.first->Incoming().TryPop(event));
  EXPECT_EQ(event.kind, RoomEvent::kClosed);
}

// A client's chat line reaches the other chair's client with its speaker;
// with the computer in the other chair it goes nowhere, and is no refusal.
TEST_F(HostTest, AChatLineReachesTheOtherClientWithItsSpeaker) {
  TableHost host(config, clock);
  auto first = Join(host, 1);
  first->Hello();
  host.Pump();
  first->Channel().Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND, "alone", 5);
  auto second = Join(host, 2);
  second->Hello();
  host.Pump();
  second->Channel().Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND, "hi", 2);
  auto chatLines = [&] {
    std::vector<RoomFrame> lines;
    for (ProtocolClient* client : {first.get(), second.get()}) {
      for (const RoomFrame& frame : client->frames) {
        if (frame.wMainCmdID == ROOM_MAIN_FRAME && frame.wSubCmdID == ROOM_SUB_CHAT_LINE) lines.push_back(frame);
      }
    }
    return lines;
  };
  ASSERT_TRUE(RunUntil(
      host, {first.get(), second.get()}, [&] { return !chatLines().empty(); }, 2000));
  const std::vector<RoomFrame> lines = chatLines();
  ASSERT_EQ(lines.size(), 1u);
  tagRoomChatHead head{};
  ASSERT_EQ(lines[0].data.size(), sizeof head + 2);
  std::memcpy(&head, lines[0].data.data(), sizeof head);
  EXPECT_EQ(head.wChairID, 1);
  EXPECT_STREQ(head.szSendName, "玩家二");
  EXPECT_EQ(std::string(lines[0].data.begin() + sizeof head, lines[0].data.end()), "hi");
  EXPECT_FALSE(LogHas("is not for the table"));
}

TEST_F(HostTest, TwoClientsOverTcpPlayEachOtherWithNoRefusals) {
  TableHost host(config, clock);
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error)) << error;
  const std::string address = "127.0.0.1:" + std::to_string(listener.Port());
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  std::vector<RoomChannel*> hostEnds;  // the table's ends of the two links, owned by the host
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    auto channel = ConnectTcpRoom(address, error);
    ASSERT_NE(channel, nullptr) << error;
    auto accepted = listener.Accept(5000, error);
    ASSERT_NE(accepted, nullptr) << error;
    hostEnds.push_back(accepted.get());
    ASSERT_TRUE(host.SeatClient(std::move(accepted)));
    clients.push_back(std::make_unique<ProtocolClient>(std::move(channel), seed));
    clients.back()->Hello();
  }
  // TCP delivers on its own threads: the clock moves in small steps, and only
  // while no frame is on its way, so that however slowly the machine
  // delivers them no turn runs out on the table's clock meanwhile.
  auto framesInFlight = [&] {
    long n = 0;
    for (size_t k = 0; k < clients.size(); ++k) {
      n += clients[k]->Channel().FramesSent() - hostEnds[k]->FramesReceived();
      n += hostEnds[k]->FramesSent() - clients[k]->Channel().FramesReceived();
    }
    return n;
  };
  const uint64_t end = clock.NowMs() + 600000;
  const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool seated = false;  // both have said hello and sit
  while (clock.NowMs() < end && std::chrono::steady_clock::now() < realEnd &&
         (clients[0]->nGameEnds < 3 || clients[1]->nGameEnds < 3)) {
    for (auto& client : clients) client->Pump(clock.NowMs());
    host.Pump();
    seated = seated || host.ClientCount() == 2;
    ASSERT_TRUE(!seated || host.ClientCount() == 2) << "a client was dropped";
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (framesInFlight() == 0) clock.Advance(20);
  }
  EXPECT_GE(clients[0]->nGameEnds, 3);
  EXPECT_GE(clients[1]->nGameEnds, 3);
  EXPECT_EQ(host.ClientCount(), 2);
  EXPECT_EQ(clients[0]->wChairID + clients[1]->wChairID, 1) << "one in each chair";
  EXPECT_EQ(host.Table().Stats().nRefusals[0] + host.Table().Stats().nRefusals[1], 0);
  EXPECT_EQ(clients[0]->Refusals() + clients[1]->Refusals(), 0);
  EXPECT_EQ(host.Table().Stats().nTimeouts[0] + host.Table().Stats().nTimeouts[1], 0);
}

TEST(RoomProgram, APortInUseIsAClearErrorAtStart) {
  TcpRoomListener taken;
  std::string error;
  ASSERT_TRUE(taken.Listen(0, error)) << error;
  const std::string port = std::to_string(taken.Port());
  const std::string command = std::string(VARN_ROOM_PROGRAM) + " --port " + port + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text;
  EXPECT_NE(text.find("cannot listen on 127.0.0.1:" + port), std::string::npos) << text;
}

TEST(RoomProgram, HelpIsTheUsageOnStandardOutput) {
  ChildProgram room({VARN_ROOM_PROGRAM, "--help"});
  ASSERT_TRUE(room.Wait());
  EXPECT_EQ(room.Status(), "exit 0");
  EXPECT_EQ(room.Out().rfind("usage: mahjong-room ", 0), 0u) << room.Out();
  // What the program is, before its options.
  EXPECT_NE(room.Out().find("\nServes the two-player mahjong table over TCP"), std::string::npos) << room.Out();
  EXPECT_EQ(room.Err(), "");
}

// A bad command line names what is wrong with it: the option, or the value.
TEST(RoomProgram, ABadCommandLineSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  };
  const Case cases[] = {
      {{"--port", "abc"}, "mahjong-room: --port abc: expected a port from 0 to 65535\n"},
      {{"--port", "70000"}, "mahjong-room: --port 70000: expected a port from 0 to 65535\n"},
      {{"--port", "0", "--hands", "0"}, "mahjong-room: --hands 0: expected a count of hands from 1\n"},
      {{"--port", "0", "--speed", "fast"}, "mahjong-room: --speed fast: expected a speed from 1 to 1000\n"},
      {{"--port", "0", "--players", "3"}, "mahjong-room: --players 3: expected 1 or 2 players\n"},
      {{"--port"}, "mahjong-room: --port needs a value\n"},
      {{"--color", "red"}, "mahjong-room: unknown option --color\n"},
      {{}, "mahjong-room: --port is needed\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), VARN_ROOM_PROGRAM);
    ChildProgram room(arguments);
    ASSERT_TRUE(room.Wait());
    EXPECT_EQ(room.Status(), "exit 1") << c.said;
    EXPECT_EQ(room.Err().rfind(c.said, 0), 0u) << room.Err();
    EXPECT_NE(room.Err().find("usage: mahjong-room"), std::string::npos) << room.Err();
  }
}

// Pumps the clients on the real clock, as the program plays, until each has
// seen a hand end, for at most a minute.
void PlayAHandOverTcp(std::vector<std::unique_ptr<ProtocolClient>>& clients) {
  const auto start = std::chrono::steady_clock::now();
  const auto nowMs = [start] {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  const auto ended = [&clients] {
    return std::all_of(clients.begin(), clients.end(), [](const auto& client) { return client->nGameEnds >= 1; });
  };
  while (nowMs() < 60000 && !ended()) {
    for (auto& client : clients) client->Pump(nowMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(RoomProgram, ServesAHandToTwoClientsOverTcp) {
  const std::string command = std::string(VARN_ROOM_PROGRAM) + " --port 0 --hands 1 --seed 4";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  const std::string listening = line;
  const size_t colon = listening.rfind(':');
  ASSERT_NE(colon, std::string::npos) << listening;
  const std::string address = "127.0.0.1:" + std::to_string(std::stoi(listening.substr(colon + 1)));
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  std::string error;
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    auto channel = ConnectTcpRoom(address, error);
    ASSERT_NE(channel, nullptr) << error;
    clients.push_back(std::make_unique<ProtocolClient>(std::move(channel), seed));
    clients.back()->Hello();
  }
  PlayAHandOverTcp(clients);
  EXPECT_EQ(clients[0]->nGameEnds, 1);
  EXPECT_EQ(clients[1]->nGameEnds, 1);
  EXPECT_EQ(clients[0]->Refusals() + clients[1]->Refusals(), 0);
  std::string rest;
  while (std::fgets(line, sizeof line, pipe) != nullptr) rest += line;
  EXPECT_EQ(pclose(pipe), 0) << rest;
  EXPECT_NE(rest.find("1 hands, refusals: chair 0 0, chair 1 0"), std::string::npos) << rest;
}

// mahjong-room run as a process of its own: its standard output is read for
// the port, its standard error goes where the test says.
class RoomProcess {
 public:
  RoomProcess(const std::vector<std::string>& args, int stderrFd) : m_program(WithProgram(args), {{}, "", stderrFd}) {}
  // The address it listens on, from its first line; empty when none came
  // within 10 s.
  std::string Address() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string out = m_program.Out();
    while (out.find('\n') == std::string::npos && !m_program.Ended() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      out = m_program.Out();
    }
    const std::string line = out.substr(0, out.find('\n'));
    const size_t colon = line.rfind(':');
    return colon == std::string::npos ? std::string()
                                      : "127.0.0.1:" + std::to_string(std::stoi(line.substr(colon + 1)));
  }
  // Sends SIGTERM; true when the program then ended within 10 s with exit
  // code 0 (else it is killed as it goes).
  bool Stop() {
    ::kill(m_program.Pid(), SIGTERM);
    return m_program.Wait(10000) && m_program.ExitCode() == 0;
  }
  ChildProgram& Program() { return m_program; }

 private:
  static std::vector<std::string> WithProgram(std::vector<std::string> args) {
    args.insert(args.begin(), VARN_ROOM_PROGRAM);
    return args;
  }
  ChildProgram m_program;
};

// Pumps a client over TCP on the real clock until the room has seated it or
// closed the link, for at most 10 s.
bool SeatedOverTcp(ProtocolClient& client) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end && client.wChairID == 0xFFFF && !client.Closed()) {
    client.Pump(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return client.wChairID != 0xFFFF && !client.Closed();
}

// A client connected to the room at `address` that has said hello (with a
// seat token when given); null, with the reason, when it cannot connect.
std::unique_ptr<ProtocolClient> HelloOverTcp(const std::string& address, uint32_t seed,
                                             const std::vector<BYTE>& token = {}) {
  std::string error;
  auto channel = ConnectTcpRoom(address, error);
  if (channel == nullptr) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  auto client = std::make_unique<ProtocolClient>(std::move(channel), seed);
  client->Hello(token);
  return client;
}

// At --speed 100 the table's 10 s are a tenth of a second; the hello's
// deadline is about the network and stays 10 s of the real clock.
TEST(RoomProgram, AtSpeedTheHelloDeadlineRunsOnTheRealClock) {
  RoomProcess room({"--port", "0", "--seed", "4", "--speed", "100"}, STDERR_FILENO);
  const std::string address = room.Address();
  ASSERT_FALSE(address.empty());
  std::string error;
  auto channel = ConnectTcpRoom(address, error);
  ASSERT_NE(channel, nullptr) << error;
  ProtocolClient client(std::move(channel), 1);
  // A real client takes a while to start: a second of the real clock.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  client.Hello();
  EXPECT_TRUE(SeatedOverTcp(client)) << "dropped before its hello";
  EXPECT_TRUE(room.Stop());
}

// Standard error on a pipe that is full and that nobody reads, or whose
// reader has gone (a log read through `| head`): the room serves its client
// all the same, and ends on SIGTERM with its figures.
TEST(RoomProgram, AStandardErrorNobodyReadsNeverStopsTheRoom) {
  for (const bool bReaderGone : {false, true}) {
    SCOPED_TRACE(bReaderGone ? "the reader has gone" : "the pipe is full");
    int err[2];
    ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
    if (bReaderGone) {
      ::close(err[0]);
    } else {
      ::fcntl(err[1], F_SETPIPE_SZ, 4096);
      const int size = ::fcntl(err[1], F_GETPIPE_SZ);
      ASSERT_GT(size, 0);
      const std::string filler(static_cast<size_t>(size), '#');
      ASSERT_EQ(::write(err[1], filler.data(), filler.size()), size);
    }
    RoomProcess room({"--port", "0", "--seed", "4"}, err[1]);
    const std::string address = room.Address();
    ASSERT_FALSE(address.empty());
    auto client = HelloOverTcp(address, 1);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(SeatedOverTcp(*client)) << "the room waits for its log, or ended at a line of it";
    EXPECT_TRUE(room.Stop()) << room.Program().Status();
    EXPECT_NE(room.Program().Out().find("mahjong-room: 0 hands"), std::string::npos) << room.Program().Out();
    EXPECT_NE(room.Program().Out().find("; log lines lost: "), std::string::npos) << "counted and said";
    if (!bReaderGone) ::close(err[0]);
    ::close(err[1]);
  }
}

// Pumps a client over TCP on the real clock until `done` or the link
// closes, for at most `limitS` seconds; true on `done`.
template <class Done>
bool PumpOverTcp(ProtocolClient& client, Done done, int limitS = 60) {
  const auto start = std::chrono::steady_clock::now();
  const auto nowMs = [start] {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  while (nowMs() < static_cast<uint64_t>(limitS) * 1000 && !done() && !client.Closed()) {
    client.Pump(nowMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// A player who left mid-hand comes back over a new connection with its seat
// token while newcomers wait for the hand's end and more connections say
// nothing, as many as the room lets wait of each: the player takes its
// chair back with the hand in play.
TEST(RoomProgram, AKeptChairIsTakenBackWhateverWaitsOnTheSockets) {
  RoomProcess room({"--port", "0", "--seed", "4"}, -1);
  const std::string address = room.Address();
  ASSERT_FALSE(address.empty());
  auto first = HelloOverTcp(address, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(PumpOverTcp(*first, [&] { return WasDealt(*first); }));
  first->Channel().Close();
  // The room has seen the player go and keeps the chair.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (room.Program().Err().find("keeps it for its player") == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(room.Program().Err().find("keeps it for its player"), std::string::npos) << room.Program().Err();
  const int port = std::stoi(address.substr(address.rfind(':') + 1));
  RawPeer waiting[4];
  RawPeer silent[5];
  for (RawPeer& peer : waiting) ASSERT_TRUE(peer.Connect(port) && peer.Hello());
  for (RawPeer& peer : silent) ASSERT_TRUE(peer.Connect(port));
  auto back = HelloOverTcp(address, 2, first->seatToken);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SeatedOverTcp(*back)) << (back->lines.empty() ? std::string() : back->lines.back());
  EXPECT_EQ(back->wChairID, first->wChairID);
  EXPECT_EQ(back->cbLastScene, 101) << "the hand in play";
  EXPECT_TRUE(room.Stop());
}

// Standard output on a pipe whose reader has gone once it had the port: the
// room ends on SIGTERM as ever, and its figures line goes to the log.
TEST(RoomProgram, AStandardOutputWhoseReaderHasGoneNeverEndsTheRoom) {
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ChildProgram room({VARN_ROOM_PROGRAM, "--port", "0", "--seed", "4"}, {{}, "", -1, out[1]});
  ::close(out[1]);
  std::string line;
  char c = 0;
  pollfd readable{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && ::poll(&readable, 1, 10000) == 1 && ::read(out[0], &c, 1) == 1) {
    line += c;
  }
  ASSERT_EQ(line.rfind("mahjong-room: listening on 127.0.0.1:", 0), 0u) << line;
  ::close(out[0]);
  ::kill(room.Pid(), SIGTERM);
  ASSERT_TRUE(room.Wait(10000));
  EXPECT_EQ(room.Status(), "exit 0");
  EXPECT_NE(room.Err().find("mahjong-room: standard output is lost (Broken pipe): mahjong-room: 0 hands"),
            std::string::npos)
      << room.Err();
}

// Standard output on a pipe that is full and that nobody reads: the room
// serves all the same, its lines go to the log, and SIGTERM ends it.
TEST(RoomProgram, AStandardOutputThatTakesNothingNeverHoldsTheRoomUp) {
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ::fcntl(out[1], F_SETPIPE_SZ, 4096);
  const int size = ::fcntl(out[1], F_GETPIPE_SZ);
  ASSERT_GT(size, 0);
  const std::string filler(static_cast<size_t>(size), '#');
  ASSERT_EQ(::write(out[1], filler.data(), filler.size()), size);
  ChildProgram room({VARN_ROOM_PROGRAM, "--port", "0", "--seed", "4"}, {{}, "", -1, out[1]});
  const std::string said = "mahjong-room: standard output is lost (it takes nothing now): ";
  const std::string listening = said + "mahjong-room: listening on 127.0.0.1:";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (room.Err().find('\n', room.Err().find(listening)) == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::string err = room.Err();
  ASSERT_NE(err.find(listening), std::string::npos) << "held up at its first line: " << err;
  const int port = std::stoi(err.substr(err.find(listening) + listening.size()));
  auto client = HelloOverTcp("127.0.0.1:" + std::to_string(port), 1);
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(SeatedOverTcp(*client));
  ::kill(room.Pid(), SIGTERM);
  ASSERT_TRUE(room.Wait(10000));
  EXPECT_EQ(room.Status(), "exit 0");
  EXPECT_NE(room.Err().find(said + "mahjong-room: 0 hands"), std::string::npos) << room.Err();
  ::close(out[0]);
  ::close(out[1]);
}

// Standard output and error closed (`>&- 2>&-`): no client's link takes
// their place, so the room's lines never go down one.
TEST(RoomProgram, ClosedStandardStreamsNeverReachAClient) {
  TcpRoomListener free;
  std::string error;
  ASSERT_TRUE(free.Listen(0, error)) << error;
  const std::string port = std::to_string(free.Port());
  free.Close();
  ChildProgram room({VARN_ROOM_PROGRAM, "--port", port, "--seed", "4"},
                    {{}, "", ChildProgram::kClosed, ChildProgram::kClosed});
  // The port is said nowhere: the client tries until the room listens.
  RawPeer client;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!client.Connect(std::stoi(port)) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(client.Hello());
  std::vector<BYTE> bytes;
  while (bytes.size() < 6 && client.Receive(bytes, 10000)) {
  }
  ASSERT_GE(bytes.size(), 6u);
  const std::vector<BYTE> attribute = EncodeRoomFrame(ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE, nullptr, 0);
  EXPECT_EQ(6u + sizeof(tagServerAttribute), bytes[0] + 256u * bytes[1]) << "a log line came down the link";
  EXPECT_TRUE(std::equal(attribute.begin() + 2, attribute.end(), bytes.begin() + 2))
      << std::string(bytes.begin(), bytes.end());
  ::kill(room.Pid(), SIGTERM);
  ASSERT_TRUE(room.Wait(10000));
  EXPECT_EQ(room.Status(), "exit 0");
}

// SIGHUP (the terminal closed) ends the room as SIGTERM does.
TEST(RoomProgram, SighupEndsTheRoomWithItsFigures) {
  RoomProcess room({"--port", "0", "--seed", "4"}, -1);
  ASSERT_FALSE(room.Address().empty());
  ::kill(room.Program().Pid(), SIGHUP);
  ASSERT_TRUE(room.Program().Wait(10000));
  EXPECT_EQ(room.Program().Status(), "exit 0");
  EXPECT_NE(room.Program().Out().find("mahjong-room: 0 hands"), std::string::npos) << room.Program().Out();
}

// When the room ends, its log says how many lines of each kind it still
// held back, so that a run's log adds up.
TEST(RoomProgram, TheLogSaysWhatItLeftOutWhenTheRoomEnds) {
  RoomProcess room({"--port", "0", "--seed", "4"}, -1);
  const std::string address = room.Address();
  ASSERT_FALSE(address.empty());
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(std::stoi(address.substr(address.rfind(':') + 1))));
  std::vector<BYTE> frames;
  for (int i = 0; i < 10; ++i) {
    const std::vector<BYTE> frame = EncodeRoomFrame(ROOM_MAIN_GAME, SUB_C_OUT_CARD, nullptr, 0);
    frames.insert(frames.end(), frame.begin(), frame.end());
  }
  ASSERT_TRUE(peer.SendBytes(frames.data(), frames.size()));
  // A client seated after them: the room has taken the peer's frames.
  auto client = HelloOverTcp(address, 1);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(SeatedOverTcp(*client));
  EXPECT_TRUE(room.Stop());
  const std::string log = room.Program().Err();
  EXPECT_NE(log.find("local table: a client without a chair: refused: "), std::string::npos) << log;
  EXPECT_NE(log.find("local table: a client without a chair refused: 9 more like it left out"), std::string::npos)
      << log;
}

// A client that breaks the link: the refusal is said once, as the room
// drops the client with the reason, not by the link as well.
TEST(RoomProgram, ALinkRefusalIsSaidOnce) {
  RoomProcess room({"--port", "0", "--seed", "4"}, -1);
  auto client = HelloOverTcp(room.Address(), 1);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(SeatedOverTcp(*client));
  client->Channel().SendBytes({3, 0, 1, 0, 1, 0});
  const std::string dropped = "local table: chair 0: the client is dropped: its link broke: ";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (room.Program().Err().find(dropped) == std::string::npos && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(room.Stop());
  const std::string log = room.Program().Err();
  const std::string reason = "frame size 3 is shorter than its header";
  EXPECT_NE(log.find(dropped + reason), std::string::npos) << log;
  EXPECT_EQ(log.find(reason), log.rfind(reason)) << log;
}

// Two people: with --players 2 the first waits for the second, and they
// play each other with no computer at the table.
TEST(RoomProgram, TwoPlayersPlayEachOther) {
  RoomProcess room({"--port", "0", "--seed", "4", "--hands", "1", "--players", "2"}, -1);
  const std::string address = room.Address();
  ASSERT_FALSE(address.empty());
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    clients.push_back(HelloOverTcp(address, seed));
    ASSERT_NE(clients.back(), nullptr);
    ASSERT_TRUE(SeatedOverTcp(*clients.back()));
  }
  PlayAHandOverTcp(clients);
  ASSERT_TRUE(room.Program().Wait(10000));
  EXPECT_EQ(room.Program().Status(), "exit 0") << room.Program().Err();
  const std::vector<std::string> both = {"enter 0 玩家一", "enter 1 玩家二"};
  for (auto& client : clients) {
    EXPECT_EQ(client->nGameEnds, 1);
    EXPECT_EQ(client->Refusals(), 0);
    const std::vector<std::string> events = UserEvents(*client);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + std::min<size_t>(2, events.size())), both);
  }
}

}  // namespace
