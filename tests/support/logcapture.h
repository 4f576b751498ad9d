// Collects the platform's log lines while it lives, or until Stop(). The hook
// goes with the capture however the test ends, a failed ASSERT_ included, so
// no later line is written into a test's dead locals. The log calls its hook
// under its own lock, so lines from other threads arrive one at a time; read
// them once those threads are done, or after Stop().
#pragma once

#include <string>
#include <vector>

#include "platform/log/platformlog.h"

class LogCapture {
 public:
  LogCapture() {
    SetPlatformLogHook([this](const std::string& line) { m_lines.push_back(line); });
  }
  ~LogCapture() { Stop(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines logged from now on go to the log's usual place again.
  void Stop() {
    if (!m_bOn) return;
    SetPlatformLogHook(nullptr);
    m_bOn = false;
  }

  std::vector<std::string>& Lines() { return m_lines; }

 private:
  std::vector<std::string> m_lines;
  bool m_bOn = true;
};
