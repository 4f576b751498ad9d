// A room over TCP that misbehaves on purpose, for the client's link tests: it
// takes the client's connection and then never reads from it.
#pragma once

#include <string>

class HostileRoom {
 public:
  HostileRoom() = default;
  ~HostileRoom();
  HostileRoom(const HostileRoom&) = delete;
  HostileRoom& operator=(const HostileRoom&) = delete;

  // Listens on 127.0.0.1 on a free port.
  bool Listen(std::string& error);
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }

  // "Never reads": takes the client waiting to connect and then leaves the
  // connection alone, with the smallest receive buffer the system allows.
  bool AcceptNeverReading(int timeoutMs, std::string& error);

 private:
  int m_listener = -1;
  int m_client = -1;
  int m_port = 0;
};
