/*
 * Writes diagnostic lines to a hook or standard error, thins out repeated kinds, and makes foreign
 * text printable. The public logging functions and setters take g_logMutex, which guards the hook,
 * the clock and the fold table, and the helpers beneath them expect it held. Hook and clock run
 * under that mutex, so they must not call back into those functions. LogText and LogUtf8Text share
 * Quote and need no lock.
 */
#include "platform/log/platformlog.h"

#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>

namespace {

std::mutex g_logMutex;
// A local static is built on first use, so a line logged during another file's static
// initialisation finds it ready.
std::function<void(const std::string&)>& LogHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
std::function<uint64_t()>& LogClock() {
  static std::function<uint64_t()> clock;
  return clock;
}

struct Fold {
  uint64_t writtenAt = 0;  // when the kind's last line was written
  long left = 0;           // lines counted since
};
// Kinds come from the code, never from outside: the map stays small.
std::map<std::string, Fold>& Folds() {
  static std::map<std::string, Fold> folds;
  return folds;
}

uint64_t NowMs() {
  if (LogClock()) return LogClock()();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// g_logMutex held.
void Write(const std::string& line) {
  if (LogHook()) {
    LogHook()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

// g_logMutex held.
void WriteLeftOut(const std::string& kind, long left) {
  Write(kind + ": " + std::to_string(left) + " more like it left out");
}

void AppendEscape(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  switch (c) {
    // clang-format off
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    // clang-format on
    default:
      out += "\\x";
      // High half first, then low: 0x1b gives "1" and "b".
      out += kHex[c >> 4];
      out += kHex[c & 15];
  }
}

// One GBK character of two bytes in UTF-8; false when it is none.
bool GbkPairToUtf8(iconv_t cd, const char* pair, std::string& out) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char in[2] = {pair[0], pair[1]};
  char buffer[8];
  char* from = in;
  size_t fromLeft = 2;
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  // Resets the conversion state, so a pair that failed before cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1) || fromLeft != 0) return false;
  out.append(buffer, static_cast<size_t>(to - buffer));
  return true;
}

}  // namespace

void PlatformLog(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  Write(line);
}

void PlatformLogFolded(const std::string& kind, const std::string& line) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  const uint64_t now = NowMs();
  auto found = Folds().find(kind);
  // Counted lines do not move writtenAt, so a steady stream still gets a line through each second.
  // With lines at 0, 300, 900 and 1000 ms, the first is written, two are counted, and the last is
  // preceded by a note of 2 left out. The difference is unsigned, so a clock that went back yields
  // a huge value and the line is written.
  if (found != Folds().end() && now - found->second.writtenAt < 1000) {
    ++found->second.left;
    return;
  }
  if (found != Folds().end() && found->second.left > 0) {
    WriteLeftOut(kind, found->second.left);
  }
  Folds()[kind] = Fold{now, 0};
  Write(line);
}

void PlatformLogFoldsEnd() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  for (auto& [kind, fold] : Folds()) {
    if (fold.left > 0) WriteLeftOut(kind, fold.left);
    // Cleared so that a second call, or the next line of this kind, does not report the same lines
    // again.
    fold.left = 0;
  }
}

namespace {

// Length of the UTF-8 character at `i`, 0 when the bytes there are none.
size_t Utf8Length(const std::string& text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  // A character cut off by the end of the text counts as none.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Handles one character per turn and undoes the one that would pass max. "ab" and a line feed with
// max 3 grows to four bytes with the escape, is cut back to "ab", and ends as "ab... (3 bytes)".
// The closing note comes on top of max. If iconv_open fails, bytes from 0x80 up are escaped.
std::string Quote(const std::string& text, size_t max, bool gbk) {
  iconv_t cd = gbk ? iconv_open("UTF-8", "GBK") : reinterpret_cast<iconv_t>(-1);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t before = out.size();
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t used = 1;
    if (c < 0x20 || c == 0x7F || c == '\\') {
      AppendEscape(out, c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (gbk && i + 1 < text.size() && GbkPairToUtf8(cd, &text[i], out)) {
      used = 2;
    } else if (!gbk && (used = Utf8Length(text, i)) > 0) {
      out.append(text, i, used);
    } else {
      // Utf8Length may have left 0 here, and the loop would then never move on.
      used = 1;
      AppendEscape(out, c);
    }
    if (out.size() > max) {
      out.resize(before);  // never half a character or half an escape
      break;
    }
    i += used;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

std::string LogText(const std::string& gbk, size_t max) { return Quote(gbk, max, true); }

std::string LogUtf8Text(const std::string& utf8, size_t max) { return Quote(utf8, max, false); }

// Waits for a line being written, so once this returns the previous hook is no longer running.
void SetPlatformLogHook(std::function<void(const std::string&)> hook) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  LogHook() = std::move(hook);
}

void SetPlatformLogClock(std::function<uint64_t()> nowMs) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  LogClock() = std::move(nowMs);
  // Counts not yet reported go too; PlatformLogFoldsEnd has to be called first if they matter.
  Folds().clear();  // times of another clock
}
