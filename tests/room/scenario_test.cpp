/*
 * Checks the scenario text parser, the file loader and the scripted peer that plays a parsed
 * scenario over a room channel. The parser tests feed short texts to ParseScenario and read the
 * steps it yields; where named fields matter, a frame's bytes are first copied into the record
 * struct. The loader tests write their bad files themselves and check the exact wording or the
 * start of the error. The peer tests run once in process and once over TCP: each parses a
 * scenario, starts the peer, sends frames from a client channel, and waits for the peer to finish
 * before reading its verdict.
 */
#include "platform/scripted/scenario.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/log/platformlog.h"
#include "platform/room/roomlink.h"
#include "platform/room/roomrecords.h"
#include "platform/room/tcproomchannel.h"
#include "platform/scripted/scriptedpeer.h"

namespace {

TEST(ScenarioTest, ValuesAreLittleEndianBytes) {
  Scenario s;
  std::string error;
  // Each value appends its own bytes: u16:0x0102 gives 02 01, i8:-1 gives FF, i32:-2 gives FE FF
  // FF FF, and text:4 pads "ab" with two zeros, 16 bytes in all. The # note adds nothing.
  ASSERT_TRUE(ParseScenario("game 101 u16:0x0102 u8:7 i8:-1 i32:-2 hex:0aFF zero:2 text:4:\"ab\" # note\n", s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.steps[0].kind, ScenarioStep::kSend);
  EXPECT_EQ(s.steps[0].line, 1);
  EXPECT_EQ(s.steps[0].frame.wMainCmdID, ROOM_MAIN_GAME);
  EXPECT_EQ(s.steps[0].frame.wSubCmdID, 101);
  EXPECT_EQ(s.steps[0].frame.data,
            (std::vector<BYTE>{0x02, 0x01, 7, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x0A, 0xFF, 0, 0, 'a', 'b', 0, 0}));
}

// Numbers are decimal unless they start with 0x: a leading zero is not octal.
TEST(ScenarioTest, NumbersAreDecimalOrHex) {
  Scenario s;
  std::string error;
  // 010 read as octal would be 8, and 09 would be no number at all; they must give 10 and 9.
  // Negative values keep their two's complement byte: -10 is 0xF6 and -0x10, or -16, is 0xF0.
  ASSERT_TRUE(
      ParseScenario("game 1 u8:010 u8:09 u16:0x0A i8:-010 i8:-0x10 u8:+7\nenter chair=01 score=-020\n", s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(s.steps[0].frame.data, (std::vector<BYTE>{10, 9, 10, 0, 0xF6, 0xF0, 7}));
  tagRoomUserEvent e;
  std::memcpy(&e, s.steps[1].frame.data.data(), sizeof e);
  EXPECT_EQ(e.wChairID, 1);
  EXPECT_EQ(e.UserData.lScore, -20);
  // One fault each: a space before the digits, no digits after 0x, two signs, a sign after the
  // prefix, a trailing letter, an empty value.
  for (const char* bad : {"game 1 \"u8: 5\"\n", "game 1 u8:0x\n", "game 1 u8:--1\n", "game 1 u8:0x-1\n",
                          "game 1 u8:1e\n", "me chair=\n"}) {
    EXPECT_FALSE(ParseScenario(bad, s, error)) << bad;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << bad << " gave: " << error;
  }
}

TEST(ScenarioTest, RecordLinesFillTheirRecords) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(
      ParseScenario("attribute cell=250 server-type=3 match-kind=35 name=\"Cup Hall\"\n"
                    "me chair=1 lookon=1 allow-lookon=1\n"
                    "enter chair=1 id=9 name=\"Ann Lee\" gender=2 status=3 score=-40 face=4\n"
                    "status chair=0 status=5 score=12\n"
                    "scene 101 zero:3\n"
                    "netinit\n",
                    s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 6u);
  tagServerAttribute a;
  // The size is checked first because the memcpy below reads sizeof a bytes, whatever the vector
  // holds.
  ASSERT_EQ(s.steps[0].frame.data.size(), sizeof a);
  std::memcpy(&a, s.steps[0].frame.data.data(), sizeof a);
  EXPECT_EQ(a.lCellScore, 250);
  EXPECT_EQ(a.dwServerType, 3u);
  EXPECT_EQ(a.dwMatchKind, 35u);
  EXPECT_STREQ(a.szRoomName, "Cup Hall");
  // The line gives no chair count, so 2 is what the parser fills in by itself.
  EXPECT_EQ(a.wChairCount, 2);
  tagRoomLocalUser me;
  std::memcpy(&me, s.steps[1].frame.data.data(), sizeof me);
  EXPECT_EQ(me.wMeChairID, 1);
  EXPECT_EQ(me.bLookonMode, 1);
  EXPECT_EQ(me.bAllowLookon, 1);
  // A flag the line leaves out stays 0, even beside its set neighbour allow-lookon.
  EXPECT_EQ(me.bAllowUserLookon, 0);
  tagRoomUserEvent e;
  std::memcpy(&e, s.steps[2].frame.data.data(), sizeof e);
  EXPECT_EQ(s.steps[2].frame.wSubCmdID, ROOM_SUB_USER_ENTER);
  EXPECT_EQ(e.wChairID, 1);
  // The one chair= field lands in two places, the event's head and the user data inside it; both
  // must agree.
  EXPECT_EQ(e.UserData.wChairID, 1);
  EXPECT_STREQ(e.UserData.szNickName, "Ann Lee");
  EXPECT_EQ(e.UserData.cbGender, GENDER_FEMALE);
  EXPECT_EQ(e.UserData.cbUserStatus, US_READY);
  EXPECT_EQ(e.UserData.lScore, -40);
  EXPECT_EQ(e.UserData.wFaceID, 4);
  EXPECT_EQ(s.steps[3].frame.wSubCmdID, ROOM_SUB_USER_STATUS);
  // The scene number becomes the first payload byte, and the values after it follow directly.
  EXPECT_EQ(s.steps[4].frame.data, (std::vector<BYTE>{101, 0, 0, 0}));
  EXPECT_EQ(s.steps[5].frame.wSubCmdID, ROOM_SUB_NET_INIT_FINISH);
}

// A chat line of the room: the 36-byte head (chair, reserved, the name in
// 32 bytes), then the GBK text with no zero; the client's line is its GBK text.
TEST(ScenarioTest, ChatLinesCarryTheirSpeakerAndGbkText) {
  Scenario s;
  std::string error;
  // Scenario texts are UTF-8.
  ASSERT_TRUE(
      ParseScenario(u8"chat chair=1 name=\"对手\" text=\"你好 all\"\n"
                    u8"expect chat \"快点吧\" within 100\n"
                    "expect chat any\n",
                    s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 3u);
  const RoomFrame& line = s.steps[0].frame;
  EXPECT_EQ(line.wMainCmdID, ROOM_MAIN_FRAME);
  EXPECT_EQ(line.wSubCmdID, ROOM_SUB_CHAT_LINE);
  // Chair 1 takes two bytes and the reserved word two more; the name's two characters are four GBK
  // bytes. The resize then fills the 32-byte name field with zeros up to offset 36, where the text
  // starts.
  std::vector<BYTE> expected = {1, 0, 0, 0, 0xB6, 0xD4, 0xCA, 0xD6};
  expected.resize(36);
  expected.insert(expected.end(), {0xC4, 0xE3, 0xBA, 0xC3, ' ', 'a', 'l', 'l'});
  EXPECT_EQ(line.data, expected);
  EXPECT_EQ(s.steps[1].kind, ScenarioStep::kExpect);
  EXPECT_EQ(s.steps[1].frame.wSubCmdID, ROOM_SUB_CHAT_SEND);
  // Three characters are six bytes in GBK; the UTF-8 source text would be nine, so this shows that
  // the expected payload is converted too.
  EXPECT_EQ(s.steps[1].frame.data, (std::vector<BYTE>{0xBF, 0xEC, 0xB5, 0xE3, 0xB0, 0xC9}));
  EXPECT_EQ(s.steps[1].deadline, ScenarioStep::kDeadlineWithin);
  // "any" is carried as a flag, which keeps it apart from an expectation of an empty payload.
  EXPECT_TRUE(s.steps[2].anyPayload);
  EXPECT_EQ(s.steps[2].frame.wSubCmdID, ROOM_SUB_CHAT_SEND);
}

// The player's keyboard: the typed text stays UTF-8 (the input method's),
// key names are taken in any case.
TEST(ScenarioTest, KeyboardLinesKeepTheirTextAndKey) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(ParseScenario(u8"click chat\ntype \"你好 ok\"\nkey Return\nkey left\n", s, error)) << error;
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].kind, ScenarioStep::kClickChat);
  EXPECT_EQ(s.steps[1].kind, ScenarioStep::kType);
  EXPECT_EQ(s.steps[1].text, u8"你好 ok");
  EXPECT_EQ(s.steps[2].kind, ScenarioStep::kKey);
  // The key name is stored in lower case, so code that plays the step has one spelling to compare.
  EXPECT_EQ(s.steps[2].text, "return");
  EXPECT_EQ(s.steps[3].text, "left");
  for (const ScenarioStep& step : s.steps) EXPECT_TRUE(step.IsClientAction());
}

TEST(ScenarioTest, BadLinesNameTheirLineAndReason) {
  // A text to refuse and a piece of the error it must give.
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"dance\n", "line 1: unknown line \"dance\""},
      {"\n\ngame x\n", "line 3: \"game\" needs a command number"},
      {"game 1 u8:256\n", "not a number in the range of u8"},
      {"game 1 u16\n", "is not TYPE:VALUE"},
      {"game 1 hex:abc\n", "even count of hex digits"},
      {"game 1 f32:1\n", "unknown value type \"f32\""},
      {"game 1 text:2:\"ab\"\n", "does not fit 2 bytes"},
      {"enter chair=0 nick=x\n", "unknown field \"nick\""},
      {"enter chair=70000\n", "chair=70000 is out of range"},
      {"me chair\n", "is not KEY=VALUE"},
      {"system \"open\n", "unterminated quote"},
      {"expect nothing\n", "\"expect nothing\" needs \"until MS\""},
      {"expect dance\n", "expected hello, ready, game, chat, sound, nothing or closed"},
      {"expect by 100\n", "\"expect by\": expected hello, ready, game, chat, sound, nothing or closed"},
      {"expect within 5\n", "\"expect within\": expected hello"},
      {"expect chat\n", "\"expect chat\" needs one quoted text"},
      {"chat chair=1 name=\"A\"\n", "\"chat\" needs a text="},
      {"chat text=\"hi\" colour=red\n", "unknown field \"colour\""},
      {"expect hello u8:1\n", "takes nothing after it"},
      {"timeout 0\n", "milliseconds"},
      {"game 1 zero:16380\n", "payload longer than the frame limit"},
      {"click chat box\n", "\"click\" needs a button id, \"tile 0xNN\" or \"chat\""},
      {"type\n", "\"type\" needs one quoted text"},
      {"key space\n", "\"key\" needs one of backspace"},
  };
  for (const Case& c : cases) {
    Scenario s;
    std::string error;
    EXPECT_FALSE(ParseScenario(c.text, s, error)) << c.text;
    // Only a fragment is looked for, so most cases can leave out the line prefix and the wording
    // around it.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

// A file that cannot be read, a folder among them, is an error, not an empty
// scenario; a file's bad line names the file and the line.
TEST(ScenarioTest, UnreadableFilesAreErrors) {
  Scenario s;
  std::string error;
  EXPECT_FALSE(LoadScenarioFile(".", s, error));
  EXPECT_NE(error.find("cannot read scenario ."), std::string::npos) << error;
  EXPECT_FALSE(LoadScenarioFile("no-such-scenario.txt", s, error));
  EXPECT_NE(error.find("cannot read scenario no-such-scenario.txt"), std::string::npos) << error;
  // The process id keeps test processes that run side by side in one folder from sharing a file.
  const std::string path = "scenario_test_bad_line." + std::to_string(getpid()) + ".txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("netinit\ngame 1 u8:300\n", file);
  std::fclose(file);
  EXPECT_FALSE(LoadScenarioFile(path, s, error));
  EXPECT_EQ(error.rfind(path + ": line 2: ", 0), 0u) << error;
  std::remove(path.c_str());
}

// Bad files: a pipe that nobody writes, a device that never ends, a file over
// the bound; each refused at once. A bad line is quoted short and escaped.
TEST(ScenarioTest, LoadRefusesWhatIsNoSmallRegularFile) {
  Scenario s;
  std::string error;
  const std::string stem = "scenario_test_bad_file." + std::to_string(getpid());
  const std::string pipe = stem + ".pipe";
  // A plain open of a pipe for reading blocks until a writer comes, and none does here; a loader
  // that waited would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(LoadScenarioFile(pipe, s, error));
  EXPECT_EQ(error, "cannot read scenario " + pipe + ": not a regular file");
  std::remove(pipe.c_str());
  EXPECT_FALSE(LoadScenarioFile("/dev/zero", s, error));
  EXPECT_EQ(error, "cannot read scenario /dev/zero: not a regular file");

  const std::string big = stem + ".big";
  std::FILE* file = std::fopen(big.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  // truncate extends the empty file with zero bytes, which gives one byte over the bound without
  // writing the content.
  ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kScenarioFileMax) + 1), 0);
  EXPECT_FALSE(LoadScenarioFile(big, s, error));
  EXPECT_EQ(error, "cannot read scenario " + big + ": longer than " + std::to_string(kScenarioFileMax) + " bytes");
  // Exactly at the bound the size is accepted, so the error must now come from the parser, with a
  // line number.
  ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kScenarioFileMax)), 0);
  EXPECT_FALSE(LoadScenarioFile(big, s, error));  // within the bound: read, and its lines refused
  EXPECT_EQ(error.rfind(big + ": line 1: ", 0), 0u) << error.substr(0, 200);
  // The error's length depends on the path and kLogTextMax, not on the file: the 2 is the ": "
  // after the path, and 20 is spare room.
  EXPECT_LE(error.size(), big.size() + 2 + kLogTextMax + 20);

  file = std::fopen(big.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // The line starts with the escape sequence that clears a terminal and goes on for 100000
  // letters, so it tests escaping and shortening together.
  std::fputs(("netinit\n\x1b[2J" + std::string(100000, 'w') + "\n").c_str(), file);
  std::fclose(file);
  EXPECT_FALSE(LoadScenarioFile(big, s, error));
  EXPECT_EQ(error.rfind(big + ": line 2: unknown line \"\\x1b[2Jwww", 0), 0u) << error.substr(0, 200);
  EXPECT_NE(error.find("..."), std::string::npos);
  EXPECT_LE(error.size(), big.size() + 2 + kLogTextMax + 20);
  // The escape must appear as the four characters \x1b, never as the raw byte, or printing the
  // error would act on the terminal.
  EXPECT_EQ(error.find('\x1b'), std::string::npos);
  std::remove(big.c_str());
}

// Plays a scenario against a hand-driven client end and checks its verdicts.
class ScriptedPeerTest : public ::testing::TestWithParam<bool> {
 protected:
  // Starts the peer on the transport the parameter picks and returns the client's end. Port 0 lets
  // the system choose a free port, so the real one is read back before connecting. Callers check
  // the result for null.
  std::unique_ptr<RoomChannel> Start(ScriptedPeer& peer) {
    if (!GetParam()) return peer.StartInProcess();
    std::string error;
    EXPECT_TRUE(peer.StartTcp(0, error)) << error;
    m_port = peer.Port();
    EXPECT_GT(m_port, 0);
    return ConnectTcpRoom("127.0.0.1:" + std::to_string(m_port), error);
  }
  // The port the TCP listener got, kept to compare after it has closed; stays 0 in process.
  int m_port = 0;
};

TEST_P(ScriptedPeerTest, MetExpectationsPass) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(
      ParseScenario("expect hello\n"
                    "game 100 u8:5\n"
                    "expect game 3 u16:0x40 u8:0x11 u8:0\n"
                    "expect ready\n"
                    "expect game 9 any\n"
                    "expect closed\n",
                    s, error))
      << error;
  ScriptedPeer peer(s);
  std::unique_ptr<RoomChannel> client = Start(peer);
  ASSERT_NE(client, nullptr);
  // The length is given because the payload holds zero bytes, at which a string length would stop.
  client->Send(ROOM_MAIN_FRAME, ROOM_SUB_CLIENT_HELLO, "\1\0\0\0", 4);
  RoomEvent event;
  // The peer sends this frame only once the hello has met its first line, so the wait also shows
  // that the script moved on.
  ASSERT_TRUE(client->Incoming().WaitPop(event, 5000));
  EXPECT_EQ(event.frame.data, (std::vector<BYTE>{5}));
  // These are the bytes of u16:0x40 u8:0x11 u8:0, low byte first.
  const BYTE operate[4] = {0x40, 0, 0x11, 0};
  client->Send(ROOM_MAIN_GAME, 3, operate, 4);
  client->Send(ROOM_MAIN_FRAME, ROOM_SUB_USER_READY, nullptr, 0);
  client->Send(ROOM_MAIN_GAME, 9, "xyz", 3);
  client->Close();
  ASSERT_TRUE(peer.Wait(5000));
  EXPECT_TRUE(peer.Passed()) << ::testing::PrintToString(peer.Failures());
  // The hello, game 3, the ready and game 9; the close meets its line but is no frame.
  EXPECT_EQ(peer.Received().size(), 4u);
  if (GetParam()) {
    EXPECT_EQ(peer.Port(), m_port);  // the listener has closed, its port is still told
  }
}

TEST_P(ScriptedPeerTest, MismatchesAreReportedWithTheirLine) {
  Scenario s;
  std::string error;
  // Two frames answer three expectations, so the last one can end only by the 200 ms timeout.
  ASSERT_TRUE(
      ParseScenario("timeout 200\n"
                    "expect game 1 u8:0x11\n"
                    "expect ready\n"
                    "expect game 2\n",
                    s, error));
  ScriptedPeer peer(s);
  std::unique_ptr<RoomChannel> client = Start(peer);
  ASSERT_NE(client, nullptr);
  client->Send(ROOM_MAIN_GAME, 1, "\x12", 1);
  client->Send(ROOM_MAIN_GAME, 4, "\x01", 1);
  ASSERT_TRUE(peer.Wait(5000));
  const std::vector<std::string> failures = peer.Failures();
  // A mismatch does not stop the script: the wrong byte, the wrong command and the missing frame
  // are each reported.
  ASSERT_EQ(failures.size(), 3u) << ::testing::PrintToString(failures);
  EXPECT_EQ(failures[0], "scenario line 2: expected main 100 sub 1, 1 bytes 11, got main 100 sub 1, 1 bytes 12");
  EXPECT_NE(failures[1].find("scenario line 3: expected main 1 sub 102 (user ready)"), std::string::npos);
  EXPECT_NE(failures[2].find("scenario line 4"), std::string::npos);
  EXPECT_NE(failures[2].find("nothing came"), std::string::npos);
}

// Runs each peer test with false and true; the lambda turns the flag into a readable test name.
INSTANTIATE_TEST_SUITE_P(Transports, ScriptedPeerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tcp" : "InProcess"; });

}  // namespace
