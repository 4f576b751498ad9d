/*
 * Makes folders, formats times, converts number lists to and from text and picks weighted random
 * indices, keeping no state of its own. SplitToInt and SplitToByte check the output array, then
 * hand one shared parser a store function that decides how each number is kept. Numbers stored
 * before a bad piece stay in the caller's array although the result is -1.
 */
#include "tool/mytool.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/mfc/afxdebug.h"
#include "platform/win/winfiles.h"

bool CMyTool::CreateDir(const char* pszPath, char cSeparator) {
  if (pszPath == nullptr || *pszPath == '\0') return false;
  std::string folder = pszPath;
  // Without a separator the whole text is taken as the folder name.
  const size_t last = folder.rfind(cSeparator);
  if (last != std::string::npos) folder.erase(last);
  if (PathFileExistsA(folder.c_str())) return true;

  // Parents come first, since CreateDirectoryA makes one level only: for "a\b\c\x.txt" the loop
  // makes a and a\b, and the step after it a\b\c. Starting at 1 skips a leading separator, whose
  // prefix would be empty.
  for (size_t pos = folder.find(cSeparator, 1); pos != std::string::npos; pos = folder.find(cSeparator, pos + 1)) {
    const std::string prefix = folder.substr(0, pos);
    if (!PathFileExistsA(prefix.c_str()) && !CreateDirectoryA(prefix.c_str(), nullptr)) return false;
  }
  if (!PathFileExistsA(folder.c_str()) && !CreateDirectoryA(folder.c_str(), nullptr)) return false;
  return true;
}

CString CMyTool::GetTimeString(CTime time) {
  CString text;
  text.Format("%d%02d%02d%02d%02d%02d", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
              time.GetMinute(), time.GetSecond());
  return text;
}

template <typename Store>
int CMyTool::Split(const char* pszText, int nMaxCount, char cSeparator, int nBase, Store store) {
  if (pszText == nullptr || *pszText == '\0') return -1;
  const std::string text = pszText;
  int count = 0;
  size_t start = 0;
  for (;;) {
    // Checked before the next piece is read: with nMaxCount 2, "1,2," returns 2, while "1,2,3"
    // stores 1 and 2 and then fails.
    if (count >= nMaxCount) return -1;
    const size_t end = text.find(cSeparator, start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    try {
      store(count, std::stoi(piece, nullptr, nBase));
    } catch (const std::logic_error&) {  // no number, or out of range
      ASSERT(false);
      return -1;
    }
    ++count;
    if (end == std::string::npos || end + 1 == text.size()) return count;
    start = end + 1;
  }
}

int CMyTool::SplitToInt(const char* pszText, int* pOut, int nMaxCount, char cSeparator, int nBase) {
  if (pOut == nullptr) return -1;
  return Split(pszText, nMaxCount, cSeparator, nBase, [pOut](int i, int value) { pOut[i] = value; });
}

int CMyTool::SplitToByte(const char* pszText, BYTE* pOut, int nMaxCount, char cSeparator, int nBase) {
  if (pOut == nullptr) return -1;
  // Only the low byte survives: 300 is stored as 44 and -1 as 255.
  return Split(pszText, nMaxCount, cSeparator, nBase,
               [pOut](int i, int value) { pOut[i] = static_cast<BYTE>(value & 0xFF); });
}

namespace {
template <typename Value>
void Join(CString& strOut, const Value* pData, int nCount, char cSeparator, int nBase) {
  strOut.Empty();
  for (int i = 0; pData != nullptr && i < nCount; ++i) {
    if (i > 0) strOut += cSeparator;
    strOut.AppendFormat(nBase == 16 ? "%02x" : "%d", static_cast<int>(pData[i]));
  }
}
}  // namespace

void CMyTool::ByteToString(CString& strOut, const BYTE* pData, int nCount, char cSeparator, int nBase) {
  Join(strOut, pData, nCount, cSeparator, nBase);
}

void CMyTool::IntToString(CString& strOut, const int* pData, int nCount, char cSeparator, int nBase) {
  Join(strOut, pData, nCount, cSeparator, nBase);
}

int CMyTool::RandByWeight(const int* pWeights, int nCount) {
  if (pWeights == nullptr) return -1;
  // Wider than int, so that large weights do not overflow while being added.
  long long sum = 0;
  for (int i = 0; i < nCount; ++i) sum += pWeights[i];
  if (sum == 0) return -1;
  // A negative sum still picks: the remainder takes the sign of rand()'s
  // number, never negative.
  long long r = std::rand() % sum;
  // Weights 2, 3, 5 with r = 4: 4 is not below 2, so r becomes 2, which is below 3, and index 1 is
  // returned.
  for (int i = 0; i < nCount; ++i) {
    if (r < pWeights[i]) return i;
    r -= pWeights[i];
  }
  return -1;
}
