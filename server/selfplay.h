// Hands played by two computer players at the local table, at the level of
// the game records, on a clock that jumps to the next thing due: a check
// that the table and its players agree on every message, and a measure of
// how fast the table plays.
#pragma once

#include <cstdint>
#include <string>

struct SelfPlayResult {
  long nHands = 0;     // hands that ended with a game end
  long nWins[2] = {};  // by chair
  long nSelfDrawn = 0;
  long nDrawnGames = 0;
  long nTableRefusals = 0;          // computer messages the table refused
  long nPlayerRefusals = 0;         // table messages the computer players refused
  long nTimeouts = 0;               // turns the table had to answer for
  bool bStalled = false;            // the table stopped with hands left to play
  double fTableSecondsPerHand = 0;  // table time, with the players' natural delays
  double fWallMsPerHand = 0;        // real time
};

class SelfPlay {
 public:
  // `minDelayMs`..`maxDelayMs`: the players' answer delays on the table's clock.
  explicit SelfPlay(uint32_t seed, uint64_t minDelayMs = 300, uint64_t maxDelayMs = 1200);
  SelfPlayResult Run(long nHands);

 private:
  uint32_t m_seed;
  uint64_t m_minDelayMs;
  uint64_t m_maxDelayMs;
};

// The result as lines of text.
std::string DescribeSelfPlay(const SelfPlayResult& result);
