// The client program at the edges of a hand, as the player or a watcher meets
// them: a draw of no tile still lays the pending discard in the discarder's
// row; a drawn game lays the opponent's hand open with her last tile apart;
// the score panel shows the winner's melds and her winning tile apart; a
// watcher's free table runs no ready countdown that would close his window;
// a watcher sees the faces of the watched hand only where watching is
// allowed. Parts of the frame are compared with golden pictures.
#include <string>
#include <vector>

#include "tests/controller/clientrun.h"
#include "tests/controller/handsession.h"
#include "tests/support/golden.h"

namespace {

// The part of the frame from (x, y), w x h.
Pixels Crop(const Pixels& frame, int x, int y, int w, int h) {
  Pixels part;
  part.width = w;
  part.height = h;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) part.argb.push_back(frame.At(col, row));
  }
  return part;
}

std::string Seating(const std::string& me) {
  return "expect hello\n" + me +
         "enter chair=0 id=1 name=\"me\" status=2 gender=1\n"
         "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\n"
         "netinit\n"
         "expect ready\n" +
         kFreeScene + "expect ready\n";
}

const std::vector<BYTE> kHerHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0x15};

// A part of the screen: left, top, width, height.
struct Area {
  int x, y, w, h;
};

class EdgeCases : public ClientHand {
 protected:
  // Plays the scenario with a snapshot after `before`, then `after`; the area
  // of the snapshot must equal the golden picture.
  void ExpectShown(const std::string& name, const std::string& before, const std::string& after, const Area& area,
                   const std::string& golden) {
    ASSERT_TRUE(Run(name, before + Snapshot(name + ".png") + after)) << m_log;
    const Pixels frame = ReadPicture(ScratchDir() + "/" + name + ".png");
    ASSERT_EQ(frame.width, 1280) << m_log;
    EXPECT_GOLDEN(Crop(frame, area.x, area.y, area.w, area.h), std::string(VARN_CONTROLLER_GOLDEN_DIR) + "/" + golden,
                  "");
  }
};

// She deals as the banker and discards the east wind; my turn comes with no
// tile drawn. The wind leaves the middle of the table for her discard row.
// The picture takes her discard row and the middle of the table above the
// turn clock, where a discard still pending would show.
TEST_F(EdgeCases, ADrawOfNoTileLaysThePendingDiscardInItsRow) {
  ExpectShown("nodraw",
              Seating("me chair=0\n") + "at 1000\n" + GameStartLine(0x0304, 1, 1, 0, kHerHand) +
                  "expect game 8 by 15000\n" + OutCardLine(1, 0x31) + "wait 200\n" + SendCardLine(0, 0, 0) +
                  "wait 200\n",
              "click tile 0x09\nexpect game 1 u8:0x09 within 1000\n", {280, 140, 720, 180}, "nodraw_committed.png");
}

// A drawn game lays her hand open with her last tile apart at the row's start,
// though she held it among the others.
TEST_F(EdgeCases, ADrawnGameLaysHerLastTileApart) {
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};
  const std::vector<BYTE> hers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x31, 0x31, 0x32, 0x33};
  ExpectShown("drawn",
              Seating("me chair=0\n") + "at 1000\n" + GameStartLine(0x0304, 1, 1, 0, mine) +
                  "expect game 8 by 15000\n" +
                  GameEndLine({0xFFFF, 0, {0, 0}, {0, 0}, {0, 0}, {13, 13}, {mine, hers}, {0, 0x15}}) + "wait 500\n",
              "", {380, 140, 460, 50}, "drawn_her_row.png");
}

// She claims my nine of characters for a triplet and wins on her own draw of
// the three of bamboo, which she holds among her other tiles: the score panel
// shows her triplet, then her hand with the three of bamboo apart in its frame.
TEST_F(EdgeCases, TheScorePanelShowsTheWinnersMeldsAndWinningTile) {
  const std::vector<BYTE> mine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x21, 0x22, 0x23, 0x24};
  const std::vector<BYTE> hers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x31, 0x31, 0x35, 0x35, 0x35};
  ExpectShown("score",
              Seating("me chair=0\n") + "at 1000\n" + GameStartLine(0x0304, 1, 1, 0, mine) +
                  "expect game 8 by 15000\n" + OutCardLine(1, 0x29) + SendCardLine(0x09, 0, 0) + OutCardLine(0, 0x09) +
                  OperateResultLine(1, 0, ACT_PENG, 0x09) + OutCardLine(1, 0x27) + SendCardLine(0x13, 0, 1) +
                  "mark end\n" + GameEndLine({1, 0x13, {0, 1}, {0, 0x100}, {-8, 8}, {13, 11}, {mine, hers}, {0, 0}}) +
                  "at 5500 from end\n",
              "", {352, 280, 560, 90}, "score_winners_tiles.png");
}

// A watcher's later free scene starts no ready countdown: no warning, and his
// window stays open past the 30 s that close a player's.
TEST_F(EdgeCases, AWatchersFreeTableRunsNoCountdown) {
  const std::string scenario =
      Seating("me chair=0 lookon=1\n") + "at 1000\n" + kFreeScene + "expect nothing until 40000\n";
  ASSERT_TRUE(Run("watcher_free", scenario)) << m_log;
  EXPECT_TRUE(TimesOf("timer game 200").empty());
  EXPECT_TRUE(TimesOf("sound vask/Sounds/GAME_WARN.mp3").empty());
}

// A watcher comes to a hand in play (chair 0 on her turn, 13 tiles): he sees
// its faces when the room or the watched player allows watching, else the
// tiles without faces.
struct WatchCase {
  const char* name;
  const char* me;
  const char* golden;
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

const WatchCase kWatchCases[] = {
    {"NotAllowed", "me chair=0 lookon=1\n", "watcher_no_faces.png"},
    {"RoomAllows", "me chair=0 lookon=1 allow-lookon=1\n", "watcher_faces.png"},
    {"PlayerAllows", "me chair=0 lookon=1 allow-user-lookon=1\n", "watcher_faces.png"},
};

class WatchedHand : public EdgeCases, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchedHand, ShowsItsFacesOnlyWhereWatchingIsAllowed) {
  const WatchCase& c = GetParam();
  const std::string scene =
      "scene 101 i32:1 u16:0x0304 u16:1 u16:1 u8:0 u8:0 u16:0 zero:2 u8:80 zero:3 zero:8 u16:0xFFFF u8:0 zero:2 "
      "zero:110 u8:13 hex:1112132425260304053131282900 zero:2 zero:2 zero:80 zero:30\n";
  ExpectShown(std::string("watch_") + c.name, Seating(c.me) + "at 1000\n" + scene + "wait 300\n", "",
              {200, 515, 800, 80}, c.golden);
}

INSTANTIATE_TEST_SUITE_P(Watchers, WatchedHand, ::testing::ValuesIn(kWatchCases),
                         [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

}  // namespace
