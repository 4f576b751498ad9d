// A run's trace for reading a failed scenario: one line for every frame in
// and out, every timer that fired and every sound asked for, each with its
// time on the client's clock in milliseconds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/room/roomframe.h"

class GameFrameTrace {
 public:
  GameFrameTrace() = default;
  ~GameFrameTrace();
  GameFrameTrace(const GameFrameTrace&) = delete;
  GameFrameTrace& operator=(const GameFrameTrace&) = delete;

  // Starts a new file; false with the reason when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return m_pFile != nullptr; }
  void Close();

  // "in" or "out", the frame's kind and its bytes in hex.
  void Frame(uint64_t ms, bool outgoing, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size);
  void Line(uint64_t ms, const std::string& text);

 private:
  std::FILE* m_pFile = nullptr;
};
