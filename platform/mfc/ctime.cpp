/*
 * Converts between calendar fields and time_t in the local time zone, and lets tests replace the
 * clock.
 */
#include "platform/mfc/ctime.h"

#include <utility>

namespace {
std::function<time_t()>& TimeSource() {
  static std::function<time_t()> source;
  return source;
}
}  // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  struct tm local = {};
  // struct tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = nYear - 1900;
  local.tm_mon = nMonth - 1;
  local.tm_mday = nDay;
  local.tm_hour = nHour;
  local.tm_min = nMin;
  local.tm_sec = nSec;
  // A negative value makes mktime work out itself whether daylight saving applies.
  local.tm_isdst = -1;
  m_time = mktime(&local);
}

CTime CTime::GetCurrentTime() { return CTime(TimeSource() ? TimeSource()() : time(nullptr)); }

struct tm CTime::Local() const {
  struct tm local = {};
  localtime_r(&m_time, &local);
  return local;
}

void AfxSetCurrentTimeSource(std::function<time_t()> source) { TimeSource() = std::move(source); }
