// Two computer players at the table: every hand ends, nothing is refused
// either way, and the table's clock never has to step in.
#include "server/selfplay.h"

#include <gtest/gtest.h>

namespace {

TEST(SelfPlay, TwentyHandsEndWithNoRefusalEitherWay) {
  SelfPlay play(3);
  const SelfPlayResult result = play.Run(20);
  EXPECT_FALSE(result.bStalled);
  EXPECT_EQ(result.nHands, 20);
  EXPECT_EQ(result.nWins[0] + result.nWins[1] + result.nDrawnGames, 20);
  EXPECT_EQ(result.nTableRefusals, 0);
  EXPECT_EQ(result.nPlayerRefusals, 0);
  EXPECT_EQ(result.nTimeouts, 0);
  EXPECT_GT(result.fTableSecondsPerHand, 0);
}

TEST(SelfPlay, TheSameSeedPlaysTheSameHands) {
  const SelfPlayResult first = SelfPlay(11).Run(5);
  const SelfPlayResult second = SelfPlay(11).Run(5);
  EXPECT_EQ(first.nWins[0], second.nWins[0]);
  EXPECT_EQ(first.nWins[1], second.nWins[1]);
  EXPECT_EQ(first.nDrawnGames, second.nDrawnGames);
  EXPECT_DOUBLE_EQ(first.fTableSecondsPerHand, second.fTableSecondsPerHand);
}

}  // namespace
