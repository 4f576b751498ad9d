/*
 * Carries the blocking wait and the console calls over to POSIX. The descriptor number of standard
 * output travels inside the handle value from GetStdHandle to _open_osfhandle, whose duplicate
 * _fdopen can turn into a stream.
 */
#include "platform/win/winsystem.h"

#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

namespace {
// Built on first use, so a hook can be set even while other static objects are being constructed.
std::function<void(DWORD)>& SleepHook() {
  static std::function<void(DWORD)> hook;
  return hook;
}
}  // namespace

void Sleep(DWORD dwMilliseconds) {
  if (SleepHook()) {
    SleepHook()(dwMilliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

void WinSetSleepHook(std::function<void(DWORD milliseconds)> hook) { SleepHook() = std::move(hook); }

BOOL AllocConsole() { return TRUE; }

HANDLE GetStdHandle(DWORD nStdHandle) {
  if (nStdHandle == STD_OUTPUT_HANDLE) return reinterpret_cast<HANDLE>(static_cast<intptr_t>(STDOUT_FILENO));
  return INVALID_HANDLE_VALUE;
}

int _open_osfhandle(intptr_t osfhandle, int /*flags*/) {
  // INVALID_HANDLE_VALUE is -1 as a number, so a failed GetStdHandle ends here before dup.
  if (osfhandle < 0) return -1;
  return dup(static_cast<int>(osfhandle));
}

FILE* _fdopen(int fd, const char* mode) { return fdopen(fd, mode); }
