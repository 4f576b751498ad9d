// A clock that moves only when told: tests and self-play runs drive the table
// with it, as fast as the table can go.
#pragma once

#include "server/tableclock.h"

class ManualTableClock : public TableClock {
 public:
  uint64_t NowMs() override { return m_now; }
  // Moves to `now`; a time before the present is ignored.
  void Set(uint64_t now) {
    if (now > m_now) m_now = now;
  }
  void Advance(uint64_t ms) { m_now += ms; }

 private:
  uint64_t m_now = 0;
};
