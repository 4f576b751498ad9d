// One record read from a message of the wire. Every reader of a game or
// match message goes through it, so that a message of another size than its
// record is refused one way: false, the record untouched, and a line of the
// log, "READER: message SUB refused: N bytes, RULE", where `pszWhose` names the
// reader and what its number is ("match overlay: message", "computer player
// (chair 1): scene"). Repeats of one such message within a second are counted
// rather than written, since a room can send it at will.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/log/platformlog.h"
#include "platform/win/wintypes.h"

// The log line of a message of `nDataSize` bytes that breaks its size `rule`
// ("its record takes 8").
inline void LogRecordRefusal(const char* pszWhose, WORD wSubCmdID, size_t nDataSize, const std::string& rule) {
  const std::string message = std::string(pszWhose) + " " + std::to_string(wSubCmdID);
  const std::string size = std::to_string(nDataSize) + " bytes";
  PlatformLogFolded(message + " of " + size, message + " refused: " + size + ", " + rule);
}

// The message's record when the message is exactly its size: copied out,
// since the message's bytes may lie at any alignment.
template <typename Record>
bool ReadRecord(const void* pData, size_t nDataSize, Record& record, const char* pszWhose, WORD wSubCmdID) {
  static_assert(std::is_trivially_copyable<Record>::value, "a record of the wire is plain bytes");
  if (nDataSize != sizeof(Record) || pData == nullptr) {
    LogRecordRefusal(pszWhose, wSubCmdID, nDataSize, "its record takes " + std::to_string(sizeof(Record)));
    return false;
  }
  std::memcpy(&record, pData, sizeof(Record));
  return true;
}
