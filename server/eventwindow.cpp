/*
 * Keeps accepted event times in a ring that fills up to its limit, then overwrites the oldest
 * entry.
 */
#include "server/eventwindow.h"

EventWindow::EventWindow(int nEvents, uint64_t windowMs)
    : m_limit(nEvents > 0 ? static_cast<size_t>(nEvents) : 0), m_windowMs(windowMs) {
  m_times.reserve(m_limit);
}

bool EventWindow::Take(uint64_t now) {
  if (m_times.size() < m_limit) {
    m_times.push_back(now);
    return true;
  }
  // A zero limit leaves here before the empty ring is indexed.
  if (m_limit == 0 || now - m_times[m_next] < m_windowMs) return false;
  m_times[m_next] = now;
  m_next = (m_next + 1) % m_limit;
  return true;
}
