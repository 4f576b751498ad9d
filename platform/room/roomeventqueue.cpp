/*
 * Passes events between threads under one mutex, with one condition variable for readers awaiting
 * an event and another for writers awaiting space. Push ignores both the limit and abandonment, so
 * it never waits for space.
 */
#include "platform/room/roomeventqueue.h"

#include <chrono>

void RoomEventQueue::Push(RoomEvent event) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
  }
  m_ready.notify_all();
}

bool RoomEventQueue::PushWhenRoom(RoomEvent event, size_t limit) {
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_space.wait(lock, [this, limit] { return m_abandoned || m_events.size() < limit; });
    // Abandonment wins even when there is space. With a limit of 0, this is the only way out of
    // the wait.
    if (m_abandoned) return false;
    m_events.push_back(std::move(event));
  }
  m_ready.notify_all();
  return true;
}

void RoomEventQueue::Abandon() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_abandoned = true;
  }
  m_space.notify_all();
}

size_t RoomEventQueue::Size() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_events.size();
}

bool RoomEventQueue::TryPop(RoomEvent& event) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
  }
  m_space.notify_all();
  return true;
}

bool RoomEventQueue::WaitPop(RoomEvent& event, int timeoutMs) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_events.empty() || m_interrupted; });
  // One Interrupt ends one wait. If an event is there as well, it is still returned and the
  // interrupt is used up.
  m_interrupted = false;
  if (m_events.empty()) return false;
  event = std::move(m_events.front());
  m_events.pop_front();
  lock.unlock();
  m_space.notify_all();
  return true;
}

void RoomEventQueue::Interrupt() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = true;
  }
  m_ready.notify_all();
}
