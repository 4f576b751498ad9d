// The tests' hand notation prints what it parses, so that a failure message
// shows the hand as a test would write it.
#include "tests/rules/hand.h"

#include <gtest/gtest.h>

namespace {

TEST(HandNotation, PrintsWhatItParses) {
  const char* const hands[] = {
      "",
      "5p",
      "123456789m 111s 5p +5p",
      "1112345678999m +9m",
      "1234567z",
      "11m peng:2p gang:5m angang:6s",
      "2m left:1s center:2s right:3s ones:1m nines:9m wind:1z dragon:5z",
  };
  for (const char* text : hands) EXPECT_EQ(hand::Print(hand::Parse(text)), text);
}

TEST(HandNotation, PrintsTheTilesOfEachSuitInValueOrder) {
  EXPECT_EQ(hand::Print(hand::Parse("9p 1z 31m 2s")), "13m 2s 9p 1z");
  EXPECT_EQ(hand::TileName(0x37), "7z");
}

}  // namespace
