// A room scenario: what a scripted room sends and what it expects the client
// to send, read from the text form that docs/scenario.md describes.
#pragma once

#include <string>
#include <vector>

#include "platform/room/roomframe.h"

struct ScenarioStep {
  enum Kind {
    kSend,          // send `frame`
    kSendRaw,       // send `bytes` as they stand
    kExpect,        // the client's next frame must be `frame` (any payload when `anyPayload`)
    kExpectClosed,  // the client closes the link
    kClose,         // the room closes the link
    kTimeout,       // later expectations wait up to `timeoutMs`
  };
  Kind kind = kSend;
  int line = 0;  // line in the scenario text
  RoomFrame frame;
  std::vector<BYTE> bytes;
  bool anyPayload = false;
  int timeoutMs = 0;
};

struct Scenario {
  std::vector<ScenarioStep> steps;
};

// Reads a scenario. False, with "line N: reason" in `error`, on the first
// line that cannot be read.
bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error);
bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error);
