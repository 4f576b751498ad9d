/*
 * Keeps the cursor, its display count and the hooks in one shared state, and hands out icon and
 * cursor handles that point at static records of the drawn pictures. The picture getters read the
 * image back through such a handle. Cursor changes are recorded first and then passed to a hook if
 * one is set, so the bookkeeping works without a window.
 */
#include "platform/win/winwindow.h"

#include <utility>

#include "platform/win/viewsize.h"

struct WinIconData {
  const WinResourceImage* image;
};
struct WinCursorData {
  const WinResourceImage* image;
};
struct WinModuleData {
  int unused;
};

namespace {

// Only its address matters: GetModuleHandleA gives it out as the module handle and IsProgram
// compares against it.
const WinModuleData kProgram = {0};

struct WindowState {
  HCURSOR cursor = nullptr;
  int displayCount = 0;
  std::function<void(HCURSOR)> cursorHook;
  std::function<void(bool)> showCursorHook;
  std::function<int(int)> metricsHook;
};

WindowState& State() {
  static WindowState state;
  return state;
}

bool IsProgram(HINSTANCE hInstance) { return hInstance == nullptr || hInstance == &kProgram; }

bool IsResource(LPCSTR name, unsigned id) {
  // A number packed by MAKEINTRESOURCEA has nothing above its low 16 bits, which tells it from a
  // pointer to a name.
  return name != nullptr && IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) == id;
}

}  // namespace

HMODULE GetModuleHandleA(LPCSTR lpModuleName) { return lpModuleName == nullptr ? &kProgram : nullptr; }

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  static const WinIconData icon = {&WinIconImage()};
  if (!IsProgram(hInstance) || !IsResource(lpIconName, kWinIconResource)) return nullptr;
  return &icon;
}

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  static const WinCursorData hand = {&WinHandCursorImage()};
  if (!IsProgram(hInstance) || !IsResource(lpCursorName, kWinHandCursorResource)) return nullptr;
  return &hand;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  WindowState& state = State();
  const HCURSOR previous = state.cursor;
  // Stored before the hook runs, so GetCursor inside the hook already gives the new cursor.
  state.cursor = hCursor;
  if (state.cursorHook) state.cursorHook(hCursor);
  return previous;
}

HCURSOR GetCursor() { return State().cursor; }

int ShowCursor(BOOL bShow) {
  WindowState& state = State();
  const bool wasVisible = state.displayCount >= 0;
  state.displayCount += bShow ? 1 : -1;
  const bool visible = state.displayCount >= 0;
  // From 0, two FALSE calls give -1 and -2 and only the first reports hidden; two TRUE calls then
  // give -1 and 0 and only the second reports visible.
  if (visible != wasVisible && state.showCursorHook) state.showCursorHook(visible);
  return state.displayCount;
}

int GetSystemMetrics(int nIndex) {
  WindowState& state = State();
  // A set hook answers every index, including those that would otherwise give 0.
  if (state.metricsHook) return state.metricsHook(nIndex);
  if (nIndex == SM_CXSCREEN) return kViewWidth;
  if (nIndex == SM_CYSCREEN) return kViewHeight;
  return 0;
}

const WinResourceImage* WinGetIconImage(HICON hIcon) { return hIcon ? hIcon->image : nullptr; }

const WinResourceImage* WinGetCursorImage(HCURSOR hCursor) { return hCursor ? hCursor->image : nullptr; }

void WinSetCursorHook(std::function<void(HCURSOR cursor)> hook) { State().cursorHook = std::move(hook); }

void WinSetShowCursorHook(std::function<void(bool visible)> hook) { State().showCursorHook = std::move(hook); }

void WinSetSystemMetricsHook(std::function<int(int index)> hook) { State().metricsHook = std::move(hook); }
