/*
 * Runs the table host on a thread of its own, which pumps it in a loop, while Connect seats
 * clients under the same mutex.
 */
#include "server/localtablerunner.h"

#include <algorithm>
#include <chrono>

#include "platform/room/inprocessroom.h"

namespace {

// The longest the table's thread sleeps: a client's frame waits at most this.
constexpr uint64_t kPollMs = 5;

}  // namespace

LocalTableRunner::LocalTableRunner(const TableHostConfig& config) : m_host(config, m_clock) {
  m_thread = std::thread(&LocalTableRunner::Run, this);
}

LocalTableRunner::~LocalTableRunner() {
  m_stop = true;
  // Joining here ends the thread before the members it uses are destroyed.
  if (m_thread.joinable()) m_thread.join();
}

std::unique_ptr<RoomChannel> LocalTableRunner::Connect() {
  auto ends = MakeInProcessRoomLink();
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_host.SeatClient(std::move(ends.second))) return nullptr;
  return std::move(ends.first);
}

void LocalTableRunner::Run() {
  while (!m_stop) {
    uint64_t wait = kPollMs;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_host.Pump();
      const uint64_t due = m_host.NextDue();
      const uint64_t now = m_clock.NowMs();
      // Comparing first keeps the unsigned difference from wrapping. A due time 2 ms ahead gives a
      // wait of 2, not 5.
      wait = due <= now ? 0 : std::min(kPollMs, due - now);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
}
