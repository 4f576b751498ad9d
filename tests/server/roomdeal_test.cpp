// The mahjong-room program's deals as a player meets them over TCP: without
// --seed nothing a player sees leads back to the shuffle, with it every run
// deals the same hands.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/room/tcproomchannel.h"
#include "tests/server/protocolclient.h"
#include "tests/server/tablefixture.h"
#include "tests/support/logcapture.h"

namespace {

// What one client saw of the first hand of a room, and what the room wrote.
struct RoomDeal {
  WORD wChairID = 0xFFFF;
  std::vector<BYTE> start;  // the client's game start record
  std::string output;       // the room's standard output and log
};

// Runs mahjong-room with `options`, lets one client sit down and report
// ready (the computer holds the other chair), and ends the room once the
// client has been dealt its tiles.
RoomDeal FirstDealOfRoom(const std::string& options) {
  RoomDeal deal;
  // The shell prints its process id and becomes the room.
  const std::string command = "echo $$; exec " + std::string(VARN_ROOM_PROGRAM) + " --port 0 " + options + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot start the room";
    return deal;
  }
  char line[512];
  const pid_t pid = std::fgets(line, sizeof line, pipe) != nullptr ? std::atoi(line) : 0;
  int port = -1;
  while (port < 0 && std::fgets(line, sizeof line, pipe) != nullptr) {
    deal.output += line;
    if (std::sscanf(line, "mahjong-room: listening on 127.0.0.1:%d", &port) != 1) port = -1;
  }
  std::string error;
  std::unique_ptr<RoomChannel> channel =
      port > 0 ? ConnectTcpRoom("127.0.0.1:" + std::to_string(port), error) : nullptr;
  if (channel != nullptr) {
    ProtocolClient client(std::move(channel), 1);
    client.Hello();
    const auto begin = std::chrono::steady_clock::now();
    const auto nowMs = [begin] {
      return static_cast<uint64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count());
    };
    while (deal.start.empty() && !client.Closed() && nowMs() < 30000) {
      client.Pump(nowMs());
      for (const RoomFrame& frame : client.frames) {
        if (frame.wMainCmdID == ROOM_MAIN_GAME && frame.wSubCmdID == SUB_S_GAME_START) deal.start = frame.data;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    deal.wChairID = client.wChairID;
  } else {
    ADD_FAILURE() << "no client reached the room: " << error << "\n" << deal.output;
  }
  if (pid > 0) kill(pid, SIGTERM);
  while (std::fgets(line, sizeof line, pipe) != nullptr) deal.output += line;
  pclose(pipe);
  EXPECT_EQ(deal.start.size(), sizeof(CMD_S_GameStart)) << deal.output;
  return deal;
}

// The first deal a table opened with `seed` shows chair `wChairID`.
std::vector<BYTE> FirstDealOfSeed(uint32_t seed, WORD wChairID) {
  RecordingOutput output;
  LocalTable table(output, seed);
  table.OnUserReady(0, 0);
  table.OnUserReady(1, 0);
  for (const SentMessage& message : output.sent) {
    if (message.wSubCmdID == SUB_S_GAME_START && message.wChairID == wChairID) return message.data;
  }
  return {};
}

TEST(RoomDeal, WithoutASeedTheDealIsNoneOfTheSeedsOfTheHoursAroundIt) {
  const long before = static_cast<long>(std::time(nullptr));
  const RoomDeal deal = FirstDealOfRoom("");
  const long after = static_cast<long>(std::time(nullptr));
  ASSERT_FALSE(deal.start.empty());
  EXPECT_NE(deal.output.find("local table: the shuffles and dice come from the system's random source"),
            std::string::npos)
      << deal.output;
  // What a player would try: every seed a clock could have given the room.
  LogCapture quiet;
  long found = -1;
  for (long seed = before - 3600; seed <= after + 3600 && found < 0; ++seed) {
    if (FirstDealOfSeed(static_cast<uint32_t>(seed & 0x7FFFFFFF), deal.wChairID) == deal.start) found = seed;
  }
  EXPECT_EQ(found, -1) << "the deal is seed " << found << "'s, " << found - before << " s from the room's start";
}

TEST(RoomDeal, TheSameSeedDealsTheSameHandEveryRunAndSaysSo) {
  const RoomDeal first = FirstDealOfRoom("--seed 9");
  const RoomDeal second = FirstDealOfRoom("--seed 9");
  ASSERT_FALSE(first.start.empty());
  EXPECT_EQ(first.wChairID, second.wChairID);
  EXPECT_EQ(first.start, second.start);
  EXPECT_NE(first.output.find("local table: the deals are fixed by seed 9, for tests and pictures"), std::string::npos)
      << first.output;
}

}  // namespace
