/*
 * Maps Windows folder calls to getcwd, mkdir and stat; the calls that take a path first turn its
 * separators.
 */
#include "platform/win/winfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::string WinPathToNative(LPCSTR path) {
  std::string native = path ? path : "";
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  std::vector<char> dir(4096);
  // The buffer doubles from 4096 bytes while getcwd reports ERANGE, and the call gives up with 0
  // once 1 MiB is too small.
  while (getcwd(dir.data(), dir.size()) == nullptr) {
    if (errno != ERANGE || dir.size() >= (1u << 20)) return 0;
    dir.resize(dir.size() * 2);
  }
  const size_t length = std::strlen(dir.data());
  // For "/home" the length is 5: a buffer of 5 gets nothing and the result is 6, a buffer of 6
  // gets the text and the result is 5.
  if (lpBuffer == nullptr || length + 1 > nBufferLength) return static_cast<DWORD>(length + 1);
  std::memcpy(lpBuffer, dir.data(), length + 1);
  return static_cast<DWORD>(length);
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/) {
  if (lpPathName == nullptr || *lpPathName == '\0') return FALSE;
  return mkdir(WinPathToNative(lpPathName).c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL PathFileExistsA(LPCSTR pszPath) {
  if (pszPath == nullptr || *pszPath == '\0') return FALSE;
  struct stat st;
  return stat(WinPathToNative(pszPath).c_str(), &st) == 0 ? TRUE : FALSE;
}
