// The table's time in milliseconds. The table never reads a clock of its
// own: its owner passes the time in, from the real clock or from a test's.
#pragma once

#include <cstdint>

class TableClock {
 public:
  virtual ~TableClock() = default;
  // Milliseconds since an arbitrary start; never goes back.
  virtual uint64_t NowMs() = 0;
};
