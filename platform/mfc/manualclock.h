// A clock that moves only when told: tests run timers as timelines.
#pragma once

#include <atomic>

#include "platform/mfc/clock.h"

// Moved by one thread; other threads (a scripted room) may read it.
class ManualClock : public Clock {
 public:
  uint64_t NowMs() const override { return m_now; }
  // Moves forward; a time before the current one is ignored.
  void SetNowMs(uint64_t now) {
    if (now > m_now) m_now = now;
  }
  void Advance(uint64_t ms) { m_now += ms; }

 private:
  std::atomic<uint64_t> m_now{0};
};
