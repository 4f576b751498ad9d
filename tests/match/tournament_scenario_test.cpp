// The client program, headless, through a final against a scripted room on
// its own clock: the waiting countdown, a round, the ranking's second page
// after a click, the round result, the award letter, and the close button's
// click that ends the program. The room sends the match records byte for
// byte; the frames it asks for are compared with golden pictures.
// VARN_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"

namespace {

std::string Snapshot(const std::string& name) { return "snapshot " + ScratchDir() + "/" + name + "\n"; }

// Fifteen ranking rows, as the room sends them.
std::string Rows() {
  static const char* const names[] = {u8"东风", u8"南风", u8"西风", u8"北风", u8"红中", u8"发财", u8"白板", u8"一万",
                                      u8"九条", u8"五筒", u8"三索", u8"七万", u8"八筒", u8"二条", u8"四万"};
  std::string rows;
  for (int i = 0; i < 15; ++i)
    rows +=
        " i32:" + std::to_string(i + 1) + " i32:" + std::to_string(3000 - 170 * i) + " text:32:\"" + names[i] + "\"";
  return rows;
}

std::string Final() {
  std::string s =
      u8"expect hello\n"
      u8"attribute server-type=9 match-kind=35 cell=10 name=\"新春杯\"\n"
      u8"me chair=1\n"
      u8"enter chair=0 id=1 name=\"对手\" status=2\n"
      u8"enter chair=1 id=2 name=\"我\" status=2\n"
      u8"netinit\n";
  // One frame a second is looked at; the countdown moves whether frames are drawn or not.
  for (int second = 1; second <= 6; ++second)
    s += "at " + std::to_string(second * 1000) + "\n" + Snapshot("waiting" + std::to_string(second) + ".png");
  // clang-format off
  s += "at 7000\n"
       "game 654\n"
       "game 120 i32:20 i32:900 i32:1100\n"
       u8"game 682 i32:1 i32:4 i32:1 i32:8 i32:5 i32:16 i32:2 zero:8 text:64:\"决赛第1轮进行中\" text:32:\"本轮末位淘汰\"\n"
       "game 684\n"
       "game 685" + Rows() + "\n"
       "game 686\n"
       "at 8000\n"
       // The overlay's buttons are made with the match room's net init, after
       // the scenario's ids are checked: the mouse goes to them by place.
       "press 1220 482\n"
       "release 1220 482\n"
       "at 8500\n" +
       Snapshot("ranking.png") +
       "at 9000\n"
       "game 688 i32:2\n"
       "at 9500\n" +
       Snapshot("round.png") +
       "at 10000\n"
       "game 683 i32:1 i32:8000 u32:31 u32:0 i32:1 i32:0 i32:50\n"
       "at 10500\n" +
       Snapshot("award.png") +
       "at 11000\n"
       "press 752 567\n"
       "release 752 567\n"
       "expect closed by 12000\n";
  // clang-format on
  return s;
}

class MatchScenario : public ::testing::Test {
 protected:
  bool Run(const std::string& name, const std::string& scenario) {
    const std::string file = ScratchDir() + "/" + name + ".scenario";
    std::ofstream(file) << scenario;
    const std::string log = ScratchDir() + "/" + name + ".log";
    const std::string command =
        std::string(VARN_CLIENT_PROGRAM) + " --headless --frames 2000 --scenario " + file + " > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    m_log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  void ExpectFrame(const std::string& name) {
    const Pixels frame = ReadPicture(ScratchDir() + "/" + name);
    ASSERT_EQ(frame.width, 1280) << "no snapshot " << name;
    EXPECT_GOLDEN(frame, std::string(VARN_MATCH_GOLDEN_DIR) + "/scenario_" + name, "");
  }
  std::string m_log;
};

TEST_F(MatchScenario, AFinalFromTheWaitingCountdownToTheClosedWindow) {
  ASSERT_TRUE(Run("final", Final())) << m_log;
  // The panel shows from the countdown's tenth second on: 9 at the sixth.
  const Pixels fifth = ReadPicture(ScratchDir() + "/waiting4.png");
  const Pixels sixth = ReadPicture(ScratchDir() + "/waiting6.png");
  ASSERT_EQ(fifth.width, 1280);
  ASSERT_EQ(sixth.width, 1280);
  EXPECT_NE(fifth.At(640, 332), sixth.At(640, 332)) << "the waiting panel shows by the sixth second";
  ExpectFrame("waiting6.png");
  ExpectFrame("ranking.png");
  ExpectFrame("round.png");
  ExpectFrame("award.png");
}

}  // namespace
