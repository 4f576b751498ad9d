// The local table on the real clock, on a thread of its own, for clients in
// the same program: each Connect seats one over an in-process link.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/room/roomchannel.h"
#include "server/steadytableclock.h"
#include "server/tablehost.h"

class LocalTableRunner {
 public:
  explicit LocalTableRunner(const TableHostConfig& config);
  ~LocalTableRunner();

  // The client's end of a new link to the table; null when both chairs hold
  // clients already.
  std::unique_ptr<RoomChannel> Connect();

 private:
  void Run();

  SteadyTableClock m_clock;
  std::mutex m_mutex;  // guards m_host between the table's thread and Connect
  TableHost m_host;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};
