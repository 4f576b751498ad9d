// The room goes away in the middle of a hand: the offer on the table goes,
// the clocks stop and nothing plays for the player any more, and the notice
// of it lies across the table. Gone right after a hand's end, it starts no
// clock either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/controller/clientrun.h"

namespace {

// The banker holds four 1s and is offered the kong; the room goes 1.5 s
// after the deal was shown (at 9150 ms), long before the turn clock would
// play.
const char kRoomGoesMidHand[] =
    "expect hello\nme chair=0\nenter chair=0 id=1 name=\"Me\" status=2\nenter chair=1 id=2 name=\"Her\" status=2\n"
    "netinit\nexpect ready\n"
    "game 100 u16:0x0304 u16:0 u16:0 u16:0x0010 hex:0101010102030405060708091112 u16:0\n"
    "timeout 20000\nexpect game 8\nmark dealt\nat 1500 from dealt\nclose\n";

TEST_F(ClientHand, WhenTheRoomGoesTheTableStopsAndSaysSo) {
  // The picture a second after the room went, at frame 610 (10166 ms).
  const std::string shot = std::filesystem::absolute(ScratchDir() + "/link-lost.png").string();
  ASSERT_TRUE(Run("link-lost", kRoomGoesMidHand, "--screenshot-frame 610 --screenshot " + shot)) << m_log;
  const std::vector<long> dealt = TimesOf("out main 100 sub 8");
  ASSERT_EQ(dealt.size(), 1u) << m_log;
  const std::vector<long> ticks = TimesOf("timer game");
  ASSERT_FALSE(ticks.empty()) << "the turn clock ran before";
  for (long at : ticks) EXPECT_LT(at, dealt[0] + 1500) << "a game timer after the room went";
  EXPECT_NE(m_log.find("room link lost: closed by the other end"), std::string::npos) << m_log;
  // The kong and pass buttons gone, no clock, the notice across the table.
  ExpectGolden("link-lost.png");
}

// Her deal; the room closes the link right after the drawn game's end that
// follows it.
const char kRoomGoesAfterADrawnGame[] =
    "expect hello\nme chair=0\nenter chair=0 id=1 name=\"Me\" status=2\nenter chair=1 id=2 name=\"Her\" status=2\n"
    "netinit\nexpect ready\n"
    "game 100 u16:0x0304 u16:1 u16:1 u16:0 hex:0101010203040506072122233500 u16:0\n"
    "timeout 20000\nexpect game 8\ngame 106 zero:8 u16:0xFFFF zero:134\nclose\n";

// What the end of the hand leads to (the score panel's ready countdown) would
// run for a room that is gone: no game clock ticks and nothing warns.
TEST_F(ClientHand, AfterTheRoomWentNoGameClockStarts) {
  ASSERT_TRUE(Run("gone-after-end", kRoomGoesAfterADrawnGame)) << m_log;
  const std::vector<long> ended = TimesOf("in main 100 sub 106,");
  ASSERT_EQ(ended.size(), 1u) << m_log;
  std::vector<long> late;
  for (long at : TimesOf("timer game")) {
    if (at >= ended[0]) late.push_back(at);
  }
  EXPECT_EQ(late, std::vector<long>{}) << "game timers after the room went";
  const std::vector<std::string> sounds = SoundsFrom(ended[0]);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "vask/Sounds/GAME_WARN.mp3"), 0);
  EXPECT_NE(m_log.find("room link lost: closed by the other end"), std::string::npos) << m_log;
}

}  // namespace
