// What the match overlay's tests share: records written byte by byte, a
// game dialog of the tests' own that counts its start routine, the wall
// clock moved by hand, and the overlay's draws described as short lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "match/clientmatch.h"
#include "platform/mfc/cwinapp.h"
#include "platform/room/roomchannel.h"
#include "protocol/gamedialog.h"
#include "tests/support/assertcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/screen.h"
#include "tests/support/testgame.h"

// A record as the room sends it: little-endian values and fixed text fields.
class Bytes {
 public:
  Bytes& i32(int64_t value);
  // The GBK text in a field of nSize bytes, zero-padded; with bTerminate false
  // the text may fill the field without a zero.
  Bytes& text(size_t nSize, const std::string& value, bool bTerminate = true);
  Bytes& zero(size_t nCount);
  Bytes& raw(const std::vector<BYTE>& bytes);
  const BYTE* data() const { return m_data.data(); }
  WORD size() const { return static_cast<WORD>(m_data.size()); }
  const std::vector<BYTE>& bytes() const { return m_data; }

 private:
  std::vector<BYTE> m_data;
};

// Records of the match messages, field by field in their wire order.
Bytes ScoreRecord(int cell, int score0, int score1);
Bytes InfoRecord(int round, int counter1, int counter2, int counter3, int rank, int players, int phase,
                 const std::string& line1 = "", const std::string& line2 = "");
Bytes AwardRecord(int rank, int gold, DWORD goods0, DWORD goods1, int count0, int count1, int diamond);
Bytes ListRows(int first, int count);
Bytes Value(int value);

// A game dialog that answers the overlay's questions and counts its start
// routine and the award letters it hears of; the room seats the local player
// at the chair given.
class MatchTestDlg : public TestGameDlg, public IGameDialog {
 public:
  void RedrawHeaps() override {}
  int GetMatchMode() override { return 2; }
  void OnMatchStart() override { ++m_nStarts; }
  void OnMatchAwardLetter() override { ++m_nAwardLetters; }
  int m_nStarts = 0;
  int m_nAwardLetters = 0;
};

// The overlay switched on in a match room of kind 35, the main window a
// dialog of the tests' own, the wall clock at a fixed moment, and the
// engine's screen at the view's size (mG draws onto it). An assertion
// report that a test does not take fails it.
class MatchTest : public GraphicsScreenTest, public AssertCapture {
 protected:
  MatchTest() : GraphicsScreenTest(1280, 720) {}
  static constexpr time_t kStart = 1800000000;  // a wall-clock second of the tests

  void SetUp() override;
  void TearDown() override;

  // Seats the local player at chair wMeChair (view chair 1).
  void SeatMe(WORD wMeChair);
  bool Send(WORD wSubCmdID, const Bytes& record) {
    return m_Match.OnMatchMessage(wSubCmdID, record.data(), record.size());
  }
  bool SendEmpty(WORD wSubCmdID) { return m_Match.OnMatchMessage(wSubCmdID, nullptr, 0); }
  // One drawn frame, as the table view runs it (the frame's step, then the
  // drawing); the calls it drew are in m_Graphics.
  void Frame();
  // Moves the wall clock on by whole seconds and draws a frame after each.
  void Seconds(int nSeconds);
  // The frame's draws, one line each (see Describe).
  std::vector<std::string> Drawn() const;
  // Moves the mouse to (x, y) on the screen.
  void MouseAt(int x, int y);

  CWinApp m_App;
  MatchTestDlg m_Dlg;
  std::unique_ptr<RoomChannel> m_pRoom;
  time_t m_Now = kStart;
  CClientMatch m_Match;
  RecordingGraphics m_Graphics;
  std::vector<std::string> m_Logs;
};

// One line per draw: "image FILE sx,sy wxh @x,y" for a picture or part (FILE
// without its folder), "text SIZE 'TEXT' @x,y ALIGN" for a text (ALIGN l, c or
// r). Texts are GBK, as drawn.
std::vector<std::string> Describe(const std::vector<DrawCall>& calls);
// The lines that begin with the prefix.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix);
