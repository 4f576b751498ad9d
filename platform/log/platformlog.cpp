#include "platform/log/platformlog.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_logMutex;
std::function<void(const std::string&)>& LogHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

void PlatformLog(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (LogHook()) {
    LogHook()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void SetPlatformLogHook(std::function<void(const std::string&)> hook) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  LogHook() = std::move(hook);
}
