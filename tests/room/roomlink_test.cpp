#include "platform/room/roomlink.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "hostileroom.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/manualclock.h"
#include "platform/room/inprocessroom.h"
#include "platform/room/tcproomchannel.h"
#include "tests/support/logcapture.h"

namespace {

// Records every call as one line.
class RecordingSink : public RoomLinkSink {
 public:
  std::vector<std::string> calls;
  std::vector<BYTE> lastData;

  void OnRoomServerAttribute(const tagServerAttribute& a) override {
    calls.push_back("attribute cell " + std::to_string(a.lCellScore) + " name " + a.szRoomName);
  }
  void OnRoomLocalUser(const tagRoomLocalUser& me) override {
    calls.push_back("me " + std::to_string(me.wMeChairID) + " lookon " + std::to_string(me.bLookonMode));
  }
  void OnRoomUserEnter(const tagRoomUserEvent& e) override {
    calls.push_back("enter " + std::to_string(e.wChairID) + " " + e.UserData.szNickName);
  }
  void OnRoomUserLeave(const tagRoomUserEvent& e) override { calls.push_back("leave " + std::to_string(e.wChairID)); }
  void OnRoomUserStatus(const tagRoomUserStatus& s) override {
    calls.push_back("status " + std::to_string(s.wChairID) + " " + std::to_string(s.cbUserStatus));
  }
  void OnRoomNetInitFinish() override { calls.push_back("netinit"); }
  void OnRoomScene(BYTE status, const BYTE* data, WORD size) override {
    calls.push_back("scene " + std::to_string(status) + " size " + std::to_string(size));
    lastData.assign(data, data + size);
  }
  void OnRoomGameMessage(WORD sub, const BYTE* data, WORD size) override {
    calls.push_back("game " + std::to_string(sub) + " size " + std::to_string(size));
    lastData.assign(data, data + size);
  }
  void OnRoomSystemMessage(const std::string& text) override { calls.push_back("system " + text); }
  void OnRoomChatLine(const tagRoomChatHead& head, const BYTE* text, WORD size) override {
    calls.push_back("chat " + std::to_string(head.wChairID) + " " +
                    std::string(head.szSendName, strnlen(head.szSendName, sizeof head.szSendName)) + ": " +
                    std::string(reinterpret_cast<const char*>(text), size));
  }
  void OnRoomLinkClosed(bool refused, const std::string& reason) override {
    calls.push_back(std::string(refused ? "refused: " : "closed: ") + reason);
  }
};

struct LinkPair {
  std::unique_ptr<RoomChannel> client;
  std::unique_ptr<RoomChannel> room;
};

LinkPair MakeInProcess() {
  auto ends = MakeInProcessRoomLink();
  return {std::move(ends.first), std::move(ends.second)};
}

LinkPair MakeTcp() {
  TcpRoomListener listener;
  std::string error;
  EXPECT_TRUE(listener.Listen(0, error)) << error;
  LinkPair pair;
  pair.client = ConnectTcpRoom("127.0.0.1:" + std::to_string(listener.Port()), error);
  EXPECT_NE(pair.client, nullptr) << error;
  pair.room = listener.Accept(5000, error);
  EXPECT_NE(pair.room, nullptr) << error;
  return pair;
}

class RoomLinkTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetPlatformLogHook([this](const std::string& line) { m_log.push_back(line); });
    LinkPair pair = GetParam() ? MakeTcp() : MakeInProcess();
    ASSERT_NE(pair.client, nullptr);
    ASSERT_NE(pair.room, nullptr);
    m_room = std::move(pair.room);
    m_link.Attach(std::move(pair.client));
  }
  void TearDown() override { SetPlatformLogHook(nullptr); }

  // Polls until the sink has `count` calls; TCP delivers on another thread.
  void PollUntil(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_sink.calls.size() < count && std::chrono::steady_clock::now() < deadline) {
      m_link.Poll(m_sink);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Waits for the room's end to receive something.
  bool RoomReceives(RoomEvent& event) { return m_room->Incoming().WaitPop(event, 5000); }

  std::vector<std::string> m_log;
  RecordingSink m_sink;
  RoomLink m_link;
  std::unique_ptr<RoomChannel> m_room;
};

TEST_P(RoomLinkTest, RoomFramesReachTheSinkInOrder) {
  tagServerAttribute attribute{};
  attribute.lCellScore = 500;
  std::strcpy(attribute.szRoomName, "Hall");
  tagRoomLocalUser me{};
  me.wMeChairID = 1;
  tagRoomUserEvent enter{};
  enter.wChairID = 1;
  std::strcpy(enter.UserData.szNickName, "Lin");
  const BYTE scene[16] = {100};
  const BYTE game[8] = {0x11, 0, 0, 0, 0, 0, 1, 0};
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE, &attribute, sizeof attribute);
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_LOCAL_USER, &me, sizeof me);
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_ENTER, &enter, sizeof enter);
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH, nullptr, 0);
  std::vector<BYTE> scenePayload = {0};
  scenePayload.insert(scenePayload.end(), scene, scene + 16);
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_SCENE, scenePayload.data(), scenePayload.size());
  m_room->Send(ROOM_MAIN_GAME, 102, game, sizeof game);
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_SYSTEM_MESSAGE, "hi", 2);
  std::vector<BYTE> chat(sizeof(tagRoomChatHead));
  chat[0] = 1;
  std::memcpy(chat.data() + 4, "Lin", 3);
  chat.insert(chat.end(), {'h', 'e', 'l', 'l', 'o'});
  m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_CHAT_LINE, chat.data(), chat.size());
  PollUntil(8);
  EXPECT_EQ(m_sink.calls,
            (std::vector<std::string>{"attribute cell 500 name Hall", "me 1 lookon 0", "enter 1 Lin", "netinit",
                                      "scene 0 size 16", "game 102 size 8", "system hi", "chat 1 Lin: hello"}));
  EXPECT_EQ(m_sink.lastData, std::vector<BYTE>(game, game + 8));
  EXPECT_TRUE(m_link.IsOpen());
}

TEST_P(RoomLinkTest, ClientFramesReachTheRoom) {
  ASSERT_TRUE(m_link.SendHello());
  ASSERT_TRUE(m_link.SendUserReady(nullptr, 0));
  const BYTE card = 0x21;
  ASSERT_TRUE(m_link.SendGame(1, &card, 1));
  // A chat line is 1 to 255 bytes; other sizes are not sent.
  EXPECT_FALSE(m_link.SendChat("", 0));
  EXPECT_FALSE(m_link.SendChat(std::string(256, 'a').c_str(), 256));
  ASSERT_TRUE(m_link.SendChat("\xC4\xE3\xBA\xC3", 4));
  RoomEvent event;
  ASSERT_TRUE(RoomReceives(event));
  EXPECT_EQ(event.frame.wSubCmdID, ROOM_SUB_CLIENT_HELLO);
  EXPECT_EQ(event.frame.data, (std::vector<BYTE>{1, 0, 0, 0}));
  ASSERT_TRUE(RoomReceives(event));
  EXPECT_EQ(event.frame.wSubCmdID, ROOM_SUB_USER_READY);
  EXPECT_TRUE(event.frame.data.empty());
  ASSERT_TRUE(RoomReceives(event));
  EXPECT_EQ(event.frame.wMainCmdID, ROOM_MAIN_GAME);
  EXPECT_EQ(event.frame.wSubCmdID, 1);
  EXPECT_EQ(event.frame.data, (std::vector<BYTE>{0x21}));
  ASSERT_TRUE(RoomReceives(event));
  EXPECT_EQ(event.frame.wMainCmdID, ROOM_MAIN_FRAME);
  EXPECT_EQ(event.frame.wSubCmdID, ROOM_SUB_CHAT_SEND);
  EXPECT_EQ(event.frame.data, (std::vector<BYTE>{0xC4, 0xE3, 0xBA, 0xC3}));
}

TEST_P(RoomLinkTest, TooLongGameMessageIsNotSent) {
  std::vector<BYTE> big(kRoomFrameMaxPayload + 1);
  EXPECT_FALSE(m_link.SendGame(1, big.data(), big.size()));
  EXPECT_EQ(m_log.size(), 1u);
  EXPECT_TRUE(m_link.IsOpen());
}

struct Broken {
  const char* name;
  std::vector<BYTE> bytes;
  bool thenClose;  // the room hangs up after these bytes
  const char* reason;
};

// Every broken stream: the good frame before it arrives, then the link is
// refused and closed with a logged reason; nothing else is delivered and the
// room's end learns that the link is gone.
TEST_P(RoomLinkTest, BrokenFramesCloseTheLinkAndDeliverNothing) {
  const Broken cases[] = {
      {"frame over the limit", {0x01, 0x40, 100, 0, 1, 0}, false, "exceeds the limit"},
      {"unknown kind", {6, 0, 1, 0, 55, 0}, false, "unknown frame kind 55"},
      {"unknown main command", {6, 0, 2, 0, 1, 0}, false, "unknown main command 2"},
      {"truncated", {20, 0, 100, 0, 101, 0, 1, 2}, true, "stream ended inside a frame"},
      {"user enter on chair 5", {}, false, "chair 5 is not 0 or 1"},
      {"local user on chair 2",
       {14, 0, 1, 0, ROOM_SUB_LOCAL_USER, 0, 2, 0, 0, 0, 0, 0, 0, 0},
       false,
       "local chair 2 is not 0 or 1"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const BYTE good[4] = {1, 2, 3, 4};
    ASSERT_TRUE(m_room->Send(ROOM_MAIN_GAME, 101, good, 4));
    if (c.bytes.empty()) {
      tagRoomUserEvent enter{};
      enter.wChairID = 5;
      m_room->Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_ENTER, &enter, sizeof enter);
    } else {
      m_room->SendBytes(c.bytes);
    }
    m_room->Send(ROOM_MAIN_GAME, 102, good, 4);  // may fail: the link may be closed already
    if (c.thenClose) m_room->Close();
    PollUntil(2);
    ASSERT_EQ(m_sink.calls.size(), 2u);
    EXPECT_EQ(m_sink.calls[0], "game 101 size 4");
    EXPECT_EQ(m_sink.calls[1].rfind("refused: ", 0), 0u) << m_sink.calls[1];
    EXPECT_NE(m_sink.calls[1].find(c.reason), std::string::npos) << m_sink.calls[1];
    ASSERT_FALSE(m_log.empty());
    EXPECT_NE(m_log.back().find(c.reason), std::string::npos) << m_log.back();
    EXPECT_FALSE(m_link.IsOpen());
    EXPECT_NE(m_link.GetFailure().find(c.reason), std::string::npos) << m_link.GetFailure();
    EXPECT_FALSE(m_link.SendGame(1, good, 1));
    // Nothing more comes out of a closed link.
    m_link.Poll(m_sink);
    EXPECT_EQ(m_sink.calls.size(), 2u);
    if (!c.thenClose) {
      RoomEvent event;
      bool closed = false;
      while (RoomReceives(event)) {
        if (event.kind == RoomEvent::kClosed) {
          closed = true;
          break;
        }
      }
      EXPECT_TRUE(closed);
    }
    m_sink.calls.clear();
    m_log.clear();
  }
}

TEST_P(RoomLinkTest, RoomHangingUpIsReportedOnce) {
  m_room->Close();
  PollUntil(1);
  ASSERT_EQ(m_sink.calls.size(), 1u);
  EXPECT_EQ(m_sink.calls[0], "closed: closed by the other end");
  m_link.Poll(m_sink);
  EXPECT_EQ(m_sink.calls.size(), 1u);
  EXPECT_FALSE(m_link.IsOpen());
  // The room ended the link as it should: nothing broke.
  EXPECT_EQ(m_link.GetFailure(), "");
}

// The room's end checks the client's frames the same way.
TEST_P(RoomLinkTest, TheRoomRefusesABadClientFrame) {
  LinkPair pair = GetParam() ? MakeTcp() : MakeInProcess();
  pair.client->SendBytes({6, 0, 1, 0, ROOM_SUB_SCENE, 0});
  RoomEvent event;
  ASSERT_TRUE(pair.room->Incoming().WaitPop(event, 5000));
  EXPECT_EQ(event.kind, RoomEvent::kClosed);
  EXPECT_TRUE(event.refused);
  EXPECT_NE(event.reason.find("unknown frame kind 7"), std::string::npos) << event.reason;
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomLinkTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tcp" : "InProcess"; });

// A sink whose every game message makes the room send one more, as a room
// that never stops sending would.
class EchoingSink : public RecordingSink {
 public:
  explicit EchoingSink(RoomChannel& room) : m_room(room) {}
  void OnRoomGameMessage(WORD sub, const BYTE* data, WORD size) override {
    RecordingSink::OnRoomGameMessage(sub, data, size);
    if (calls.size() < 1000) m_room.Send(ROOM_MAIN_GAME, sub, data, size);
  }

 private:
  RoomChannel& m_room;
};

TEST(RoomLinkFloodTest, APollHandsOnOnlyWhatWaitedWhenItBegan) {
  LinkPair pair = MakeInProcess();
  RoomLink link;
  link.Attach(std::move(pair.client));
  EchoingSink sink(*pair.room);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pair.room->Send(ROOM_MAIN_GAME, 101, "x", 1));
  EXPECT_EQ(link.Poll(sink), 3);
  EXPECT_EQ(link.Poll(sink), 3);
  EXPECT_EQ(sink.calls.size(), 6u);
}

// Over TCP the client's end queues at most kTcpRoomQueueLimit frames: the
// reader then leaves the rest in the socket until frames are taken, and the
// frames still all arrive, in order. Closing while the reader waits returns.
TEST(RoomLinkFloodTest, TcpQueueIsBoundedAndDrainsInOrder) {
  LinkPair pair = MakeTcp();
  ASSERT_NE(pair.client, nullptr);
  ASSERT_NE(pair.room, nullptr);
  const long total = static_cast<long>(kTcpRoomQueueLimit) + 50;
  for (long i = 0; i < total; ++i) {
    const WORD n = static_cast<WORD>(i);
    ASSERT_TRUE(pair.room->Send(ROOM_MAIN_GAME, 101, &n, sizeof n));
  }
  RoomChannel& client = *pair.client;
  const auto until = [&client](long count, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (client.FramesReceived() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  until(static_cast<long>(kTcpRoomQueueLimit), 5000);
  until(total, 300);  // gives an unbounded reader the time to take everything
  EXPECT_EQ(client.FramesReceived(), static_cast<long>(kTcpRoomQueueLimit));
  EXPECT_EQ(client.Incoming().Size(), kTcpRoomQueueLimit);

  RoomLink link;
  link.Attach(std::move(pair.client));
  struct NumberSink : RecordingSink {
    std::vector<long> numbers;
    void OnRoomGameMessage(WORD sub, const BYTE* data, WORD size) override {
      RecordingSink::OnRoomGameMessage(sub, data, size);
      numbers.push_back(size == 2 ? data[0] | (data[1] << 8) : -1);
    }
  } sink;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (static_cast<long>(sink.numbers.size()) < total && std::chrono::steady_clock::now() < deadline) {
    if (link.Poll(sink) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(static_cast<long>(sink.numbers.size()), total);
  for (long i = 0; i < total; ++i) ASSERT_EQ(sink.numbers[i], i);

  // Fill the queue again and close while the reader waits for room.
  const long before = link.FramesReceived();
  for (long i = 0; i < total; ++i) ASSERT_TRUE(pair.room->Send(ROOM_MAIN_GAME, 101, "y", 1));
  const auto full = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (link.FramesReceived() < before + static_cast<long>(kTcpRoomQueueLimit) &&
         std::chrono::steady_clock::now() < full) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(link.FramesReceived(), before + static_cast<long>(kTcpRoomQueueLimit));
  link.Close();
  EXPECT_FALSE(link.IsOpen());
}

// A room that never reads: the client's sends never wait for it; what the
// socket does not take waits, bounded, until one send too many closes the
// link with its reason. Polling, as the frame loop does, goes on throughout.
TEST(HostileRoomTest, ARoomThatNeverReadsClosesTheLinkInsteadOfBlocking) {
  LogCapture capture;
  std::vector<std::string>& log = capture.Lines();
  HostileRoom room;
  std::string error;
  std::unique_ptr<RoomChannel> channel = room.ConnectNeverReading(error);
  ASSERT_NE(channel, nullptr) << error;
  RoomChannel* client = channel.get();
  RoomLink link;
  link.Attach(std::move(channel));
  RecordingSink sink;
  const std::vector<BYTE> payload(kRoomFrameMaxPayload, 7);
  int sent = 0;
  // Far more than the system's buffers and the link's own bound together.
  for (; sent < 4000 && link.SendGame(101, payload.data(), payload.size()); ++sent) {
    ASSERT_LE(client->PendingBytes(), kTcpRoomSendLimit);
    link.Poll(sink);
  }
  EXPECT_LT(sent, 4000);
  EXPECT_LE(client->PendingBytes(), kTcpRoomSendLimit);
  link.Poll(sink);
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].rfind("closed: the room has not taken the client's last", 0), 0u) << sink.calls[0];
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(link.SendGame(101, "x", 1));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("has not taken"), std::string::npos) << log.back();
}

// A room that floods the client with game messages of every size and never
// stops: the client's queue stays within its bound at every frame however
// long it goes on, and each frame still hands on what waited.
TEST(HostileRoomTest, ANeverEndingFloodKeepsTheQueueBounded) {
  HostileRoom room;
  std::string error;
  std::unique_ptr<RoomChannel> channel = room.ConnectNeverReading(error);
  ASSERT_NE(channel, nullptr) << error;
  std::vector<unsigned char> bytes;
  for (WORD size = 0; size < 40; ++size) {
    const std::vector<BYTE> payload(size, 0x5A);
    const std::vector<BYTE> frame = EncodeRoomFrame(ROOM_MAIN_GAME, 101, payload.data(), payload.size());
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  room.Flood(bytes);
  RoomChannel* client = channel.get();
  RoomLink link;
  link.Attach(std::move(channel));
  RecordingSink sink;
  long handed = 0;
  for (int round = 0; round < 5; ++round) {
    // The reader fills the queue to its bound, and no further, however
    // long the room goes on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client->Incoming().Size() < kTcpRoomQueueLimit && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(client->Incoming().Size(), kTcpRoomQueueLimit);
    handed += link.Poll(sink);
    sink.calls.clear();
  }
  EXPECT_TRUE(link.IsOpen());
  EXPECT_EQ(handed, 5 * static_cast<long>(kTcpRoomQueueLimit));
  link.Close();
}

// The same room flooding frames of a size their kind does not allow: the
// first one closes the link, once.
TEST(HostileRoomTest, AFloodOfBadSizesEndsAtTheFirst) {
  LogCapture capture;
  std::vector<std::string>& log = capture.Lines();
  HostileRoom room;
  std::string error;
  std::unique_ptr<RoomChannel> channel = room.ConnectNeverReading(error);
  ASSERT_NE(channel, nullptr) << error;
  room.Flood({13, 0, 1, 0, ROOM_SUB_USER_STATUS, 0, 1, 2, 3, 4, 5, 6, 7});  // status of 7 bytes, not 8
  RoomLink link;
  link.Attach(std::move(channel));
  RecordingSink sink;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (link.IsOpen() && std::chrono::steady_clock::now() < deadline) {
    if (link.Poll(sink) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].rfind("refused: ", 0), 0u) << sink.calls[0];
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find("refused") != std::string::npos; }),
            1);
}

// A room that never accepts: connecting returns at once, what the client
// sends waits, and when the client's clock has passed the time-out the link
// closes with a clear reason.
TEST(HostileRoomTest, ARoomThatNeverAcceptsIsGivenUpOnTheClientsClock) {
  LogCapture capture;
  std::vector<std::string>& log = capture.Lines();
  HostileRoom room;
  std::string error;
  ASSERT_TRUE(room.ListenNeverAccepting(error)) << error;
  ManualClock clock;
  clock.SetNowMs(1000);
  RoomLink link;
  link.Attach(ConnectTcpRoom(room.Address(), error, &clock));
  ASSERT_TRUE(link.IsOpen()) << error;
  EXPECT_TRUE(link.SendHello());
  RecordingSink sink;
  for (uint64_t at : {0u, 1000u, 4999u}) {
    clock.SetNowMs(1000 + at);
    link.Poll(sink);
    EXPECT_TRUE(sink.calls.empty()) << at;
  }
  clock.SetNowMs(1000 + kTcpRoomConnectTimeoutMs);
  link.Poll(sink);
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0],
            "closed: cannot connect to " + room.Address() + ": the room did not answer within 5 seconds");
  EXPECT_FALSE(link.IsOpen());
  EXPECT_EQ(link.GetFailure(), "cannot connect to " + room.Address() + ": the room did not answer within 5 seconds");
  // The reason is the sink's to say: the link does not say it as well.
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

// Frames that arrive just before a refused one are all handled and their
// replies reach the room before the client hangs up, every time.
TEST(HostileRoomTest, FramesBeforeARefusedFrameAreAnsweredBeforeTheClose) {
  SetPlatformLogHook([](const std::string&) {});
  class AnsweringSink : public RecordingSink {
   public:
    RoomLink* link = nullptr;
    void OnRoomGameMessage(WORD sub, const BYTE* data, WORD size) override {
      RecordingSink::OnRoomGameMessage(sub, data, size);
      link->SendGame(static_cast<WORD>(sub + 100), data, size);
    }
  };
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    LinkPair pair = MakeTcp();
    ASSERT_NE(pair.client, nullptr);
    ASSERT_NE(pair.room, nullptr);
    RoomLink link;
    link.Attach(std::move(pair.client));
    AnsweringSink sink;
    sink.link = &link;
    for (BYTE i = 0; i < 3; ++i) ASSERT_TRUE(pair.room->Send(ROOM_MAIN_GAME, 101, &i, 1));
    pair.room->SendBytes({6, 0, 2, 0, 1, 0});  // unknown main command
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (link.IsOpen() && std::chrono::steady_clock::now() < deadline) {
      if (link.Poll(sink) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(sink.calls.size(), 4u);
    std::vector<std::string> answers;
    RoomEvent event;
    while (pair.room->Incoming().WaitPop(event, 5000) && event.kind == RoomEvent::kFrame) {
      answers.push_back(std::to_string(event.frame.wSubCmdID) + ":" + std::to_string(event.frame.data.at(0)));
    }
    EXPECT_EQ(event.kind, RoomEvent::kClosed);
    EXPECT_EQ(answers, (std::vector<std::string>{"201:0", "201:1", "201:2"}));
  }
  SetPlatformLogHook(nullptr);
}

// A name server under the test's control: each lookup is recorded, waits
// while the lookup is held, then answers every name as "localhost" does.
class TestLookup {
 public:
  explicit TestLookup(bool held) { m_state->held = held; }
  ~TestLookup() { Release(); }

  RoomHostLookup Function() const {
    std::shared_ptr<State> state = m_state;  // the lookup may outlive the test
    return [state](const char* host, const char* port, const addrinfo* hints, addrinfo** found) {
      std::unique_lock<std::mutex> lock(state->mutex);
      state->hosts.push_back(host);
      state->changed.notify_all();
      state->changed.wait(lock, [&] { return !state->held; });
      lock.unlock();
      const int rc = ::getaddrinfo("localhost", port, hints, found);
      lock.lock();
      state->finished = true;
      state->changed.notify_all();
      return rc;
    };
  }
  bool WaitStarted() {
    return Wait([this] { return !m_state->hosts.empty(); });
  }
  bool WaitFinished() {
    return Wait([this] { return m_state->finished; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->held = false;
    m_state->changed.notify_all();
  }
  std::vector<std::string> Hosts() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->hosts;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool finished = false;
    std::vector<std::string> hosts;
  };
  template <typename Done>
  bool Wait(Done done) {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::seconds(10), done);
  }

  std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A room named by its host: frames sent before the connection wait and go
// first, in order, and frames go both ways after it. A numeric address is
// never looked up.
TEST(RoomHostNameTest, ARoomNamedByItsHostCarriesFramesBothWays) {
  struct Case {
    const char* host;
    bool hook;
    bool held;
    std::vector<std::string> lookedUp;
  };
  const Case cases[] = {{"localhost", false, false, {}},
                        {"localhost", true, false, {"localhost"}},
                        {"held.invalid", true, true, {"held.invalid"}},
                        {"127.0.0.1", true, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + (c.held ? " held" : ""));
    TcpRoomListener listener;
    std::string error;
    ASSERT_TRUE(listener.Listen(0, error)) << error;
    TestLookup lookup(c.held);
    std::unique_ptr<RoomChannel> client = ConnectTcpRoom(std::string(c.host) + ":" + std::to_string(listener.Port()),
                                                         error, nullptr, c.hook ? lookup.Function() : RoomHostLookup());
    ASSERT_NE(client, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    if (c.held) {
      ASSERT_TRUE(lookup.WaitStarted());
    }
    for (BYTE i = 0; i < 3; ++i) ASSERT_TRUE(client->Send(ROOM_MAIN_GAME, 101, &i, 1));
    if (c.held) {
      EXPECT_EQ(client->PendingBytes(), 3 * 7u);
      lookup.Release();
    }
    std::unique_ptr<RoomChannel> room = listener.Accept(5000, error);
    ASSERT_NE(room, nullptr) << error;
    for (BYTE i = 0; i < 3; ++i) {
      RoomEvent event;
      ASSERT_TRUE(room->Incoming().WaitPop(event, 5000));
      ASSERT_EQ(event.kind, RoomEvent::kFrame);
      EXPECT_EQ(event.frame.data, std::vector<BYTE>{i});
    }
    for (BYTE i = 0; i < 2; ++i) ASSERT_TRUE(room->Send(ROOM_MAIN_GAME, 100, &i, 1));
    for (BYTE i = 0; i < 2; ++i) {
      RoomEvent event;
      ASSERT_TRUE(client->Incoming().WaitPop(event, 5000));
      ASSERT_EQ(event.kind, RoomEvent::kFrame);
      EXPECT_EQ(event.frame.wSubCmdID, 100);
      EXPECT_EQ(event.frame.data, std::vector<BYTE>{i});
    }
    EXPECT_EQ(client->PendingBytes(), 0u);
    EXPECT_EQ(lookup.Hosts(), c.lookedUp);
  }
}

// A host that does not resolve, or resolves only to where nobody listens:
// the link ends as closed, with the reason for the client's end to say (the
// link itself logs nothing).
TEST(RoomHostNameTest, AHostThatLeadsNowhereEndsAsAClosedLink) {
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error));
  const std::string nobody = "nobody.invalid:" + std::to_string(listener.Port());
  listener.Close();
  TestLookup answersLocalhost(false);
  struct Case {
    std::string address;
    RoomHostLookup lookup;
    std::string reason;
  };
  const Case cases[] = {
      // The system's own resolver; the machine may have no name server, so
      // the answer may take a while.
      {"no-such-room.invalid:4000", RoomHostLookup(), "room host \"no-such-room.invalid\": "},
      {nobody, answersLocalhost.Function(), "cannot connect to " + nobody + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    LogCapture capture;
    std::vector<std::string>& log = capture.Lines();
    std::unique_ptr<RoomChannel> channel = ConnectTcpRoom(c.address, error, nullptr, c.lookup);
    ASSERT_NE(channel, nullptr) << error;
    RoomEvent event;
    ASSERT_TRUE(channel->Incoming().WaitPop(event, 60000));
    EXPECT_EQ(event.kind, RoomEvent::kClosed);
    EXPECT_FALSE(event.refused);
    EXPECT_EQ(event.reason.rfind(c.reason, 0), 0u) << event.reason;
    channel.reset();
    EXPECT_FALSE(event.orderly);
    capture.Stop();
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
  }
}

// getaddrinfo cannot be interrupted: closing the channel, or dropping it,
// while its lookup is held returns at once, and the lookup that ends later
// cleans up after itself.
TEST(RoomHostNameTest, ClosingDuringTheLookupNeverWaitsForIt) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    TestLookup lookup(true);
    std::string error;
    std::unique_ptr<RoomChannel> channel = ConnectTcpRoom("held.invalid:4000", error, nullptr, lookup.Function());
    ASSERT_NE(channel, nullptr) << error;
    ASSERT_TRUE(lookup.WaitStarted());
    const auto start = std::chrono::steady_clock::now();
    if (destroy) {
      channel.reset();
    } else {
      channel->Close();
      EXPECT_TRUE(channel->IsClosed());
      EXPECT_FALSE(channel->Send(ROOM_MAIN_GAME, 101, "x", 1));
      EXPECT_EQ(channel->Incoming().Size(), 0u);  // no news of its own close
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    lookup.Release();
    EXPECT_TRUE(lookup.WaitFinished());
  }
}

// A close that races with the lookup's answer and the connection: it never
// waits, whichever comes first.
TEST(RoomHostNameTest, ACloseRacingTheConnectionNeverWaits) {
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error)) << error;
  const std::string address = "racing.invalid:" + std::to_string(listener.Port());
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    TestLookup lookup(true);
    std::unique_ptr<RoomChannel> channel = ConnectTcpRoom(address, error, nullptr, lookup.Function());
    ASSERT_NE(channel, nullptr) << error;
    ASSERT_TRUE(channel->Send(ROOM_MAIN_GAME, 101, "x", 1));
    ASSERT_TRUE(lookup.WaitStarted());
    lookup.Release();
    if (round % 2 == 1) std::this_thread::sleep_for(std::chrono::microseconds(round * 10));
    const auto start = std::chrono::steady_clock::now();
    channel->Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    std::unique_ptr<RoomChannel> room = listener.Accept(0, error);  // a connection made before the close
    EXPECT_TRUE(lookup.WaitFinished());
  }
}

// A lookup that does not answer is given up on the client's clock, as a
// room that does not take the connection is.
TEST(RoomHostNameTest, AHeldLookupIsGivenUpOnTheClientsClock) {
  LogCapture capture;
  std::vector<std::string>& log = capture.Lines();
  TestLookup lookup(true);
  ManualClock clock;
  clock.SetNowMs(1000);
  std::string error;
  RoomLink link;
  link.Attach(ConnectTcpRoom("held.invalid:4000", error, &clock, lookup.Function()));
  ASSERT_TRUE(link.IsOpen()) << error;
  ASSERT_TRUE(lookup.WaitStarted());
  EXPECT_TRUE(link.SendHello());
  RecordingSink sink;
  for (uint64_t at : {0u, 1000u, 4999u}) {
    clock.SetNowMs(1000 + at);
    link.Poll(sink);
    EXPECT_TRUE(sink.calls.empty()) << at;
  }
  clock.SetNowMs(1000 + kTcpRoomConnectTimeoutMs);
  link.Poll(sink);
  EXPECT_EQ(sink.calls, std::vector<std::string>{
                            "closed: cannot connect to held.invalid:4000: the room did not answer within 5 seconds"});
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(link.SendHello());
  link.Close();
  capture.Stop();
  // The sink has the reason; the link itself logs nothing, so that the
  // player reads it once.
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST(RoomAddressTest, SplitsHostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  const Case cases[] = {{"127.0.0.1:4000", true, "127.0.0.1", 4000},
                        {"localhost:1", true, "localhost", 1},
                        {"[::1]:65535", true, "::1", 65535},
                        {"host", false, "", 0},
                        {":80", false, "", 0},
                        {"host:", false, "", 0},
                        {"host:0", false, "", 0},
                        {"host:65536", false, "", 0},
                        {"host:12a", false, "", 0},
                        {"host:-1", false, "", 0}};
  for (const Case& c : cases) {
    std::string host;
    int port = 0;
    EXPECT_EQ(SplitRoomAddress(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    }
  }
}

TEST(RoomAddressTest, NobodyListeningIsAnError) {
  TcpRoomListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(0, error));
  const int port = listener.Port();
  listener.Close();
  // Refused at once, or as the link's end once the refusal comes back.
  std::unique_ptr<RoomChannel> channel = ConnectTcpRoom("127.0.0.1:" + std::to_string(port), error);
  if (channel != nullptr) {
    RoomEvent event;
    ASSERT_TRUE(channel->Incoming().WaitPop(event, 5000));
    EXPECT_EQ(event.kind, RoomEvent::kClosed);
    error = event.reason;
  }
  EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
}

}  // namespace
