/*
 * Implements assignment, formatting, comparison and joining on top of one std::string. Both Format
 * calls end in AppendFormatV, which does the actual formatting.
 */
#include "platform/mfc/cstring.h"

#include <cstdio>
#include <cstring>

CString& CString::operator=(LPCTSTR psz) {
  m_str = psz ? psz : "";
  return *this;
}

void CString::Format(LPCTSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

// A call such as s.Format("%s!", s.GetString()) works because the old text lives until the swap. A
// null or refused format leaves the text empty.
void CString::FormatV(LPCTSTR pszFormat, va_list args) {
  // The arguments may point into this text, so build the result apart.
  CString result;
  result.AppendFormatV(pszFormat, args);
  m_str.swap(result.m_str);
}

void CString::AppendFormat(LPCTSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormatV(LPCTSTR pszFormat, va_list args) {
  if (pszFormat == nullptr) return;
  // vsnprintf uses up its argument list, so the measuring pass gets a copy and the writing pass
  // the original.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (length <= 0) return;  // nothing to add, or a format the runtime refuses
  // The extra byte holds vsnprintf's terminating zero, and resize drops it again: "%d" with 42
  // measures 2, writes into 3 bytes and appends 2.
  std::string piece(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(&piece[0], piece.size(), pszFormat, args);
  piece.resize(static_cast<size_t>(length));
  m_str += piece;
}

int CString::Compare(LPCTSTR psz) const { return std::strcmp(m_str.c_str(), psz ? psz : ""); }

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(LPCTSTR psz) {
  if (psz) m_str += psz;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, LPCTSTR b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(LPCTSTR a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}
