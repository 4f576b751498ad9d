/*
 * Turns scenario text into a list of ScenarioStep values and gives up at the first bad line,
 * naming its number. LoadScenarioFile reads a regular file of bounded size and passes its text to
 * ParseScenario, which cuts each line into words, looks the first word up in kLineKinds and lets
 * the reader found there fill a fresh step; "expect" goes on to a second table. Frame payloads are
 * put together here as bytes, their texts turned from UTF-8 into GBK. One TimeOrder lives across
 * the lines of a text, so a mark must stand above the times counted from it.
 */
#include "platform/scripted/scenario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/log/platformlog.h"
#include "platform/room/roomrecords.h"
#include "platform/win/codepage.h"

namespace {

// Splits a line into words; quoted parts keep their spaces and lose their
// quotes, with \" and \\ inside them. A # outside quotes starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::string word;
  // Kept apart from word.empty() so that "" counts as a word: the line type "" gives two words,
  // the second of them empty.
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Before any other character a backslash stands for itself: "a\n" keeps both the backslash
      // and the n.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == '#') break;
    // The carriage return counts as a blank, so that lines ending in CR LF leave no stray
    // character on their last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    // A quote may open in the middle of a word and does not end it: name="A B" is the one word
    // name=A B.
    if (c == '"') {
      quoted = true;
    } else {
      word += c;
    }
  }
  if (quoted) {
    error = "unterminated quote";
    return false;
  }
  if (inWord) words.push_back(word);
  return true;
}

// Decimal, or hexadecimal after 0x; a leading zero is still decimal.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  // The base is chosen by hand because strtoll with base 0 would read a leading zero as octal:
  // "010" is 10 here, "0x10" is 16.
  size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  int base = 10;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    base = 16;
    digits += 2;
  }
  // strtoll would skip blanks and take a sign of its own, so "+-5" and "0x-5" are stopped here. A
  // bare "0x" has no digit left and fails too.
  if (digits >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[digits]))) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, base);
  // errno tells a number too large for long long, *end a tail such as the "x" of "12x". On false
  // `value` may already have been overwritten.
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

void AppendLittle(std::vector<BYTE>& bytes, unsigned long long value, int width) {
  // Least significant byte first: 258 in two bytes gives 02 01. A negative value arrives in two's
  // complement, so -2 as i16 gives FE FF.
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// Fixed-width text field: GBK, zero-padded; the terminating zero must fit.
bool AppendText(std::vector<BYTE>& bytes, const std::string& utf8, size_t width, std::string& error) {
  std::string gbk;
  if (!Utf8ToGbk(utf8, gbk)) {
    error = "text \"" + utf8 + "\" is not UTF-8 that GBK can hold";
    return false;
  }
  // The width counts GBK bytes, not characters: a field of 8 takes 7 letters, or three characters
  // of two bytes. Nothing has been appended when this fails.
  if (gbk.size() + 1 > width) {
    error = "text \"" + utf8 + "\" does not fit " + std::to_string(width) + " bytes with its terminating zero";
    return false;
  }
  bytes.insert(bytes.end(), gbk.begin(), gbk.end());
  // The field comes out exactly `width` bytes long, which Fields::Text relies on when it copies
  // that many: "abc" in a field of 8 gets five zeros.
  bytes.insert(bytes.end(), width - gbk.size(), 0);
  return true;
}

// One value word: u8:N u16:N u32:N i8:N i16:N i32:N hex:0A0B zero:N text:N:TEXT.
bool AppendValue(std::vector<BYTE>& bytes, const std::string& word, std::string& error) {
  const size_t colon = word.find(':');
  if (colon == std::string::npos) {
    error = "value \"" + word + "\" is not TYPE:VALUE";
    return false;
  }
  const std::string type = word.substr(0, colon);
  const std::string rest = word.substr(colon + 1);
  struct Width {
    const char* name;
    int bytes;
    long long low, high;
  };
  // Each range is exactly what the width can hold, so AppendLittle cuts off no significant bits;
  // u8:256 and i8:-129 are refused.
  static const Width kWidths[] = {
      {"u8", 1, 0, 0xFF},   {"u16", 2, 0, 0xFFFF},     {"u32", 4, 0, 0xFFFFFFFFLL},
      {"i8", 1, -128, 127}, {"i16", 2, -32768, 32767}, {"i32", 4, -2147483648LL, 2147483647LL},
  };
  for (const Width& w : kWidths) {
    if (type != w.name) continue;
    long long value = 0;
    if (!ParseNumber(rest, w.low, w.high, value)) {
      error = "value \"" + word + "\" is not a number in the range of " + type;
      return false;
    }
    AppendLittle(bytes, static_cast<unsigned long long>(value), w.bytes);
    return true;
  }
  if (type == "hex") {
    // The digits are checked up front because strtoul below reports no error. An empty "hex:"
    // passes and appends nothing.
    if (rest.size() % 2 != 0 || rest.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      error = "value \"" + word + "\" is not an even count of hex digits";
      return false;
    }
    for (size_t i = 0; i < rest.size(); i += 2) {
      bytes.push_back(static_cast<BYTE>(std::strtoul(rest.substr(i, 2).c_str(), nullptr, 16)));
    }
    return true;
  }
  if (type == "zero") {
    long long count = 0;
    if (!ParseNumber(rest, 0, kRoomFrameMaxSize, count)) {
      error = "value \"" + word + "\" is not a byte count";
      return false;
    }
    bytes.insert(bytes.end(), static_cast<size_t>(count), 0);
    return true;
  }
  if (type == "text") {
    // Just the second colon ends the width, so the text may hold more of them: text:8:a:b is the
    // text "a:b" in 8 bytes.
    const size_t second = rest.find(':');
    long long width = 0;
    if (second == std::string::npos || !ParseNumber(rest.substr(0, second), 1, kRoomFrameMaxSize, width)) {
      error = "value \"" + word + "\" is not text:WIDTH:TEXT";
      return false;
    }
    return AppendText(bytes, rest.substr(second + 1), static_cast<size_t>(width), error);
  }
  error = "unknown value type \"" + type + "\"";
  return false;
}

bool AppendValues(std::vector<BYTE>& bytes, const std::vector<std::string>& words, size_t first, std::string& error) {
  // Checked after every value, so that a long line stops at the limit.
  for (size_t i = first; i < words.size(); ++i) {
    // With `first` at or beyond the end the loop does not run and the call succeeds, which makes
    // the payload of a line optional.
    if (!AppendValue(bytes, words[i], error)) return false;
    // Counts what was in `bytes` before the call as well, such as the status byte of a scene.
    if (bytes.size() > static_cast<size_t>(kRoomFrameMaxSize)) {
      error = "more than " + std::to_string(kRoomFrameMaxSize) + " bytes";
      return false;
    }
  }
  return true;
}

// key=value words of the record lines.
class Fields {
 public:
  // The first "=" splits the word, so a value may contain others. A key given twice keeps its last
  // value: chair=1 chair=2 reads as 2.
  bool Read(const std::vector<std::string>& words, size_t first, std::string& error) {
    for (size_t i = first; i < words.size(); ++i) {
      const size_t eq = words[i].find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "\"" + words[i] + "\" is not KEY=VALUE";
        return false;
      }
      m_values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
  }
  // Takes the key out of the map once read, so that what is left at the end is what no reader
  // asked for. A missing key is no error and gives `fallback`.
  bool Number(const char* key, long long low, long long high, long long fallback, long long& value,
              std::string& error) {
    auto it = m_values.find(key);
    value = fallback;
    if (it == m_values.end()) return true;
    const std::string text = it->second;
    m_values.erase(it);
    if (!ParseNumber(text, low, high, value)) {
      error = std::string(key) + "=" + text + " is out of range";
      return false;
    }
    return true;
  }
  // `width` must be the whole size of `field`, which is overwritten to its end. A missing key
  // leaves the field as it was, so the builders zero their records first.
  bool Text(const char* key, char* field, size_t width, std::string& error) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return true;
    std::vector<BYTE> bytes;
    const std::string text = it->second;
    m_values.erase(it);
    if (!AppendText(bytes, text, width, error)) return false;
    std::memcpy(field, bytes.data(), width);
    return true;
  }
  // A text of any length, in GBK.
  bool Gbk(const char* key, std::string& gbk, std::string& error) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return true;
    const std::string text = it->second;
    m_values.erase(it);
    if (!Utf8ToGbk(text, gbk)) {
      error = std::string(key) + "=\"" + text + "\" is not UTF-8 that GBK can hold";
      return false;
    }
    return true;
  }
  // Every key must have been used.
  bool Finish(std::string& error) {
    // Call it after the last read, since a key that has not been read yet would be reported as
    // unknown. With several left over, the alphabetically first is named, as the map sorts them.
    if (m_values.empty()) return true;
    error = "unknown field \"" + m_values.begin()->first + "\"";
    return false;
  }

 private:
  std::map<std::string, std::string> m_values;
};

// Copies the record's memory as it lies: Record must be trivially copyable, and its layout is the
// layout of the payload. Data already in the frame is replaced.
template <typename Record>
void SetPayload(RoomFrame& frame, WORD sub, const Record& record) {
  frame.wMainCmdID = ROOM_MAIN_FRAME;
  frame.wSubCmdID = sub;
  frame.data.resize(sizeof record);
  std::memcpy(frame.data.data(), &record, sizeof record);
}

// Bounds handed to Fields::Number. They match the width of the field that each value ends in, so
// the narrowing casts in the builders lose nothing; a new field needs the bound of its own type.
constexpr long long kU8 = 0xFF, kU16 = 0xFFFF, kU32 = 0xFFFFFFFFLL;
constexpr long long kI32Low = -2147483648LL, kI32High = 2147483647LL;

// The chain of || stops at the first bad field and keeps that reason in `error`; Finish stands
// last because the reads before it empty the map. The frame is written after the whole line has
// passed. The places in `v` must agree between the reads and the casts below. Omitted fields give
// one table, two chairs and zeros.
bool BuildAttribute(Fields& f, RoomFrame& frame, std::string& error) {
  tagServerAttribute a{};
  long long v[9];
  if (!f.Number("kind-id", 0, kU16, 0, v[0], error) || !f.Number("server-id", 0, kU16, 0, v[1], error) ||
      !f.Number("tables", 0, kU16, 1, v[2], error) || !f.Number("chairs", 0, kU16, 2, v[3], error) ||
      !f.Number("rule", 0, kU32, 0, v[4], error) || !f.Number("hide", 0, kU8, 0, v[5], error) ||
      !f.Number("match-kind", 0, kU32, 0, v[6], error) || !f.Number("cell", kI32Low, kI32High, 0, v[7], error) ||
      !f.Number("server-type", 0, kU32, 0, v[8], error) || !f.Text("name", a.szRoomName, sizeof a.szRoomName, error) ||
      !f.Finish(error)) {
    return false;
  }
  a.wKindID = static_cast<WORD>(v[0]);
  a.wServerID = static_cast<WORD>(v[1]);
  a.wTableCount = static_cast<WORD>(v[2]);
  a.wChairCount = static_cast<WORD>(v[3]);
  a.dwServerRule = static_cast<DWORD>(v[4]);
  a.cbHideUserInfo = static_cast<BYTE>(v[5]);
  a.dwMatchKind = static_cast<DWORD>(v[6]);
  a.lCellScore = static_cast<LONG>(v[7]);
  a.dwServerType = static_cast<DWORD>(v[8]);
  SetPayload(frame, ROOM_SUB_SERVER_ATTRIBUTE, a);
  return true;
}

// A bare "me" is valid and gives chair 0 with the three flags off.
bool BuildLocalUser(Fields& f, RoomFrame& frame, std::string& error) {
  tagRoomLocalUser me{};
  long long v[4];
  if (!f.Number("chair", 0, kU16, 0, v[0], error) || !f.Number("lookon", 0, kU8, 0, v[1], error) ||
      !f.Number("allow-lookon", 0, kU8, 0, v[2], error) || !f.Number("allow-user-lookon", 0, kU8, 0, v[3], error) ||
      !f.Finish(error)) {
    return false;
  }
  me.wMeChairID = static_cast<WORD>(v[0]);
  me.bLookonMode = static_cast<BYTE>(v[1]);
  me.bAllowLookon = static_cast<BYTE>(v[2]);
  me.bAllowUserLookon = static_cast<BYTE>(v[3]);
  SetPayload(frame, ROOM_SUB_LOCAL_USER, me);
  return true;
}

// Entering and leaving share one record and one set of keys; the template argument sets the
// subcommand, so kLineKinds can hold a plain function for each.
template <WORD kSub>
bool BuildUserEvent(Fields& f, RoomFrame& frame, std::string& error) {
  tagRoomUserEvent e{};
  long long v[9];
  if (!f.Number("chair", 0, kU16, 0, v[0], error) || !f.Number("lookon", 0, kU8, 0, v[1], error) ||
      !f.Number("id", 0, kU32, 0, v[2], error) || !f.Number("game-id", 0, kU32, 0, v[3], error) ||
      !f.Number("gender", 0, kU8, GENDER_MALE, v[4], error) || !f.Number("status", 0, kU8, US_SIT, v[5], error) ||
      !f.Number("face", 0, kU16, 0, v[6], error) || !f.Number("table", 0, kU16, 0, v[7], error) ||
      !f.Number("score", kI32Low, kI32High, 0, v[8], error) ||
      !f.Text("name", e.UserData.szNickName, sizeof e.UserData.szNickName, error) || !f.Finish(error)) {
    return false;
  }
  e.wChairID = static_cast<WORD>(v[0]);
  e.bLookon = static_cast<BYTE>(v[1]);
  e.UserData.dwUserID = static_cast<DWORD>(v[2]);
  e.UserData.dwGameID = static_cast<DWORD>(v[3]);
  e.UserData.cbGender = static_cast<BYTE>(v[4]);
  e.UserData.cbUserStatus = static_cast<BYTE>(v[5]);
  e.UserData.wFaceID = static_cast<WORD>(v[6]);
  e.UserData.wTableID = static_cast<WORD>(v[7]);
  // The record holds the chair twice; both are filled from the one "chair" key so that they cannot
  // differ.
  e.UserData.wChairID = e.wChairID;
  e.UserData.lScore = static_cast<LONG>(v[8]);
  SetPayload(frame, kSub, e);
  return true;
}

// Nothing is remembered from earlier lines: a status line without "score" carries the score 0, not
// the one the user entered with.
bool BuildUserStatus(Fields& f, RoomFrame& frame, std::string& error) {
  tagRoomUserStatus s{};
  long long v[3];
  if (!f.Number("chair", 0, kU16, 0, v[0], error) || !f.Number("status", 0, kU8, US_SIT, v[1], error) ||
      !f.Number("score", kI32Low, kI32High, 0, v[2], error) || !f.Finish(error)) {
    return false;
  }
  s.wChairID = static_cast<WORD>(v[0]);
  s.cbUserStatus = static_cast<BYTE>(v[1]);
  s.lScore = static_cast<LONG>(v[2]);
  SetPayload(frame, ROOM_SUB_USER_STATUS, s);
  return true;
}

bool BuildChatLine(Fields& f, RoomFrame& frame, std::string& error) {
  tagRoomChatHead head{};
  long long chair = 0;
  std::string text;
  if (!f.Number("chair", 0, kU16, 0, chair, error) || !f.Text("name", head.szSendName, sizeof head.szSendName, error) ||
      !f.Gbk("text", text, error) || !f.Finish(error)) {
    return false;
  }
  // A missing text key and an empty text end up alike here, as Gbk leaves `text` empty when the
  // key is absent.
  if (text.empty()) {
    error = "\"chat\" needs a text=\"…\"";
    return false;
  }
  head.wChairID = static_cast<WORD>(chair);
  // The head must go in first, since SetPayload replaces the data. The text follows with no length
  // and no terminating zero, so its end is the end of the payload.
  SetPayload(frame, ROOM_SUB_CHAT_LINE, head);
  frame.data.insert(frame.data.end(), text.begin(), text.end());
  return true;
}

// `index` may lie beyond the words and then fails like a bad number; words[0] must exist for the
// message. Main commands are read through it too, in ReadFrameLine.
bool ParseSub(const std::vector<std::string>& words, size_t index, WORD& sub, std::string& error) {
  long long value = 0;
  if (index >= words.size() || !ParseNumber(words[index], 0, 0xFFFF, value)) {
    error = "\"" + words[0] + "\" needs a command number 0 to 65535";
    return false;
  }
  sub = static_cast<WORD>(value);
  return true;
}

// One day, 86,400,000 ms: the bound of waits, time points and deadlines. "timeout" has a smaller
// bound of its own.
constexpr long long kLongestMs = 24LL * 3600 * 1000;

bool ParseMs(const std::string& text, long long& ms) { return ParseNumber(text, 0, kLongestMs, ms); }

// "MS" or "MS from NAME" from words[first] on, to the end of the line.
bool ParseTimePoint(const std::vector<std::string>& w, size_t first, ScenarioStep& step, std::string& error) {
  // The count must match exactly, so nothing can follow the time point. In "at 500 from deal"
  // `first` is 1 and the size 4, which is first + 3. Without "from" the mark stays empty, the name
  // under which TimeOrder keeps the start.
  const bool fromMark = w.size() == first + 3 && w[first + 1] == "from";
  if ((w.size() != first + 1 && !fromMark) || !ParseMs(w[first], step.timeMs)) {
    error = "\"" + w[0] + "\" needs milliseconds 0 to " + std::to_string(kLongestMs) + ", optionally \"from MARK\"";
    return false;
  }
  if (fromMark) step.mark = w[first + 2];
  return true;
}

// A trailing "by MS [from NAME]" or "within MS" of an expectation; the words
// before it are left in `w`.
bool ParseDeadline(std::vector<std::string>& w, ScenarioStep& step, std::string& error) {
  for (size_t i = 1; i < w.size(); ++i) {
    if (w[i] != "by" && w[i] != "within") continue;
    if (w[i] == "within") {
      // A time within is a plain length and takes no "from": the number has to be the last word.
      if (w.size() != i + 2 || !ParseMs(w[i + 1], step.timeMs)) {
        error = "\"within\" needs milliseconds at the end of the line";
        return false;
      }
      step.deadline = ScenarioStep::kDeadlineWithin;
    } else {
      // The copy starts at "by" itself, so the time is at index 1 and an error message names "by"
      // instead of "expect".
      std::vector<std::string> point(w.begin() + static_cast<long>(i), w.end());
      if (!ParseTimePoint(point, 1, step, error)) return false;
      step.deadline = ScenarioStep::kDeadlineBy;
    }
    // Cuts the deadline off so that the readers can count their words exactly: "expect ready any
    // by 500 from deal" leaves "expect ready any".
    w.resize(i);
    return true;
  }
  return true;
}

bool ParseCoordinates(const std::vector<std::string>& w, ScenarioStep& step, std::string& error) {
  long long x = 0, y = 0;
  // Both numbers count from zero, so 1279 and 719 are the last column and row of an area of 1280
  // by 720.
  if (w.size() != 3 || !ParseNumber(w[1], 0, 1279, x) || !ParseNumber(w[2], 0, 719, y)) {
    error = "\"" + w[0] + "\" needs X 0 to 1279 and Y 0 to 719";
    return false;
  }
  step.x = static_cast<int>(x);
  step.y = static_cast<int>(y);
  return true;
}

bool ParseTile(const std::string& word, ScenarioStep& step, std::string& error) {
  long long value = 0;
  // The range comes first so that the cast to BYTE below fits; IsScenarioTile then refuses the
  // gaps, such as 0x0A. A decimal number works as well: 17 is 0x11.
  if (!ParseNumber(word, 0, 0xFF, value) || !IsScenarioTile(static_cast<unsigned>(value))) {
    error = "\"" + word + "\" is not a tile (0x01-0x09, 0x11-0x19, 0x21-0x29, 0x31-0x37)";
    return false;
  }
  step.tile = static_cast<BYTE>(value);
  return true;
}

// Text the input method can type: UTF-8 with no control character.
bool IsTypedText(const std::string& text) {
  // Steps from character to character. Testing the first byte is enough, as the later bytes of a
  // UTF-8 character are 0x80 or above; a length of 0 must end the loop, which would otherwise
  // stand still.
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8CharLength(text, i);
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (length == 0 || c < 0x20 || c == 0x7F) return false;
    i += length;
  }
  return !text.empty();
}

using Words = std::vector<std::string>;

// What the words of one kind of line make of the step; false, with the
// reason, when they make nothing.
using LineReader = bool (*)(const Words& w, ScenarioStep& step, std::string& error);

// A line's kind by its first word (or, after "expect", its second).
struct LineKind {
  const char* word;
  LineReader read;
};

// The words are compared whole and with their case, so "Click" is unknown. Null means no such kind
// and must be tested before the call.
template <size_t N>
LineReader FindReader(const LineKind (&kinds)[N], const std::string& word) {
  for (const LineKind& kind : kinds) {
    if (word == kind.word) return kind.read;
  }
  return nullptr;
}

// Nothing may follow the first `count` words.
bool NothingAfter(const Words& w, size_t count, std::string& error) {
  // `w` must hold at least `count` words: the loop that builds the name reads them without a
  // check.
  if (w.size() == count) return true;
  std::string name = w[0];
  for (size_t i = 1; i < count; ++i) name += " " + w[i];
  error = "\"" + name + "\" takes nothing after it";
  return false;
}

// Lines of what the room sends.

// A record line: KEY=VALUE words after the verb.
template <bool (*Build)(Fields&, RoomFrame&, std::string&)>
bool ReadRecordLine(const Words& w, ScenarioStep& step, std::string& error) {
  // The step keeps the kind kSend that ParseLine gave it. With Build as a template argument each
  // record has a reader that fits LineReader's signature.
  Fields fields;
  return fields.Read(w, 1, error) && Build(fields, step.frame, error);
}

bool ReadNetInitLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (!NothingAfter(w, 1, error)) return false;
  step.frame.wMainCmdID = ROOM_MAIN_FRAME;
  step.frame.wSubCmdID = ROOM_SUB_NET_INIT_FINISH;
  return true;
}

bool ReadSceneLine(const Words& w, ScenarioStep& step, std::string& error) {
  long long status = 0;
  if (w.size() < 2 || !ParseNumber(w[1], 0, 255, status)) {
    error = "\"scene\" needs a game status 0 to 255";
    return false;
  }
  step.frame.wMainCmdID = ROOM_MAIN_FRAME;
  step.frame.wSubCmdID = ROOM_SUB_SCENE;
  // The status is the first byte of the payload and the values follow it: "scene 100 u16:1" gives
  // 64 01 00.
  step.frame.data.push_back(static_cast<BYTE>(status));
  return AppendValues(step.frame.data, w, 2, error);
}

bool ReadGameLine(const Words& w, ScenarioStep& step, std::string& error) {
  step.frame.wMainCmdID = ROOM_MAIN_GAME;
  return ParseSub(w, 1, step.frame.wSubCmdID, error) && AppendValues(step.frame.data, w, 2, error);
}

bool ReadFrameLine(const Words& w, ScenarioStep& step, std::string& error) {
  // Both commands are free here, so a line can make a frame for which there is no verb of its own:
  // "frame 1 2 u8:3" has main command 1, subcommand 2 and one byte.
  return ParseSub(w, 1, step.frame.wMainCmdID, error) && ParseSub(w, 2, step.frame.wSubCmdID, error) &&
         AppendValues(step.frame.data, w, 3, error);
}

bool ReadSystemLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (w.size() != 2) {
    error = "\"system\" takes one quoted text";
    return false;
  }
  std::string gbk;
  if (!Utf8ToGbk(w[1], gbk)) {
    error = "system text is not UTF-8 that GBK can hold";
    return false;
  }
  step.frame.wMainCmdID = ROOM_MAIN_FRAME;
  step.frame.wSubCmdID = ROOM_SUB_SYSTEM_MESSAGE;
  // The payload is the bare GBK text, with no terminating zero.
  step.frame.data.assign(gbk.begin(), gbk.end());
  return true;
}

bool ReadRawLine(const Words& w, ScenarioStep& step, std::string& error) {
  step.kind = ScenarioStep::kSendRaw;
  // The values go into step.bytes rather than a frame, so no command numbers belong to them and
  // the payload limit in ParseScenario does not apply; AppendValues bounds them.
  return AppendValues(step.bytes, w, 1, error);
}

bool ReadCloseLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (!NothingAfter(w, 1, error)) return false;
  step.kind = ScenarioStep::kClose;
  return true;
}

// Lines of the room's time.

bool ReadTimeoutLine(const Words& w, ScenarioStep& step, std::string& error) {
  long long ms = 0;
  // From 1 ms to ten minutes; zero is refused.
  if (w.size() != 2 || !ParseNumber(w[1], 1, 600000, ms)) {
    error = "\"timeout\" needs milliseconds 1 to 600000";
    return false;
  }
  step.kind = ScenarioStep::kTimeout;
  step.timeoutMs = static_cast<int>(ms);
  return true;
}

bool ReadAtLine(const Words& w, ScenarioStep& step, std::string& error) {
  step.kind = ScenarioStep::kAt;
  return ParseTimePoint(w, 1, step, error);
}

bool ReadWaitLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (w.size() != 2 || !ParseMs(w[1], step.timeMs)) {
    error = "\"wait\" needs milliseconds 0 to " + std::to_string(kLongestMs);
    return false;
  }
  step.kind = ScenarioStep::kWait;
  return true;
}

bool ReadMarkLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (w.size() != 2) {
    error = "\"mark\" needs one name";
    return false;
  }
  step.kind = ScenarioStep::kMark;
  // In a mark step this is the name being set, while in a timed step the same member is the name
  // counted from. TimeOrder tells them apart by the kind.
  step.mark = w[1];
  return true;
}

// Lines of the player's hand, and the snapshot.

bool ReadClickLine(const Words& w, ScenarioStep& step, std::string& error) {
  // The two word forms are tried before the number, as neither "chat" nor "tile" would pass
  // ParseNumber. The upper bound of the id is the largest int, so the cast below fits.
  if (w.size() == 2 && w[1] == "chat") {
    step.kind = ScenarioStep::kClickChat;
    return true;
  }
  if (w.size() == 3 && w[1] == "tile") {
    step.kind = ScenarioStep::kClickTile;
    return ParseTile(w[2], step, error);
  }
  long long id = 0;
  if (w.size() != 2 || !ParseNumber(w[1], 0, 0x7FFFFFFF, id)) {
    error = "\"click\" needs a button id, \"tile 0xNN\" or \"chat\"";
    return false;
  }
  step.kind = ScenarioStep::kClick;
  step.id = static_cast<int>(id);
  return true;
}

bool ReadHoverLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (w.size() == 3 && w[1] == "tile") {
    step.kind = ScenarioStep::kHoverTile;
    return ParseTile(w[2], step, error);
  }
  error = "\"hover\" needs \"tile 0xNN\"";
  return false;
}

// The mouse to a point, moved, pressed or released there.
template <ScenarioStep::Kind kKind>
bool ReadPointerLine(const Words& w, ScenarioStep& step, std::string& error) {
  step.kind = kKind;
  return ParseCoordinates(w, step, error);
}

bool ReadTypeLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (w.size() != 2 || !IsTypedText(w[1])) {
    error = "\"type\" needs one quoted text of UTF-8 with no control character";
    return false;
  }
  step.kind = ScenarioStep::kType;
  step.text = w[1];
  return true;
}

bool ReadKeyLine(const Words& w, ScenarioStep& step, std::string& error) {
  std::string name = w.size() == 2 ? w[1] : std::string();
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // bytes above 0x7F can be as plain char. "Return" becomes "return", the spelling that the hand's
  // KeyOfName looks for.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* key : kScenarioKeys) {
    if (name != key) continue;
    step.kind = ScenarioStep::kKey;
    step.text = name;
    return true;
  }
  error = "\"key\" needs one of backspace, delete, left, right, home, end, return";
  return false;
}

bool ReadSnapshotLine(const Words& w, ScenarioStep& step, std::string& error) {
  if (w.size() != 2 || w[1].empty()) {
    error = "\"snapshot\" needs a file name";
    return false;
  }
  step.kind = ScenarioStep::kSnapshot;
  step.text = w[1];
  return true;
}

// Lines of what the room expects: "expect KIND ...", the deadline taken off.

// "any" alone from words[first] on: any payload will do.
bool AnyPayload(const Words& w, size_t first) { return w.size() == first + 1 && w[first] == "any"; }

// The payload from words[first] on, or "any".
bool ReadExpectedPayload(const Words& w, size_t first, ScenarioStep& step, std::string& error) {
  // "any" counts only when it stands alone. "any u8:1" falls through to AppendValues, which
  // refuses "any" for its missing colon; no words at all means that an empty payload is expected.
  if (AnyPayload(w, first)) {
    step.anyPayload = true;
    return true;
  }
  return AppendValues(step.frame.data, w, first, error);
}

bool ReadExpectSound(const Words& w, ScenarioStep& step, std::string& error) {
  step.kind = ScenarioStep::kExpectSound;
  if (w.size() != 3 || w[2].empty()) {
    error = "\"expect sound\" needs one path";
    return false;
  }
  step.text = w[2];
  return true;
}

bool ReadExpectHello(const Words& w, ScenarioStep& step, std::string& error) {
  step.frame.wMainCmdID = ROOM_MAIN_FRAME;
  step.frame.wSubCmdID = ROOM_SUB_CLIENT_HELLO;
  // The expected version is the one this program was built with, so a scenario does not spell it
  // out; words after "hello" are refused.
  AppendLittle(step.frame.data, ROOM_LINK_VERSION, 4);
  return NothingAfter(w, 2, error);
}

bool ReadExpectClosed(const Words& w, ScenarioStep& step, std::string& error) {
  step.kind = ScenarioStep::kExpectClosed;
  return NothingAfter(w, 2, error);
}

bool ReadExpectReady(const Words& w, ScenarioStep& step, std::string& error) {
  step.frame.wMainCmdID = ROOM_MAIN_FRAME;
  step.frame.wSubCmdID = ROOM_SUB_USER_READY;
  return ReadExpectedPayload(w, 2, step, error);
}

bool ReadExpectGame(const Words& w, ScenarioStep& step, std::string& error) {
  step.frame.wMainCmdID = ROOM_MAIN_GAME;
  // Word 2 is the subcommand, so the payload starts at word 3: "expect game 100 any" takes
  // whatever comes with subcommand 100.
  return ParseSub(w, 2, step.frame.wSubCmdID, error) && ReadExpectedPayload(w, 3, step, error);
}

bool ReadExpectChat(const Words& w, ScenarioStep& step, std::string& error) {
  step.frame.wMainCmdID = ROOM_MAIN_FRAME;
  step.frame.wSubCmdID = ROOM_SUB_CHAT_SEND;
  // SplitWords has removed the quotes by now, so "any" is the wildcard whether it was quoted or
  // not.
  if (AnyPayload(w, 2)) {
    step.anyPayload = true;
    return true;
  }
  std::string gbk;
  if (w.size() != 3 || w[2].empty() || !Utf8ToGbk(w[2], gbk)) {
    error = "\"expect chat\" needs one quoted text that GBK can hold, or \"any\"";
    return false;
  }
  step.frame.data.assign(gbk.begin(), gbk.end());
  return true;
}

// "nothing" is not listed: ReadExpectLine sends it to its own reader before a deadline is looked
// for.
const LineKind kExpectKinds[] = {
    {"sound", ReadExpectSound}, {"hello", ReadExpectHello}, {"closed", ReadExpectClosed},
    {"ready", ReadExpectReady}, {"game", ReadExpectGame},   {"chat", ReadExpectChat},
};

// "expect nothing until MS [from NAME]" has a time of its own, no deadline.
bool ReadExpectNothing(const Words& w, ScenarioStep& step, std::string& error) {
  step.kind = ScenarioStep::kExpectNothing;
  if (w.size() < 4 || w[2] != "until") {
    error = "\"expect nothing\" needs \"until MS\"";
    return false;
  }
  // Drops "expect nothing", so that "until" stands where ParseTimePoint looks for the verb and the
  // time is at index 1: "until 500 from deal" has the 4 words it accepts.
  const Words point(w.begin() + 2, w.end());
  return ParseTimePoint(point, 1, step, error);
}

bool ReadExpectLine(const Words& line, ScenarioStep& step, std::string& error) {
  // The default for hello, ready, game and chat; the readers for sound, closed and nothing put
  // their own kind over it.
  step.kind = ScenarioStep::kExpect;
  if (line.size() < 2) {
    error = "\"expect\" needs hello, ready, game, chat, sound, nothing or closed";
    return false;
  }
  if (line[1] == "nothing") return ReadExpectNothing(line, step, error);
  // A copy, because ParseDeadline shortens the words while the message below still needs the line
  // as it was written.
  Words w = line;
  if (!ParseDeadline(w, step, error)) return false;
  // A deadline in the place of the kind ("expect by 100") leaves no kind.
  const LineReader read = w.size() < 2 ? nullptr : FindReader(kExpectKinds, w[1]);
  if (read == nullptr) {
    error = "\"expect " + line[1] + "\": expected hello, ready, game, chat, sound, nothing or closed";
    return false;
  }
  return read(w, step, error);
}

// A new kind of line needs an entry here and a reader. The words differ from one another, so the
// order of the entries has no effect.
const LineKind kLineKinds[] = {
    {"attribute", ReadRecordLine<BuildAttribute>},
    {"me", ReadRecordLine<BuildLocalUser>},
    {"enter", ReadRecordLine<BuildUserEvent<ROOM_SUB_USER_ENTER>>},
    {"leave", ReadRecordLine<BuildUserEvent<ROOM_SUB_USER_LEAVE>>},
    {"status", ReadRecordLine<BuildUserStatus>},
    {"chat", ReadRecordLine<BuildChatLine>},
    {"netinit", ReadNetInitLine},
    {"scene", ReadSceneLine},
    {"game", ReadGameLine},
    {"frame", ReadFrameLine},
    {"system", ReadSystemLine},
    {"raw", ReadRawLine},
    {"close", ReadCloseLine},
    {"timeout", ReadTimeoutLine},
    {"at", ReadAtLine},
    {"wait", ReadWaitLine},
    {"mark", ReadMarkLine},
    {"click", ReadClickLine},
    {"hover", ReadHoverLine},
    {"move", ReadPointerLine<ScenarioStep::kMove>},
    {"press", ReadPointerLine<ScenarioStep::kPress>},
    {"release", ReadPointerLine<ScenarioStep::kRelease>},
    {"type", ReadTypeLine},
    {"key", ReadKeyLine},
    {"snapshot", ReadSnapshotLine},
    {"expect", ReadExpectLine},
};

bool ParseLine(const Words& w, ScenarioStep& step, std::string& error) {
  // Set before the reader runs: the lines that send a frame leave it alone and the others replace
  // it. `w` must not be empty, which ParseScenario sees to by skipping blank lines.
  step.kind = ScenarioStep::kSend;
  const LineReader read = FindReader(kLineKinds, w[0]);
  if (read == nullptr) {
    error = "unknown line \"" + w[0] + "\"";
    return false;
  }
  return read(w, step, error);
}

// Times of one base (the start or a mark) never go back; a mark must be set
// before a time is counted from it.
class TimeOrder {
 public:
  bool Check(const ScenarioStep& step, std::string& error) {
    if (step.kind == ScenarioStep::kMark) {
      // Setting a name again starts it over at 0, so a repeated round can reuse its mark: after
      // "at 900 from deal" and a second "mark deal", "at 100 from deal" is in order.
      m_latest[step.mark] = 0;
      return true;
    }
    // Waits and "within" deadlines are lengths with no base, so there is no order to keep for
    // them.
    const bool counts = step.kind == ScenarioStep::kAt || step.kind == ScenarioStep::kExpectNothing ||
                        step.deadline == ScenarioStep::kDeadlineBy;
    if (!counts) return true;
    auto it = m_latest.find(step.mark);
    if (it == m_latest.end()) {
      error = "no mark \"" + step.mark + "\" before this line";
      return false;
    }
    // Equal times pass, so several lines may share one moment.
    if (step.timeMs < it->second) {
      error = "time " + std::to_string(step.timeMs) + " goes back before " + std::to_string(it->second) +
              (step.mark.empty() ? std::string() : " from " + step.mark);
      return false;
    }
    // A deadline may be met early: only the room's own waits move the time on.
    if (step.kind != ScenarioStep::kExpect && step.kind != ScenarioStep::kExpectSound &&
        step.kind != ScenarioStep::kExpectClosed) {
      // After "at 1000", "expect ready by 3000" leaves the latest time at 1000, and "at 2000" is
      // still allowed. "expect nothing until 3000" moves it to 3000, and "at 2000" is then
      // refused.
      it->second = step.timeMs;
    }
    return true;
  }

 private:
  // Starts with the empty name at 0, which is the start of the run, so that times without "from"
  // find their base from the first line on.
  std::map<std::string, long long> m_latest{{"", 0}};
};

}  // namespace

bool IsScenarioTile(unsigned value) {
  // The high digit is the family and the low one the rank: 0x19 is family 1, rank 9 and passes,
  // while 0x38 fails with rank 8 in family 3. A value above 0xFF has a family of 16 or more and
  // fails too.
  const unsigned family = value >> 4, rank = value & 0x0F;
  return rank >= 1 && ((family <= 2 && rank <= 9) || (family == 3 && rank <= 7));
}

bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error) {
  // Steps of an earlier text are dropped. On a false return the list holds the steps before the
  // bad line, so use it only after true.
  scenario.steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  TimeOrder order;
  while (std::getline(lines, line)) {
    // Counted before anything is skipped, so that blank and comment lines keep the numbers in step
    // with the file.
    ++number;
    std::vector<std::string> words;
    std::string reason;
    if (!SplitWords(line, words, reason)) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    if (words.empty()) continue;
    ScenarioStep step;
    step.line = number;
    if (!ParseLine(words, step, reason)) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    // Needs the kind, time and mark that ParseLine has just filled in, and has to see the steps in
    // the order of the text.
    if (!order.Check(step, reason)) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    // For system and chat lines, sent or expected, this is the one check of the length, since
    // their texts do not pass through AppendValues. Raw steps are left out: their bytes are not in
    // the frame.
    if ((step.kind == ScenarioStep::kSend || step.kind == ScenarioStep::kExpect) &&
        step.frame.data.size() > static_cast<size_t>(kRoomFrameMaxPayload)) {
      error = "line " + std::to_string(number) + ": payload longer than the frame limit";
      return false;
    }
    scenario.steps.push_back(std::move(step));
  }
  return true;
}

bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error) {
  // Without waiting: a pipe that nobody writes would hold the open itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot read scenario " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  // Asks the open descriptor, not the path, so the file tested is the one read below. Directories,
  // pipes and devices are refused here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "cannot read scenario " + path + ": not a regular file";
    return false;
  }
  std::string text;
  char buffer[4096];
  ssize_t count = 0;
  // One byte beyond the bound tells a file that is too long (it may grow).
  while (text.size() <= kScenarioFileMax &&
         (count = ::read(fd, buffer, std::min(sizeof buffer, kScenarioFileMax + 1 - text.size()))) != 0) {
    // A read interrupted by a signal took nothing and is simply tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    text.append(buffer, static_cast<size_t>(count));
  }
  // Saved before close, which may change errno. It has a meaning only if the last read returned a
  // negative count.
  const int readError = errno;
  ::close(fd);
  if (count < 0) {
    error = "cannot read scenario " + path + ": " + std::strerror(readError);
    return false;
  }
  // The loop stops at one byte more than the bound at most, so a file of exactly kScenarioFileMax
  // bytes passes and a longer one is refused without being read whole.
  if (text.size() > kScenarioFileMax) {
    error = "cannot read scenario " + path + ": longer than " + std::to_string(kScenarioFileMax) + " bytes";
    return false;
  }
  if (!ParseScenario(text, scenario, error)) {
    error = path + ": " + LogUtf8Text(error);
    return false;
  }
  return true;
}
