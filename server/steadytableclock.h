// The real clock, for a table that people play at.
#pragma once

#include <chrono>

#include "server/tableclock.h"

class SteadyTableClock : public TableClock {
 public:
  // `speed` times as fast as the real clock (a table played with headless
  // clients that run their clocks as fast).
  explicit SteadyTableClock(long speed = 1) : m_speed(speed) {}
  uint64_t NowMs() override;

 private:
  long m_speed;
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
