#include "platform/mfc/afxdebug.h"

#include <cstdint>
#include <cstdio>
#include <utility>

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
    std::fprintf(stderr, "Assertion failed: %s(%d)\n", file, line);
  }
  return false;
}

void AfxSetAssertHook(std::function<void(const char* file, int line)> hook) { AssertHook() = std::move(hook); }

