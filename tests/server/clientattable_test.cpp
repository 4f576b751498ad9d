// The client program at the local table, headless: the table runs on the
// client's own clock, so a hand plays out in a fraction of a second, and
// neither side refuses anything the other sends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/childprogram.h"

namespace {

TEST(ClientAtTheTable, AHeadlessClientPlaysAHandToItsEndWithNoRefusals) {
  // 60000 frames are 1000 s on the client's clock.
  const std::string command = std::string(VARN_CLIENT_PROGRAM) + " --headless --frames 60000 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string log;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) log += buffer;
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  EXPECT_NE(log.find("local table: a client takes chair 0"), std::string::npos) << log;
  EXPECT_NE(log.find("local table: hand 1: "), std::string::npos) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;
  EXPECT_EQ(log.find("Assertion failed"), std::string::npos) << log;
}

// client-tableplay HANDS plays that many hands, as it says, and stops the
// client there: not as many as its longest run of frames holds.
TEST(ClientAtTheTable, TablePlayPlaysTheHandsAskedFor) {
  ChildProgram play({VARN_TABLEPLAY_PROGRAM, "3", "7"});
  ASSERT_TRUE(play.Wait());
  EXPECT_EQ(play.Status(), "exit 0") << play.Out() << play.Err();
  EXPECT_EQ(play.Out().rfind("hands: 3 (asked for 3)\n", 0), 0u) << play.Out();
  EXPECT_NE(play.Out().find("client exit: 0\n"), std::string::npos) << play.Out();
}

// The game start the headless client is dealt in its first seconds at the
// table, from the trace of its frames, and the table's log of where the
// deals come from.
struct ClientDeal {
  std::string start;
  std::string source;
};

ClientDeal FirstDealOfClient(const char* tableSeed) {
  const std::string seed = tableSeed != nullptr ? std::string("VARN_TABLE_SEED=") + tableSeed + " " : "";
  const std::string command =
      "env -u VARN_TABLE_SEED " + seed + VARN_CLIENT_PROGRAM + " --headless --frames 300 --trace /dev/stdout 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ClientDeal deal;
  if (pipe == nullptr) return deal;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    const std::string line = buffer;
    if (line.find(" in main 100 sub 100,") != std::string::npos) deal.start = line.substr(line.find(" in "));
    if (line.find("local table: the ") == 0) deal.source = line;
  }
  pclose(pipe);
  EXPECT_FALSE(deal.start.empty()) << "no deal within 5 s";
  return deal;
}

TEST(ClientAtTheTable, VarnTableSeedDealsTheSameHandEveryRunAndWithoutItEveryRunDealsAnew) {
  const ClientDeal fixed[2] = {FirstDealOfClient("5"), FirstDealOfClient("5")};
  EXPECT_EQ(fixed[0].start, fixed[1].start);
  EXPECT_EQ(fixed[0].source.find("local table: the deals are fixed by seed 5, for tests and pictures"), 0u)
      << fixed[0].source;
  const ClientDeal anew[2] = {FirstDealOfClient(nullptr), FirstDealOfClient(nullptr)};
  EXPECT_NE(anew[0].start, anew[1].start);
  EXPECT_EQ(anew[0].source, "local table: the shuffles and dice come from the system's random source\n");
}

}  // namespace
