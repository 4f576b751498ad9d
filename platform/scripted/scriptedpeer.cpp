/*
 * Plays a scenario as the room's end of a link on its own thread, checks what the client does
 * against it and collects the mismatches as text. StartInProcess and StartTcp both lead to Run,
 * which hands the channel to Play, where the steps are taken in order. Frames and closings are
 * queued with their arrival time by Keep, sounds cross over from the client under m_mutex, and the
 * expectations consume both queues. Steps for the client go the other way: OfferAction posts one,
 * TakeAction hands it out and ActionDone reports back. IsSettled tells from counters whether the
 * room has anything left to do.
 */
#include "platform/scripted/scriptedpeer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/room/inprocessroom.h"

namespace {

constexpr int kDefaultTimeoutMs = 10000;
constexpr int kAcceptTimeoutMs = 10000;
// The longest real-time wait of the room's thread: it looks at its clock and
// its stop flag at least this often.
constexpr int kSliceMs = 20;

// Counts from its own construction, so times start near 0. The steady clock keeps a change of the
// system time from moving deadlines.
class RealClock : public Clock {
 public:
  uint64_t NowMs() const override {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count());
  }

 private:
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Two upper-case digits a byte without gaps: the bytes 10 and 255 give 0AFF.
std::string HexOf(const std::vector<BYTE>& bytes) {
  std::string text;
  char digits[4];
  for (BYTE b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    text += digits;
  }
  return text.empty() ? "(nothing)" : text;
}

std::string Describe(const RoomFrame& frame) {
  return DescribeRoomFrame(frame.wMainCmdID, frame.wSubCmdID, frame.data.size());
}

std::string Ms(uint64_t ms) { return std::to_string(ms) + " ms"; }

// Steps that need the client still running.
bool NeedsClient(const ScenarioStep& step) {
  // The steps listed can still be played after the client's run has ended. Any other kind,
  // including one added later, makes Play stop with a failure then.
  switch (step.kind) {
    case ScenarioStep::kTimeout:
    case ScenarioStep::kAt:
    case ScenarioStep::kWait:
    case ScenarioStep::kMark:
    case ScenarioStep::kClose:
      return false;
    default:
      return true;
  }
}

}  // namespace

ScriptedPeer::ScriptedPeer(Scenario scenario)
    : m_scenario(std::move(scenario)), m_pOwnClock(std::make_unique<RealClock>()), m_pClock(m_pOwnClock.get()) {}

// The thread works on this object's members, so it has to be joined before they go. The flag is
// set before the wake, so that the woken thread finds it.
ScriptedPeer::~ScriptedPeer() {
  m_stopping = true;
  ClockMoved();
  if (m_thread.joinable()) m_thread.join();
}

// Null goes back to the own clock, so m_pClock always points to one. Only the pointer is kept: a
// clock passed in has to outlive its use here.
void ScriptedPeer::SetClock(const Clock* clock) { m_pClock = clock != nullptr ? clock : m_pOwnClock.get(); }

std::unique_ptr<RoomChannel> ScriptedPeer::StartInProcess() {
  auto ends = MakeInProcessRoomLink();
  std::unique_ptr<RoomChannel> room = std::move(ends.second);
  // The lambda is mutable because it moves its captured channel on into Run.
  m_thread = std::thread([this, channel = std::move(room)]() mutable { Run(std::move(channel)); });
  return std::move(ends.first);
}

// Listening starts on the caller's thread, so a port that cannot be opened is reported at once and
// m_port is set on return. Only the accepting is left to the new thread.
bool ScriptedPeer::StartTcp(int port, std::string& error) {
  if (!m_listener.Listen(port, error)) return false;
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

// Measures real time even when SetClock has set another clock. A timeout of 0 just reports the
// present state.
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

// True when the room's thread sits in a wait that ends after nowMs, each side has the frames of
// the other, all sounds are taken and no action is pending. With clientFramesSent 3 and
// m_nReceived 2, a frame is still on its way and the answer is false.
bool ScriptedPeer::IsSettled(long clientFramesSent, long clientFramesReceived, uint64_t nowMs) const {
  if (m_finished) return true;
  // The counts hold only when one and the same wait lasted the whole check.
  const long before = m_nWaitEnds;
  const bool waiting = m_waiting;
  const uint64_t wake = m_wakeAtMs;
  const long sent = m_nSent;
  const long received = m_nReceived;
  const bool soundsTaken = m_nSoundsTaken >= m_nSoundsPlayed;
  const bool actionOffered = m_actionOffered;
  return waiting && before == m_nWaitEnds && received >= clientFramesSent && clientFramesReceived >= sent &&
         wake > nowMs && soundsTaken && !actionOffered;
}

// The lock matters: Run clears m_pIncoming under it before destroying the channel, so Interrupt
// cannot reach a queue that is gone.
void ScriptedPeer::ClockMoved() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_pIncoming != nullptr) m_pIncoming->Interrupt();
}

// Hands out each offered action once; further calls return false until OfferAction posts the next.
bool ScriptedPeer::TakeAction(ScenarioStep& step) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_actionOffered || m_actionTaken) return false;
  step = m_action;
  m_actionTaken = true;
  return true;
}

// An empty failure means the action succeeded.
void ScriptedPeer::ActionDone(const std::string& failure) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_actionFailure = failure;
  m_actionDone = true;
  if (m_pIncoming != nullptr) m_pIncoming->Interrupt();
}

void ScriptedPeer::OnClientSound(const std::string& path, uint64_t clientMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_soundsPlayed.push_back(Sound{path, clientMs});
  ++m_nSoundsPlayed;
  if (m_pIncoming != nullptr) m_pIncoming->Interrupt();
}

void ScriptedPeer::EndOfRun() {
  // The time is stored before the flag, since readers test the flag first and then use the time.
  m_endOfRunMs = NowMs();
  m_endOfRun = true;
  ClockMoved();
}

void ScriptedPeer::Fail(int line, const std::string& reason) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_failures.push_back("scenario line " + std::to_string(line) + ": " + reason);
}

// A mark that has not been set counts as the scenario's start.
uint64_t ScriptedPeer::BaseMs(const ScenarioStep& step) const {
  if (step.mark.empty()) return m_startMs;
  const auto it = m_marks.find(step.mark);
  return it != m_marks.end() ? it->second : m_startMs;
}

void ScriptedPeer::Drain(RoomChannel& channel) {
  RoomEvent event;
  while (channel.Incoming().TryPop(event)) Keep(std::move(event));
  // Locked only after the frames are popped, because Keep takes the same non-recursive mutex.
  // Sounds move to m_sounds, which the room's thread then reads without the lock.
  std::lock_guard<std::mutex> lock(m_mutex);
  while (!m_soundsPlayed.empty()) {
    m_sounds.push_back(m_soundsPlayed.front());
    m_soundsPlayed.pop_front();
    ++m_nSoundsTaken;
  }
}

void ScriptedPeer::WaitSlice(RoomChannel& channel, uint64_t wakeMs) {
  // Set before m_waiting, so that IsSettled, on seeing the wait, reads the wake time that belongs
  // to it.
  m_wakeAtMs = wakeMs;
  m_waiting = true;
  // Woken at once by a frame, a sound, a done action or a move of the clock.
  int sliceMs = kSliceMs;
  const uint64_t now = NowMs();
  // With now at 100, a wake at 107 waits 7 ms and a wake at 500 waits the full 20. Callers loop,
  // so a short slice only means another look.
  if (wakeMs > now && wakeMs - now < static_cast<uint64_t>(sliceMs)) sliceMs = static_cast<int>(wakeMs - now);
  RoomEvent event;
  const bool got = channel.Incoming().WaitPop(event, std::max(sliceMs, 1));
  // Counted before the event is kept, so IsSettled notices that the wait it looked at is over even
  // if another has begun.
  ++m_nWaitEnds;
  m_waiting = false;
  if (got) Keep(std::move(event));
}

void ScriptedPeer::Keep(RoomEvent event) {
  const bool frame = event.kind == RoomEvent::kFrame;
  if (frame) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.push_back(event.frame);
  } else {
    // The closing is queued below like a frame, so expectations meet it in the order it came.
    m_linkClosed = true;
  }
  m_arrivals.push_back(Arrival{std::move(event), NowMs()});
  // Counted last: the client may go on once the room has the frame.
  if (frame) ++m_nReceived;
}

// Whatever arrives meanwhile stays queued for later expectations. A link closed by either side
// ends the wait early.
void ScriptedPeer::WaitUntil(RoomChannel& channel, uint64_t untilMs) {
  for (;;) {
    Drain(channel);
    if (Gone() || m_linkClosed || m_roomClosed || NowMs() >= untilMs) return;
    WaitSlice(channel, untilMs);
  }
}

// The queue is looked at before giving up, so frames that came before a closing are still
// delivered. The arrival may be later than the deadline; the caller compares atMs.
bool ScriptedPeer::NextArrival(RoomChannel& channel, uint64_t deadlineMs, Arrival& arrival) {
  for (;;) {
    Drain(channel);
    if (!m_arrivals.empty()) {
      arrival = std::move(m_arrivals.front());
      m_arrivals.pop_front();
      return true;
    }
    if (Gone() || m_linkClosed || m_roomClosed || NowMs() > deadlineMs) return false;
    // The deadline itself still counts: with 500 the wait goes on at 500 and is given up at 501,
    // hence the wake one millisecond later.
    WaitSlice(channel, deadlineMs + 1);
  }
}

bool ScriptedPeer::NextSound(RoomChannel& channel, uint64_t deadlineMs, Sound& sound) {
  for (;;) {
    Drain(channel);
    if (!m_sounds.empty()) {
      sound = m_sounds.front();
      m_sounds.pop_front();
      return true;
    }
    // Unlike NextArrival this goes on after the link has closed, as sounds do not come over it.
    if (Gone() || NowMs() > deadlineMs) return false;
    WaitSlice(channel, deadlineMs + 1);
  }
}

void ScriptedPeer::OfferAction(RoomChannel& channel, const ScenarioStep& step) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_action = step;
    m_actionTaken = false;
    m_actionDone = false;
    m_actionFailure.clear();
  }
  // Raised only after the fields are reset, so TakeAction cannot hand out the previous step again.
  m_actionOffered = true;
  for (;;) {
    Drain(channel);
    bool done;
    std::string failure;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      done = m_actionDone;
      failure = m_actionFailure;
    }
    // Looked at before Gone(), so an action reported just as the run ends still counts as done.
    if (done) {
      m_actionOffered = false;
      if (!failure.empty()) Fail(step.line, failure);
      return;
    }
    if (Gone()) break;
    WaitSlice(channel, kNever);
  }
  m_actionOffered = false;
  Fail(step.line, "the client's run ended before it could do this");
}

void ScriptedPeer::FailAtEndOfRun(const ScenarioStep& step) {
  const std::string ended = Ms(m_endOfRunMs - m_startMs);
  if (step.kind == ScenarioStep::kExpectClosed) {
    Fail(step.line, "expected the client to close the link; its run ended at " + ended + " without closing it");
  } else {
    Fail(step.line, "expected " + Describe(step.frame) + "; the client's run ended at " + ended);
  }
}

// Consumes at most one arrival, even a wrong one, so the next expectation starts with the one
// after it.
void ScriptedPeer::Expect(RoomChannel& channel, const ScenarioStep& step, uint64_t deadlineMs) {
  const bool wantClosed = step.kind == ScenarioStep::kExpectClosed;
  const std::string wanted = wantClosed ? std::string("the client to close the link") : Describe(step.frame);
  const std::string by = " by " + Ms(deadlineMs - m_startMs);
  Arrival arrival;
  if (!NextArrival(channel, deadlineMs, arrival)) {
    if (m_endOfRun) {
      FailAtEndOfRun(step);
    } else {
      Fail(step.line, "expected " + wanted + by + ", nothing came");
    }
    return;
  }
  const std::string at = " at " + Ms(arrival.atMs - m_startMs);
  if (arrival.event.kind == RoomEvent::kClosed) {
    if (!wantClosed) {
      Fail(step.line, "expected " + wanted + ", the link closed" + at + ": " + arrival.event.reason);
    } else if (m_endOfRun) {
      // A closing seen once the run has ended is not credited to the client as the one expected.
      FailAtEndOfRun(step);
    } else if (arrival.atMs > deadlineMs) {
      Fail(step.line, "expected the client to close the link" + by + ", it closed" + at);
    }
    return;
  }
  const RoomFrame& got = arrival.event.frame;
  if (wantClosed) {
    Fail(step.line, "expected the client to close the link, got " + Describe(got) + at);
  } else if (got.wMainCmdID != step.frame.wMainCmdID || got.wSubCmdID != step.frame.wSubCmdID ||
             (!step.anyPayload && got.data != step.frame.data)) {
    Fail(step.line, "expected " + wanted + " " + (step.anyPayload ? "(any payload)" : HexOf(step.frame.data)) +
                        ", got " + Describe(got) + " " + HexOf(got.data));
  } else if (arrival.atMs > deadlineMs) {
    // The right frame, but late by the time Keep stamped on it.
    Fail(step.line, "expected " + wanted + by + ", it came" + at);
  }
}

void ScriptedPeer::Run(std::unique_ptr<RoomChannel> channel) {
  while (m_held && !m_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // From here on the other threads can wake this one through the queue.
    m_pIncoming = &channel->Incoming();
  }
  if (!m_stopping) Play(*channel);
  m_playedOut = true;
  channel->Close();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pIncoming = nullptr;
  }
  // The channel goes with this thread; results stay readable.
  channel.reset();
  // Set last, so whoever sees it finds the failures complete and the channel gone.
  m_finished = true;
}

// A failed step does not end the play; the stop flag, or a step needing a client whose run has
// ended, does.
void ScriptedPeer::Play(RoomChannel& channel) {
  m_startMs = NowMs();
  uint64_t timeoutMs = kDefaultTimeoutMs;
  for (const ScenarioStep& step : m_scenario.steps) {
    if (m_stopping) break;
    if (m_endOfRun && NeedsClient(step)) {
      if (step.kind == ScenarioStep::kExpectClosed) {
        FailAtEndOfRun(step);
      } else {
        Fail(step.line, "the client's run ended at " + Ms(m_endOfRunMs - m_startMs) + ", before this line");
      }
      break;
    }
    // Taken once, before the step waits for anything, so its time limits count from the moment it
    // was reached.
    const uint64_t now = NowMs();
    switch (step.kind) {
      case ScenarioStep::kTimeout:
        timeoutMs = static_cast<uint64_t>(step.timeoutMs);
        break;
      case ScenarioStep::kAt:
        WaitUntil(channel, BaseMs(step) + static_cast<uint64_t>(step.timeMs));
        break;
      case ScenarioStep::kWait:
        WaitUntil(channel, now + static_cast<uint64_t>(step.timeMs));
        break;
      case ScenarioStep::kMark:
        m_marks[step.mark] = now;
        break;
      case ScenarioStep::kSend:
        if (!m_roomClosed && channel.Send(step.frame)) {
          // Raw bytes are not counted, so IsSettled does not wait for the client to receive them
          // as frames.
          ++m_nSent;
        } else {
          Fail(step.line, "the link is closed, nothing sent");
        }
        break;
      case ScenarioStep::kSendRaw:
        if (m_roomClosed || !channel.SendBytes(step.bytes)) Fail(step.line, "the link is closed, nothing sent");
        break;
      case ScenarioStep::kClose:
        channel.Close();
        m_roomClosed = true;
        break;
      case ScenarioStep::kExpect:
      case ScenarioStep::kExpectClosed:
      case ScenarioStep::kExpectSound: {
        // Reached at 3000 with a timeout of 10000, the deadline is 13000; within 500 makes it
        // 3500; by 2000 after a mark set at 2500 makes it 4500.
        uint64_t deadline = now + timeoutMs;
        if (step.deadline == ScenarioStep::kDeadlineWithin) deadline = now + static_cast<uint64_t>(step.timeMs);
        if (step.deadline == ScenarioStep::kDeadlineBy) deadline = BaseMs(step) + static_cast<uint64_t>(step.timeMs);
        if (step.kind != ScenarioStep::kExpectSound) {
          Expect(channel, step, deadline);
          break;
        }
        // Sounds asked for before this line was reached are not looked at.
        Drain(channel);
        while (!m_sounds.empty() && m_sounds.front().atMs < now) m_sounds.pop_front();
        Sound sound;
        if (!NextSound(channel, deadline, sound)) {
          Fail(step.line, "expected the sound " + step.text + " by " + Ms(deadline - m_startMs) + ", none was played");
        } else if (sound.path != step.text) {
          Fail(step.line, "expected the sound " + step.text + ", the client played " + sound.path);
        } else if (sound.atMs > deadline) {
          Fail(step.line, "expected the sound " + step.text + " by " + Ms(deadline - m_startMs) +
                              ", it was played at " + Ms(sound.atMs - m_startMs));
        }
        break;
      }
      case ScenarioStep::kExpectNothing: {
        const uint64_t until = BaseMs(step) + static_cast<uint64_t>(step.timeMs);
        WaitUntil(channel, until);
        // Arrivals left over from earlier steps count too. One at exactly the end time is allowed:
        // for 800, an arrival at 799 fails and one at 800 stays queued.
        const auto early =
            std::find_if(m_arrivals.begin(), m_arrivals.end(), [until](const Arrival& a) { return a.atMs < until; });
        if (early != m_arrivals.end()) {
          const std::string what =
              early->event.kind == RoomEvent::kClosed ? std::string("the link closed") : Describe(early->event.frame);
          Fail(step.line, "expected nothing until " + Ms(until - m_startMs) + ", got " + what + " at " +
                              Ms(early->atMs - m_startMs));
          // Removed so that the same arrival does not fail the next expectation as well.
          m_arrivals.erase(early);
        } else if (m_endOfRun && m_endOfRunMs < until) {
          // Silence was not observed for the whole span if the run ended before it was over.
          Fail(step.line, "expected nothing until " + Ms(until - m_startMs) + "; the client's run ended at " +
                              Ms(m_endOfRunMs - m_startMs));
        }
        break;
      }
      default:  // the player's hand and the snapshot
        OfferAction(channel, step);
        break;
    }
  }
}
