// Where the UI loop reads the time from: a real monotonic clock when the
// program runs, a hand-driven one in tests.
#pragma once

#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start; never goes back.
  virtual uint64_t NowMs() const = 0;
};
