// The client program at the local table, headless: the table runs on the
// client's own clock, so a hand plays out in a fraction of a second, and
// neither side refuses anything the other sends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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

}  // namespace
