// The Windows user-interface calls the game code makes: the program's icon
// and cursor, the cursor display count and the screen metrics.
//
// These calls are plain C++; the window itself belongs to the window layer
// (SDL). Once its window exists, the window layer registers hooks here:
//   WinSetCursorHook: called by SetCursor with the new cursor; the layer makes
//     it the window's real cursor from WinGetCursorImage (null: no cursor
//     picture, the system's arrow).
//   WinSetShowCursorHook: called when ShowCursor moves the display count
//     across 0 (visible when the count is 0 or more).
//   WinSetSystemMetricsHook: answers GetSystemMetrics; without it SM_CXSCREEN
//     is the view's width and SM_CYSCREEN its height (viewsize.h).
// A hook set to null goes back to the default (nothing happens beyond the
// bookkeeping).
#pragma once

#include <functional>

#include "platform/win/winresources.h"
#include "platform/win/wintypes.h"

// The program's own module; any other module name gives NULL.
HMODULE GetModuleHandleA(LPCSTR lpModuleName);

// Resource 128 of the program (hInstance NULL or the program's module);
// anything else NULL.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);

// Resource 129 of the program; anything else NULL.
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);

// Makes the cursor current; returns the previous one.
HCURSOR SetCursor(HCURSOR hCursor);

// The current cursor (NULL until SetCursor).
HCURSOR GetCursor();

// Raises (TRUE) or lowers (FALSE) the display count, which starts at 0; the
// cursor shows while the count is 0 or more. Returns the new count.
int ShowCursor(BOOL bShow);

// SM_CXSCREEN, SM_CYSCREEN: the view's screen size; other indices 0.
int GetSystemMetrics(int nIndex);

// The pictures behind the handles; null for a null handle.
const WinResourceImage* WinGetIconImage(HICON hIcon);
const WinResourceImage* WinGetCursorImage(HCURSOR hCursor);

void WinSetCursorHook(std::function<void(HCURSOR cursor)> hook);
void WinSetShowCursorHook(std::function<void(bool visible)> hook);
void WinSetSystemMetricsHook(std::function<int(int index)> hook);
