#include "platform/mfc/afxdebug.h"

#include <cstdio>
#include <utility>

namespace {
std::function<void(const char*, int)>& AssertHook() {
  static std::function<void(const char*, int)> hook;
  return hook;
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
