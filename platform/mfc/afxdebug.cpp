#include "platform/mfc/afxdebug.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/log/platformlog.h"

namespace {
// Never destroyed, so that an assertion during the exit of the statics still
// reports.
std::function<void(const char*, int)>& AssertHook() {
  static auto* const hook = new std::function<void(const char*, int)>();
  return *hook;
}
}  // namespace

bool AfxAssertFailedLine(const char* file, int line) {
  if (AssertHook()) {
    AssertHook()(file, line);
  } else {
    // A room can make one assertion fail for every message it sends.
    const std::string where = std::string(file) + "(" + std::to_string(line) + ")";
    PlatformLogFolded("Assertion failed: " + where, "Assertion failed: " + where);
  }
  return false;
}

void AfxSetAssertHook(std::function<void(const char* file, int line)> hook) { AssertHook() = std::move(hook); }
