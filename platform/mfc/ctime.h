// A moment in time, read as local time (seconds resolution).
#pragma once

#include <ctime>
#include <functional>

class CTime {
 public:
  CTime() = default;
  explicit CTime(time_t time) : m_time(time) {}
  // A local date and time (month 1-12, day 1-31, hour 0-23).
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

  // Now, from the system clock (or the time source a test set).
  static CTime GetCurrentTime();

  time_t GetTime() const { return m_time; }
  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }

 private:
  struct tm Local() const;

  time_t m_time = 0;
};

// Tests set where GetCurrentTime reads the time from; null restores the
// system clock.
void AfxSetCurrentTimeSource(std::function<time_t()> source);
