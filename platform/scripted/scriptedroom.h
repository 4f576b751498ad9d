// What a client on its frame clock sees of a scripted room that plays with
// it (ScriptedPeer): whether the room has caught up, when it next acts of its
// own accord, and the steps of the scenario that are the client's to do.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scripted/scenario.h"

class IScriptedRoom {
 public:
  static constexpr uint64_t kNever = UINT64_MAX;

  // The scenario the room plays.
  virtual const Scenario& GetScenario() const = 0;
  // A room started held begins to play.
  virtual void Release() = 0;
  // The room has taken every frame and sound the client sent, the client has
  // every frame the room sent and no step is on offer, and the room waits
  // for something later than `nowMs`. The counts are the client end's.
  virtual bool IsSettled(long clientFramesSent, long clientFramesReceived, uint64_t nowMs) const = 0;
  // The room has played its scenario to its end and offers nothing more;
  // already so when the client hears the room's close at the end.
  virtual bool IsPlayedOut() const = 0;
  // When the room next does something of its own accord; kNever when never.
  virtual uint64_t NextWakeMs() const = 0;
  // The clock moved: the room looks at it again.
  virtual void ClockMoved() = 0;
  // The next step for the client to do, when one is on offer.
  virtual bool TakeAction(ScenarioStep& step) = 0;
  // The client did the step taken last; an empty `failure` when it could.
  virtual void ActionDone(const std::string& failure) = 0;
  // A step the client took could not be finished (a snapshot not written).
  virtual void ClientFailed(int line, const std::string& reason) = 0;
  // The client asked for a sound effect at that time of its clock.
  virtual void OnClientSound(const std::string& path, uint64_t clientMs) = 0;

 protected:
  ~IScriptedRoom() = default;
};
