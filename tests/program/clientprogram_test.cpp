// The client program as the player starts it, headless: at the local table,
// against a given scripted room whose expectations decide the exit code,
// its usage, and what it says when a run cannot do what was asked.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/scripted/scriptedpeer.h"
#include "tests/support/childprogram.h"
#include "tests/support/golden.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"

namespace {

std::vector<std::string> Client(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VARN_CLIENT_PROGRAM);
  return arguments;
}

int RunClient(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "--headless");
  ChildProgram client(Client(arguments));
  EXPECT_TRUE(client.Wait());
  return client.ExitCode();
}

std::string WriteScenario(const std::string& name, const std::string& text) {
  const std::string path = ScratchDir() + "/" + name + ".scenario";
  std::ofstream(path) << text;
  return path;
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(ClientProgram, ThePlayerIsSeatedAtTheLocalTable) { EXPECT_EQ(RunClient({"--frames", "60"}), 0); }

TEST(ClientProgram, AScriptedRoomWhoseExpectationFailsEndsTheProgramWithAnError) {
  // The free table readies the player; no discard follows.
  const std::string scenario = WriteScenario(
      "fails", "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\ntimeout 300\nexpect game 1 u8:0x11\n");
  EXPECT_EQ(RunClient({"--frames", "60", "--scenario", scenario}), 1);
  const std::string good = WriteScenario("passes", "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\n");
  EXPECT_EQ(RunClient({"--frames", "60", "--scenario", good}), 0);
}

TEST(ClientProgram, HelpIsTheUsageOnStandardOutput) {
  ChildProgram client(Client({"--help"}));
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 0");
  EXPECT_EQ(client.Out().rfind("usage: mahjong-client ", 0), 0u) << client.Out();
  EXPECT_NE(client.Out().find("--screenshot FILE"), std::string::npos) << client.Out();
  // What a run does with no room named.
  EXPECT_NE(client.Out().find("sits at the local table, in this program, against the computer"), std::string::npos)
      << client.Out();
  EXPECT_EQ(client.Err(), "");
}

// The score panel's countdown closes the window at the local table long
// before frame 15000: the picture asked for is never drawn.
TEST(ClientProgram, AScreenshotThatIsNeverTakenFailsTheRun) {
  const std::string shot = std::filesystem::absolute(ScratchDir()).string() + "/never.png";
  ChildProgram client(Client({"--headless", "--frames", "20000", "--screenshot-frame", "15000", "--screenshot", shot,
                              "--click-whenever", "104"}),
                      {{"VARN_TABLE_SEED=7"}, ""});
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 1") << client.Err();
  EXPECT_NE(client.Err().find("screenshot " + shot + " not written: the run ended at frame "), std::string::npos)
      << client.Err();
  EXPECT_NE(client.Err().find(", before frame 15000"), std::string::npos) << client.Err();
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// The frame right after the one in which the countdown closed the window lies
// past the run's end: the run fails with the reason and writes no picture.
// The frame before that one is still drawn.
TEST(ClientProgram, AScreenshotOneFramePastTheRunsEndFailsTheRun) {
  const std::string dir = std::filesystem::absolute(ScratchDir()).string();
  auto shoot = [](int frame, const std::string& shot) {
    ChildProgram client(Client({"--headless", "--frames", "20000", "--screenshot-frame", std::to_string(frame),
                                "--screenshot", shot, "--click-whenever", "104"}),
                        {{"VARN_TABLE_SEED=7"}, ""});
    EXPECT_TRUE(client.Wait());
    return std::make_pair(client.Status(), client.Err());
  };
  const std::string ended = " not written: the run ended at frame ";
  const std::pair<std::string, std::string> late = shoot(15000, dir + "/late.png");
  const size_t at = late.second.find(ended);
  ASSERT_NE(at, std::string::npos) << late.second;
  const int last = std::atoi(late.second.c_str() + at + ended.size());
  ASSERT_GT(last, 1) << late.second;

  const std::string before = dir + "/before-the-end.png";
  EXPECT_EQ(shoot(last - 1, before).first, "exit 0");
  EXPECT_EQ(ReadPicture(before).width, 1280);
  const std::string shot = dir + "/one-past.png";
  const std::pair<std::string, std::string> past = shoot(last + 1, shot);
  EXPECT_EQ(past.first, "exit 1") << past.second;
  EXPECT_NE(past.second.find("screenshot " + shot + ended + std::to_string(last) + ", before frame " +
                             std::to_string(last + 1)),
            std::string::npos)
      << past.second;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// Started from another folder than the build's, the client finds its assets
// beside its program file, and the user's relative paths (the scenario, the
// screenshot, the trace, the scenario's snapshot) are the user's.
TEST(ClientProgram, PathsMeanWhatTheySayFromWhereTheUserStands) {
  const std::filesystem::path elsewhere = std::filesystem::absolute(ScratchDir()) / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::ofstream(elsewhere / "free.scenario") << "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\n"
                                                "snapshot snap.png\n";
  ChildProgram client(Client({"--headless", "--frames", "60", "--scenario", "free.scenario", "--screenshot", "shot.png",
                              "--trace", "run.trace"}),
                      {{}, elsewhere.string()});
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 0") << client.Err();
  EXPECT_EQ(client.Err().find("cannot"), std::string::npos) << client.Err();
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "run.trace"));
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "snap.png"));
  const Pixels shot = ReadPicture((elsewhere / "shot.png").string());
  ASSERT_EQ(shot.width, 1280);
  // The table's cloth, not the black of a table without its pictures.
  EXPECT_NE(shot.At(640, 360) & 0xFFFFFF, 0u);
}

// A program file with no asset tree beside it says so and stops before
// anything opens; --assets names the tree.
TEST(ClientProgram, WithoutItsAssetTreeTheClientSaysSoAndStops) {
  const std::filesystem::path lonely = std::filesystem::absolute(ScratchDir()) / "lonely";
  std::filesystem::create_directories(lonely / "bin");
  const std::filesystem::path program = lonely / "bin" / "mahjong-client";
  std::filesystem::copy_file(VARN_CLIENT_PROGRAM, program, std::filesystem::copy_options::overwrite_existing);
  const std::string trace = (lonely / "run.trace").string();
  {
    ChildProgram client({program.string(), "--frames", "60", "--trace", trace});
    ASSERT_TRUE(client.Wait());
    EXPECT_EQ(client.Status(), "exit 1");
    EXPECT_EQ(client.Err().rfind("no asset tree: neither " + (lonely / "bin" / "vask").string() + " nor " +
                                     (lonely / "vask").string() + " is a folder",
                                 0),
              0u)
        << client.Err();
    EXPECT_FALSE(std::filesystem::exists(trace)) << "the run started";
  }
  {
    ChildProgram client({program.string(), "--headless", "--frames", "60", "--assets", lonely.string()});
    ASSERT_TRUE(client.Wait());
    EXPECT_EQ(client.Status(), "exit 1");
    EXPECT_EQ(client.Err().rfind("no asset tree: " + (lonely / "vask").string() + " is not a folder", 0), 0u)
        << client.Err();
  }
  const std::string buildDir = std::filesystem::path(VARN_CLIENT_PROGRAM).parent_path().parent_path().string();
  ChildProgram client({program.string(), "--headless", "--frames", "60", "--assets", buildDir, "--trace", trace});
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 0") << client.Err();
  EXPECT_EQ(client.Err().find("cannot"), std::string::npos) << client.Err();
  EXPECT_TRUE(std::filesystem::exists(trace));
}

// A tree that is there but not whole (an empty vask/, or one short of a file
// on its list) says which file is missing and stops before anything opens,
// instead of a table of unloaded pictures.
TEST(ClientProgram, AnAssetTreeShortOfAFileNamesItAndStops) {
  const std::filesystem::path buildDir = std::filesystem::path(VARN_CLIENT_PROGRAM).parent_path().parent_path();
  const std::filesystem::path partial = std::filesystem::absolute(ScratchDir()) / "partial";
  const std::string trace = (partial / "run.trace").string();
  std::filesystem::create_directories(partial / "vask");
  auto run = [&] {
    ChildProgram client(
        {VARN_CLIENT_PROGRAM, "--headless", "--frames", "60", "--assets", partial.string(), "--trace", trace});
    EXPECT_TRUE(client.Wait());
    return std::make_pair(client.Status(), client.Err());
  };
  const std::string notWhole = "the asset tree " + (partial / "vask").string() + " is not whole: ";
  auto [status, err] = run();
  EXPECT_EQ(status, "exit 1");
  EXPECT_EQ(err.rfind(notWhole + (partial / "vask" / "files.txt").string() + ", the list of its files, is missing", 0),
            0u)
      << err;

  std::filesystem::copy(buildDir / "vask", partial / "vask", std::filesystem::copy_options::recursive);
  std::filesystem::remove(partial / "vask/Sounds/GAME_WIN.mp3");
  std::filesystem::remove(partial / "vask/Image/ScoreView/ditu.png");
  std::tie(status, err) = run();
  EXPECT_EQ(status, "exit 1");
  // The first missing in the list's order.
  EXPECT_EQ(err.rfind(notWhole + (partial / "vask/Image/ScoreView/ditu.png").string() + " is missing", 0), 0u) << err;
  EXPECT_EQ(err.find("cannot load"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(trace)) << "the run started";

  std::filesystem::copy_file(buildDir / "vask/Image/ScoreView/ditu.png", partial / "vask/Image/ScoreView/ditu.png");
  std::filesystem::copy_file(buildDir / "vask/Sounds/GAME_WIN.mp3", partial / "vask/Sounds/GAME_WIN.mp3");
  std::tie(status, err) = run();
  EXPECT_EQ(status, "exit 0") << err;
  EXPECT_TRUE(std::filesystem::exists(trace));
}

// A list that names a path out of the tree is refused, and nothing runs.
TEST(ClientProgram, AnAssetListThatLeavesTheTreeIsRefused) {
  const std::filesystem::path buildDir = std::filesystem::path(VARN_CLIENT_PROGRAM).parent_path().parent_path();
  const std::filesystem::path odd = std::filesystem::absolute(ScratchDir()) / "odd";
  std::filesystem::create_directories(odd);
  std::filesystem::copy(buildDir / "vask", odd / "vask", std::filesystem::copy_options::recursive);
  std::ofstream(odd / "vask/files.txt", std::ios::app) << "vask/../../elsewhere.png\n";
  ChildProgram client({VARN_CLIENT_PROGRAM, "--headless", "--frames", "60", "--assets", odd.string()});
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 1");
  EXPECT_NE(client.Err().find("names no file of the tree: \"vask/../../elsewhere.png\""), std::string::npos)
      << client.Err();
}

// A port of 127.0.0.1 while it lives: one that refuses connections (bound,
// never listening), or one where connections are taken in by the system and
// never answered.
class LoopbackPort {
 public:
  enum Kind { kRefusing, kSilent };
  explicit LoopbackPort(Kind kind) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        (kind == kRefusing || ::listen(m_fd, 4) == 0) &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      m_address = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
  }
  ~LoopbackPort() { ::close(m_fd); }
  // HOST:PORT, empty when the port could not be had.
  const std::string& Address() const { return m_address; }

 private:
  int m_fd;
  std::string m_address;
};

// A room of the test's own on a socket of 127.0.0.1, playing a scenario on
// the real clock against the client that connects to it.
class SocketRoom {
 public:
  explicit SocketRoom(const std::string& text) {
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(ParseScenario(text, scenario, error)) << error;
    m_peer = std::make_unique<ScriptedPeer>(std::move(scenario));
    if (m_peer->StartTcp(0, error)) {
      m_address = "127.0.0.1:" + std::to_string(m_peer->Port());
    } else {
      ADD_FAILURE() << error;
    }
  }
  const std::string& Address() const { return m_address; }
  // Every step played and every expectation met.
  void ExpectPlayed() {
    ASSERT_TRUE(m_peer->Wait(10000));
    EXPECT_TRUE(m_peer->Passed()) << ::testing::PrintToString(m_peer->Failures());
  }

 private:
  std::unique_ptr<ScriptedPeer> m_peer;
  std::string m_address;
};

// What a room that has no place for the client does: it says so and hangs up.
const char kTurnedAway[] = u8"expect hello\nsystem \"这张桌子已经坐满了。\"\nclose\n";

// Each failure is said once, on standard error, with its reason.
TEST(ClientProgram, AFailureIsSaidOnce) {
  const LoopbackPort refusing(LoopbackPort::kRefusing);
  ASSERT_NE(refusing.Address(), "");
  const std::string missing = std::filesystem::absolute(ScratchDir()).string() + "/no-such-folder";
  const std::string unknownKind = WriteScenario("unknown-kind", "expect hello\nframe 1 99\nwait 1000\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  };
  const Case cases[] = {
      {{"--frames", "10", "--trace", missing + "/run.trace"}, "cannot write the trace " + missing + "/run.trace"},
      {{"--frames", "10", "--screenshot", missing + "/shot.png"}, "screenshot " + missing + "/shot.png not written"},
      {{"--frames", "120", "--room", refusing.Address()}, "Connection refused"},
      {{"--frames", "120", "--scenario", unknownKind}, "unknown frame kind 99"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "--headless");
    ChildProgram client(Client(arguments));
    ASSERT_TRUE(client.Wait());
    EXPECT_EQ(CountOf(client.Err(), c.said), 1u) << c.said << " in:\n" << client.Err();
    EXPECT_NE(client.ExitCode(), 0) << client.Err();
  }
}

// A script can tell a run whose room link broke: the status is 1 and the
// reason is said. A room that ends the link as it should is no failure.
TEST(ClientProgram, ARunWhoseRoomLinkBrokeFails) {
  const LoopbackPort refusing(LoopbackPort::kRefusing);
  const LoopbackPort silent(LoopbackPort::kSilent);
  ASSERT_NE(refusing.Address(), "");
  ASSERT_NE(silent.Address(), "");
  const std::string& refusingRoom = refusing.Address();
  const std::string& silentRoom = silent.Address();
  const std::string good = WriteScenario("ends", "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\n");
  struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string said;
  };
  const Case cases[] = {
      {{"--room", refusingRoom}, 1, "cannot connect to " + refusingRoom + ": Connection refused"},
      {{"--room", silentRoom}, 1, "the room at " + silentRoom + " sent nothing"},
      // Whether the lookup has failed by the end of the run or not, the room
      // is not there.
      {{"--room", "no-such-room.invalid:4000"}, 1, "no-such-room.invalid"},
      // The scripted room closes the link at the end of its scenario.
      {{"--scenario", good, "--room", "127.0.0.1:0"}, 0, ""},
      {{"--scenario", good}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    std::vector<std::string> arguments = {"--headless", "--frames", "600"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ChildProgram client(Client(arguments));
    ASSERT_TRUE(client.Wait());
    EXPECT_EQ(client.ExitCode(), c.code) << client.Err();
    if (!c.said.empty()) {
      EXPECT_NE(client.Err().find(c.said), std::string::npos) << client.Err();
    }
  }
}

// A headless run with no frame count ends as soon as its room link has ended
// and nothing is left to do, with the link's status: 1 for a link that
// broke, 0 for a room that closed it. What is left to do first: the frame
// of a screenshot, and the steps of a scripted room after its close.
TEST(ClientProgram, AHeadlessRunEndsOnceItsRoomLinkHasEnded) {
  const LoopbackPort refusing(LoopbackPort::kRefusing);
  ASSERT_NE(refusing.Address(), "");
  const std::string dir = std::filesystem::absolute(ScratchDir()).string();
  // The room goes in the middle of a hand, after the deal has been shown,
  // with the words of a room that turns a client away.
  SocketRoom midHand(
      std::string(u8"expect hello\nme chair=0\nenter chair=0 id=1 name=\"Me\" status=2\n"
                  u8"enter chair=1 id=2 name=\"Her\" status=2\nnetinit\nexpect ready\n"
                  u8"game 100 u16:0x0304 u16:0 u16:0 u16:0 hex:0102030405060708091112131415 u16:0\n"
                  u8"expect game 8\nsystem \"这张桌子已经坐满了。\"\nclose\n"));
  ASSERT_NE(midHand.Address(), "");
  const std::string ends = WriteScenario("ends-early", "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\n");
  const std::string after = dir + "/after-close.png";
  // After its close the room still waits a while on the client's clock (for
  // a sound that never comes: nothing plays at a table without its room),
  // then asks for a picture.
  const std::string afterClose = WriteScenario(
      "snapshot-after-close",
      "expect hello\nme chair=0\nclose\nexpect sound vask/Sounds/GAME_WARN.mp3 within 3000\nsnapshot " + after + "\n");
  const std::string shot = dir + "/after-refusal.png";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int code;
    std::string said;
    std::string written;  // a picture the run must have taken first
  };
  const Case cases[] = {
      {"refused",
       {"--room", refusing.Address()},
       1,
       "cannot connect to " + refusing.Address() + ": Connection refused",
       ""},
      {"no such host", {"--room", "no-such-room.invalid:4000"}, 1, "room link lost: ", ""},
      {"room gone mid-hand", {"--room", midHand.Address()}, 0, u8"system line: 这张桌子已经坐满了。", ""},
      {"scripted room at its end", {"--scenario", ends}, 0, "", ""},
      {"scripted room over TCP", {"--scenario", ends, "--room", "127.0.0.1:0"}, 0, "", ""},
      {"steps after the close",
       {"--scenario", afterClose},
       1,
       "expected the sound vask/Sounds/GAME_WARN.mp3 by",
       after},
      {"screenshot after the end",
       {"--room", refusing.Address(), "--screenshot-frame", "300", "--screenshot", shot},
       1,
       "Connection refused",
       shot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "--headless");
    ChildProgram client(Client(arguments));
    ASSERT_TRUE(client.Wait()) << "still running:\n" << client.Err();
    EXPECT_EQ(client.Status(), "exit " + std::to_string(c.code)) << client.Err();
    EXPECT_NE(client.Err().find(c.said), std::string::npos) << client.Err();
    if (!c.written.empty()) {
      EXPECT_EQ(ReadPicture(c.written).width, 1280) << c.written;
    }
  }
  midHand.ExpectPlayed();
}

// The room program killed in the middle of a hand: the headless run that
// played there ends, having said that the link is gone (with status 0 or 1:
// the system closes a killed room's connection, and resets it when the
// room left something unread).
TEST(ClientProgram, AHeadlessRunWhoseRoomIsKilledMidHandEnds) {
  ChildProgram room({VARN_ROOM_PROGRAM, "--port", "0", "--seed", "4", "--speed", "10"});
  std::string listening;
  for (int i = 0; i < 1000 && listening.find('\n') == std::string::npos && !room.Ended(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    listening = room.Out();
  }
  const size_t colon = listening.rfind(':');
  ASSERT_NE(colon, std::string::npos) << room.Err();
  const std::string address = "127.0.0.1:" + listening.substr(colon + 1, listening.find('\n') - colon - 1);
  const std::string trace = std::filesystem::absolute(ScratchDir()).string() + "/killed-room.trace";
  ChildProgram client(Client({"--headless", "--speed", "10", "--room", address, "--trace", trace}));
  // The hand has begun once the game start has reached the client.
  std::string traced;
  for (int i = 0; i < 3000 && traced.find("in main 100 sub 100,") == std::string::npos && !client.Ended(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(trace);
    traced.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_NE(traced.find("in main 100 sub 100,"), std::string::npos) << client.Err();
  ::kill(room.Pid(), SIGKILL);
  ASSERT_TRUE(room.Wait());
  ASSERT_TRUE(client.Wait()) << "still running:\n" << client.Err();
  EXPECT_TRUE(client.Status() == "exit 0" || client.Status() == "exit 1") << client.Status();
  EXPECT_EQ(CountOf(client.Err(), "room link lost: "), 1u) << client.Err();
}

// A room that turns the client away (the table is full) says why before it
// hangs up; the notice across the table says it too, below the line that
// the link is gone.
TEST(ClientProgram, TheNoticeAcrossTheTableSaysWhyTheRoomTurnedTheClientAway) {
  SocketRoom room(kTurnedAway);
  ASSERT_NE(room.Address(), "");
  const std::string shot = std::filesystem::absolute(ScratchDir()).string() + "/turned-away.png";
  // On the real clock, at twice its speed: the room has long answered by
  // frame 120.
  ChildProgram client(Client(
      {"--headless", "--speed", "2", "--room", room.Address(), "--screenshot-frame", "120", "--screenshot", shot}));
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 0") << client.Err();
  EXPECT_NE(client.Err().find("room link lost: closed by the other end"), std::string::npos) << client.Err();
  room.ExpectPlayed();
  const Pixels picture = ReadPicture(shot);
  ASSERT_EQ(picture.width, 1280) << client.Err();
  EXPECT_GOLDEN(picture, std::string(VARN_PROGRAM_GOLDEN_DIR) + "/turned-away.png", "");
}

// The score panel's countdown runs out with nobody pressing restart: the
// client leaves the table, its window closes, and it says why.
TEST(ClientProgram, LeavingWhenTheCountdownRunsOutIsSaid) {
  ChildProgram client(Client({"--headless", "--frames", "20000", "--click-whenever", "104"}),
                      {{"VARN_TABLE_SEED=7"}, ""});
  ASSERT_TRUE(client.Wait());
  EXPECT_EQ(client.Status(), "exit 0") << client.Err();
  EXPECT_EQ(CountOf(client.Err(), "the ready countdown ran out with no start: the client leaves the table"), 1u)
      << client.Err();
}

}  // namespace
