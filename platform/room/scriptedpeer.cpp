/*
 * Plays a list of scenario steps from the room's side of a link and notes where the client's
 * traffic differs. Run walks the steps on the scenario thread and takes the client's frames
 * through NextEvent, while the owner asks for results from its own thread. Failures and received
 * frames cross between the threads under m_mutex, progress through atomics. Make one start call
 * per object: a second would assign over a joinable std::thread, which terminates the program.
 */
#include "platform/room/scriptedpeer.h"

#include <chrono>
#include <cstdio>

#include "platform/room/inprocessroom.h"

namespace {

constexpr int kDefaultTimeoutMs = 10000;
constexpr int kAcceptTimeoutMs = 10000;

// Two digits a byte with no separator: bytes 10 and 255 give "0AFF".
std::string HexOf(const std::vector<BYTE>& bytes) {
  std::string text;
  char digits[4];
  for (BYTE b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    text += digits;
  }
  return text.empty() ? "(nothing)" : text;
}

}  // namespace

ScriptedPeer::ScriptedPeer(Scenario scenario) : m_scenario(std::move(scenario)) {}

// The flag must go up before the join, since the scenario thread looks at it between steps and
// between slices of a wait.
ScriptedPeer::~ScriptedPeer() {
  m_stopping = true;
  if (m_thread.joinable()) m_thread.join();
}

std::unique_ptr<RoomChannel> ScriptedPeer::StartInProcess() {
  auto ends = MakeInProcessRoomLink();
  std::unique_ptr<RoomChannel> room = std::move(ends.second);
  m_thread = std::thread([this, channel = std::move(room)]() mutable { Run(std::move(channel)); });
  return std::move(ends.first);
}

bool ScriptedPeer::StartTcp(int port, std::string& error) {
  if (!m_listener.Listen(port, error)) return false;
  // Copied before the thread starts, because the thread then owns the listener and closing it
  // resets its own port to 0.
  m_port = m_listener.Port();
  m_thread = std::thread(&ScriptedPeer::RunTcp, this);
  return true;
}

void ScriptedPeer::RunTcp() {
  std::string error;
  std::unique_ptr<RoomChannel> channel = m_listener.Accept(kAcceptTimeoutMs, error);
  m_listener.Close();
  if (channel == nullptr) {
    Fail(0, error);
    m_finished = true;
    return;
  }
  Run(std::move(channel));
}

bool ScriptedPeer::Wait(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!m_finished && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return m_finished;
}

bool ScriptedPeer::Passed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_finished && m_failures.empty();
}

std::vector<std::string> ScriptedPeer::Failures() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_failures;
}

std::vector<RoomFrame> ScriptedPeer::Received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_received;
}

// NextEvent raises m_nWaitEnds before it clears m_waiting, so a wait that ends between the two
// reads of the count gives false: 4 before and 5 after is not settled. The client may hold more
// frames than m_nSent, as raw bytes are not counted there.
bool ScriptedPeer::IsSettled(long clientFramesSent, long clientFramesReceived) const {
  if (m_finished) return true;
  // The counts hold only when one and the same wait lasted the whole check.
  const long before = m_nWaitEnds;
  const bool waiting = m_waiting;
  const long sent = m_nSent;
  const long received = m_nReceived;
  return waiting && before == m_nWaitEnds && received >= clientFramesSent && clientFramesReceived >= sent;
}

void ScriptedPeer::Fail(int line, const std::string& reason) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_failures.push_back("scenario line " + std::to_string(line) + ": " + reason);
}

// False means the time ran out or the peer is stopping. A timeout of 0 fails without looking at
// the queue.
bool ScriptedPeer::NextEvent(RoomChannel& channel, int timeoutMs, RoomEvent& event) {
  // Waits in short slices so that a destroyed peer stops promptly.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!m_stopping && std::chrono::steady_clock::now() < deadline) {
    bool got = channel.Incoming().TryPop(event);
    if (!got) {
      // Raised only after TryPop found nothing, so a frame already queued does not show as
      // waiting.
      m_waiting = true;
      got = channel.Incoming().WaitPop(event, 20);
    }
    if (got) {
      ++m_nWaitEnds;
      m_waiting = false;
      if (event.kind == RoomEvent::kFrame) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(event.frame);
        ++m_nReceived;
      }
      return true;
    }
  }
  ++m_nWaitEnds;
  m_waiting = false;
  return false;
}

// A mismatch is recorded and the script goes on, so one run can gather several failures.
void ScriptedPeer::Run(std::unique_ptr<RoomChannel> channel) {
  int timeoutMs = kDefaultTimeoutMs;
  bool linkOpen = true;
  for (const ScenarioStep& step : m_scenario.steps) {
    if (m_stopping) break;
    switch (step.kind) {
      case ScenarioStep::kTimeout:
        timeoutMs = step.timeoutMs;
        break;
      case ScenarioStep::kSend:
        if (channel->Send(step.frame)) {
          ++m_nSent;
        } else {
          Fail(step.line, "the link is closed, nothing sent");
        }
        break;
      case ScenarioStep::kSendRaw:
        if (!channel->SendBytes(step.bytes)) Fail(step.line, "the link is closed, nothing sent");
        break;
      case ScenarioStep::kClose:
        channel->Close();
        linkOpen = false;
        break;
      case ScenarioStep::kExpect:
      case ScenarioStep::kExpectClosed: {
        const bool wantClosed = step.kind == ScenarioStep::kExpectClosed;
        const std::string wanted =
            wantClosed ? std::string("the link closed")
                       : DescribeRoomFrame(step.frame.wMainCmdID, step.frame.wSubCmdID, step.frame.data.size());
        RoomEvent event;
        // Once the link has ended, later expectations fail at once instead of each waiting out its
        // timeout. That includes an expected close after the room's own kClose step.
        if (!linkOpen || !NextEvent(*channel, timeoutMs, event)) {
          Fail(step.line, "expected " + wanted + ", nothing came");
          break;
        }
        if (event.kind == RoomEvent::kClosed) {
          linkOpen = false;
          if (!wantClosed) Fail(step.line, "expected " + wanted + ", the link closed: " + event.reason);
          break;
        }
        const RoomFrame& got = event.frame;
        if (wantClosed) {
          Fail(step.line,
               "expected the link closed, got " + DescribeRoomFrame(got.wMainCmdID, got.wSubCmdID, got.data.size()));
        } else if (got.wMainCmdID != step.frame.wMainCmdID || got.wSubCmdID != step.frame.wSubCmdID ||
                   (!step.anyPayload && got.data != step.frame.data)) {
          Fail(step.line, "expected " + wanted + " " + (step.anyPayload ? "(any payload)" : HexOf(step.frame.data)) +
                              ", got " + DescribeRoomFrame(got.wMainCmdID, got.wSubCmdID, got.data.size()) + " " +
                              HexOf(got.data));
        }
        break;
      }
    }
  }
  channel->Close();
  // The channel goes with this thread; results stay readable.
  channel.reset();
  // Set last, so that whoever sees the scenario finished finds its failures complete and the
  // channel released.
  m_finished = true;
}
