// One line of diagnostics from the platform stand-ins (room link, frame loop,
// sound): refusals, dropped links, a missing audio device. Lines go to standard
// error unless a hook takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Writes one line; thread-safe.
void PlatformLog(const std::string& line);

// Writes one line of a kind that something outside can make the client
// repeat (one for every bad message of a room): within a second of the last
// line written of that `kind`, further lines are only counted, and the next
// line written after the second says how many were left out.
void PlatformLogFolded(const std::string& kind, const std::string& line);
// Says for every kind how many of its lines are still left out unsaid
// ("KIND: N more like it left out"), as a program does when it ends, so that
// its log adds up.
void PlatformLogFoldsEnd();

// Longest text from outside that a log line quotes, in bytes of the line.
constexpr size_t kLogTextMax = 160;

// Text from outside (a room's GBK system line or name, a line of a file) as a
// log line may quote it: GBK turned into UTF-8 for the terminal, control
// characters, backslashes and bytes that are no GBK written as escapes
// ("\n", "\x1b"), and cut to `max` bytes with the length of the whole.
std::string LogText(const std::string& gbk, size_t max = kLogTextMax);
// The same for text that is already UTF-8 (a line of a scenario file): bytes
// that are no UTF-8 are escaped.
std::string LogUtf8Text(const std::string& utf8, size_t max = kLogTextMax);

// Tests read the lines through a hook; null restores standard error.
void SetPlatformLogHook(std::function<void(const std::string&)> hook);
// Where folding reads the time, in milliseconds; null for the system's
// monotonic clock. Folding starts afresh.
void SetPlatformLogClock(std::function<uint64_t()> nowMs);
