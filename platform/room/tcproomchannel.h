// The room link over TCP. A reader thread cuts the stream into frames and
// queues them; the owner drains the queue on its own thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/mfc/clock.h"
#include "platform/room/roomchannel.h"
#include "platform/room/roomframereader.h"

// Frames that the reader queues before it stops reading until the owner has
// taken some: a room that sends faster than the client reads then waits in
// TCP's own flow control, and the client holds at most this many frames.
constexpr size_t kTcpRoomQueueLimit = 1024;

// Bytes either end holds for a peer that has stopped taking them (beyond
// what the system's socket buffers hold): one more closes the link.
constexpr size_t kTcpRoomSendLimit = 256 * 1024;

// Connections a room's listening socket lets wait to be accepted.
constexpr int kTcpRoomListenBacklog = 64;

// How long the client waits for a room to take its connection (the lookup
// of its host name included).
constexpr uint64_t kTcpRoomConnectTimeoutMs = 5000;

struct addrinfo;

// Looks up a room's host name as getaddrinfo does (the same arguments, a
// result freed with freeaddrinfo). It may take as long as it likes: the
// channel never waits for it.
using RoomHostLookup = std::function<int(const char* host, const char* port, const addrinfo* hints, addrinfo** found)>;

class TcpRoomChannel : public RoomChannel {
 public:
  // Takes a connected socket; `direction` is what this end reads.
  TcpRoomChannel(int socket, RoomDirection direction);
  // Takes a socket whose connection to `address` is still being made: what
  // is sent meanwhile waits, and when `clock` has passed `deadlineMs` at a
  // Flush with no connection the link closes. The clock outlives the channel.
  TcpRoomChannel(int socket, const std::string& address, const Clock& clock, uint64_t deadlineMs);
  // The same for a host name that is still to be looked up with `lookup`
  // (getaddrinfo when empty), off the caller's thread, before the
  // connection is made.
  TcpRoomChannel(const std::string& host, int port, const std::string& address, const Clock& clock, uint64_t deadlineMs,
                 RoomHostLookup lookup);
  ~TcpRoomChannel() override;

  bool SendBytes(const std::vector<BYTE>& bytes) override;
  void Close() override;
  bool IsClosed() const override { return m_closed; }
  void Flush() override;
  size_t PendingBytes() const override;
  bool HasUnread() override;

 private:
  // What a lookup on its helper thread shares with the channel.
  struct Lookup;

  void ReadLoop();
  // Waits for the connection to be made: 0, else the error that ended it
  // (ECANCELED when it was given up).
  int WaitConnected();
  // Looks the host up and connects to the first of its addresses that takes
  // the connection; false, with the link's end reported, when none does.
  bool LookUpAndConnect();
  // Waits for the lookup; false when it was given up meanwhile.
  bool WaitLookedUp(Lookup& lookup);
  // Makes `fd` the channel's socket; false, with `fd` left to the caller,
  // when the link was closed meanwhile.
  bool PublishSocket(int fd);
  void UnpublishSocket();
  void WakeReader();
  // Reports the link's end with why it could not be made (the client's end
  // of the link logs it).
  void GiveUp(const std::string& reason);
  void StartConnecting();
  // `stalled`: the other end stopped taking what this end sent; `orderly`:
  // the room closed the link as it should (anything else broke it).
  void PushClosed(bool refused, const std::string& reason, bool stalled = false, bool orderly = false);
  // Ends the link on a frame the reader refused.
  void PushRefused();
  // Sends what waits as far as the socket takes it now; m_sendMutex held.
  void FlushLocked();

  int m_socket;  // -1 while a host name is looked up; set under m_sendMutex then
  RoomFrameReader m_reader;
  std::atomic<bool> m_closed{false};   // no more sending
  std::atomic<bool> m_closing{false};  // Close() was called here
  std::atomic<bool> m_closeReported{false};
  // The reader holds bytes it has taken from the socket and not yet queued.
  std::atomic<bool> m_reading{false};
  // Neither end ever waits for the other: what the socket does not take at
  // once waits here, up to kTcpRoomSendLimit.
  const bool m_roomEnd;  // this end reads the client's frames
  std::atomic<bool> m_connected{true};
  std::string m_address;           // while connecting
  const Clock* m_clock = nullptr;  // while connecting
  uint64_t m_deadlineMs = 0;
  std::string m_host;  // to look up; empty for an address
  int m_port = 0;
  RoomHostLookup m_lookup;
  int m_wake[2] = {-1, -1};  // ends the reader's wait for the lookup or the connection
  std::vector<BYTE> m_outgoing;
  size_t m_outgoingSent = 0;  // bytes at the front of m_outgoing already sent
  mutable std::mutex m_sendMutex;
  std::mutex m_closeMutex;
  std::thread m_thread;
};

// Connects the client to a room at "HOST:PORT" without waiting for the room:
// the channel comes back at once, and a host name that does not resolve, a
// connection that fails, or one that the room has not taken
// kTcpRoomConnectTimeoutMs after the call on `clock` (the system's monotonic
// clock when null), ends as a closed link with the reason. A host name is
// looked up with `lookup` (getaddrinfo when empty) on a thread of its own.
// Null and `error` set when the address is not HOST:PORT or a numeric one
// cannot be reached at all.
std::unique_ptr<RoomChannel> ConnectTcpRoom(const std::string& address, std::string& error,
                                            const Clock* clock = nullptr, RoomHostLookup lookup = {});

// Splits "HOST:PORT"; false when it is not of that form or the port is not
// 1 to 65535 (0 to 65535 with `allowAnyPort`, for a room that listens: 0
// picks a free port).
bool SplitRoomAddress(const std::string& address, std::string& host, int& port, bool allowAnyPort = false);

// A room's listening socket on the loopback address, for room peers.
class TcpRoomListener {
 public:
  TcpRoomListener() = default;
  ~TcpRoomListener();
  // Listens on 127.0.0.1; port 0 picks a free one (Port() tells which).
  bool Listen(int port, std::string& error);
  int Port() const { return m_port; }
  // Waits up to `timeoutMs` for one client; null on time-out or error.
  std::unique_ptr<RoomChannel> Accept(int timeoutMs, std::string& error);
  void Close();

 private:
  int m_socket = -1;
  int m_port = 0;
};
