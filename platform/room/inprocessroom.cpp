/*
 * Joins two channel ends through one shared record, with no thread or socket of its own. A send
 * feeds the other end's reader and puts the finished frames straight into that end's queue, all
 * under the link's mutex. The first close or bad frame sets the shared closed flag, after which
 * sends from both ends fail.
 */
#include "platform/room/inprocessroom.h"

#include <mutex>

#include "platform/log/platformlog.h"
#include "platform/room/roomframereader.h"

namespace {

class InProcessEnd;

// What both ends share: one reader per receiving end and the closed flag.
struct SharedLink {
  std::mutex mutex;
  bool closed = false;
  // Indexed by the receiving end, like `ends`: a send from end 0 goes through readers[1], which
  // accepts only frames bound for the room.
  RoomFrameReader readers[2] = {RoomFrameReader(RoomDirection::kToClient), RoomFrameReader(RoomDirection::kToRoom)};
  InProcessEnd* ends[2] = {nullptr, nullptr};
};

const char* EndName(int end) { return end == 0 ? "client" : "room"; }

class InProcessEnd : public RoomChannel {
 public:
  InProcessEnd(std::shared_ptr<SharedLink> link, int end) : m_link(std::move(link)), m_end(end) {
    m_link->ends[m_end] = this;
  }
  ~InProcessEnd() override {
    // Has to come before the lock, since Close takes the same non-recursive mutex.
    Close();
    std::lock_guard<std::mutex> lock(m_link->mutex);
    // Cleared under the mutex, so a send from the other end cannot reach a destroyed object.
    m_link->ends[m_end] = nullptr;
  }

  bool SendBytes(const std::vector<BYTE>& bytes) override {
    std::lock_guard<std::mutex> lock(m_link->mutex);
    if (m_link->closed) return false;
    const int other = 1 - m_end;
    std::vector<RoomFrame> frames;
    const bool sound = m_link->readers[other].Feed(bytes.data(), bytes.size(), frames);
    // Runs even when Feed failed: sound frames ahead of the bad one are queued before the closed
    // event.
    if (InProcessEnd* receiver = m_link->ends[other]) {
      for (RoomFrame& frame : frames) receiver->Deliver(std::move(frame));
    }
    if (!sound) {
      const std::string reason = m_link->readers[other].Error();
      PlatformLog(std::string("room link (") + EndName(other) + "): refused: " + reason + "; closing the link");
      m_link->closed = true;
      PushClosed(other, true, reason);
      PushClosed(m_end, false, "closed by the other end");
    }
    // True even if these bytes were refused; the sender learns of that from its closed event and
    // from the next send, which returns false.
    return true;
  }

  void Close() override {
    std::lock_guard<std::mutex> lock(m_link->mutex);
    if (m_link->closed) return;
    m_link->closed = true;
    const int other = 1 - m_end;
    // Bytes of an unfinished frame make this a refusal instead of an orderly close.
    if (!m_link->readers[other].Finish()) {
      const std::string reason = m_link->readers[other].Error();
      PlatformLog(std::string("room link (") + EndName(other) + "): refused: " + reason + "; closing the link");
      PushClosed(other, true, reason);
    } else {
      PushClosed(other, false, "closed by the other end", true);
    }
  }

  bool IsClosed() const override {
    std::lock_guard<std::mutex> lock(m_link->mutex);
    return m_link->closed;
  }

 private:
  // `orderly`: closed as it should; anything else broke the link.
  void PushClosed(int end, bool refused, const std::string& reason, bool orderly = false) {
    if (m_link->ends[end] == nullptr) return;
    RoomEvent event;
    event.kind = RoomEvent::kClosed;
    event.refused = refused;
    event.orderly = orderly;
    event.reason = reason;
    m_link->ends[end]->m_incoming.Push(std::move(event));
  }

  std::shared_ptr<SharedLink> m_link;
  int m_end;  // 0 the client's, 1 the room's
};

}  // namespace

std::pair<std::unique_ptr<RoomChannel>, std::unique_ptr<RoomChannel>> MakeInProcessRoomLink() {
  auto link = std::make_shared<SharedLink>();
  return {std::make_unique<InProcessEnd>(link, 0), std::make_unique<InProcessEnd>(link, 1)};
}
