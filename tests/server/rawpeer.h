// A peer of the room on a raw TCP socket, as a careless script or a modified
// client would be: it sends what it likes and reads only when told, with the
// smallest receive buffer the system allows, so that a room that waited on
// it would wait for ever.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/room/roomframe.h"
#include "platform/room/roomrecords.h"

class RawPeer {
 public:
  RawPeer() = default;
  ~RawPeer() { HangUp(); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // Connects to 127.0.0.1:port; false when the system refuses.
  bool Connect(int port) { return Open(port, 0); }
  // The same without waiting for the room to take the connection.
  bool ConnectWithoutWaiting(int port) { return Open(port, SOCK_NONBLOCK); }
  // Waits up to `timeoutMs` for the connection that ConnectWithoutWaiting
  // began; true once it is made.
  bool WaitConnected(int timeoutMs) {
    pollfd waiting{m_fd.load(), POLLOUT, 0};
    if (::poll(&waiting, 1, timeoutMs) <= 0) return false;
    int failure = 0;
    socklen_t len = sizeof failure;
    return getsockopt(waiting.fd, SOL_SOCKET, SO_ERROR, &failure, &len) == 0 && failure == 0;
  }

  bool Send(WORD mainCmd, WORD subCmd, const void* data = nullptr, size_t size = 0) {
    const std::vector<BYTE> bytes = EncodeRoomFrame(mainCmd, subCmd, data, size);
    return SendBytes(bytes.data(), bytes.size());
  }
  bool SendBytes(const void* data, size_t size) {
    const int fd = m_fd.load();
    return fd >= 0 && ::send(fd, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
  }
  bool Hello() {
    const tagRoomClientHello hello{ROOM_LINK_VERSION};
    return Send(ROOM_MAIN_FRAME, ROOM_SUB_CLIENT_HELLO, &hello, sizeof hello);
  }

  // Waits up to `timeoutMs` for bytes from the room and adds them to
  // `bytes`; false when none came or the link has ended.
  bool Receive(std::vector<BYTE>& bytes, int timeoutMs) {
    pollfd readable{m_fd.load(), POLLIN, 0};
    if (readable.fd < 0 || ::poll(&readable, 1, timeoutMs) <= 0) return false;
    BYTE buffer[4096];
    const ssize_t n = ::recv(readable.fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    bytes.insert(bytes.end(), buffer, buffer + n);
    return true;
  }

  // Resets the connection at once, whatever waits in it; safe from another
  // thread and more than once.
  void HangUp() {
    const int fd = m_fd.exchange(-1);
    if (fd < 0) return;
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
  }

 private:
  bool Open(int port, int flags) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    if (fd < 0) return false;
    const int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
      ::close(fd);
      return false;
    }
    m_fd = fd;
    return true;
  }

  std::atomic<int> m_fd{-1};
};
