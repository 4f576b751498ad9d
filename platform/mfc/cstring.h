// The class library's text class: a byte string. The game's texts are GBK
// (multibyte), so lengths count bytes and nothing is converted; a null
// pointer is taken as the empty text.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/win/wintypes.h"

class CString {
 public:
  CString() = default;
  CString(LPCTSTR psz) : m_str(psz ? psz : "") {}  // NOLINT: converts like the library's
  CString(const CString&) = default;
  CString(CString&&) = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) = default;
  CString& operator=(LPCTSTR psz);

  // printf-style formatting; the result replaces the text. Any length.
  void Format(LPCTSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCTSTR pszFormat, va_list args);
  // The same, appended to the text.
  void AppendFormat(LPCTSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(LPCTSTR pszFormat, va_list args);

  // Length in bytes.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }

  LPCTSTR GetString() const { return m_str.c_str(); }
  operator LPCTSTR() const { return m_str.c_str(); }  // NOLINT: converts like the library's

  // Byte-wise comparison: <0, 0, >0.
  int Compare(LPCTSTR psz) const;

  CString& operator+=(const CString& s);
  CString& operator+=(LPCTSTR psz);
  CString& operator+=(char ch);

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCTSTR b);
  friend CString operator+(LPCTSTR a, const CString& b);

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
  friend bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

 private:
  std::string m_str;
};
