#include "platform/room/roomeventqueue.h"

#include <chrono>

void RoomEventQueue::Push(RoomEvent event) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
  }
  m_ready.notify_all();
}

bool RoomEventQueue::TryPop(RoomEvent& event) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_events.empty()) return false;
  event = std::move(m_events.front());
  m_events.pop_front();
  return true;
}

bool RoomEventQueue::WaitPop(RoomEvent& event, int timeoutMs) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_events.empty(); })) {
    return false;
  }
  event = std::move(m_events.front());
  m_events.pop_front();
  return true;
}
