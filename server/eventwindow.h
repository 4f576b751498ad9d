// A bound of at most N events within any span of W milliseconds, whatever
// the span's start: the times of the last N events taken are kept, and one
// more is taken only when the oldest of them is W or more before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class EventWindow {
 public:
  EventWindow(int nEvents, uint64_t windowMs);
  // Takes an event at `now` (times never go back); false, and nothing
  // taken, when N events fall within the W before it already.
  bool Take(uint64_t now);

 private:
  std::vector<uint64_t> m_times;  // the last events taken, oldest at m_next once full
  size_t m_limit;
  size_t m_next = 0;
  uint64_t m_windowMs;
};
