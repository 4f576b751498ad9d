/*
 * Plays hands between two computer players without waiting in real time and adds up what happened.
 * Run builds a host on a clock it moves itself, then alternates Pump with a jump to the next due
 * time until enough hands have ended or nothing is due any more. The counts come from the table's
 * statistics and the host, and DescribeSelfPlay turns them into text.
 */
#include "server/selfplay.h"

#include <chrono>
#include <cstdio>

#include "server/manualtableclock.h"
#include "server/tablehost.h"

SelfPlay::SelfPlay(uint32_t seed, uint64_t minDelayMs, uint64_t maxDelayMs)
    : m_seed(seed), m_minDelayMs(minDelayMs), m_maxDelayMs(maxDelayMs) {}

SelfPlayResult SelfPlay::Run(long nHands) {
  ManualTableClock clock;
  TableHostConfig config;
  config.seed = m_seed;
  config.computerMinDelayMs = m_minDelayMs;
  config.computerMaxDelayMs = m_maxDelayMs;
  // Without this the host keeps its computers idle between hands while no client is seated, and
  // the first hand would not start.
  config.computersPlayAlone = true;
  TableHost host(config, clock);
  const LocalTable& table = host.Table();
  SelfPlayResult result;
  const auto start = std::chrono::steady_clock::now();
  while (table.Stats().nHandsEnded < nHands) {
    host.Pump();
    const uint64_t due = host.NextDue();
    if (due == UINT64_MAX) {
      result.bStalled = true;
      break;
    }
    // A due time already reached still moves the clock on by 1 ms, so time advances on every pass:
    // at 500, due 1700 gives 1700 and due 500 gives 501.
    clock.Set(due > clock.NowMs() ? due : clock.NowMs() + 1);
  }
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const TableStats& stats = table.Stats();
  result.nHands = stats.nHandsEnded;
  for (int chair = 0; chair < 2; ++chair) {
    result.nWins[chair] = stats.nWins[chair];
    result.nTableRefusals += stats.nRefusals[chair];
    result.nTimeouts += stats.nTimeouts[chair];
  }
  result.nSelfDrawn = stats.nSelfDrawn;
  result.nDrawnGames = stats.nDrawnGames;
  result.nPlayerRefusals = host.ComputerRefusals();
  // With no finished hand both averages stay 0 instead of dividing by zero.
  if (result.nHands > 0) {
    result.fTableSecondsPerHand = static_cast<double>(clock.NowMs()) / 1000.0 / static_cast<double>(result.nHands);
    result.fWallMsPerHand = wallMs / static_cast<double>(result.nHands);
  }
  return result;
}

std::string DescribeSelfPlay(const SelfPlayResult& result) {
  char text[512];
  std::snprintf(text, sizeof text,
                "hands: %ld%s\n"
                "wins: chair 0 %ld, chair 1 %ld (self-drawn %ld)\n"
                "drawn games: %ld\n"
                "refusals: by the table %ld, by the players %ld\n"
                "turns answered by the table's clock: %ld\n"
                "time per hand: %.1f s at the table, %.2f ms to compute\n",
                result.nHands, result.bStalled ? " (stalled)" : "", result.nWins[0], result.nWins[1], result.nSelfDrawn,
                result.nDrawnGames, result.nTableRefusals, result.nPlayerRefusals, result.nTimeouts,
                result.fTableSecondsPerHand, result.fWallMsPerHand);
  return text;
}
