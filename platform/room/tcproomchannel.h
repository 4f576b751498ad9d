// The room link over TCP. A reader thread cuts the stream into frames and
// queues them; the owner drains the queue on its own thread.
#pragma once

#include <atomic>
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

// Bytes the client's end holds for a room that has stopped taking them
// (beyond what the system's socket buffers hold): one more closes the link.
constexpr size_t kTcpRoomSendLimit = 256 * 1024;

// How long the client waits for a room to take its connection.
constexpr uint64_t kTcpRoomConnectTimeoutMs = 5000;

class TcpRoomChannel : public RoomChannel {
 public:
  // Takes a connected socket; `direction` is what this end reads.
  TcpRoomChannel(int socket, RoomDirection direction);
  // Takes a socket whose connection to `address` is still being made: what
  // is sent meanwhile waits, and when `clock` has passed `deadlineMs` at a
  // Flush with no connection the link closes. The clock outlives the channel.
  TcpRoomChannel(int socket, const std::string& address, const Clock& clock, uint64_t deadlineMs);
  ~TcpRoomChannel() override;

  bool SendBytes(const std::vector<BYTE>& bytes) override;
  void Close() override;
  bool IsClosed() const override { return m_closed; }
  void Flush() override;
  size_t PendingBytes() const override;

 private:
  void ReadLoop();
  // Waits for the connection to be made; false when it failed or was given up.
  bool WaitConnected();
  void PushClosed(bool refused, const std::string& reason);
  // Sends what waits as far as the socket takes it now; m_sendMutex held.
  void FlushLocked();

  int m_socket;
  RoomFrameReader m_reader;
  std::atomic<bool> m_closed{false};   // no more sending
  std::atomic<bool> m_closing{false};  // Close() was called here
  std::atomic<bool> m_closeReported{false};
  // The client's end never waits for the room: what the socket does not take
  // at once waits here, up to kTcpRoomSendLimit. A room's end waits instead.
  const bool m_queueSends;
  std::atomic<bool> m_connected{true};
  std::string m_address;            // while connecting
  const Clock* m_clock = nullptr;   // while connecting
  uint64_t m_deadlineMs = 0;
  int m_wake[2] = {-1, -1};         // ends the reader's wait for the connection
  std::vector<BYTE> m_outgoing;
  size_t m_outgoingSent = 0;  // bytes at the front of m_outgoing already sent
  mutable std::mutex m_sendMutex;
  std::mutex m_closeMutex;
  std::thread m_thread;
};

// Connects the client to a room at "HOST:PORT" without waiting for the room:
// the channel comes back at once, and a connection that fails, or that the
// room has not taken kTcpRoomConnectTimeoutMs after the call on `clock`
// (the system's monotonic clock when null), ends as a closed link with the
// reason. Null and `error` set when the address is bad or cannot be reached
// at all.
std::unique_ptr<RoomChannel> ConnectTcpRoom(const std::string& address, std::string& error,
                                            const Clock* clock = nullptr);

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
