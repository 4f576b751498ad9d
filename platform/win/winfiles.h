// The Windows file and folder calls, on POSIX. Paths may use '\' as well as
// '/' between folders: every '\' is taken as a separator ("a\b\c" names
// "a/b/c"), so Windows-style paths built by the game code work unchanged.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

// The path with every '\' turned into '/'. Null gives the empty path.
std::string WinPathToNative(LPCSTR path);

// Writes the working folder, NUL-terminated, into buffer. Returns its length
// without the NUL; when the buffer is too small nothing is written and the
// result is the size needed with the NUL; 0 on failure.
DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);

// Creates one folder (its parent must exist); FALSE when it already exists or
// cannot be made. The security attributes are ignored.
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);

// Whether a file or folder exists at the path.
BOOL PathFileExistsA(LPCSTR pszPath);
