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
  // The TCP port listened on (still after the listener has closed).
  int Port() const { return m_port; }

  // Waits up to `timeoutMs` for the scenario to end; true when it ended.
  bool Wait(int timeoutMs);
  bool Finished() const { return m_finished; }
  // Frames the scenario has sent so far (broken raw bytes not counted).
  long FramesSent() const { return m_nSent; }
  // Frames taken from the client so far.
  long FramesReceived() const { return m_nReceived; }
  // The scenario has nothing to send before the client's next frame: it is
  // waiting for one (with none there) or finished.
  bool IsWaitingForClient() const { return m_waiting || m_finished; }
  // The room has taken every frame the client sent, and the client has every
  // frame the room sent, and the room waits for the client: a client frame
  // run now sees everything. The counts are the client end's.
  bool IsSettled(long clientFramesSent, long clientFramesReceived) const;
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
  TcpRoomListener m_listener;  // used by the scenario's thread once started
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_waiting{false};
  std::atomic<long> m_nSent{0};
  std::atomic<long> m_nReceived{0};
  std::atomic<long> m_nWaitEnds{0};  // how often a wait for the client ended
  mutable std::mutex m_mutex;
  std::vector<std::string> m_failures;
  std::vector<RoomFrame> m_received;
};
