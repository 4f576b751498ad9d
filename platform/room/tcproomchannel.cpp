#include "platform/room/tcproomchannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/platformlog.h"
#include "platform/mfc/steadyclock.h"

TcpRoomChannel::TcpRoomChannel(int socket, RoomDirection direction)
    : m_socket(socket), m_reader(direction), m_roomEnd(direction == RoomDirection::kToRoom) {
  const int on = 1;
  setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  m_thread = std::thread(&TcpRoomChannel::ReadLoop, this);
}

TcpRoomChannel::TcpRoomChannel(int socket, const std::string& address, const Clock& clock, uint64_t deadlineMs)
    : m_socket(socket),
      m_reader(RoomDirection::kToClient),
      m_roomEnd(false),
      m_connected(false),
      m_address(address),
      m_clock(&clock),
      m_deadlineMs(deadlineMs) {
  StartConnecting();
}

TcpRoomChannel::TcpRoomChannel(const std::string& host, int port, const std::string& address, const Clock& clock,
                               uint64_t deadlineMs, RoomHostLookup lookup)
    : m_socket(-1),
      m_reader(RoomDirection::kToClient),
      m_roomEnd(false),
      m_connected(false),
      m_address(address),
      m_clock(&clock),
      m_deadlineMs(deadlineMs),
      m_host(host),
      m_port(port),
      m_lookup(lookup ? std::move(lookup) : RoomHostLookup(::getaddrinfo)) {
  StartConnecting();
}

TcpRoomChannel::~TcpRoomChannel() { Close(); }

void TcpRoomChannel::StartConnecting() {
  if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
  m_thread = std::thread(&TcpRoomChannel::ReadLoop, this);
}

// getaddrinfo cannot be interrupted, so a lookup runs on a helper thread of
// its own that shares only this with the channel: whichever lets go of it
// last frees it, and the channel never waits for a lookup to end.
struct TcpRoomChannel::Lookup {
  std::mutex mutex;
  bool done = false;
  bool abandoned = false;  // the channel has stopped waiting
  int rc = 0;
  int failure = 0;  // errno, for EAI_SYSTEM
  addrinfo* found = nullptr;
  int signal[2] = {-1, -1};  // readable once done

  ~Lookup() {
    if (found != nullptr) freeaddrinfo(found);
    for (int end : signal) {
      if (end >= 0) ::close(end);
    }
  }
};

int TcpRoomChannel::WaitConnected() {
  pollfd waiting[2] = {{m_socket, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(waiting, m_wake[0] >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return errno;
    if ((waiting[1].revents & POLLIN) != 0) return ECANCELED;  // given up, or closed
    if (waiting[0].revents != 0) break;
  }
  int failure = 0;
  socklen_t len = sizeof failure;
  if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &failure, &len) != 0) failure = errno;
  if (failure != 0) return failure;
  ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) & ~O_NONBLOCK);
  const int on = 1;
  setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  std::lock_guard<std::mutex> lock(m_sendMutex);
  m_connected = true;
  if (!m_closed) FlushLocked();  // what was sent while connecting
  return 0;
}

bool TcpRoomChannel::WaitLookedUp(Lookup& lookup) {
  pollfd waiting[2] = {{lookup.signal[0], POLLIN, 0}, {m_wake[0], POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(waiting, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (waiting[1].revents & POLLIN) != 0) break;
    if (waiting[0].revents != 0) {
      std::lock_guard<std::mutex> lock(lookup.mutex);
      if (lookup.done) return true;
    }
  }
  std::lock_guard<std::mutex> lock(lookup.mutex);
  lookup.abandoned = true;  // a lookup that ends later frees its own result
  return false;
}

bool TcpRoomChannel::LookUpAndConnect() {
  auto lookup = std::make_shared<Lookup>();
  std::string reason;
  if (m_wake[0] < 0) {
    reason = "no pipe to wait on";  // the reader could not be woken during the lookup
  } else if (::pipe2(lookup->signal, O_CLOEXEC | O_NONBLOCK) != 0) {
    reason = std::string("pipe: ") + std::strerror(errno);
  } else {
    try {
      std::thread([lookup, host = m_host, port = std::to_string(m_port), run = m_lookup]() {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = run(host.c_str(), port.c_str(), &hints, &found);
        const int failure = errno;
        std::lock_guard<std::mutex> lock(lookup->mutex);
        if (rc == 0 && lookup->abandoned) freeaddrinfo(found);
        if (lookup->abandoned) return;
        lookup->rc = rc;
        lookup->failure = failure;
        lookup->found = rc == 0 ? found : nullptr;
        lookup->done = true;
        if (::write(lookup->signal[1], "x", 1) < 0) {
          // cannot fail on an empty pipe that its reader holds open
        }
      }).detach();
    } catch (const std::system_error& e) {
      reason = std::string("cannot start the lookup: ") + e.what();
    }
  }
  if (!reason.empty()) {
    GiveUp("room host \"" + m_host + "\": " + reason);
    return false;
  }
  if (!WaitLookedUp(*lookup)) return false;
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> found(nullptr, freeaddrinfo);
  {
    std::lock_guard<std::mutex> lock(lookup->mutex);
    if (lookup->rc != 0) {
      GiveUp("room host \"" + m_host +
             "\": " + (lookup->rc == EAI_SYSTEM ? std::strerror(lookup->failure) : gai_strerror(lookup->rc)));
      return false;
    }
    found.reset(lookup->found);
    lookup->found = nullptr;
  }
  reason = "no address of " + m_host;
  for (addrinfo* a = found.get(); a != nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      reason = "cannot connect to " + m_address + ": " + std::strerror(errno);
      ::close(fd);
      continue;
    }
    if (!PublishSocket(fd)) {
      ::close(fd);  // the link was closed while it was looked up
      return false;
    }
    const int failure = WaitConnected();
    if (failure == 0) return true;
    UnpublishSocket();
    ::close(fd);
    if (failure == ECANCELED) return false;
    reason = "cannot connect to " + m_address + ": " + std::strerror(failure);
  }
  GiveUp(reason);
  return false;
}

bool TcpRoomChannel::PublishSocket(int fd) {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  if (m_closed) return false;
  m_socket = fd;
  return true;
}

void TcpRoomChannel::UnpublishSocket() {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  m_socket = -1;
}

void TcpRoomChannel::WakeReader() {
  if (m_wake[1] >= 0 && ::write(m_wake[1], "x", 1) < 0) {
    // a full pipe has woken the reader already
  }
}

void TcpRoomChannel::GiveUp(const std::string& reason) {
  // The client's end of the link says why, as it hears of the end.
  PushClosed(false, reason);
}

bool TcpRoomChannel::SendBytes(const std::vector<BYTE>& bytes) {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  if (m_closed) return false;
  FlushLocked();
  const size_t pending = m_outgoing.size() - m_outgoingSent;
  if (pending + bytes.size() > kTcpRoomSendLimit) {
    const std::string reason = std::string(m_roomEnd ? "the client has not taken the room's last "
                                                     : "the room has not taken the client's last ") +
                               std::to_string(pending) + " bytes (at most " + std::to_string(kTcpRoomSendLimit) +
                               " wait)";
    // A room's owner says it as it drops the client.
    if (!m_roomEnd) PlatformLog("room link: " + reason + "; closing the link");
    m_closed = true;
    PushClosed(false, reason, true);
    // The reader stops; Close() reaps it.
    if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
    WakeReader();
    return false;
  }
  m_outgoing.insert(m_outgoing.end(), bytes.begin(), bytes.end());
  FlushLocked();
  return true;
}

void TcpRoomChannel::FlushLocked() {
  if (!m_connected) return;
  while (m_outgoingSent < m_outgoing.size()) {
    const ssize_t n = ::send(m_socket, m_outgoing.data() + m_outgoingSent, m_outgoing.size() - m_outgoingSent,
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // full, or broken: the reader reports a broken link
    m_outgoingSent += static_cast<size_t>(n);
  }
  if (m_outgoingSent == m_outgoing.size()) {
    m_outgoing.clear();
    m_outgoingSent = 0;
  } else if (m_outgoingSent > kTcpRoomSendLimit / 2) {
    m_outgoing.erase(m_outgoing.begin(), m_outgoing.begin() + static_cast<std::ptrdiff_t>(m_outgoingSent));
    m_outgoingSent = 0;
  }
}

void TcpRoomChannel::Flush() {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  if (m_closed) return;
  if (!m_connected && m_clock != nullptr && m_clock->NowMs() >= m_deadlineMs) {
    const std::string reason = "cannot connect to " + m_address + ": the room did not answer within " +
                               std::to_string(kTcpRoomConnectTimeoutMs / 1000) + " seconds";
    m_closed = true;
    GiveUp(reason);
    WakeReader();
    return;
  }
  FlushLocked();
}

bool TcpRoomChannel::HasUnread() {
  // Looked for where the reader moves bytes from, then on: the socket, the
  // reader, the queue; bytes on their way are in one of them.
  {
    std::lock_guard<std::mutex> lock(m_sendMutex);
    int waiting = 0;
    if (m_socket >= 0 && m_connected && ::ioctl(m_socket, FIONREAD, &waiting) == 0 && waiting > 0) return true;
  }
  return m_reading || RoomChannel::HasUnread();
}

size_t TcpRoomChannel::PendingBytes() const {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  return m_outgoing.size() - m_outgoingSent;
}

void TcpRoomChannel::Close() {
  std::lock_guard<std::mutex> lock(m_closeMutex);
  if (m_closing) return;
  m_closing = true;
  {
    // What the owner sent before closing still goes, as far as the socket
    // takes it now.
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    if (!m_closed) FlushLocked();
    m_closed = true;
    // Under the lock: a reader that connects after this drops its socket.
    if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
  }
  WakeReader();          // a reader waiting for a lookup or a connection stops
  m_incoming.Abandon();  // a reader waiting for room in the queue stops
  if (m_thread.joinable()) m_thread.join();
  if (m_socket >= 0) ::close(m_socket);
  m_socket = -1;
  for (int& end : m_wake) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void TcpRoomChannel::PushClosed(bool refused, const std::string& reason, bool stalled, bool orderly) {
  if (m_roomEnd) m_closed = true;                           // a room's end stops at once
  if (m_closing || m_closeReported.exchange(true)) return;  // our own Close(), or told already
  RoomEvent event;
  event.kind = RoomEvent::kClosed;
  event.refused = refused;
  event.stalled = stalled;
  event.orderly = orderly;
  event.reason = reason;
  m_incoming.Push(std::move(event));
}

void TcpRoomChannel::PushRefused() {
  // A room's owner says it as it drops the client, with the reason: said
  // here too, a refusal would be said twice, and once per connection
  // however the owner folds its lines.
  if (!m_roomEnd) PlatformLog("room link: refused: " + m_reader.Error() + "; closing the link");
  PushClosed(true, m_reader.Error());
}

// The reader only reads: on a bad frame or the end of the stream it queues
// the news after the frames before it and stops. On the client's end the
// socket stays open for sending until the owner, having handled those frames
// and sent their replies, closes it; a room's end hangs up at once.
void TcpRoomChannel::ReadLoop() {
  if (!m_host.empty()) {
    if (!LookUpAndConnect()) return;
  } else if (!m_connected) {
    const int failure = WaitConnected();
    if (failure != 0) {
      if (failure != ECANCELED) GiveUp("cannot connect to " + m_address + ": " + std::strerror(failure));
      return;
    }
  }
  BYTE buffer[4096];
  std::vector<RoomFrame> frames;
  for (;;) {
    m_reading = false;
    // The reader marks bytes as its own before it takes them from the
    // socket (HasUnread).
    pollfd readable{m_socket, POLLIN, 0};
    if (::poll(&readable, 1, -1) < 0 && errno == EINTR) continue;
    m_reading = true;
    const ssize_t n = ::recv(m_socket, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      PushClosed(false, std::string("connection error: ") + std::strerror(errno));
      return;
    }
    if (n == 0) {
      if (!m_reader.Finish() && !m_closing) {
        PushRefused();
      } else {
        PushClosed(false, "closed by the other end", false, true);
      }
      return;
    }
    frames.clear();
    const bool sound = m_reader.Feed(buffer, static_cast<size_t>(n), frames);
    for (RoomFrame& frame : frames) {
      if (!Deliver(std::move(frame), kTcpRoomQueueLimit)) return;  // Close() abandoned the queue
    }
    if (!sound) {
      PushRefused();
      if (m_roomEnd) ::shutdown(m_socket, SHUT_RDWR);
      return;
    }
  }
}

bool SplitRoomAddress(const std::string& address, std::string& host, int& port, bool allowAnyPort) {
  const size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size()) return false;
  const std::string portText = address.substr(colon + 1);
  if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::stoi(portText);
  if (port < (allowAnyPort ? 0 : 1) || port > 65535) return false;
  host = address.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return true;
}

std::unique_ptr<RoomChannel> ConnectTcpRoom(const std::string& address, std::string& error, const Clock* clock,
                                            RoomHostLookup lookup) {
  static const SteadyClock steady;
  if (clock == nullptr) clock = &steady;
  const uint64_t deadline = clock->NowMs() + kTcpRoomConnectTimeoutMs;
  std::string host;
  int port = 0;
  if (!SplitRoomAddress(address, host, port)) {
    error = "room address \"" + address + "\" is not HOST:PORT";
    return nullptr;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST;  // asks no name server, so never waits
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (rc == EAI_NONAME) {
    // A host name: the channel looks it up, and the caller never waits.
    return std::make_unique<TcpRoomChannel>(host, port, address, *clock, deadline, std::move(lookup));
  }
  if (rc != 0) {
    error = "room host \"" + host + "\": " + gai_strerror(rc);
    return nullptr;
  }
  std::unique_ptr<RoomChannel> channel;
  error = "no address of " + host;
  for (addrinfo* a = found; a != nullptr && channel == nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      // The reader thread waits for the connection; the caller never does.
      channel = std::make_unique<TcpRoomChannel>(fd, address, *clock, deadline);
    } else {
      error = "cannot connect to " + address + ": " + std::strerror(errno);
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (channel != nullptr) error.clear();
  return channel;
}

TcpRoomListener::~TcpRoomListener() { Close(); }

bool TcpRoomListener::Listen(int port, std::string& error) {
  Close();
  m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_socket < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(m_socket, kTcpRoomListenBacklog) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    Close();
    return false;
  }
  socklen_t len = sizeof addr;
  getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  return true;
}

std::unique_ptr<RoomChannel> TcpRoomListener::Accept(int timeoutMs, std::string& error) {
  if (m_socket < 0) {
    error = "not listening";
    return nullptr;
  }
  pollfd waiting{m_socket, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, timeoutMs);
  if (ready <= 0) {
    error = ready == 0 ? "no client connected in time" : std::string("poll: ") + std::strerror(errno);
    return nullptr;
  }
  const int fd = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) {
    error = std::string("accept: ") + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<TcpRoomChannel>(fd, RoomDirection::kToRoom);
}

void TcpRoomListener::Close() {
  if (m_socket >= 0) ::close(m_socket);
  m_socket = -1;
  m_port = 0;
}
