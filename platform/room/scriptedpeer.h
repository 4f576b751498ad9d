// A scripted room for tests: plays a scenario against one client, on its own
// thread, over the in-process link or over TCP on the loopback address, and
// keeps every mismatch between what the client sent and what was expected.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/room/roomchannel.h"
#include "platform/room/scenario.h"
#include "platform/room/tcproomchannel.h"

class ScriptedPeer {
 public:
  explicit ScriptedPeer(Scenario scenario);
  ~ScriptedPeer();

  // Starts the scenario on an in-process link and returns the client's end.
  std::unique_ptr<RoomChannel> StartInProcess();
  // Listens on 127.0.0.1 (port 0: any free port) and plays the scenario for
  // the first client that connects. False with `error` when it cannot listen.
  bool StartTcp(int port, std::string& error);
  // The TCP port listened on.
  int Port() const { return m_listener.Port(); }

  // Waits up to `timeoutMs` for the scenario to end; true when it ended.
  bool Wait(int timeoutMs);
  bool Finished() const { return m_finished; }
  // Finished with every expectation met.
  bool Passed() const;
  std::vector<std::string> Failures() const;
  // Every frame that the client sent, in order.
  std::vector<RoomFrame> Received() const;

 private:
  void Run(std::unique_ptr<RoomChannel> channel);
  void RunTcp();
  void Fail(int line, const std::string& reason);
  // Waits for the client's next frame or the end of the link.
  bool NextEvent(RoomChannel& channel, int timeoutMs, RoomEvent& event);

  Scenario m_scenario;
  TcpRoomListener m_listener;
  std::thread m_thread;
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_stopping{false};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_failures;
  std::vector<RoomFrame> m_received;
};
