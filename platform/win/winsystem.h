// The Windows process calls the game code makes: the blocking wait and the
// debug console.
#pragma once

#include <cstdio>
#include <functional>

#include "platform/win/wintypes.h"

// Blocks the calling thread for the given milliseconds (through the sleep
// hook when one is set).
void Sleep(DWORD dwMilliseconds);

// Tests replace the wait (e.g. to move a test clock instead of blocking); null
// restores the real one.
void WinSetSleepHook(std::function<void(DWORD milliseconds)> hook);

// A process here always has its terminal (or its redirected output) as its
// console, so there is nothing to allocate: TRUE.
BOOL AllocConsole();

// STD_OUTPUT_HANDLE gives the handle of the standard output; anything else
// INVALID_HANDLE_VALUE.
HANDLE GetStdHandle(DWORD nStdHandle);

#define _O_TEXT 0x4000

// A C-runtime file descriptor for an operating-system handle: a duplicate of
// the handle's descriptor, so that closing the stream later leaves the
// standard output itself open. -1 on failure.
int _open_osfhandle(intptr_t osfhandle, int flags);

// A C stream on a descriptor (fdopen).
FILE* _fdopen(int fd, const char* mode);
