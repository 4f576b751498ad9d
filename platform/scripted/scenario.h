// A room scenario: what a scripted room sends and what it expects the client
// to send, read from the text form that docs/scenario.md describes.
#pragma once

#include <string>
#include <vector>

#include "platform/room/roomframe.h"

struct ScenarioStep {
  enum Kind {
    kSend,           // send `frame`
    kSendRaw,        // send `bytes` as they stand
    kExpect,         // the client's next frame must be `frame` (any payload when `anyPayload`)
    kExpectClosed,   // the client closes the link
    kClose,          // the room closes the link
    kTimeout,        // later expectations wait up to `timeoutMs`
    kAt,             // wait until `timeMs` after the start or the mark `mark`
    kWait,           // wait `timeMs`
    kMark,           // the time now is the mark `mark`
    kExpectNothing,  // no frame from the client until `timeMs` after the start or `mark`
    kExpectSound,    // the client's next sound effect is `text`
    // The player's hand, done by the client on its own thread:
    kClick,      // a left click on the button `id`
    kClickTile,  // a left click on the own-hand tile `tile`
    kHoverTile,  // the mouse onto the own-hand tile `tile`
    kMove,       // the mouse to (x, y)
    kPress,      // the mouse to (x, y), the left button down
    kRelease,    // the mouse to (x, y), the left button up
    kClickChat,  // a left click into the chat input box
    kType,       // the input method types `text` (UTF-8)
    kKey,        // the key `text` (one of kScenarioKeys) pressed and released
    kSnapshot,   // the frame of this moment to the PNG file `text`
  };
  // When an expectation must be met: within the timeout, by a time (after
  // the start or `mark`), or within `timeMs` of the step.
  enum Deadline { kDeadlineTimeout, kDeadlineBy, kDeadlineWithin };
  Kind kind = kSend;
  int line = 0;  // line in the scenario text
  RoomFrame frame;
  std::vector<BYTE> bytes;
  bool anyPayload = false;
  int timeoutMs = 0;
  Deadline deadline = kDeadlineTimeout;
  long long timeMs = 0;
  std::string mark;  // empty: the scenario's start
  std::string text;
  int id = 0;
  BYTE tile = 0;
  int x = 0, y = 0;

  // Done by the client rather than the room.
  bool IsClientAction() const { return kind >= kClick; }
};

struct Scenario {
  std::vector<ScenarioStep> steps;
};

// The keys a scenario presses by name.
constexpr const char* kScenarioKeys[] = {"backspace", "delete", "left", "right", "home", "end", "return"};

// A tile the player can hold: 1 to 9 of the three suits, the seven honours.
bool IsScenarioTile(unsigned value);

// Reads a scenario. False, with "line N: reason" in `error`, on the first
// line that cannot be read.
bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error);
// Largest scenario file read, in bytes.
constexpr size_t kScenarioFileMax = 1024 * 1024;
// Reads a regular file of at most kScenarioFileMax bytes (never waits on a
// pipe or a device); a bad line is quoted short and escaped in `error`.
bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error);
