// The monotonic system clock, counted from the clock's construction.
#pragma once

#include <chrono>

#include "platform/mfc/clock.h"

class SteadyClock : public Clock {
 public:
  SteadyClock() : m_start(std::chrono::steady_clock::now()) {}
  uint64_t NowMs() const override;

 private:
  std::chrono::steady_clock::time_point m_start;
};
