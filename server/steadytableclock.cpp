/*
 * Scales the whole real milliseconds since the clock's construction by its speed.
 */
#include "server/steadytableclock.h"

uint64_t SteadyTableClock::NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count() *
      m_speed);
}
