// One line of diagnostics from the platform stand-ins (room link, frame loop,
// sound): refusals, dropped links, a missing audio device. Lines go to standard
// error unless a hook takes them.
#pragma once

#include <functional>
#include <string>

// Writes one line; thread-safe.
void PlatformLog(const std::string& line);

// Tests read the lines through a hook; null restores standard error.
void SetPlatformLogHook(std::function<void(const std::string&)> hook);
