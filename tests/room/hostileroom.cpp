/*
 * Plays the server end of a loopback TCP connection on raw sockets, with queues and buffers kept
 * small so that the peer stalls soon. Listen comes first on both set-up paths and finds the port
 * that Address reports, while Flood needs the accepted socket in m_client. The flood thread shares
 * m_client and m_stop with the destructor, which ends the thread before it closes the sockets.
 */
#include "hostileroom.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/room/tcproomchannel.h"

HostileRoom::~HostileRoom() {
  // The order matters: the flag stops the loop between sends, the shutdown wakes a send that
  // blocks, and the join precedes the close, so the thread cannot send on a descriptor number the
  // system has reused.
  m_stop = true;
  if (m_client >= 0) ::shutdown(m_client, SHUT_RDWR);  // a blocked send returns
  if (m_flood.joinable()) m_flood.join();
  for (int filler : m_fillers) {
    if (filler >= 0) ::close(filler);
  }
  if (m_client >= 0) ::close(m_client);
  if (m_listener >= 0) ::close(m_listener);
}

bool HostileRoom::ListenNeverAccepting(std::string& error) {
  // Listen has set a backlog of 1; listening again on the same socket lowers it to 0, so fewer
  // connections fill the queue.
  if (!Listen(error)) return false;
  ::listen(m_listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(m_port));
  for (int& filler : m_fillers) {
    filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (filler >= 0) ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  // Lets the fillers' handshakes finish before the client comes.
  for (int& filler : m_fillers) {
    // A filler that finds the queue full does not become writable, so the wait is bounded: 3
    // fillers at 200 ms each, 600 ms at worst.
    pollfd waiting{filler, POLLOUT, 0};
    ::poll(&waiting, 1, 200);
  }
  return true;
}

bool HostileRoom::Listen(std::string& error) {
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listener < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  // Accepted sockets inherit it: the room's side holds as little as it can.
  const int small = 4096;
  setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // The port stays 0, so bind picks a free one, which getsockname reads back below.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listener, 1) != 0) {
    error = std::string("listen: ") + std::strerror(errno);
    return false;
  }
  socklen_t len = sizeof addr;
  getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  return true;
}

bool HostileRoom::AcceptNeverReading(int timeoutMs, std::string& error) {
  pollfd waiting{m_listener, POLLIN, 0};
  if (::poll(&waiting, 1, timeoutMs) <= 0) {
    error = "no client connected";
    return false;
  }
  m_client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (m_client < 0) {
    error = std::string("accept: ") + std::strerror(errno);
    return false;
  }
  return true;
}

std::unique_ptr<RoomChannel> HostileRoom::ConnectNeverReading(std::string& error) {
  if (!Listen(error)) return nullptr;
  // The system completes the handshake from the listen queue, so one thread can connect first and
  // accept afterwards.
  std::unique_ptr<RoomChannel> channel = ConnectTcpRoom(Address(), error);
  if (channel == nullptr || !AcceptNeverReading(5000, error)) return nullptr;
  return channel;
}

void HostileRoom::Flood(std::vector<unsigned char> bytes) {
  m_flood = std::thread([this, bytes = std::move(bytes)] {
    while (!m_stop) {
      if (::send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) <= 0) return;
    }
  });
}
