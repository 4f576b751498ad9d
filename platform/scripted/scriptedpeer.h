// A scripted room for tests: plays a scenario against one client, on its own
// thread, over the in-process link or over TCP on the loopback address, and
// keeps every mismatch between what the client sent and what was expected.
//
// Its times are read on a clock it may share with the client (the client's
// hand-driven clock in a headless run). The player's hand and the snapshots
// of a scenario are the client's to do: the room offers each one in turn
// (TakeAction) and waits until the client has taken it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/mfc/clock.h"
#include "platform/room/roomchannel.h"
#include "platform/room/tcproomchannel.h"
#include "platform/scripted/scenario.h"
#include "platform/scripted/scriptedroom.h"

class ScriptedPeer final : public IScriptedRoom {
 public:
  explicit ScriptedPeer(Scenario scenario);
  ~ScriptedPeer();

  // The clock of the scenario's times (the client's); null: a real clock of
  // the room's own. Set before starting; the room does not own it.
  void SetClock(const Clock* clock);
  // Started held, the room sends nothing until Release (the client checks
  // the scenario's ids against its widgets first).
  void Hold() { m_held = true; }
  void Release() override { m_held = false; }

  // Starts the scenario on an in-process link and returns the client's end.
  std::unique_ptr<RoomChannel> StartInProcess();
  // Listens on 127.0.0.1 (port 0: any free port) and plays the scenario for
  // the first client that connects. False with `error` when it cannot listen.
  bool StartTcp(int port, std::string& error);
  // The TCP port listened on (still after the listener has closed).
  int Port() const { return m_port; }

  const Scenario& GetScenario() const override { return m_scenario; }

  // Waits up to `timeoutMs` of real time for the scenario to end; true when it ended.
  bool Wait(int timeoutMs);
  // Frames the scenario has sent so far (broken raw bytes not counted).
  long FramesSent() const { return m_nSent; }
  // Frames taken from the client so far.
  long FramesReceived() const { return m_nReceived; }

  // --- what the client on its frame clock sees (scriptedroom.h) ---
  bool IsSettled(long clientFramesSent, long clientFramesReceived, uint64_t nowMs) const override;
  bool IsPlayedOut() const override { return m_playedOut || m_finished; }
  // A time the room waits for or a deadline that runs out.
  uint64_t NextWakeMs() const override { return m_finished ? kNever : m_wakeAtMs.load(); }
  void ClockMoved() override;
  bool TakeAction(ScenarioStep& step) override;
  void ActionDone(const std::string& failure) override;
  void ClientFailed(int line, const std::string& reason) override { Fail(line, reason); }
  void OnClientSound(const std::string& path, uint64_t clientMs) override;

  // The client's run ends without the client closing the link (its frames
  // ran out): every wait ends, and the link's close is not the client's.
  void EndOfRun();

  // Finished with every expectation met.
  bool Passed() const;
  std::vector<std::string> Failures() const;
  // Every frame that the client sent, in order.
  std::vector<RoomFrame> Received() const;

 private:
  struct Arrival {
    RoomEvent event;
    uint64_t atMs;
  };
  struct Sound {
    std::string path;
    uint64_t atMs;
  };

  void Run(std::unique_ptr<RoomChannel> channel);
  void RunTcp();
  void Play(RoomChannel& channel);
  void Fail(int line, const std::string& reason);
  uint64_t NowMs() const { return m_pClock->NowMs(); }
  // The time a step counts from: the start or a mark.
  uint64_t BaseMs(const ScenarioStep& step) const;
  // Moves what the client has sent or played to the room's own lists.
  void Drain(RoomChannel& channel);
  void Keep(RoomEvent event);
  // One wait for the client, until `wakeMs` at the latest.
  void WaitSlice(RoomChannel& channel, uint64_t wakeMs);
  // Waits until the clock reads `untilMs`, the link has closed or the run
  // has ended.
  void WaitUntil(RoomChannel& channel, uint64_t untilMs);
  // The client's next frame or close, arrived by `deadlineMs`.
  bool NextArrival(RoomChannel& channel, uint64_t deadlineMs, Arrival& arrival);
  bool NextSound(RoomChannel& channel, uint64_t deadlineMs, Sound& sound);
  // Offers a client step and waits until the client took it.
  void OfferAction(RoomChannel& channel, const ScenarioStep& step);
  void Expect(RoomChannel& channel, const ScenarioStep& step, uint64_t deadlineMs);
  // The expectation cannot be met: the client's frames ran out.
  void FailAtEndOfRun(const ScenarioStep& step);
  bool Gone() const { return m_stopping || m_endOfRun; }

  Scenario m_scenario;
  std::unique_ptr<Clock> m_pOwnClock;  // the real clock, when none is given
  const Clock* m_pClock;
  TcpRoomListener m_listener;  // used by the scenario's thread once started
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_held{false};
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_playedOut{false};  // set before the link's close at the end
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_waiting{false};
  std::atomic<bool> m_endOfRun{false};
  std::atomic<uint64_t> m_wakeAtMs{kNever};
  std::atomic<long> m_nSent{0};
  std::atomic<long> m_nReceived{0};
  std::atomic<long> m_nWaitEnds{0};  // how often a wait for the client ended
  std::atomic<long> m_nSoundsPlayed{0};
  std::atomic<long> m_nSoundsTaken{0};
  std::atomic<bool> m_actionOffered{false};  // offered and not yet done
  mutable std::mutex m_mutex;
  RoomEventQueue* m_pIncoming = nullptr;  // the link's queue while the scenario plays
  std::vector<std::string> m_failures;
  std::vector<RoomFrame> m_received;
  std::deque<Sound> m_soundsPlayed;  // by the client, not yet taken
  ScenarioStep m_action;
  bool m_actionTaken = false;
  bool m_actionDone = false;
  std::string m_actionFailure;
  // The scenario's thread only, from here on.
  bool m_linkClosed = false;  // the client's close arrived
  bool m_roomClosed = false;  // the room closed the link
  std::deque<Arrival> m_arrivals;
  std::deque<Sound> m_sounds;
  uint64_t m_startMs = 0;
  std::atomic<uint64_t> m_endOfRunMs{0};
  std::map<std::string, uint64_t> m_marks;
};
