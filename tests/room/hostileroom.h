// A room over TCP that misbehaves on purpose, for the client's link tests: it
// never takes the client's connection, or takes it and never reads from it,
// or floods it with frames that never end.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class RoomChannel;

class HostileRoom {
 public:
  HostileRoom() = default;
  ~HostileRoom();
  HostileRoom(const HostileRoom&) = delete;
  HostileRoom& operator=(const HostileRoom&) = delete;

  // Listens on 127.0.0.1 on a free port.
  bool Listen(std::string& error);
  // "Never accepts": listens, and fills the system's queue of connections
  // waiting to be accepted with its own, so a client's connection is never
  // taken.
  bool ListenNeverAccepting(std::string& error);
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }

  // "Never reads": listens, connects a client's end to itself and takes that
  // connection, then leaves it alone, with the smallest receive buffer the
  // system allows; null, with `error`, when a step fails.
  std::unique_ptr<RoomChannel> ConnectNeverReading(std::string& error);

  // "Floods": after ConnectNeverReading, sends `bytes` again and again on a
  // thread of its own until the room is destroyed or the client hangs up.
  void Flood(std::vector<unsigned char> bytes);

 private:
  bool AcceptNeverReading(int timeoutMs, std::string& error);

  int m_listener = -1;
  int m_client = -1;
  int m_port = 0;
  int m_fillers[3] = {-1, -1, -1};
  std::atomic<bool> m_stop{false};
  std::thread m_flood;
};
