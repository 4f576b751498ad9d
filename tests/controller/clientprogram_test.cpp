// The client program as the player starts it, headless: at the local table,
// and against a given scripted room whose expectations decide the exit
// code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int RunClient(const std::string& arguments) {
  const std::string command = std::string(VARN_CLIENT_PROGRAM) + " --headless " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string WriteScenario(const std::string& text) {
  char path[] = "/tmp/clientprogram-XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << text;
  return path;
}

TEST(ClientProgram, ThePlayerIsSeatedAtTheLocalTable) {
  EXPECT_EQ(RunClient("--frames 60"), 0);
}

TEST(ClientProgram, AScriptedRoomWhoseExpectationFailsEndsTheProgramWithAnError) {
  // The free table readies the player; no discard follows.
  const std::string scenario = WriteScenario(
      "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\ntimeout 300\nexpect game 1 u8:0x11\n");
  EXPECT_EQ(RunClient("--frames 60 --scenario " + scenario), 1);
  const std::string good = WriteScenario("expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\n");
  EXPECT_EQ(RunClient("--frames 60 --scenario " + good), 0);
  std::remove(scenario.c_str());
  std::remove(good.c_str());
}

}  // namespace
