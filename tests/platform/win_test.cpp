/*
 * Exercises Win32-style calls for folders, icons, cursors, screen size, sleep and the console on a
 * POSIX system. Where a call is meant for the window layer or would wait, a test sets a hook and
 * checks what passes through it. Hooks outlast the test that sets them, and the recording ones
 * refer to locals, so each is taken off with nullptr at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/mfc/cwinapp.h"
#include "platform/mfc/cwnd.h"
#include "platform/win/winfiles.h"
#include "platform/win/winsystem.h"
#include "platform/win/winwindow.h"

namespace {

TEST(WinFiles, WorkingFolderAndABufferTooSmall) {
  char buffer[256];
  const DWORD length = GetCurrentDirectoryA(sizeof(buffer), buffer);
  ASSERT_GT(length, 0u);
  char expected[4096];
  ASSERT_NE(getcwd(expected, sizeof(expected)), nullptr);
  EXPECT_STREQ(buffer, expected);
  // A call that succeeds returns the length without the closing null, while one with too small a
  // buffer returns the size including it; hence length + 1 below.
  EXPECT_EQ(length, std::string(expected).size());

  char tiny[2] = {'?', '?'};
  EXPECT_EQ(GetCurrentDirectoryA(sizeof(tiny), tiny), length + 1);  // the size needed
  EXPECT_EQ(tiny[0], '?');                                          // nothing written
}

TEST(WinFiles, FoldersWithWindowsSeparators) {
  // mkdtemp writes the folder's real name over the X's, so this must be an array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/varn-win-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string log = root + "\\log";
  EXPECT_FALSE(PathFileExistsA(log.c_str()));
  EXPECT_TRUE(CreateDirectoryA(log.c_str(), nullptr));
  // Made with a backslash and found with a slash: the call created a folder inside root, not one
  // with a backslash in its name.
  EXPECT_TRUE(PathFileExistsA((root + "/log").c_str()));
  EXPECT_FALSE(CreateDirectoryA(log.c_str(), nullptr));                // exists already
  EXPECT_FALSE(CreateDirectoryA((root + "\\a\\b").c_str(), nullptr));  // parent missing
  EXPECT_FALSE(CreateDirectoryA("", nullptr));
  EXPECT_FALSE(PathFileExistsA(nullptr));
  // Separators are replaced one for one; doubled and trailing ones stay.
  EXPECT_EQ(WinPathToNative("a\\b//c\\"), "a/b//c/");
  ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}

TEST(WinWindow, ResourcesOfTheProgram) {
  const HICON icon = LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(128)), icon);
  // Icons and cursors are looked up apart: 128 is found only as an icon and 129 only as a cursor.
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(129)), nullptr);
  // A string is a resource name, not the number that MAKEINTRESOURCEA packs into a pointer, so it
  // does not match.
  EXPECT_EQ(LoadIconA(nullptr, "128"), nullptr);
  const WinResourceImage* iconImage = WinGetIconImage(icon);
  ASSERT_NE(iconImage, nullptr);
  EXPECT_EQ(iconImage->argb.size(), 32u * 32u);

  const HCURSOR hand = LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(129));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(128)), nullptr);
  const WinResourceImage* handImage = WinGetCursorImage(hand);
  ASSERT_NE(handImage, nullptr);
  EXPECT_EQ(handImage->width, 32);
  EXPECT_EQ(handImage->height, 32);
  // Pixels lie row by row with alpha in the top byte, so the hot spot at column 6 of row 0 is
  // index 6, and a shift by 24 leaves its alpha.
  ASSERT_EQ(handImage->argb.size(), 32u * 32u);
  EXPECT_EQ(handImage->hotX, 6);
  EXPECT_EQ(handImage->hotY, 0);
  // The hot spot is the fingertip: an opaque pixel on the top row.
  EXPECT_EQ(handImage->argb[0 * 32 + 6] >> 24, 0xFFu);

  CWnd wnd;
  EXPECT_EQ(wnd.SetIcon(icon, TRUE), nullptr);
  wnd.SetIcon(icon, FALSE);
  EXPECT_EQ(wnd.GetIcon(TRUE), icon);
  EXPECT_EQ(wnd.GetIcon(FALSE), icon);
}

TEST(WinWindow, CursorCallsReachTheWindowLayer) {
  std::vector<HCURSOR> set;
  std::vector<bool> shown;
  WinSetCursorHook([&](HCURSOR c) { set.push_back(c); });
  WinSetShowCursorHook([&](bool visible) { shown.push_back(visible); });
  const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(129));
  // Taken as found, since an earlier test may have left a cursor set.
  const HCURSOR before = GetCursor();
  EXPECT_EQ(SetCursor(hand), before);
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(nullptr);
  EXPECT_EQ(set, (std::vector<HCURSOR>{hand, nullptr}));

  // Balanced hide and show: the count goes -1 and back to 0, one change each.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  // Going down to -2 and back to -1 changes nothing on screen, so the hook hears nothing of it.
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  WinSetCursorHook(nullptr);
  WinSetShowCursorHook(nullptr);
}

TEST(WinWindow, ScreenWidthIsTheViewsUnlessTheWindowLayerSays) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
  WinSetSystemMetricsHook([](int index) { return index == SM_CXSCREEN ? 1024 : 0; });
  // Index 0 is SM_CXSCREEN, so the hook answers 1024.
  EXPECT_EQ(GetSystemMetrics(0), 1024);
  WinSetSystemMetricsHook(nullptr);
  EXPECT_EQ(GetSystemMetrics(0), 1280);
}

TEST(WinSystem, SleepGoesThroughTheHookAndTheConsoleIsStandardOutput) {
  DWORD slept = 0;
  // Adds up instead of storing, so a second call would show as 2000.
  WinSetSleepHook([&](DWORD ms) { slept += ms; });
  Sleep(1000);
  WinSetSleepHook(nullptr);
  EXPECT_EQ(slept, 1000u);

  EXPECT_TRUE(AllocConsole());
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(out), _O_TEXT);
  ASSERT_GE(fd, 0);
  FILE* stream = _fdopen(fd, "w");
  ASSERT_NE(stream, nullptr);
  fclose(stream);  // a duplicate: the standard output stays open
  // Writing no bytes prints nothing, but gives -1 if fclose had closed the standard output itself.
  EXPECT_NE(write(STDOUT_FILENO, "", 0), -1);
}

}  // namespace
