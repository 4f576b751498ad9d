// Small helpers: folder paths, a compact time stamp, separated numbers and a
// weighted random pick. Failures are results (false, -1).
#pragma once

#include "platform/mfc/cstring.h"
#include "platform/mfc/ctime.h"
#include "platform/win/wintypes.h"
#include "tool/singleton.h"

class CMyTool : public Pattern::Singleton<CMyTool> {
 public:
  // Makes every folder of the path up to its last separator; what follows
  // that separator is a file name and ignored. False for an empty path or a
  // folder that cannot be made.
  bool CreateDir(const char* pszPath, char cSeparator);

  // "YYYYMMDDhhmmss".
  CString GetTimeString(CTime time);

  // Splits the text at the separator and stores the leading number of each
  // piece (in the base) in pOut, at most nMaxCount of them; a separator at the
  // very end ends the list. The number of values stored, or -1 for an empty
  // text, too many pieces, or a piece without a number (or one out of range).
  int SplitToInt(const char* pszText, int* pOut, int nMaxCount, char cSeparator, int nBase);
  // The same, keeping the low byte of each number.
  int SplitToByte(const char* pszText, BYTE* pOut, int nMaxCount, char cSeparator, int nBase);

  // The values joined by the separator, each "%02x" for base 16 and "%d"
  // otherwise; empty for no values.
  void ByteToString(CString& strOut, const BYTE* pData, int nCount, char cSeparator, int nBase);
  void IntToString(CString& strOut, const int* pData, int nCount, char cSeparator, int nBase);

  // An index picked with probability proportional to its weight, from the
  // runtime's rand() (not seeded here); -1 when the weights add up to 0, or
  // when the walk through the weights finds no index.
  int RandByWeight(const int* pWeights, int nCount);

 private:
  // Splits and converts; store receives each index and number.
  template <typename Store>
  int Split(const char* pszText, int nMaxCount, char cSeparator, int nBase, Store store);
};
