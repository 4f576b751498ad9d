// The real clock, for a table that people play at.
#pragma once

#include <chrono>

#include "server/tableclock.h"

class SteadyTableClock : public TableClock {
 public:
  uint64_t NowMs() override;

 private:
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
